/*
 * Checks sound playback as game code sees it: handles, voices, the music channel and elapsed time,
 * all advanced by World frames of 1/60 s. A handle returned by Play names a voice in a limited
 * pool, and it goes stale once that voice is given to another sound. Music lives outside the pool
 * in a channel for one tune. Silent clips of known length turn each timing rule into a frame
 * count. The world, the audio system and the clip library are global, so each fixture test resets
 * them before handing over to the next.
 */
#include "engine/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

std::shared_ptr<const AudioClip> Silence(const char* name, double seconds) {
  return std::make_shared<AudioClip>(name, std::vector<int16_t>(static_cast<size_t>(seconds * 44100), 0));
}

// The same tests run with no device and with SDL's dummy device open: what the game sees
// must not depend on whether anything is heard.
class AudioSystemTest : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    World::Reset();
    // The silent variant shuts the system down explicitly, so a device left open by an earlier
    // test cannot turn it into a second run of the dummy variant.
    if (GetParam()) ASSERT_TRUE(AudioSystem::Init("dummy"));
    else AudioSystem::Shutdown();
  }
  void TearDown() override {
    World::Reset();
    AudioSystem::Shutdown();
    AudioClipLibrary::Clear();
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) World::Get().Frame(kFrame);
  }
  static AudioSystem& audio() { return AudioSystem::Get(); }
};

TEST_P(AudioSystemTest, OneShotPlaysForExactlyItsLengthInRealTime) {
  Time::SetTimeScale(0.f);  // the pause page: sounds go on
  AudioHandle h = audio().Play(Silence("half", 0.5));
  ASSERT_TRUE(h);
  EXPECT_TRUE(audio().IsPlaying(h));
  // 29 frames are 0.483 s, the last whole frame before the clip's 0.5 s are up.
  Frames(29);
  EXPECT_TRUE(audio().IsPlaying(h));
  EXPECT_NEAR(audio().Time(h), 29 * kFrame, 1e-4);
  Frames(1);
  EXPECT_FALSE(audio().IsPlaying(h)) << "0.5 s = 30 frames";
  EXPECT_EQ(audio().BusyVoiceCount(), 0);
}

TEST_P(AudioSystemTest, SoundStartedInAFrameCountsFromTheNext) {
  struct Starter : Component {
    AudioHandle h;
    void Update() override {
      // An empty handle tests false, so the sound starts in the first Update and is not started
      // again.
      if (!h) h = AudioSystem::Get().Play(Silence("tick", 0.1));
    }
  };
  auto* s = GameObject::Create("Starter")->AddComponent<Starter>();
  Frames(1);
  ASSERT_TRUE(s->h);
  // The frame in which Update started the sound adds nothing to it. If it did, the time would
  // already be 1/60 s here.
  EXPECT_FLOAT_EQ(audio().Time(s->h), 0.f);
  Frames(1);
  EXPECT_NEAR(audio().Time(s->h), kFrame, 1e-5);
}

TEST_P(AudioSystemTest, LoopedSoundWrapsUntilStopped) {
  AudioHandle h = audio().Play(Silence("loop", 0.25), {.loop = true});
  Frames(40);  // 0.667 s: the third pass
  EXPECT_TRUE(audio().IsPlaying(h));
  // 40 frames are 0.667 s; two full passes of 0.25 s are taken off, which leaves 0.167 s into the
  // third.
  EXPECT_NEAR(audio().Time(h), 40 * kFrame - 0.5, 1e-3);
  audio().Stop(h);
  EXPECT_FALSE(audio().IsPlaying(h));
  audio().SetLoop(h, false);  // harmless on a stopped sound
}

TEST_P(AudioSystemTest, LoopTurnedOffEndsAtTheEndOfThePass) {
  AudioHandle h = audio().Play(Silence("loop", 0.25), {.loop = true});
  Frames(20);  // 0.333 s: second pass
  // Turning the loop off does not cut the sound. The second pass still runs to 0.5 s, which lies
  // between the two checks at 0.483 s and 0.517 s.
  audio().SetLoop(h, false);
  Frames(9);  // 0.483 s
  EXPECT_TRUE(audio().IsPlaying(h));
  Frames(2);  // 0.517 s
  EXPECT_FALSE(audio().IsPlaying(h));
}

