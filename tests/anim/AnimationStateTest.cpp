/*
 * Checks skeletal animation playback by stepping time by hand, so results depend on the steps
 * given and not on a clock. SetAnimation and AddAnimation put entries on numbered tracks, Update
 * moves them forward and calls their listeners, and Apply writes the resulting pose into a
 * Skeleton. The tests then read listener counters, the current entry of a track, or bones and
 * slots. Skins, the chaining of bone transforms and the easing curves between keys are checked
 * without playing anything.
 */
#include "engine/anim/AnimationState.h"

#include <gtest/gtest.h>

#include "engine/anim/AnimCurve.h"
#include "engine/core/Log.h"
#include "tests/anim/TestSkeleton.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// The test framework builds a new fixture for each test, so tracks start out empty. `data` has to
// stay declared before `state` and `skeleton`, because members are initialised in declaration
// order and both are built from it.
class AnimationStateTest : public testing::Test {
 protected:
  std::shared_ptr<const SkeletonData> data = TestSkeleton();
  AnimationState state{data};
  Skeleton skeleton{data};

  // Steps `frames` frames and returns the frames (1-based) in which `counter` went up.
  std::vector<int> FramesWhere(int frames, const int& counter) {
    // `counter` must be a reference to the variable that the test's listener raises during Update;
    // a copy would stay the same and the result would be empty. A frame that raises it twice is
    // still listed once.
    std::vector<int> at;
    for (int f = 1; f <= frames; ++f) {
      int before = counter;
      state.Update(kFrame);
      if (counter != before) at.push_back(f);
    }
    return at;
  }
  // Poses the skeleton at the state's present time without advancing it, so a test can call this
  // for x and again for y and get the same moment.
  Vector2 BodyPosition() {
    state.Apply(skeleton);
    skeleton.UpdateWorldTransform();
    return skeleton.FindBone("body")->position;
  }
};

TEST_F(AnimationStateTest, TestSkeletonIsValid) { ASSERT_TRUE(data); }

TEST_F(AnimationStateTest, OneShotCompletesOnceWhenItsDurationHasPassed) {
  int completes = 0;
  auto entry = state.SetAnimation(0, "jump", false);
  ASSERT_TRUE(entry);
  entry->complete.push_back([&](TrackEntry&) { ++completes; });
  // Comparing the whole list checks two things at once: completion comes in frame 30, and none of
  // the 90 frames after it reports another.
  EXPECT_EQ(FramesWhere(120, completes), std::vector<int>{30}) << "0.5 s is 30 frames; never again after";
  EXPECT_TRUE(entry->IsComplete());
  EXPECT_EQ(state.GetCurrent(0), entry.get()) << "a finished one-shot holds its last pose";
  EXPECT_FLOAT_EQ(entry->AnimationTime(), 0.5f);
}

TEST_F(AnimationStateTest, LoopCompletesAtTheEndOfEveryPass) {
  int completes = 0;
  state.complete.push_back([&](TrackEntry&) { ++completes; });  // state-wide listener
  state.SetAnimation(0, "walk", true);
  EXPECT_EQ(FramesWhere(180, completes), (std::vector<int>{60, 120, 180}));
  EXPECT_NEAR(BodyPosition().x, 0.f, 1e-3f) << "back at the start of a pass";

  // 180 frames brought the track to 3.0 s. Adding 2.5 s reaches 5.5 s and crosses the ends at 4
  // and 5, so the count goes from 3 to 5, and half a pass leaves x at 0.5.
  state.Update(2.5f);  // a long hitch crosses several ends: each is reported
  EXPECT_EQ(completes, 5);
  EXPECT_NEAR(BodyPosition().x, 0.5f, 1e-3f);
}

TEST_F(AnimationStateTest, NewAnimationOnTrackZeroReplacesTheOld) {
  std::vector<std::string> events;
  auto walk = state.SetAnimation(0, "walk", true);
  walk->end.push_back([&](TrackEntry& e) { events.push_back("end " + e.AnimationName()); });
  walk->complete.push_back([&](TrackEntry& e) { events.push_back("complete " + e.AnimationName()); });
  state.Update(0.4f);
  auto jump = state.SetAnimation(0, "jump", false);
  jump->start.push_back([&](TrackEntry&) { events.push_back("never: added after it started"); });
  EXPECT_EQ(events, std::vector<std::string>{"end walk"});
  EXPECT_FALSE(walk->IsActive());
  ASSERT_EQ(state.GetCurrent(0), jump.get());
  EXPECT_EQ(state.GetCurrent(0)->AnimationName(), "jump");
  EXPECT_FLOAT_EQ(state.GetCurrent(0)->Duration(), 0.5f);
  // Two seconds would carry walk past its end at 1.0 s if it were still being advanced, so its
  // complete listener would have added a second event.
  state.Update(2.f);
  EXPECT_EQ(events.size(), 1u) << "the replaced entry never completes";
}

