// The same scene and inputs must give bit-identical results: replays and the headless
// checks of shipped levels rely on it.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "engine/physics/BuoyancyEffector2D.h"
#include "tests/physics/PhysicsScene.h"

using namespace physics_test;

namespace {

class Shover : public Component {
 public:
  int frame = 0;
  void Update() override {
    ++frame;
    Transform* t = transform();
    t->SetLocalPosition({std::sin(static_cast<float>(frame) * 0.05f) * 3.f, 1.f, 0.f});
  }
};

class Kicker : public Component {
 public:
  int steps = 0;
  void OnCollisionEnter2D(const Collision2D& c) override {
    if (auto* rb = GetComponent<Rigidbody2D>())
      rb->AddForce({c.relativeVelocity.y * 0.1f, 1.f}, ForceMode2D::Impulse);
  }
  void FixedUpdate() override {
    if (++steps % 37 == 0)
      if (auto* rb = GetComponent<Rigidbody2D>()) rb->AddTorque(3.f, ForceMode2D::Impulse);
  }
};

struct RunResult {
  std::vector<uint32_t> state;  // positions, angles and velocities as raw bits
  std::vector<std::string> events;
  uint64_t firstId = 0;
};

// Bodies that came and went before the scene (another scene's, a level played before).
void PlayAndClearAnotherScene() {
  std::vector<GameObject*> made{MakeGround(-1.f, 0, "Old ground")};
  for (int i = 0; i < 25; ++i)
    made.push_back(MakeBall({-6.f + static_cast<float>(i % 5) * 2.5f, 2.f + static_cast<float>(i / 5)}, 0.4f, "Old ball"));
  // 90 frames in all: the scene then starts on the same beat of frames and fixed steps.
  for (int f = 0; f < 89; ++f) World::Get().Frame(1.0 / 60.0);
  for (GameObject* g : made) Destroy(g);
  World::Get().Frame(1.0 / 60.0);
}

RunResult Simulate(bool afterAnotherScene = false) {
  World::Reset();
  if (afterAnotherScene) PlayAndClearAnotherScene();
  RunResult run;
  GameObject* first = GameObject::Create("Ground");
  run.firstId = first->GetInstanceID();
  first->AddComponent<EdgeCollider2D>()->SetPoints({{-12.f, 4.f}, {-10.f, 0.f}, {10.f, 0.f}, {12.f, 4.f}});
  GameObject* platform = MakeBox({0.f, 1.f}, {3.f, 0.3f}, "Platform", RigidbodyType2D::Kinematic);
  platform->AddComponent<Shover>();
  GameObject* water = GameObject::Create("Water");
  water->transform()->SetPosition({7.f, 1.f, 0.f});
  auto* pool = water->AddComponent<BoxCollider2D>();
  pool->SetSize({4.f, 2.f});
  pool->SetIsTrigger(true);
  water->AddComponent<BuoyancyEffector2D>()->surfaceLevel = 1.5f;
  GameObject* hill = GameObject::Create("Hill");
  hill->transform()->SetPosition({-6.f, 0.f, 0.f});
  hill->AddComponent<PolygonCollider2D>()->SetPoints({{-2, 0}, {2, 0}, {1, 1}, {0, 0.5f}, {-1, 1}});
  std::vector<GameObject*> movers;
  for (int i = 0; i < 36; ++i) {
    const Vector2 at{-8.f + static_cast<float>(i % 9) * 2.f, 3.f + static_cast<float>(i / 9) * 1.5f};
    GameObject* g = i % 3 == 0 ? MakeBox(at, {0.6f, 0.4f}, "Box") : MakeBall(at, 0.3f, "Ball");
    g->AddComponent<Kicker>();
    Record(g, run.events);
    movers.push_back(g);
  }
  // One ball rides the platform as its child.
  GameObject* rider = MakeBall({0.5f, 1.5f}, 0.2f, "Rider");
  rider->transform()->SetParent(platform->transform());
  movers.push_back(rider);
  movers.push_back(platform);
  for (int f = 0; f < 360; ++f) World::Get().Frame(1.0 / 60.0);
  for (GameObject* g : movers) {
    auto* rb = g->GetComponent<Rigidbody2D>();
    const Vector3 p = g->transform()->position();
    for (float v : {p.x, p.y, g->transform()->eulerAngles().z, rb->velocity().x, rb->velocity().y,
                    rb->angularVelocity()})
      run.state.push_back(std::bit_cast<uint32_t>(v));
  }
  return run;
}

TEST(PhysicsDeterminismTest, TheSameSceneRunTwiceEndsBitForBitTheSame) {
  const RunResult a = Simulate();
  const RunResult b = Simulate();
  World::Reset();
  ASSERT_NE(a.firstId, b.firstId) << "the second run has other instance ids";
  ASSERT_EQ(a.state.size(), b.state.size());
  for (size_t i = 0; i < a.state.size(); ++i) ASSERT_EQ(a.state[i], b.state[i]) << "value " << i;
  EXPECT_EQ(a.events, b.events);
  EXPECT_GT(a.events.size(), 1000u) << "the scene is busy enough to mean something";
}

// A level plays the same whether it is the first thing the game runs or comes after the home
// page or another level: the physics world left empty by what came before starts afresh.
TEST(PhysicsDeterminismTest, ASceneBuiltAfterAnotherWasClearedEndsAsOneBuiltFirst) {
  const RunResult first = Simulate();
  const RunResult after = Simulate(/*afterAnotherScene=*/true);
  World::Reset();
  ASSERT_EQ(first.state.size(), after.state.size());
  for (size_t i = 0; i < first.state.size(); ++i) ASSERT_EQ(first.state[i], after.state[i]) << "value " << i;
  EXPECT_EQ(first.events, after.events);
}

}  // namespace
