// Cost of loading a big level: n sibling objects, each with a component, a prefab child and
// a reference to a neighbour, so the name lookups of overrides and references are measured
// with the tree. Linear loading shows as a flat time per object across the sizes.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

std::string BigLevel(int n) {
  std::string text = R"({"name": "Big", "children": [)";
  for (int i = 0; i < n; ++i) {
    if (i) text += ',';
    text += R"({"name": "o)" + std::to_string(i) + R"(", "position": [)" + std::to_string(i) +
            R"(, 0], "components": [{"type": "BoxCollider2D", "size": [1, 1]}]})";
  }
  text += "]}";
  return text;
}

void BM_LoadLevelObjects(benchmark::State& state) {
  Log::SetEnabled(false);
  const int n = static_cast<int>(state.range(0));
  const std::string text = BigLevel(n);
  for (auto _ : state) {
    World::Reset();
    LoadResult r = ContentLoader::LoadText(text, "big.json", nullptr, /*asTemplate=*/true);
    if (!r.ok()) state.SkipWithError("the level did not load");
    benchmark::DoNotOptimize(r.root);
  }
  state.SetItemsProcessed(state.iterations() * n);
  World::Reset();
  Log::SetEnabled(true);
}
BENCHMARK(BM_LoadLevelObjects)->Arg(10000)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