TEST_F(AnimationStateTest, CurrentAnimationAndDurationOfEachTrack) {
  EXPECT_EQ(state.GetCurrent(0), nullptr);
  EXPECT_EQ(state.GetCurrent(7), nullptr);
  EXPECT_EQ(state.GetCurrent(-1), nullptr);
  state.SetAnimation(2, "blink", true);
  // The count is the highest used index plus one: setting track 2 alone gives 3, with tracks 0 and
  // 1 present but empty.
  EXPECT_EQ(state.TrackCount(), 3);
  EXPECT_EQ(state.GetCurrent(0), nullptr);
  ASSERT_NE(state.GetCurrent(2), nullptr);
  EXPECT_EQ(state.GetCurrent(2)->AnimationName(), "blink");
  EXPECT_FLOAT_EQ(state.GetCurrent(2)->Duration(), 0.3f);
  EXPECT_TRUE(state.GetCurrent(2)->Loop());
  EXPECT_FLOAT_EQ(data->FindAnimation("walk")->duration, 1.f) << "duration defaults to the last key";
  EXPECT_FLOAT_EQ(data->FindAnimation("still")->duration, 0.f);
}

TEST_F(AnimationStateTest, ListenersMaySetAnimations) {
  auto jump = state.SetAnimation(0, "jump", false);
  jump->complete.push_back([this](TrackEntry&) { state.SetAnimation(0, "walk", true); });
  // The step ends 0.1 s past the 0.5 s jump, and the listener replaces the entry while Update is
  // still running. The new walk starts at 0: unlike a queued animation, it does not inherit the
  // 0.1 s left over.
  state.Update(0.6f);
  ASSERT_NE(state.GetCurrent(0), nullptr);
  EXPECT_EQ(state.GetCurrent(0)->AnimationName(), "walk");
  EXPECT_FLOAT_EQ(state.GetCurrent(0)->TrackTime(), 0.f);
}

TEST_F(AnimationStateTest, QueuedAnimationFollowsTheCurrentPass) {
  state.SetAnimation(0, "walk", true);
  state.Update(0.3f);
  // A delay of 0 means waiting for the end of the current pass. The steps reach 0.3, 0.9 and then
  // 1.1 s, so the switch at 1.0 falls inside the last one.
  auto jump = state.AddAnimation(0, "jump", false, 0.f);
  EXPECT_EQ(state.GetCurrent(0)->AnimationName(), "walk");
  state.Update(0.6f);
  EXPECT_EQ(state.GetCurrent(0)->AnimationName(), "walk");
  state.Update(0.2f);  // 1.1 s: walk's pass ended at 1.0
  EXPECT_EQ(state.GetCurrent(0), jump.get());
  EXPECT_NEAR(jump->TrackTime(), 0.1f, 1e-4f) << "the time past the switch is not lost";

  // A positive delay counts from the start of the current entry instead. The jump already stands
  // at 0.1 s, so one more step of 0.1 s reaches the switch.
  auto walk = state.AddAnimation(0, "walk", true, 0.2f);  // 0.2 s into the jump
  state.Update(0.1f);
  EXPECT_EQ(state.GetCurrent(0), walk.get());

  auto blink = state.AddAnimation(4, "blink", false, 0.f);
  EXPECT_EQ(state.GetCurrent(4), blink.get()) << "an empty track starts at once";
}

TEST_F(AnimationStateTest, ReplacingDropsTheQueueAndClearingEmptiesTheTrack) {
  int ended = 0;
  state.SetAnimation(0, "walk", true)->end.push_back([&](TrackEntry&) { ++ended; });
  state.AddAnimation(0, "jump", false, 0.f)->end.push_back([&](TrackEntry&) { ++ended; });
  state.SetAnimation(0, "blink", false);
  // Both entries report their end: walk, which was playing, and the queued jump, although it had
  // not started.
  EXPECT_EQ(ended, 2);
  state.Update(1.5f);
  EXPECT_EQ(state.GetCurrent(0)->AnimationName(), "blink") << "the dropped queue never plays";

  state.SetAnimation(0, "walk", true);
  state.Update(0.5f);
  EXPECT_NEAR(BodyPosition().x, 0.5f, 1e-4f);
  state.ClearTrack(0);
  EXPECT_EQ(state.GetCurrent(0), nullptr);
  // The skeleton still holds x 0.5 from the previous pose, so reaching 0 means the setup pose is
  // restored even when no track has an entry.
  EXPECT_NEAR(BodyPosition().x, 0.f, 1e-4f) << "an empty state leaves the setup pose";
}

