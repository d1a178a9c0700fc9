// The shipped ball is heard: each of its moments plays its own clip through the sound manager.
#include "ball/BallSound.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ball/Ball.h"
#include "ball/BallMove.h"
#include "engine/content/ContentLoader.h"
#include "sound/AudioRecycle.h"
#include "tests/sound/SoundTestSupport.h"

namespace {

using soundtest::AddClip;
using soundtest::Step;

// One row of the table: act brings the moment about on a live ball, and clip is the one sound that
// must follow.
struct MomentCase {
  const char* name;
  std::function<void(Ball&)> act;
  const char* clip;
};

class BallSoundTest : public soundtest::SoundFixture, public testing::WithParamInterface<MomentCase> {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    PrefabLibrary::Clear();
    // Each clip has its own name, so a moment wired to the wrong sound shows up as a wrong string.
    for (const char* name : {"jump", "land", "hit", "fall", "win", "lose"}) AddClip(name, 0.3);
  }
  void TearDown() override {
    PrefabLibrary::Clear();
    SoundFixture::TearDown();
  }
  // The clips of every player the sound manager has handed out, in order.
  static std::vector<std::string> Played(SoundManager* m) {
    // A reused player would appear once, with its latest clip, so the list equals the sounds
    // played only while no player is used twice. The tests here stay within a frame or two for
    // that reason.
    std::vector<std::string> clips;
    for (Transform* t : m->posAudioSound->Children())
      if (const AudioRecycle* r = t->gameObject()->GetComponent<AudioRecycle>()) clips.push_back(r->Clip());
    return clips;
  }
};

TEST_P(BallSoundTest, TheMomentPlaysItsClipOnce) {
  SoundManager* m = MakeManager();
  GameObject* go = PrefabLibrary::Instantiate("ball", nullptr, {0.f, 5.f, 0.f});
  ASSERT_NE(go, nullptr);
  Ball* ball = go->GetComponent<Ball>();
  // One frame passes before the act, so the empty list proves that spawning is silent and that the
  // later clip comes from the act.
  Step();
  ASSERT_TRUE(Played(m).empty());
  GetParam().act(*ball);
  Step();
  // Comparing the whole list checks the count as well: a cue raised twice would give two entries
  // and fail.
  EXPECT_EQ(Played(m), std::vector<std::string>{GetParam().clip}) << GetParam().name;
}

TEST_P(BallSoundTest, SoundOffSilencesTheBall) {
  SoundManager* m = MakeManager();
  Settings().OnSound = false;
  Ball* ball = PrefabLibrary::Instantiate("ball", nullptr, {0.f, 5.f, 0.f})->GetComponent<Ball>();
  GetParam().act(*ball);
  Step();
  EXPECT_TRUE(Played(m).empty()) << GetParam().name;
}

// Landing and fall raise their cue directly, so those rows cover the way from cue to clip; the
// others go through the ball's own methods.
INSTANTIATE_TEST_SUITE_P(
    Moments, BallSoundTest,
    testing::Values(MomentCase{"take-off", [](Ball& b) { b.BallMove()->JumpAddForce(1.f); }, "jump"},
                    MomentCase{"landing", [](Ball& b) { b.Raise(Ball::Cue::SoundLand); }, "land"},
                    MomentCase{"hit", [](Ball& b) { b.GetAttack(1, true); }, "hit"},
                    MomentCase{"fall", [](Ball& b) { b.Raise(Ball::Cue::SoundFall); }, "fall"},
                    MomentCase{"win", [](Ball& b) { b.SetUpBallWin(); }, "win"},
                    MomentCase{"lose", [](Ball& b) { b.SetUpBallLose(); }, "lose"}),
    [](const testing::TestParamInfo<MomentCase>& p) {
      // GoogleTest allows only letters, digits and underscores in these names, so "take-off"
      // becomes "take_off".
      std::string n = p.param.name;
      for (char& c : n)
        if (c == '-') c = '_';
      return n;
    });

}  // namespace
