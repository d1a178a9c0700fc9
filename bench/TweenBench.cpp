// Cost of one frame of the tween system with 1,000 tweens running: moves on transforms
// (the common case: platforms, coins, pages), plain values, and delayed calls that only
// count down. Every tween loops forever so none ends while it is measured.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace {

constexpr int kTweens = 1000;
constexpr float kFrame = 1.f / 60.f;

void RunFrames(benchmark::State& state) {
  TweenSystem& system = World::Get().System<TweenSystem>();
  for (auto _ : state) system.Frame(kFrame, kFrame);
  state.SetItemsProcessed(state.iterations() * kTweens);
  state.counters["tweens"] = static_cast<double>(system.ActiveCount());
}

void BM_TweenFrame_1000Moves(benchmark::State& state) {
  World::Reset();
  // Half of them under a parent, as level pieces sit inside their map.
  Transform* map = GameObject::Create("Map")->transform();
  map->SetPosition({3.f, 1.f});
  for (int i = 0; i < kTweens; ++i) {
    GameObject* go = GameObject::Create("Piece", i % 2 ? map : nullptr);
    go->transform()->SetLocalPosition({static_cast<float>(i % 40), static_cast<float>(i / 40)});
    Tween::LocalMove(go->transform(), {static_cast<float>(i % 40), static_cast<float>(i / 40) + 2.f}, 1.f + (i % 7) * 0.1f)
        .SetEase(static_cast<Ease>(i % Easing::kCount))
        .SetLoops(-1, LoopType::Yoyo);
  }
  RunFrames(state);
  World::Reset();
}
BENCHMARK(BM_TweenFrame_1000Moves);

void BM_TweenFrame_1000Values(benchmark::State& state) {
  World::Reset();
  static float sink[kTweens];
  for (int i = 0; i < kTweens; ++i)
    Tween::Float(0.f, 1.f, 1.f + (i % 7) * 0.1f, [i](float v) { sink[i] = v; })
        .SetEase(static_cast<Ease>(i % Easing::kCount))
        .SetLoops(-1, LoopType::Restart);
  RunFrames(state);
  benchmark::DoNotOptimize(sink);
  World::Reset();
}
BENCHMARK(BM_TweenFrame_1000Values);

void BM_TweenFrame_1000DelayedCalls(benchmark::State& state) {
  World::Reset();
  for (int i = 0; i < kTweens; ++i) Tween::DelayedCall(1e9f, [] {}, i % 2 == 0);
  RunFrames(state);
  World::Reset();
}
BENCHMARK(BM_TweenFrame_1000DelayedCalls);

}  // namespace
