// Water: floating, sinking, righting, drag, waves.
#include "engine/physics/BuoyancyEffector2D.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/physics/PhysicsScene.h"

using namespace physics_test;

namespace {

// A pool 20 wide and 10 deep, centred at y = -5, so its top edge lies at the surface, y = 0, and
// its floor at -10.
class BuoyancyTest : public PhysicsFixture {
 protected:
  BuoyancyEffector2D* water = nullptr;
  void SetUp() override {
    PhysicsFixture::SetUp();
    GameObject* pool = GameObject::Create("Water");
    pool->transform()->SetPosition({0.f, -5.f, 0.f});
    auto* box = pool->AddComponent<BoxCollider2D>();
    box->SetSize({20.f, 10.f});
    // A trigger, so bodies enter the water instead of landing on the box.
    box->SetIsTrigger(true);
    water = pool->AddComponent<BuoyancyEffector2D>();
    // A world height, not one relative to the pool, whose own position is y = -5.
    water->surfaceLevel = 0.f;
    water->density = 2.f;
    water->linearDrag = 6.f;  // calm water, so bodies settle in a few seconds
    water->angularDrag = 6.f;
  }
};

// With density 2, the light box needs 0.5 / 2 = 0.25 of its height under water, which puts its
// centre at 0.25. The heavy box weighs 3 but can displace no more than 2, so it sinks.
TEST_F(BuoyancyTest, BodiesFloatAtTheDepthTheirMassDisplacesOrSink) {
  struct Case {
    const char* name;
    bool ball;
    float mass;
    float restY;  // NAN = sinks
  };
  // A 1 × 1 box of mass m floats with m / density of its height under water; a ball of radius
  // 0.5 and mass 0.785 (half its area times the density) floats with its centre at the surface.
  const Case cases[] = {
      {"half-submerged box", false, 1.f, 0.f},
      {"light box", false, 0.5f, 0.25f},
      {"ball", true, 0.25f * Mathf::PI, 0.f},
      {"heavy box", false, 3.f, NAN},
  };
  std::vector<GameObject*> bodies;
  float x = -8.f;
  for (const Case& c : cases) {
    GameObject* g = c.ball ? MakeBall({x, 1.f}, 0.5f, c.name) : MakeBox({x, 1.f}, {1.f, 1.f}, c.name);
    g->GetComponent<Rigidbody2D>()->SetMass(c.mass);
    // Keeps the boxes level, since the rest heights hold for an upright box.
    g->GetComponent<Rigidbody2D>()->SetFreezeRotation(true);
    bodies.push_back(g);
    // Four units apart, so the bodies never touch and each floats by itself.
    x += 4.f;
  }
  StepPhysics(400);
  for (size_t i = 0; i < bodies.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    const float y = bodies[i]->transform()->position().y;
    // NAN is not equal even to itself, so it has to be found with isnan.
    if (std::isnan(cases[i].restY)) {
      EXPECT_LT(y, -3.f);
    } else {
      EXPECT_NEAR(y, cases[i].restY, 0.02f);
      EXPECT_LT(bodies[i]->GetComponent<Rigidbody2D>()->velocity().Magnitude(), 0.02f) << "the drag calmed it";
    }
  }
}

TEST_F(BuoyancyTest, AFloatingPlankRightsItself) {
  GameObject* plank = MakeBox({0.f, 0.f}, {4.f, 0.5f}, "Plank");
  plank->GetComponent<Rigidbody2D>()->SetMass(2.f);
  plank->transform()->SetLocalEulerAngles({0.f, 0.f, 35.f});
  StepPhysics(500);
  // DeltaAngle gives a signed angle, so a plank at 359 degrees counts as one degree off and not as
  // nearly a full turn.
  const float angle = Mathf::DeltaAngle(0.f, plank->transform()->eulerAngles().z);
  EXPECT_LT(std::fabs(angle), 2.f) << "buoyancy acts at the centre of the part under water";
}

TEST_F(BuoyancyTest, TheSurfaceCanMoveAndTheBodyFollows) {
  GameObject* box = MakeBox({0.f, 0.f}, {1.f, 1.f});
  StepPhysics(300);
  EXPECT_NEAR(box->transform()->position().y, 0.f, 0.02f);
  // The box is at rest by now, so the lowered surface also has to set a settled body moving again.
  water->surfaceLevel = -1.f;
  StepPhysics(300);
  EXPECT_NEAR(box->transform()->position().y, -1.f, 0.02f);
}

TEST_F(BuoyancyTest, NothingFloatsWithoutTheEffectorOrWithoutGravity) {
  GameObject* box = MakeBox({0.f, 0.f}, {1.f, 1.f});
  GameObject* weightless = MakeBox({4.f, -2.f}, {1.f, 1.f}, "Weightless");
  weightless->GetComponent<Rigidbody2D>()->SetGravityScale(0.f);
  StepPhysics(100);
  EXPECT_NEAR(weightless->transform()->position().y, -2.f, 1e-4f) << "buoyancy only answers gravity";
  // The box falls for a second, about 4.9 m, and is still inside the pool when the effector comes
  // back and lifts it.
  water->SetEnabled(false);
  StepPhysics(50);
  EXPECT_LT(box->transform()->position().y, -2.f);
  water->SetEnabled(true);
  StepPhysics(400);
  EXPECT_NEAR(box->transform()->position().y, 0.f, 0.05f);
}

TEST_F(BuoyancyTest, WaterSlowsWhatMovesInIt) {
  GameObject* submarine = MakeBall({0.f, -4.f}, 0.5f, "Sub");
  auto* rb = submarine->GetComponent<Rigidbody2D>();
  rb->SetGravityScale(0.f);
  rb->SetVelocity({5.f, 0.f});
  rb->SetAngularVelocity(360.f);
  water->linearDrag = 2.f;
  water->angularDrag = 2.f;
  StepPhysics(50);  // fully under water: drag 2 for 1 s
  // Each step of 0.02 s divides the speed by 1 + 2 × 0.02 = 1.04. After 50 steps 5 m/s has become
  // about 0.70.
  EXPECT_NEAR(rb->velocity().x, 5.f * std::pow(1.f / 1.04f, 50.f), 0.05f);
  EXPECT_LT(rb->angularVelocity(), 360.f * 0.2f);
}

}  // namespace