TEST_P(AudioSystemTest, VoicesAreReusedAndOldHandlesGoStale) {
  auto clip = Silence("short", 0.1);
  AudioHandle a = audio().Play(clip);
  AudioHandle b = audio().Play(clip);
  EXPECT_NE(a.voice, b.voice) << "two sounds in one frame take two voices";
  EXPECT_EQ(audio().VoiceCount(), 2);
  // The 0.1 s clip lasts 6 frames, so after 7 both voices are free again.
  Frames(7);
  EXPECT_EQ(audio().BusyVoiceCount(), 0);

  AudioHandle c = audio().Play(clip);
  EXPECT_EQ(audio().VoiceCount(), 2) << "a free voice is reused, not a new one made";
  // The new sound has the same voice number as the first one, so the number alone cannot identify
  // a sound. The old handle must be recognised as stale: it reports not playing and time 0, and
  // Stop ignores it.
  EXPECT_EQ(c.voice, a.voice);
  EXPECT_FALSE(audio().IsPlaying(a));
  EXPECT_FLOAT_EQ(audio().Time(a), 0.f);
  audio().Stop(a);
  EXPECT_TRUE(audio().IsPlaying(c)) << "stopping a stale handle leaves the new sound alone";
}

TEST_P(AudioSystemTest, LoopsHoldTheirVoicesAndAFullPoolStealsTheOldestOneShot) {
  auto clip = Silence("clip", 1.0);
  std::vector<AudioHandle> loops;
  // Two voices are left over for the one-shots, so the pool is exactly full before the third one
  // asks for a place.
  for (int i = 0; i < AudioSystem::kMaxVoices - 2; ++i) loops.push_back(audio().Play(clip, {.loop = true}));
  AudioHandle first = audio().Play(clip);
  AudioHandle second = audio().Play(clip);
  EXPECT_EQ(audio().VoiceCount(), AudioSystem::kMaxVoices);

  AudioHandle third = audio().Play(clip);
  ASSERT_TRUE(third);
  EXPECT_EQ(third.voice, first.voice) << "the oldest one-shot gives way";
  EXPECT_FALSE(audio().IsPlaying(first));
  EXPECT_TRUE(audio().IsPlaying(second));
  for (AudioHandle h : loops) EXPECT_TRUE(audio().IsPlaying(h));

  audio().Stop(second);
  audio().Stop(third);
  // The two freed voices are filled with loops as well, so there is no one-shot left to steal.
  // Play must then return an empty handle and log a warning instead of cutting off a loop.
  for (int i = 0; i < 2; ++i) loops.push_back(audio().Play(clip, {.loop = true}));
  LogCapture log;
  EXPECT_FALSE(audio().Play(clip)) << "every voice holds a loop";
  EXPECT_TRUE(log.Contains("voices hold looped sounds", LogLevel::Warning));
}

TEST_P(AudioSystemTest, PitchChangesTheLength) {
  AudioHandle h = audio().Play(Silence("half", 0.5), {.pitch = 2.f});
  // At pitch 2 the 0.5 s clip takes 0.25 s, or 15 frames; after 14 it must still be playing.
  Frames(14);
  EXPECT_TRUE(audio().IsPlaying(h));
  Frames(1);
  EXPECT_FALSE(audio().IsPlaying(h)) << "0.5 s at double speed lasts 15 frames";
}

TEST_P(AudioSystemTest, PausedSoundsKeepTheirPlace) {
  AudioHandle h = audio().Play(Silence("half", 0.5));
  Frames(10);
  audio().Pause(h);
  EXPECT_FALSE(audio().IsPlaying(h));
  EXPECT_TRUE(audio().IsPaused(h));
  // These 100 frames would end the sound three times over if a pause did not stop its clock. The
  // 10 frames before and the 20 after add up to the 30 the clip needs.
  Frames(100);
  EXPECT_NEAR(audio().Time(h), 10 * kFrame, 1e-4);
  EXPECT_EQ(audio().BusyVoiceCount(), 1) << "a paused sound keeps its voice";
  audio().Resume(h);
  Frames(20);
  EXPECT_FALSE(audio().IsPlaying(h));
}

