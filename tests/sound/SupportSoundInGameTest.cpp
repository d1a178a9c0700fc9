/*
 * Runs the level's ambient sound loop on stepped frames and watches it from outside, through the
 * sound players under the manager's posAudioSound. A test starts a level with StartLevel, or with
 * the calls it is made of, and then Listen steps the clock and notes when a further player becomes
 * busy. The map, the settings and the clips come from the shared fixture, and the loop's own state
 * is read through its tween.
 */
#include "sound/SupportSoundInGame.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "tests/sound/SoundTestSupport.h"

namespace {

using soundtest::SoundFixture;
using soundtest::Step;
using soundtest::StepSeconds;

class SupportSoundInGameTest : public SoundFixture {
 protected:
  void SetUp() override {
    // The base set-up resets the world and registers the clips, so it has to run before anything
    // is created here.
    SoundFixture::SetUp();
    manager = MakeManager();
    ambient = GameObject::Create("LevelSound")->AddComponent<SupportSoundInGame>();
  }

  // Starts a level of `theme` the way the level flow does: music first, then the ambience.
  void StartLevel(Theme theme, bool withBoss = false) {
    // MakeLevel keeps the one GameManager and swaps its CurMap, so a test can start a second level
    // after the first.
    MakeLevel(theme, withBoss);
    manager->PlayMusic(withBoss ? SoundManager::MusicTag::PkBoss : SoundManager::MusicTag::Theme);
    ambient->PlaySound();
  }

  // Seconds (from now) at which each ambient sound starts within `seconds`, and its clip.
  std::vector<std::pair<double, std::string>> Listen(double seconds) {
    std::vector<std::pair<double, std::string>> heard;
    const int frames = static_cast<int>(seconds / soundtest::kFrame);
    for (int i = 1; i <= frames; ++i) {
      // The count is taken on both sides of the step. If one player finished in the frame in which
      // another started, the count would stay level and the start would be missed, so this works
      // only while the gaps are longer than the clips.
      const int busyBefore = Busy();
      Step();
      // The gaps are far longer than the clips: a new busy player is the one sound just started.
      if (Busy() > busyBefore)
        for (Transform* t : manager->posAudioSound->Children())
          if (AudioRecycle* p = t->gameObject()->GetComponent<AudioRecycle>(); p && p->GetState() == AudioRecycle::State::Once)
            heard.emplace_back(i * soundtest::kFrame, p->Clip());
    }
    return heard;
  }
  // Counts the players that are not free, whatever their state; children without an AudioRecycle
  // are passed over.
  int Busy() const {
    int n = 0;
    for (Transform* t : manager->posAudioSound->Children())
      if (AudioRecycle* p = t->gameObject()->GetComponent<AudioRecycle>(); p && !p->IsFree()) ++n;
    return n;
  }

