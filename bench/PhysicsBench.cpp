// One physics step of a busy scene (200 falling, piling balls and boxes) through the engine's
// physics layer, against the same world stepped bare with Box2D. The difference is what the
// layer costs: Transform sync before the step, write-back after it, contact snapshots and
// event delivery.
//
// Each scene runs for 250 steps (5 s of game, from falling to piled up) and is then built
// again outside the timing, so every figure averages the same mix of motion and rest.
//
// BM_PhysicsStepEngineAgainstBare steps both in lockstep and times each step on its own, so
// the ratio holds on a busy machine where two separate runs would see different loads.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

constexpr int kColumns = 20;
constexpr int kRows = 10;  // 200 bodies
constexpr int kStepsPerScene = 250;
constexpr float kDt = 0.02f;

Vector2 Spot(int i) {
  return {-8.f + static_cast<float>(i % kColumns) * 0.8f + (i / kColumns % 2 ? 0.2f : 0.f),
          1.f + static_cast<float>(i / kColumns) * 0.8f};
}

// Counts what it hears, so delivery has someone to call.
class EventCounter : public Component {
 public:
  int events = 0;
  void OnCollisionEnter2D(const Collision2D&) override { ++events; }
  void OnCollisionStay2D(const Collision2D&) override { ++events; }
  void OnCollisionExit2D(const Collision2D&) override { ++events; }
};

void BuildEngineScene(bool listeners) {
  World::Reset();
  auto wall = [](Vector2 at, Vector2 size) {
    GameObject* g = GameObject::Create("Wall");
    g->transform()->SetPosition({at.x, at.y, 0.f});
    g->AddComponent<BoxCollider2D>()->SetSize(size);
  };
  wall({0.f, -0.5f}, {30.f, 1.f});
  wall({-10.f, 5.f}, {1.f, 12.f});
  wall({10.f, 5.f}, {1.f, 12.f});
  for (int i = 0; i < kColumns * kRows; ++i) {
    GameObject* g = GameObject::Create("Body");
    const Vector2 at = Spot(i);
    g->transform()->SetPosition({at.x, at.y, 0.f});
    if (i % 2 == 0) {
      g->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
    } else {
      g->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
    }
    g->AddComponent<Rigidbody2D>();
    if (listeners) g->AddComponent<EventCounter>();
  }
  World::Get().System<PhysicsSystem>().Flush();
}

std::unique_ptr<b2World> BuildBareScene() {
  auto world = std::make_unique<b2World>(b2Vec2(0.f, -9.81f));
  auto wall = [&](Vector2 at, Vector2 size) {
    b2BodyDef def;
    def.position.Set(at.x, at.y);
    b2Body* b = world->CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(size.x * 0.5f, size.y * 0.5f);
    b2FixtureDef fd;
    fd.shape = &box;
    fd.friction = 0.4f;
    b->CreateFixture(&fd);
  };
  wall({0.f, -0.5f}, {30.f, 1.f});
  wall({-10.f, 5.f}, {1.f, 12.f});
  wall({10.f, 5.f}, {1.f, 12.f});
  for (int i = 0; i < kColumns * kRows; ++i) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    const Vector2 at = Spot(i);
    def.position.Set(at.x, at.y);
    def.angularDamping = 0.05f;
    b2Body* b = world->CreateBody(&def);
    b2FixtureDef fd;
    fd.friction = 0.4f;
    fd.density = 1.f;
    b2CircleShape circle;
    circle.m_radius = 0.3f;
    b2PolygonShape box;
    box.SetAsBox(0.25f, 0.25f);
    fd.shape = i % 2 == 0 ? static_cast<const b2Shape*>(&circle) : &box;
    b->CreateFixture(&fd);
    b2MassData md;
    b->GetMassData(&md);  // the engine's bodies weigh 1 kg whatever their size
    const float scale = 1.f / md.mass;
    md.I = (md.I - md.mass * b2Dot(md.center, md.center)) * scale + b2Dot(md.center, md.center);
    md.mass = 1.f;
    b->SetMassData(&md);
  }
  return world;
}

void BM_PhysicsStepThroughEngine(benchmark::State& state) {
  const bool listeners = state.range(0) != 0;
  int step = kStepsPerScene;
  for (auto _ : state) {
    if (step == kStepsPerScene) {
      state.PauseTiming();
      BuildEngineScene(listeners);
      step = 0;
      state.ResumeTiming();
    }
    World::Get().System<PhysicsSystem>().FixedStep(kDt);
    ++step;
  }
  state.counters["pairs"] = static_cast<double>(World::Get().System<PhysicsSystem>().contactPairCount());
  World::Reset();
}
BENCHMARK(BM_PhysicsStepThroughEngine)->Arg(0)->Arg(1)->ArgName("listeners")->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepBareBox2D(benchmark::State& state) {
  std::unique_ptr<b2World> world;
  int step = kStepsPerScene;
  for (auto _ : state) {
    if (step == kStepsPerScene) {
      state.PauseTiming();
      world = BuildBareScene();
      step = 0;
      state.ResumeTiming();
    }
    world->Step(kDt, 8, 3);
    ++step;
  }
  state.counters["contacts"] = static_cast<double>(world->GetContactCount());
}
BENCHMARK(BM_PhysicsStepBareBox2D)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepEngineAgainstBare(benchmark::State& state) {
  const bool listeners = state.range(0) != 0;
  using Clock = std::chrono::steady_clock;
  std::unique_ptr<b2World> bare;
  int step = kStepsPerScene;
  double engineSeconds = 0.0, bareSeconds = 0.0;
  double pairs = 0.0;
  for (auto _ : state) {
    if (step == kStepsPerScene) {
      state.PauseTiming();
      BuildEngineScene(listeners);
      bare = BuildBareScene();
      step = 0;
      state.ResumeTiming();
    }
    const Clock::time_point t0 = Clock::now();
    World::Get().System<PhysicsSystem>().FixedStep(kDt);
    const Clock::time_point t1 = Clock::now();
    bare->Step(kDt, 8, 3);
    const Clock::time_point t2 = Clock::now();
    engineSeconds += std::chrono::duration<double>(t1 - t0).count();
    bareSeconds += std::chrono::duration<double>(t2 - t1).count();
    pairs += static_cast<double>(World::Get().System<PhysicsSystem>().contactPairCount());
    ++step;
  }
  const double steps = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["engine_us"] = engineSeconds / steps * 1e6;
  state.counters["bare_us"] = bareSeconds / steps * 1e6;
  state.counters["engine_per_bare"] = bareSeconds > 0.0 ? engineSeconds / bareSeconds : 0.0;
  state.counters["pairs"] = pairs / steps;
  World::Reset();
}
BENCHMARK(BM_PhysicsStepEngineAgainstBare)->Arg(0)->Arg(1)->ArgName("listeners")->Unit(benchmark::kMicrosecond);

}  // namespace