TEST_P(AudioSystemTest, MusicChannelHoldsOneTune) {
  AudioHandle home = audio().PlayMusic(Silence("home", 1.0));
  // 90 frames are 1.5 s, so the 1 s tune is half-way through its second pass.
  Frames(90);
  EXPECT_TRUE(audio().IsPlaying(home)) << "music loops by default";
  EXPECT_NEAR(audio().MusicTime(), 0.5, 1e-3);
  audio().StopAll();
  EXPECT_TRUE(audio().IsMusicPlaying()) << "stopping the effects leaves the music";

  AudioHandle boss = audio().PlayMusic(Silence("boss", 1.0));
  EXPECT_FALSE(audio().IsPlaying(home));
  EXPECT_TRUE(audio().IsPlaying(boss));
  EXPECT_EQ(audio().MusicClip()->Name(), "boss");
  // Counts voices ever made, not just busy ones, so it shows that neither tune touched the pool.
  EXPECT_EQ(audio().VoiceCount(), 0) << "the music has its own channel";
  audio().Stop(home);
  EXPECT_TRUE(audio().IsMusicPlaying()) << "the old tune's handle cannot stop the new one";
  audio().StopMusic();
  EXPECT_FALSE(audio().IsMusicPlaying());
}

TEST_P(AudioSystemTest, MissingClipPlaysNothing) {
  LogCapture log;
  EXPECT_FALSE(audio().Play("no_such_sound"));
  EXPECT_FALSE(audio().PlayMusic("no_such_sound"));
  EXPECT_FALSE(audio().IsMusicPlaying());
  EXPECT_TRUE(log.Contains("sound \"no_such_sound\"", LogLevel::Error));
}

TEST_P(AudioSystemTest, ShippedSoundsPlay) {
  for (const char* name : {"jump", "coin", "click"}) {
    AudioHandle h = audio().Play(name, {.volume = 0.5f, .pitch = 1.2f});
    ASSERT_TRUE(h) << name;
    EXPECT_GT(audio().Clip(h)->Length(), 0.f);
  }
  EXPECT_TRUE(audio().PlayMusic("music_home"));
  // One second of frames must outlast all three effects at pitch 1.2, so none of the clips may be
  // longer than 1.2 s. The music loops and goes on.
  Frames(60);
  EXPECT_EQ(audio().BusyVoiceCount(), 0);
  EXPECT_TRUE(audio().IsMusicPlaying());
}

// Runs every TEST_P twice, and the test names end in Silent or Dummy to show which variant failed.
INSTANTIATE_TEST_SUITE_P(Device, AudioSystemTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& p) { return p.param ? "Dummy" : "Silent"; });

TEST(AudioDeviceTest, NoDeviceMeansSilenceNotFailure) {
  AudioDevice::Close();
  LogCapture log;
  EXPECT_FALSE(AudioSystem::Init("no_such_driver"));
  EXPECT_FALSE(AudioSystem::HasDevice());
  EXPECT_TRUE(log.Contains("playing silently", LogLevel::Info));
  EXPECT_FALSE(log.Contains("", LogLevel::Error));

  World::Reset();
  AudioHandle h = AudioSystem::Get().Play(Silence("s", 0.05));
  EXPECT_TRUE(AudioSystem::Get().IsPlaying(h));
  // One step longer than the 0.05 s clip has to end it, so timing must work without a device and
  // with large frames too.
  World::Get().Frame(0.1);
  EXPECT_FALSE(AudioSystem::Get().IsPlaying(h));

  // A later attempt with a working driver still opens it.
  EXPECT_TRUE(AudioSystem::Init("dummy"));
  EXPECT_TRUE(AudioSystem::Init("dummy")) << "opening twice is harmless";
  // Taken after the repeated Init. Closing and opening again must raise the number by exactly one,
  // which lets code that keeps device resources notice that they belong to an earlier session.
  const unsigned session = AudioDevice::Session();
  AudioSystem::Shutdown();
  EXPECT_FALSE(AudioSystem::HasDevice());
  EXPECT_TRUE(AudioSystem::Init("dummy"));
  EXPECT_EQ(AudioDevice::Session(), session + 1);
  AudioSystem::Shutdown();
  World::Reset();
}

}  // namespace