  SoundManager* manager = nullptr;
  SupportSoundInGame* ambient = nullptr;
};

TEST_F(SupportSoundInGameTest, PlaysTheThemesSoundsAfterTwoSecondsThenEveryFiveToTen) {
  StartLevel(Theme::GrassField);
  ASSERT_TRUE(ambient->SoundThemeInUse().has_value());
  EXPECT_EQ(ambient->SoundThemeInUse()->Theme(), Theme::GrassField);

  const auto heard = Listen(60.0);
  // With the first sound at 2 s and the longest gap of 10 s, the slowest run plays at 2, 12, 22,
  // 32, 42 and 52 s, which is six sounds in the minute.
  ASSERT_GE(heard.size(), 6u);
  EXPECT_NEAR(heard[0].first, SupportSoundInGame::kFirstDelay, 0.05);
  std::set<std::string> clips;
  for (size_t i = 0; i < heard.size(); ++i) {
    clips.insert(heard[i].second);
    if (i > 0) {
      const double gap = heard[i].first - heard[i - 1].first;
      // The 0.05 s on either side is three frames, since starts are only noticed at whole frames.
      EXPECT_GE(gap, SupportSoundInGame::kMinGap - 0.05) << "sound " << i;
      EXPECT_LE(gap, SupportSoundInGame::kMaxGap + 0.05) << "sound " << i;
    }
  }
  EXPECT_EQ(clips, (std::set<std::string>{"wind", "birds"})) << "only the grass field's sounds, both of them";
}

TEST_F(SupportSoundInGameTest, KeepsGoingUnderThePausePage) {
  StartLevel(Theme::GrassField);
  Time::SetTimeScale(0.f);
  // Only the sound at 2 s fits into these 3 s; the next is due at 7 s at the earliest. Hearing it
  // at time scale 0 shows that the loop runs on unscaled time.
  EXPECT_EQ(Listen(3.0).size(), 1u);
}

TEST_F(SupportSoundInGameTest, ABossLevelHasNoAmbience) {
  StartLevel(Theme::GrassField, /*withBoss=*/true);
  // An inactive tween tells a loop that is not running from one that runs muted, as it does with
  // sound switched off.
  EXPECT_FALSE(ambient->Tween().IsActive());
  EXPECT_TRUE(Listen(20.0).empty());
}

TEST_F(SupportSoundInGameTest, AThemeWithoutEntryOrWithoutSoundsHasNoAmbience) {
  // The fixture's table holds only GrassField and Deep_Forest, so Factory finds no entry.
  StartLevel(Theme::Factory);
  EXPECT_FALSE(ambient->SoundThemeInUse().has_value());
  EXPECT_TRUE(Listen(15.0).empty());

  StartLevel(Theme::Deep_Forest);  // an entry with music but no ambient sounds
  EXPECT_TRUE(Listen(15.0).empty());
  EXPECT_FALSE(ambient->Tween().IsActive());
}

TEST_F(SupportSoundInGameTest, WithSoundOffTheLoopGoesOnSilently) {
  StartLevel(Theme::GrassField);
  Settings().OnSound = false;
  EXPECT_TRUE(Listen(12.0).empty());
  EXPECT_TRUE(ambient->Tween().IsActive());
  Settings().OnSound = true;
  // 11 s is longer than the longest gap of 10 s, so at least one turn falls into it wherever the
  // muted loop stood.
  EXPECT_FALSE(Listen(11.0).empty()) << "the next turn is heard";
}

TEST_F(SupportSoundInGameTest, StartingAgainDoesNotRunTwoLoops) {
  StartLevel(Theme::GrassField);
  StepSeconds(1.0);
  // The first loop is due at 2 s and the restarted one at 3 s. If both lived on, sounds would come
  // closer together than the 5 s minimum; 4.9 leaves room for frame rounding.
  ambient->PlaySound();
  const auto heard = Listen(30.0);
  for (size_t i = 1; i < heard.size(); ++i) EXPECT_GE(heard[i].first - heard[i - 1].first, 4.9);
}

TEST_F(SupportSoundInGameTest, DisablingStopsTheLoop) {
  StartLevel(Theme::GrassField);
  ambient->SetEnabled(false);
  EXPECT_FALSE(ambient->Tween().IsActive());
  EXPECT_TRUE(Listen(15.0).empty());
}

TEST_F(SupportSoundInGameTest, AMapStillLoadingIsLookedAtWhenTheFirstSoundIsDue) {
  // The flow exists but has no CurMap when PlaySound is called. MakeLevel then puts the map into
  // this same GameManager, because flow is already set.
  flow = GameObject::Create("Game")->AddComponent<GameManager>();
  ambient->PlaySound();  // the level scene starts before its map is in
  MakeLevel(Theme::GrassField);
  manager->PlayMusic(SoundManager::MusicTag::Theme);
  const auto heard = Listen(3.0);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_NEAR(heard[0].first, SupportSoundInGame::kFirstDelay, 0.05);
}

TEST_F(SupportSoundInGameTest, TheLevelCallFindsTheAmbience) {
  MakeLevel(Theme::GrassField);
  manager->PlayMusic(SoundManager::MusicTag::Theme);
  // The call names no component, so it has to reach the ambience in the scene by itself; the
  // active tween shows that it did.
  LevelAudio::PlayAmbient();
  EXPECT_TRUE(ambient->Tween().IsActive());
}

}  // namespace
