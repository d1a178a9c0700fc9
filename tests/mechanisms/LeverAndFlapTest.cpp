/*
 * Runs a lever and a flap in scenes built from JSON text and checks where things come to rest. A
 * test loads its tree, lets a few frames pass, gives a body a velocity and reads the transforms
 * after a stretch of game time. The lever turns its arm's contact with a tagged stop into a slide
 * of another object, while the flap changes its own angle.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Rigidbody2D.h"
#include "mechanisms/Lever.h"
#include "mechanisms/SwitchOnMovePlatform.h"
#include "tests/mechanisms/MechanismScene.h"

namespace {

using mechtest::MechanismScene;

// A weightless arm between two stops, sliding a gate out and back.
constexpr const char* kLever = R"({ "name": "F", "children": [
  { "name": "Gate", "position": [10, 0] },
  { "name": "LeftStop", "tag": "HoldLeft", "position": [-2, 0], "components": [ { "type": "BoxCollider2D", "size": [0.5, 2] } ] },
  { "name": "RightStop", "tag": "HoldRight", "position": [2, 0], "components": [ { "type": "BoxCollider2D", "size": [0.5, 2] } ] },
  { "name": "Arm", "components": [ { "type": "Rigidbody2D", "gravityScale": 0, "freezeRotation": true },
      { "type": "BoxCollider2D", "size": [0.4, 0.4] }, { "type": "Lever", "ob": "Gate", "dir": [0, 2, 0] } ] } ] })";

TEST_F(MechanismScene, ALeverSlidesItsTargetOutAtTheLeftStopAndBackAtTheRightOne) {
  Load(kLever);
  Lever* lever = Get<Lever>("Arm");
  auto* arm = Find("Arm")->GetComponent<Rigidbody2D>();
  Transform* gate = Find("Gate")->transform();
  Run(0.1);
  // Either stop is 1.55 units away: its inner face is at 2 - 0.25 = 1.75 and the arm reaches 0.2
  // from its centre. At speed 4 that takes about 0.4 s of the 0.6 s run.
  arm->SetVelocity({4.f, 0.f});
  Run(0.6);
  EXPECT_FALSE(lever->onRight) << "the right stop does nothing before the lever was thrown left";
  EXPECT_FLOAT_EQ(gate->position().y, 0.f);
  arm->SetVelocity({-4.f, 0.f});
  // Stop to stop is 3.1 units, about 0.8 s, and the slide adds 0.4 s, so 1.5 s covers both.
  Run(1.5);
  EXPECT_TRUE(lever->onRight);
  EXPECT_NEAR(gate->position().y, 2.f, 1e-3f) << "out by dir in 0.4 s";
  arm->SetVelocity({4.f, 0.f});
  Run(1.5);
  EXPECT_FALSE(lever->onRight);
  EXPECT_NEAR(gate->position().y, 0.f, 1e-3f) << "back where it started";
}

constexpr const char* kFlap = R"({ "name": "F", "children": [
  { "name": "Flap", "rotation": 45, "components": [ { "type": "Rigidbody2D", "bodyType": "Kinematic" },
      { "type": "BoxCollider2D", "size": [0.2, 2.4] }, { "type": "SwitchOnMovePlatform" } ] } ] })";

// Folds the angle into 0 to 360. fmod keeps the sign, so -45 has to be lifted to 315, while 405
// comes out as 45.
float Angle(Transform* t) {
  float a = std::fmod(t->localEulerAngles().z, 360.f);
  return a < 0.f ? a + 360.f : a;
}

TEST_F(MechanismScene, AFlapStruckSidewaysFlipsToItsOtherRestAngleButNotForAGentlePush) {
  Load(kFlap);
  Transform* flap = Find("Flap")->transform();
  GameObject* p = Presser("Ball", 0.3f);
  auto* body = p->GetComponent<Rigidbody2D>();
  Run(0.1);
  Put(p, {-2.f, 0.f});
  body->SetVelocity({0.5f, 0.f});
  Run(2.0);
  EXPECT_NEAR(Angle(flap), 45.f, 0.5f) << "too slow to throw it";
  Put(p, {-2.f, 0.f});
  body->SetVelocity({4.f, 0.f});
  Run(1.0);
  EXPECT_NEAR(Angle(flap), 315.f, 0.5f) << "struck from the left: over to -45";
  // Put changes the position alone and the ball keeps its old velocity, so the speed is set anew
  // after it.
  Put(p, {2.f, 0.f});
  body->SetVelocity({-4.f, 0.f});
  Run(1.0);
  EXPECT_NEAR(Angle(flap), 45.f, 0.5f) << "struck from the right: back to +45";
}

}  // namespace