TEST_F(AnimationStateTest, UnknownAnimationIsReportedAndChangesNothing) {
  state.SetAnimation(0, "walk", true);
  LogCapture log;
  // The name is misspelled on purpose. The failed calls return null and must leave the walk
  // playing, which is checked below.
  EXPECT_EQ(state.SetAnimation(0, "wlak", true), nullptr);
  EXPECT_EQ(state.AddAnimation(0, "wlak", true, 0), nullptr);
  EXPECT_TRUE(log.Contains("skeleton \"test\": no animation \"wlak\"", LogLevel::Error));
  EXPECT_EQ(state.GetCurrent(0)->AnimationName(), "walk");
  EXPECT_EQ(state.SetAnimation(99, "walk", true), nullptr);
  EXPECT_TRUE(log.Contains("track 99 is out of range", LogLevel::Error));
}

TEST_F(AnimationStateTest, TimeScalesMultiply) {
  int completes = 0;
  state.timeScale = 2.f;
  auto e = state.SetAnimation(0, "jump", false);
  e->complete.push_back([&](TrackEntry&) { ++completes; });
  // At double speed the 0.5 s jump needs 0.25 s, which is 15 frames. In the second part 2 * 0.5
  // gives normal speed and so 30 frames again.
  EXPECT_EQ(FramesWhere(20, completes), std::vector<int>{15});
  e = state.SetAnimation(0, "jump", false);
  e->timeScale = 0.5f;
  e->complete.push_back([&](TrackEntry&) { ++completes; });
  EXPECT_EQ(FramesWhere(40, completes), std::vector<int>{30});
}

TEST_F(AnimationStateTest, ZeroLengthAnimationCompletesAtTheFirstUpdate) {
  int completes = 0;
  state.SetAnimation(0, "still", false)->complete.push_back([&](TrackEntry&) { ++completes; });
  // With a duration of 0 each later update is also past the end, so the list shows that completion
  // is still reported just once.
  EXPECT_EQ(FramesWhere(5, completes), std::vector<int>{1});
}

TEST_F(AnimationStateTest, PosesFollowKeysCurvesAndTracks) {
  state.SetAnimation(0, "walk", true);
  state.Update(0.25f);
  EXPECT_NEAR(BodyPosition().x, 0.25f, 1e-4f);
  EXPECT_NEAR(BodyPosition().y, 0.5f, 1e-4f) << "keys are relative to the setup pose";

  state.SetAnimation(1, "jump", false);  // stepped: 2 until the last key
  state.Update(0.25f);
  state.Apply(skeleton);
  EXPECT_FLOAT_EQ(skeleton.FindBone("body")->scale.x, 2.f);
  EXPECT_NEAR(skeleton.FindBone("body")->position.x, 0.5f, 1e-4f) << "track 1 leaves what it does not key";
  // This brings the jump to 0.55 s, past its last key at 0.5, where the scale steps back from 2 to
  // 1.
  state.Update(0.3f);
  state.Apply(skeleton);
  EXPECT_FLOAT_EQ(skeleton.FindBone("body")->scale.x, 1.f);

  state.GetCurrent(1)->alpha = 0.5f;
  state.SetAnimation(2, "fade", false);
  state.Update(0.5f);
  state.Apply(skeleton);
  EXPECT_NEAR(skeleton.FindSlot("body")->color.a, 0.5f, 1e-4f);
}

TEST_F(AnimationStateTest, AttachmentKeysSwitchPictures) {
  state.SetAnimation(0, "blink", true);
  const int shut = data->FindPart("eyesShut"), open = data->FindPart("eyesOpen");
  // Keys at 0.1 (shut) and 0.2 (open) of a 0.3 s loop; before the first key the skin's own part shows.
  const std::pair<float, int> at[] = {{0.05f, open}, {0.1f, shut}, {0.1f, open}, {0.1f, open}, {0.1f, shut}};
  // The steps add up to 0.05, 0.15, 0.25, 0.35 and 0.45 s. The last two are 0.05 and 0.15 s into
  // the second pass, so the sequence starts over with the skin's part.
  for (auto [step, part] : at) {
    state.Update(step);
    state.Apply(skeleton);
    EXPECT_EQ(skeleton.FindSlot("eyes")->part, part) << "after " << state.GetCurrent(0)->TrackTime() << " s";
  }
}

