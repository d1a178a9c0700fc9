/*
 * Takes pooled players through their life cycle: handed out by GetAudioRecycle, started by Play,
 * then returned to the manager's queue by the clip's end, by Stop or by disabling the object. Time
 * advances through the steps a test asks for, so each check depends on the seconds stepped before
 * it. The rule behind most checks is that a busy player is not in QueueSound and a freed one is
 * there once, since a second entry would let two callers share it.
 */
#include "sound/AudioRecycle.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/sound/SoundTestSupport.h"

namespace {

using soundtest::SoundFixture;
using soundtest::Step;
using soundtest::StepSeconds;
using State = AudioRecycle::State;

class AudioRecycleTest : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    manager = MakeManager();
  }
  SoundManager* manager = nullptr;
};

TEST_F(AudioRecycleTest, AOneShotComesBackAfterItsLengthInRealTime) {
  AudioRecycle* player = manager->GetAudioRecycle();
  player->Play("second", false);
  EXPECT_EQ(player->GetState(), State::Once);
  EXPECT_EQ(player->Clip(), "second");
  // The pause page stops game time; the player still comes back on time.
  Time::SetTimeScale(0.f);
  // 0.9 s stops short of the one-second clip and the next 0.2 s makes 1.1 s, so the two groups of
  // checks bracket the moment of return.
  StepSeconds(0.9);
  EXPECT_TRUE(manager->QueueSound().empty());
  EXPECT_FALSE(player->IsFree());
  StepSeconds(0.2);
  EXPECT_TRUE(player->IsFree());
  ASSERT_EQ(manager->QueueSound().size(), 1u);
  EXPECT_EQ(manager->QueueSound().front().Get(), player);
}

TEST_F(AudioRecycleTest, APitchedOneShotIsBusyForWhatItSoundsLike) {
  AudioRecycle* player = manager->GetAudioRecycle();
  player->audioSource->SetPitch(2.f);
  player->Play("second", false);
  // 1 s at pitch 2 takes 0.5 s, so 0.6 s is enough; a wait that ignored pitch would still be
  // running.
  StepSeconds(0.6);
  EXPECT_TRUE(player->IsFree()) << "an octave up, one second of clip lasts half a second";
}

TEST_F(AudioRecycleTest, StoppingFreesItOnceOnly) {
  AudioRecycle* player = manager->GetAudioRecycle();
  player->Play("half", true);
  // Two lengths of the half-second clip go by, so a loop with a timed return would already have
  // been freed.
  StepSeconds(1.0);
  EXPECT_EQ(player->GetState(), State::Looping);
  player->Stop();
  player->Stop();
  EXPECT_EQ(manager->QueueSound().size(), 1u) << "a second stop must not hand the player out twice";

  // A caller that stops a one-shot which has already ended does not queue it again either.
  AudioRecycle* again = manager->GetAudioRecycle();
  ASSERT_EQ(again, player);
  player->Play("half", false);
  StepSeconds(0.6);
  ASSERT_TRUE(player->IsFree());
  player->Stop();
  EXPECT_EQ(manager->QueueSound().size(), 1u);
}

TEST_F(AudioRecycleTest, StoppingAOneShotEarlyCancelsItsPendingReturn) {
  AudioRecycle* player = manager->GetAudioRecycle();
  player->Play("second", false);
  Step(5);
  player->Stop();
  ASSERT_EQ(manager->QueueSound().size(), 1u);
  // Handed out again for a loop before the old one-shot's time is up.
  ASSERT_EQ(manager->GetAudioRecycle(), player);
  player->Play("half", true);
  // The first one-shot's return would fall due inside this 1.5 s, so a timer that survived Stop
  // would free the loop here.
  StepSeconds(1.5);
  EXPECT_EQ(player->GetState(), State::Looping) << "the cancelled return did not free the looping player";
  EXPECT_TRUE(manager->QueueSound().empty());
}

TEST_F(AudioRecycleTest, PlayingAgainReplacesTheSound) {
  AudioRecycle* player = manager->GetAudioRecycle();
  player->Play("half", true);
  Step();
  // No Stop comes between the two calls, so Play itself has to clear the loop flag and end the
  // loop's voice.
  player->Play("second", false);
  Step();
  EXPECT_EQ(player->GetState(), State::Once);
  EXPECT_FALSE(player->audioSource->loop);
  StepSeconds(1.1);
  EXPECT_TRUE(player->IsFree());
  EXPECT_EQ(AudioSystem::Get().BusyVoiceCount(), 0) << "the loop did not go on";
}

TEST_F(AudioRecycleTest, DisablingCutsAOneShotAndFreesThePlayer) {
  AudioRecycle* player = manager->GetAudioRecycle();
  player->Play("second", false);
  Step(3);
  player->gameObject()->SetActive(false);
  EXPECT_TRUE(player->IsFree());
  EXPECT_FALSE(player->Tween().IsActive());
  EXPECT_EQ(manager->QueueSound().size(), 1u);
  player->gameObject()->SetActive(true);
  // 1.2 s outlasts the one-second clip; a return call still pending would queue the player again
  // and make the size 2.
  StepSeconds(1.2);
  EXPECT_EQ(manager->QueueSound().size(), 1u) << "its old return call is gone";
}

TEST_F(AudioRecycleTest, DisablingALoopLeavesItWithItsCaller) {
  AudioRecycle* player = manager->GetAudioRecycle();
  player->Play("half", true);
  Step(3);
  player->gameObject()->SetActive(false);
  EXPECT_EQ(player->GetState(), State::Looping);
  EXPECT_TRUE(manager->QueueSound().empty());
  // The object is still inactive here, and Stop must queue the player all the same.
  player->Stop();
  EXPECT_EQ(manager->QueueSound().size(), 1u);
}

TEST_F(AudioRecycleTest, APlayerWithoutASourceMakesOne) {
  GameObject* go = GameObject::Create("Bare");
  auto* player = go->AddComponent<AudioRecycle>();
  ASSERT_NE(player->audioSource.Get(), nullptr);
  // This player was not taken from the manager, so Init tells it whose queue to return to.
  player->Init(manager);
  player->Play("half", false);
  StepSeconds(0.6);
  EXPECT_TRUE(player->IsFree());
  EXPECT_EQ(manager->QueueSound().size(), 1u);
}

}  // namespace
