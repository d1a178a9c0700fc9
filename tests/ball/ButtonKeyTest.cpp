// The on-screen controls: press, hold at the physics rate, release.
#include "ball/ButtonKey.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/PointerEventData.h"

namespace {

// Drives one on-screen control through made-up pointer events and checks when its three actions
// run. Press and release write D and U to a log, and holding adds to a counter once per physics
// step. Several fingers count as one press until the last lifts, and hiding the control releases
// it. The control needs one frame to start before it is pressed.
class ButtonKeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    key = GameObject::Create("btn_Right")->AddComponent<ButtonKey>();
    key->SetAction([this] { log += 'D'; }, [this] { log += 'U'; }, [this] { ++holds; });
    World::Get().Frame(1.0 / 60);  // the control starts
  }
  void TearDown() override { World::Reset(); }

  static PointerEventData Finger(int id) {
    PointerEventData e;
    e.pointerId = id;
    return e;
  }
  void Down(int id) {
    PointerEventData e = Finger(id);
    key->OnPointerDown(e);
  }
  void Up(int id) {
    PointerEventData e = Finger(id);
    key->OnPointerUp(e);
  }

  ButtonKey* key = nullptr;
  std::string log;
  int holds = 0;
};

TEST_F(ButtonKeyTest, PressRunsDownOnceAndReleaseRunsUp) {
  Down(1);
  EXPECT_TRUE(key->isHold);
  EXPECT_EQ(log, "D");
  Up(1);
  EXPECT_FALSE(key->isHold);
  EXPECT_EQ(log, "DU");
}

TEST_F(ButtonKeyTest, HoldRepeatsOncePerPhysicsStepNotPerFrame) {
  Down(1);
  const double fixedBefore = World::Get().Time().fixedTime;
  for (int i = 0; i < 60; ++i) World::Get().Frame(1.0 / 60);
  // One second of frames divided by steps of 0.02 s gives 50; the division is rounded because the
  // times are floating point.
  const int steps = static_cast<int>(std::lround((World::Get().Time().fixedTime - fixedBefore) / Time::fixedDeltaTime()));
  EXPECT_EQ(steps, 50);  // one second of 0.02 s steps, against 60 frames
  EXPECT_EQ(holds, steps);
  Up(1);
  World::Get().Frame(0.1);
  EXPECT_EQ(holds, steps) << "no hold after release";
}

TEST_F(ButtonKeyTest, ASecondFingerOnAHeldControlIsNotASecondPress) {
  Down(1);
  Down(2);
  EXPECT_EQ(log, "D");
  Up(1);
  // The control keeps track of pointers by id, so lifting finger 1 leaves finger 2 holding it and
  // the release action waits.
  EXPECT_TRUE(key->isHold) << "the other finger still holds it";
  EXPECT_EQ(log, "D");
  Up(2);
  EXPECT_EQ(log, "DU");
}

TEST_F(ButtonKeyTest, HidingAHeldControlLetsGoOfIt) {
  Down(1);
  // The release is checked with no frame in between, so hiding itself must run the up action.
  key->gameObject()->SetActive(false);
  EXPECT_FALSE(key->isHold);
  EXPECT_EQ(log, "DU");
}

TEST_F(ButtonKeyTest, AControlThatTakesNoPressesDoesNothing) {
  key->SetInteractable(false);
  Down(1);
  World::Get().Frame(0.1);
  EXPECT_FALSE(key->isHold);
  EXPECT_EQ(log, "");
  EXPECT_EQ(holds, 0);
}

TEST_F(ButtonKeyTest, ActionsMayBeLeftEmpty) {
  // Replaces the actions from SetUp, so the log and the counter must stay untouched as well.
  key->SetAction(nullptr, nullptr, nullptr);
  Down(1);
  World::Get().Frame(0.1);
  Up(1);
  EXPECT_EQ(log, "");
  EXPECT_EQ(holds, 0);
}

TEST_F(ButtonKeyTest, ReplaysPressWithoutAPointer) {
  key->PressDown();
  // Exactly two physics steps of 0.02 s, hence two holds.
  World::Get().Frame(0.04);
  key->PressUp();
  EXPECT_EQ(log, "DU");
  EXPECT_EQ(holds, 2);
}

}  // namespace
