// The small sound components placed on level objects: ListenSound, SoundDetect, SoundMove.
#include <gtest/gtest.h>

#include "core/EventDispatcher.h"
#include "engine/audio/AudioSource.h"
#include "sound/ListenSound.h"
#include "sound/SoundDetect.h"
#include "sound/SoundMove.h"
#include "tests/physics/PhysicsScene.h"
#include "tests/sound/SoundTestSupport.h"

namespace {

using physics_test::MakeBall;
using physics_test::MakeBox;
using physics_test::MakeGround;
using physics_test::StepPhysics;
using soundtest::SoundFixture;
using soundtest::Step;

class SoundObjectsTest : public SoundFixture {};

// Does not call Play: starting the source is left to the component under test.
AudioSource* AddLoop(GameObject* go, const char* clip = "half") {
  auto* source = go->AddComponent<AudioSource>();
  source->clip = clip;
  source->loop = true;
  return source;
}

// ---- ListenSound ---------------------------------------------------------------------------

struct ListenCase {
  const char* name;
  bool settingAtStart;
  bool playsAtStart;
};

class ListenSoundStartTest : public SoundFixture, public testing::WithParamInterface<ListenCase> {};

TEST_P(ListenSoundStartTest, FollowsTheSwitchAtStart) {
  // Set before the component is added, so ListenSound finds the switch already in this position
  // when it starts.
  Settings().OnSound = GetParam().settingAtStart;
  GameObject* go = GameObject::Create("Waterfall");
  AudioSource* source = AddLoop(go);
  go->AddComponent<ListenSound>();
  Step();
  EXPECT_EQ(source->isPlaying(), GetParam().playsAtStart);
}

INSTANTIATE_TEST_SUITE_P(Switch, ListenSoundStartTest,
                         testing::Values(ListenCase{"SoundOn", true, true}, ListenCase{"SoundOff", false, false}),
                         [](const testing::TestParamInfo<ListenCase>& p) { return std::string(p.param.name); });

TEST_F(SoundObjectsTest, ListenSoundStopsAndStartsWithTheSoundSwitch) {
  GameObject* go = GameObject::Create("Waterfall");
  AudioSource* source = AddLoop(go);
  auto* listen = go->AddComponent<ListenSound>();
  Step();
  ASSERT_TRUE(source->isPlaying());
  EXPECT_EQ(listen->audioSource.Get(), source) << "found on its own object";

  // Only the event is sent and Settings().OnSound stays as it was, so the component must act on
  // the value the event carries.
  EventDispatcher::Dispatch(EventStruct::ChangeSound(false));
  Step();
  EXPECT_FALSE(source->isPlaying());
  EventDispatcher::Dispatch(EventStruct::ChangeSound(true));
  Step(20);
  EXPECT_TRUE(source->isPlaying());
  // Taken after twenty frames of play; a restart on the second "on" would put the time back near
  // zero, below this value.
  const float into = source->time();
  EventDispatcher::Dispatch(EventStruct::ChangeSound(true));
  Step();
  EXPECT_GT(source->time(), into) << "a second 'on' does not restart it";
}

TEST_F(SoundObjectsTest, ListenSoundListensOnlyWhileEnabled) {
  GameObject* go = GameObject::Create("Waterfall");
  AudioSource* source = AddLoop(go);
  auto* listen = go->AddComponent<ListenSound>();
  Step();
  // Compared as a difference, so listeners registered elsewhere do not matter.
  const size_t listening = EventDispatcher::ListenerCount<EventStruct::ChangeSound>();
  listen->SetEnabled(false);
  EXPECT_EQ(EventDispatcher::ListenerCount<EventStruct::ChangeSound>(), listening - 1);
  // Stopped by hand first, so if the disabled component still heard the event, the source would
  // start again and the check would fail.
  source->Stop();
  EventDispatcher::Dispatch(EventStruct::ChangeSound(true));
  Step();
  EXPECT_FALSE(source->isPlaying());
  Destroy(go);
  Step();
  EventDispatcher::Dispatch(EventStruct::ChangeSound(true));  // must reach nothing dangling
}

// ---- SoundDetect ---------------------------------------------------------------------------

struct DetectCase {
  const char* name;
  // The name given to the falling ball; SoundDetect goes by it, and the last row shows that a
  // longer name with the same beginning is refused.
  const char* passerName;
  bool soundOn;
  bool plays;
};

class SoundDetectTest : public SoundFixture, public testing::WithParamInterface<DetectCase> {};

TEST_P(SoundDetectTest, PlaysWhenTheBallsSensorPasses) {
  const DetectCase& c = GetParam();
  Settings().OnSound = c.soundOn;
  GameObject* zone = MakeBox({0.f, 0.f}, {2.f, 2.f}, "Zone", RigidbodyType2D::Static);
  // As a trigger the zone lets the ball fall through and reports the pass; a solid box would stop
  // it on top.
  zone->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
  auto* source = zone->AddComponent<AudioSource>();
  source->clip = "second";
  zone->AddComponent<SoundDetect>();
  // The zone's top is at y = 1 and the ball's lowest point starts at 2.7, so it falls 1.7 units
  // before they touch. Sixty steps leave time for that.
  MakeBall({0.f, 3.f}, 0.3f, c.passerName);
  bool played = false;
  // Ends at the first sound; the rows that expect silence run all sixty steps, so they cover the
  // whole pass and not one moment of it.
  for (int i = 0; i < 60 && !played; ++i) {
    StepPhysics();
    played = source->isPlaying();
  }
  EXPECT_EQ(played, c.plays);
}

INSTANTIATE_TEST_SUITE_P(Passers, SoundDetectTest,
                         testing::Values(DetectCase{"Sensor", "SoundDetect", true, true},
                                         DetectCase{"SensorWithSoundOff", "SoundDetect", false, false},
                                         DetectCase{"OtherObject", "Ball", true, false},
                                         DetectCase{"NameMustMatchExactly", "SoundDetect2", true, false}),
                         [](const testing::TestParamInfo<DetectCase>& p) { return std::string(p.param.name); });

// ---- SoundMove -----------------------------------------------------------------------------

class SoundMoveTest : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    MakeGround(0.f);
    // A unit box centred at 0.5 has its underside exactly on the ground at 0, so it settles within
    // the few steps below.
    box = MakeBox({0.f, 0.5f}, {1.f, 1.f}, "Crate");
    source = AddLoop(box, "half");
    move = box->AddComponent<SoundMove>();
    body = box->GetComponent<Rigidbody2D>();
    StepPhysics(5);  // settled on the ground
  }
  // Keeps the crate sliding at `speed` for `steps` physics steps.
  void Slide(float speed, int steps) {
    for (int i = 0; i < steps; ++i) {
      // Set again before each step because friction slows the crate. The vertical speed is kept,
      // so gravity and the contact with the ground work as usual.
      body->SetVelocity({speed, body->velocity().y});
      StepPhysics();
    }
  }
  GameObject* box = nullptr;
  AudioSource* source = nullptr;
  SoundMove* move = nullptr;
  Rigidbody2D* body = nullptr;
};

TEST_F(SoundMoveTest, PlaysWhileSlidingFastAndStopsWhenSlow) {
  EXPECT_FALSE(source->isPlaying()) << "resting";
  // 3 and 0.5 lie on either side of the speed at which SoundMove starts and stops; the last slide
  // shows that it can start again after a stop.
  Slide(3.f, 3);
  EXPECT_TRUE(source->isPlaying());
  Slide(0.5f, 2);
  EXPECT_FALSE(source->isPlaying());
  Slide(3.f, 2);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(SoundMoveTest, StopsWhenTheContactEnds) {
  Slide(3.f, 3);
  ASSERT_TRUE(source->isPlaying());
  body->SetVelocity({3.f, 8.f});  // thrown into the air
  StepPhysics(3);
  EXPECT_FALSE(source->isPlaying());
  // Rules out low speed as the reason for the silence, which leaves the lost contact.
  EXPECT_GT(body->velocity().Magnitude(), 1.f) << "still fast, but touching nothing";
}

TEST_F(SoundMoveTest, StaysQuietWithSoundOff) {
  // Switched off after the component was set up, so SoundMove must look at the setting when it is
  // about to play.
  Settings().OnSound = false;
  Slide(3.f, 5);
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace
