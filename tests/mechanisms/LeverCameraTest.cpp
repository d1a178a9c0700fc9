/*
 * Builds a wheel and a lever by hand inside a running level, throws the lever with a small body
 * and follows the level's camera on its trip to the wheel and back.
 */
#include <gtest/gtest.h>

#include "core/ICinematicCamera.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "mechanisms/SwitchLever.h"
#include "mechanisms/Watermill.h"
#include "tests/level/LevelTestSupport.h"

namespace {

using leveltest::StepSeconds;

class LeverCameraTest : public leveltest::LevelFixture {};

// The level scene's manager offers the camera's travels; a lever thrown in a running level
// has the real camera travel to its target and come back to the ball.
TEST_F(LeverCameraTest, ALeverThrownInALevelSendsTheCameraToItsTarget) {
  StartLevel(0);
  StepSeconds(1.5);
  ASSERT_EQ(World::Get().Services().Get<ICinematicCamera>(), levelScene);

  GameObject* mill = GameObject::Create("Mill");
  mill->transform()->SetPosition({30.f, 6.f, 0.f});
  mill->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  Watermill* wheel = mill->AddComponent<Watermill>();
  GameObject* leverObject = GameObject::Create("Lever");
  leverObject->transform()->SetPosition({-20.f, 20.f, 0.f});
  leverObject->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
  SwitchLever* lever = leverObject->AddComponent<SwitchLever>();
  // The fields are filled before the next step, so the lever has its platform and its camera
  // target when it first meets the marker.
  lever->movePlatforms.emplace_back(wheel);
  lever->targetCinematic = mill->transform();
  lever->init = true;
  // The marker sits at the lever's own position and has no gravity, so it overlaps the trigger
  // from the first step and does not drop out of it.
  GameObject* marker = GameObject::Create("On");
  marker->transform()->SetPosition({-20.f, 20.f, 0.f});
  marker->AddComponent<Rigidbody2D>()->SetGravityScale(0.f);
  marker->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
  StepSeconds(0.1);
  EXPECT_EQ(wheel->direction, MovePlatform::MovePlatformDirection::END);
  EXPECT_TRUE(cam->IsPlayingCinematic());
  // Counted from the marker's arrival, the camera has to be near the wheel at 1.0 s and done with
  // its trip at 4.0 s.
  StepSeconds(0.9);
  EXPECT_NEAR(cam->transform()->position().x, 30.f, 1.5f) << "the camera shows the wheel";
  StepSeconds(3.0);
  EXPECT_FALSE(cam->IsPlayingCinematic()) << "and goes back to the ball";
}

}  // namespace