TEST_F(AnimationStateTest, CrossfadeBlendsFromTheOldPose) {
  state.SetAnimation(0, "walk", true);
  state.Update(0.5f);  // body at x 0.5
  auto jump = state.SetAnimation(0, "jump", false, 0.2f);
  // The old entry keeps advancing while it fades: walk reaches x 0.6, and at half weight 0.6 * 0.5
  // + 0 * 0.5 gives 0.3.
  state.Update(0.1f);  // half-way through the fade toward jump, which keeps x at 0
  EXPECT_NEAR(BodyPosition().x, 0.3f, 1e-3f) << "walk moved on to 0.6; half of it remains";
  state.Update(0.15f);
  EXPECT_NEAR(BodyPosition().x, 0.f, 1e-4f) << "the fade is over";
  EXPECT_EQ(state.GetCurrent(0), jump.get());
}

TEST_F(AnimationStateTest, SkinsChooseWhatSlotsShow) {
  Skeleton s(data);
  const int round = data->FindPart("round");
  EXPECT_EQ(s.SkinName(), "default");
  EXPECT_TRUE(s.SetSkin("red"));
  EXPECT_EQ(s.SkinEntryFor(0).part, round);
  EXPECT_EQ(s.SkinEntryFor(0).tint, Color(1, 0, 0, 1));
  EXPECT_EQ(s.Slots()[1].part, data->FindPart("eyesOpen")) << "unlisted slots keep the slot's own part";
  EXPECT_TRUE(s.SetSkin("blind"));
  // This skin gives the eyes slot no part at all, which differs from "red", where the slot is not
  // listed and falls back to its own part.
  EXPECT_EQ(s.Slots()[1].part, SkeletonData::kNoPart);
  EXPECT_EQ(s.SkinEntryFor(0).tint, Color::white());
  LogCapture log;
  EXPECT_FALSE(s.SetSkin("blue"));
  EXPECT_EQ(s.SkinName(), "blind");
  EXPECT_TRUE(log.Contains("skeleton \"test\": no skin \"blue\"", LogLevel::Error));
}

TEST_F(AnimationStateTest, BoneWorldTransformsChain) {
  skeleton.UpdateWorldTransform();
  // eyes: 0.1 up from the body (which is 0.5 up), turned a quarter: its +x points up.
  const Affine2& w = skeleton.FindBone("eyes")->world;
  // Mapping two points shows both parts of the transform: the origin gives the offset, and the tip
  // minus the origin gives the direction of the x axis. A quarter turn takes (1, 0) to (0, 1),
  // hence 0.6 + 1 = 1.6.
  const Vector2 origin = w.Apply({0, 0}), tip = w.Apply({1, 0});
  EXPECT_NEAR(origin.y, 0.6f, 1e-5f);
  EXPECT_NEAR(tip.x, 0.f, 1e-5f);
  EXPECT_NEAR(tip.y, 1.6f, 1e-5f);
}

// `curve` holds JSON text, so a named curve carries its own quotes inside the raw string, while a
// curve given by four numbers is an array.
struct CurveCase {
  const char* curve;
  float t;
  float expected;
};

TEST(AnimCurveTest, EasesBetweenKeys) {
  const CurveCase cases[] = {
      {R"("linear")", 0.3f, 0.3f},  {R"("stepped")", 0.99f, 0.f}, {R"("stepped")", 1.f, 1.f},
      {R"("smooth")", 0.5f, 0.5f},  {R"("smooth")", 0.1f, 0.0197f}, {R"("easeIn")", 0.5f, 0.3153f},
      {R"("easeOut")", 0.5f, 0.6847f}, {"[0, 0, 1, 1]", 0.7f, 0.7f},  {"[0.25, 0.1, 0.25, 1]", 0.f, 0.f},
  };
  for (const auto& c : cases) {
    // A new reader for each case keeps an error from one curve from being blamed on the next.
    FieldReader r("curve.json");
    AnimCurve curve = AnimCurve::Read(Json::parse(c.curve), r);
    EXPECT_TRUE(r.Errors().empty()) << c.curve;
    EXPECT_NEAR(curve.Evaluate(c.t), c.expected, 2e-3f) << c.curve << " at " << c.t;
  }
  // Here one reader serves two bad curves, showing that errors are collected in order instead of
  // stopping at the first.
  FieldReader r("curve.json");
  AnimCurve::Read(Json::parse(R"("bouncy")"), r);
  AnimCurve::Read(Json::parse("[2, 0, 0, 1]"), r);
  ASSERT_EQ(r.Errors().size(), 2u);
  EXPECT_NE(r.Errors()[0].find("unknown curve \"bouncy\""), std::string::npos);
}

}  // namespace
