/*
 * Drives an AnimationController against a real skeleton whose clips have known lengths: Idle 1 s,
 * Run 0.5 s, Hit 0.8 s. SetAnim starts a clip on a track, returns its duration and may take a
 * completion callback; FlashAnim swings the opacity and may take one too. The tests pin how these
 * requests share one pending completion: which of them replace it, which leave it alone, and that
 * it runs on real time. Time moves only through the stepping helpers, so measured times are whole
 * frames and are compared with a tolerance of two.
 */
#include "core/AnimationController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "tests/core/CoreTestSupport.h"

namespace {

using coretest::SecondsUntil;
using coretest::Step;
using coretest::StepSeconds;

class AnimationControllerTest : public coretest::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    skeletonFolder = coretest::UseTestSkeleton();
    GameObject* go = GameObject::Create("Enemy");
    // The object stays inactive while it is put together, so the skeleton's data name is set
    // before activation wakes the components.
    go->SetActive(false);
    view = go->AddComponent<SkeletonAnimation>();
    view->skeletonDataName = "test_ball";
    controller = go->AddComponent<AnimationController>();
    go->SetActive(true);
    ASSERT_TRUE(view->IsValid());
  }
  void TearDown() override {
    coretest::ForgetTestSkeleton(skeletonFolder);
    CoreFixture::TearDown();
  }
  // An empty track has no entry and reads as an empty string.
  std::string Playing(int track) const {
    const TrackEntry* e = view->GetAnimationState()->GetCurrent(track);
    return e ? e->AnimationName() : "";
  }
  const TrackEntry* Entry(int track) const { return view->GetAnimationState()->GetCurrent(track); }

  std::filesystem::path skeletonFolder;
  SkeletonAnimation* view = nullptr;
  AnimationController* controller = nullptr;
};

TEST_F(AnimationControllerTest, FindsTheSkeletonOnItsObject) { EXPECT_EQ(controller->Skeleton(), view); }

TEST_F(AnimationControllerTest, SetAnimStartsAndReturnsTheDuration) {
  EXPECT_FLOAT_EQ(controller->SetAnim(0, "Hit", false), 0.8f);
  EXPECT_EQ(Playing(0), "Hit");
  EXPECT_FLOAT_EQ(controller->SetAnim(0, "", true), 0.f);
  EXPECT_EQ(Playing(0), "Hit") << "an empty name changes nothing";
  EXPECT_FLOAT_EQ(controller->SetAnim(0, "NoSuchAnimation", true), 0.f);
  EXPECT_EQ(Playing(0), "Hit");
}

TEST_F(AnimationControllerTest, ARunningLoopOnTrackZeroIsNotRestarted) {
  struct Case {
    const char* what;
    const char* onTrack0;  // set first, looping (nullptr: track 0 left empty)
    int track;
    const char* anim;
    bool loop;
    float expected;
  };
  // A return of 0 marks a request that was ignored. Looping Run is refused on track 1 as well,
  // because the check looks at what track 0 plays. A one-shot of the same clip is no repeat of the
  // loop and starts, returning 0.5; with track 0 empty there is nothing to match, so the loop on
  // track 1 starts too.
  const Case cases[] = {
      {"same loop again on track 0", "Run", 0, "Run", true, 0.f},
      {"same loop on track 1 while track 0 plays it", "Run", 1, "Run", true, 0.f},
      {"same animation, one-shot: restarted", "Run", 0, "Run", false, 0.5f},
      {"another loop", "Run", 0, "Idle", true, 1.f},
      {"track 0 empty does not stop a loop on track 1", nullptr, 1, "Run", true, 0.5f},
  };
  for (const Case& c : cases) {
    view->GetAnimationState()->ClearTracks();
    if (c.onTrack0) controller->SetAnim(0, c.onTrack0, true);
    const TrackEntry* before = Entry(0);
    // Lets the first clip get under way, so the request below meets a running loop and not one set
    // in the same frame.
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(controller->SetAnim(c.track, c.anim, c.loop), c.expected) << c.what;
    if (c.expected == 0.f) {
      EXPECT_EQ(Entry(0), before) << c.what << ": track 0 keeps its entry";
    }
  }
}

TEST_F(AnimationControllerTest, TheCallbackComesAfterOnePlayThrough) {
  int calls = 0;
  controller->SetAnim(0, "Hit", false, [&] { ++calls; });
  const double took = SecondsUntil([&] { return calls > 0; }, 3.0);
  EXPECT_NEAR(took, 0.8, 2 * coretest::kFrame);
  // Runs well past further multiples of 0.8 s to show that the callback does not repeat.
  StepSeconds(2.0);
  EXPECT_EQ(calls, 1);
}

