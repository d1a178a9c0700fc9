/*
 * Steps a World by hand in frames of 1/60 s and checks what AudioSource components report against
 * the voices that AudioSystem holds. The clips are silent and are found in the shared library by
 * name, so only their lengths matter. SetUp and TearDown reset the world, and TearDown also clears
 * the library, because both are global and would leak into later tests.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class AudioSourceTest : public testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    // At 44100 samples a second, "half" is 22050 zero samples.
    for (auto [name, seconds] : {std::pair{"half", 0.5}, std::pair{"tune", 2.0}, std::pair{"other", 2.0}})
      AudioClipLibrary::Add(
          std::make_shared<AudioClip>(name, std::vector<int16_t>(static_cast<size_t>(seconds * 44100), 0)));
  }
  void TearDown() override {
    World::Reset();
    AudioClipLibrary::Clear();
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) World::Get().Frame(kFrame);
  }
  static AudioSource* Make(const char* clip) {
    auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    s->clip = clip;
    return s;
  }
};

TEST_F(AudioSourceTest, PlaysItsClipOnceAndReportsTheTime) {
  AudioSource* s = Make("half");
  EXPECT_FLOAT_EQ(s->clipLength(), 0.5f);
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  // 15 frames of 1/60 s make 0.25 s; the next 15 reach the clip's full 0.5 s.
  Frames(15);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.25f, 1e-3f);
  Frames(15);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, DisablingStopsAndPlayOnAwakeRestarts) {
  AudioSource* s = Make("half");
  s->loop = true;
  s->playOnAwake = true;
  // The component was added before playOnAwake was set, so turning it off and on gives it a fresh
  // enable to react to.
  s->SetEnabled(false);
  s->SetEnabled(true);
  EXPECT_TRUE(s->isPlaying());
  // 40 frames are 0.667 s, longer than the clip, so only looping explains that it still plays.
  Frames(40);
  EXPECT_TRUE(s->isPlaying()) << "looping";
  s->gameObject()->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(AudioSystem::Get().BusyVoiceCount(), 0) << "its voice went back to the pool";
}

TEST_F(AudioSourceTest, StopEndsOneShotsTooAndChangingTheClipStops) {
  AudioSource* s = Make("tune");
  s->Play();
  s->PlayOneShot("half");
  s->PlayOneShot("half", 0.5f);
  // One voice for the source's own clip and one for each one-shot, though all three come from one
  // component.
  EXPECT_EQ(AudioSystem::Get().BusyVoiceCount(), 3);
  s->Stop();
  EXPECT_EQ(AudioSystem::Get().BusyVoiceCount(), 0);

  s->Play();
  s->SetClip("tune");
  EXPECT_TRUE(s->isPlaying()) << "the same clip keeps playing";
  s->SetClip("other");
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, MusicSourcesShareTheMusicChannel) {
  AudioSource* home = Make("tune");
  home->music = true;
  home->loop = true;
  AudioSource* boss = Make("other");
  boss->music = true;
  home->Play();
  EXPECT_TRUE(home->isPlaying());
  boss->Play();
  EXPECT_FALSE(home->isPlaying()) << "the new tune replaced it";
  EXPECT_TRUE(boss->isPlaying());
  home->Stop();
  EXPECT_TRUE(boss->isPlaying()) << "a replaced source cannot stop the tune that replaced it";
  // Both tunes went through the music channel, so no pool voice was ever made.
  EXPECT_EQ(AudioSystem::Get().VoiceCount(), 0);
  // 130 frames are about 2.17 s, just past the 2 s tune.
  Frames(130);
  EXPECT_FALSE(boss->isPlaying()) << "not looped: ends after 2 s";
}

TEST_F(AudioSourceTest, ComesFromContentWithItsFields) {
  LoadResult r = ContentLoader::LoadText(R"({ "name": "Saw", "components": [
      { "type": "AudioSource", "clip": "half", "volume": 0.4, "pitch": 2, "loop": false, "playOnAwake": true } ] })",
                                         "saw.json");
  ASSERT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors.front());
  auto* s = r.root->GetComponent<AudioSource>();
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->volume, 0.4f);
  Frames(15);
  EXPECT_FALSE(s->isPlaying()) << "pitch 2 halves the half-second clip";

  // The original has already finished, so the copy's sound must come from its own start and not
  // from copied playing state.
  GameObject* copy = Instantiate(r.root);
  EXPECT_TRUE(copy->GetComponent<AudioSource>()->isPlaying()) << "a copy plays on awake too";
}

}  // namespace