// A would fall due 0.8 s after the start, and B at 0.3 + 0.5 = 0.8 s, the same moment. The list
// must therefore hold B alone, which shows that A was dropped and not merely overtaken.
// SecondsUntil counts from the second request, hence 0.5.
TEST_F(AnimationControllerTest, ANewerRequestSupersedesTheOlderCallback) {
  std::vector<std::string> calls;
  controller->SetAnim(0, "Hit", false, [&] { calls.push_back("A"); });
  StepSeconds(0.3);
  controller->SetAnim(0, "Run", true, [&] { calls.push_back("B"); });
  const double took = SecondsUntil([&] { return !calls.empty(); }, 3.0);
  EXPECT_NEAR(took, 0.5, 2 * coretest::kFrame) << "one cycle of the loop";
  StepSeconds(2.0);
  EXPECT_EQ(calls, (std::vector<std::string>{"B"}));
}

// An ignored request still owes its caller an answer. Its duration is 0, so the callback is due
// after a single frame instead of after a cycle of Run.
TEST_F(AnimationControllerTest, AnIgnoredLoopCallsBackAtTheNextUpdate) {
  controller->SetAnim(0, "Run", true);
  StepSeconds(0.2);
  bool called = false;
  controller->SetAnim(0, "Run", true, [&] { called = true; });
  Step();
  EXPECT_TRUE(called);
}

// Only a request that brings its own callback takes over the pending completion. Idle on track 1
// brings none, so the one for Hit still arrives at 0.8 s.
TEST_F(AnimationControllerTest, WithoutCallbackThePendingCompletionStays) {
  bool called = false;
  controller->SetAnim(0, "Hit", false, [&] { called = true; });
  controller->SetAnim(1, "Idle", true);
  StepSeconds(1.0);
  EXPECT_TRUE(called);
}

TEST_F(AnimationControllerTest, AnEmptyNameNeverCallsBack) {
  bool called = false;
  controller->SetAnim(0, "Hit", false, [&] { called = true; });
  controller->SetAnim(0, "", false, [] {});
  StepSeconds(1.0);
  EXPECT_TRUE(called) << "and it does not cancel the pending one either";
}

TEST_F(AnimationControllerTest, CompletionRunsOnRealTime) {
  bool called = false;
  controller->SetAnim(0, "Hit", false, [&] { called = true; });
  Time::SetTimeScale(0.f);
  StepSeconds(1.0);
  EXPECT_TRUE(called);
}

TEST_F(AnimationControllerTest, FlashSwingsSixTimesThenRestoresFullOpacity) {
  int calls = 0;
  float lowest = 1.f;
  controller->FlashAnim(6, [&] { ++calls; });
  // The condition runs after every frame, so it doubles as a sampler for the lowest opacity seen.
  // If the flash never finished, SecondsUntil would return -1 and the time check below would fail.
  const double took = SecondsUntil(
      [&] {
        lowest = std::min(lowest, view->Alpha());
        return calls > 0;
      },
      3.0);
  // Each swing lasts 0.2 s, so six take 1.2 s.
  EXPECT_NEAR(took, 6 * 0.2, 2 * coretest::kFrame);
  EXPECT_NEAR(lowest, 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(view->Alpha(), 1.f);
}

// The two swings end at 0.4 s, before Hit would complete at 0.8 s. Stepping on to 2 s shows that
// the animation's callback was dropped, not just late.
TEST_F(AnimationControllerTest, AFlashCancelsThePendingCompletion) {
  std::vector<std::string> calls;
  controller->SetAnim(0, "Hit", false, [&] { calls.push_back("anim"); });
  controller->FlashAnim(2, [&] { calls.push_back("flash"); });
  StepSeconds(2.0);
  EXPECT_EQ(calls, (std::vector<std::string>{"flash"}));
}

// A count of -1 means no end, so there is no completion to report.
TEST_F(AnimationControllerTest, AnEndlessFlashNeverCallsBack) {
  bool called = false;
  controller->FlashAnim(-1, [&] { called = true; });
  StepSeconds(5.0);
  EXPECT_FALSE(called);
  EXPECT_LT(view->Alpha(), 1.f + 1e-6f);
}

TEST_F(AnimationControllerTest, TurnOnShowsAndHidesTheSkeleton) {
  controller->TurnOn(false);
  EXPECT_FALSE(view->gameObject()->activeSelf());
  controller->TurnOn(true);
  EXPECT_TRUE(view->gameObject()->activeSelf());
}

}  // namespace
