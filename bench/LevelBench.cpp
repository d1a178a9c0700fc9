// The heaviest shipped level (the largest level file), played from its winning replay with
// the game's real content: the level scene, HUD, managers, art and sounds.
//
//   BM_HeaviestLevelSoftwareFrame     one 1280x720 frame on the software renderer, drawn
//   BM_HeaviestLevelSimulatedSecond   one second of game (60 frames, not drawn) with the level
//                                     and N-1 more copies of its map side by side: the cost
//                                     must grow with N linearly (per_copy stays flat)
//   BM_HeaviestLevelFixedStep         one 20 ms frame (one fixed step) of the game, not drawn,
//   BM_HeaviestLevelBareBox2DStep     against a bare Box2D step of the very same b2World
//   BM_HeaviestLevelBoot              from nothing to the first frame showing the level
//
// Each plays a fixed stretch of the replay, so that the level is still on when it ends.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <unistd.h>
#include <string>

#include "app/GameBoot.h"
#include "app/Replay.h"
#include "core/Theme.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RunReport.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Graphics.h"

namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60.0;

struct HeaviestLevel {
  int global = -1;
  fs::path file;
  fs::path replay;
};

// The shipped level (with a replay) that builds the most components: the most to update,
// to collide and to draw. `copyable`: of the levels that can be built twice side by side
// (a level whose managers remove a second copy of themselves cannot).
const HeaviestLevel& Heaviest(bool copyable = false) {
  static const std::pair<HeaviestLevel, HeaviestLevel> levels = [] {
    HeaviestLevel best, bestCopyable;
    size_t bestCount = 0, bestCopyableCount = 0;
    Log::SetEnabled(false);
    for (int t = 0; t < kThemeCount; ++t) {
      const Theme theme = static_cast<Theme>(t);
      const fs::path dir = ContentLoader::Root() / "levels" / ThemeName(theme);
      std::error_code ec;
      if (!fs::is_directory(dir, ec)) continue;
      for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        const std::string stem = entry.path().stem().string();
        const fs::path replay = ContentLoader::Root() / "replays" / (ThemeName(theme) + "_" + stem + ".json");
        if (!fs::exists(replay, ec)) continue;
        World::Reset();
        const HeaviestLevel here{t * 30 + std::stoi(stem), entry.path(), replay};
        const size_t count = ContentLoader::LoadFile(entry.path()).root ? World::Get().AllComponents().size() : 0;
        // A second copy, and a frame for whatever removes itself to go.
        ContentLoader::LoadFile(entry.path());
        World::Get().Frame(kFrame);
        const bool copies = World::Get().AllComponents().size() >= count * 19 / 10;
        World::Reset();
        if (count > bestCount) {
          bestCount = count;
          best = here;
        }
        if (copies && count > bestCopyableCount) {
          bestCopyableCount = count;
          bestCopyable = here;
        }
      }
    }
    World::Shutdown();
    return std::make_pair(best, bestCopyable);
  }();
  return copyable ? levels.second : levels.first;
}

// The game headless on the heaviest level, its replay playing, as the app runs it.
class LevelRun {
 public:
  explicit LevelRun(bool draw, bool copyable = false) : level(Heaviest(copyable)) {
    Log::SetEnabled(false);
    Platform::SetMode(Platform::Mode::Headless);
    data = fs::temp_directory_path() / ("rq_bench_level_" + std::to_string(::getpid()));
    fs::create_directories(data);
    PlayerPrefs::Open(data);
    PlayerPrefs::DeleteAll();
    if (draw) Graphics::InitHeadless(1280, 720);
    RunReport::Clear();
    RunReport::ResetFinished();
    GameBoot::Settings boot;
    boot.level = level.global;
    boot.deleteData = true;
    boot.noLog = true;
    int exitCode = 0;
    ok = level.global >= 0 && GameBoot::Start(boot, exitCode);
    Replay replay;
    std::string error;
    if (ok && Replay::Load(level.replay, replay, error)) World::Get().System<ReplaySystem>().Play(std::move(replay));
  }
  ~LevelRun() {
    GameBoot::Quit();
    World::Shutdown();
    Graphics::Shutdown();
    PlayerPrefs::Close();
    std::error_code ec;
    fs::remove_all(data, ec);
  }
  // Runs frames until the level's map is in (and `extra` frames more); false if it never came.
  bool UntilLevel(int extra = 0) {
    for (int i = 0; i < 600 && GameBoot::LevelMapId() == 0; ++i) Frame(kFrame);
    for (int i = 0; i < extra; ++i) Frame(kFrame);
    return GameBoot::LevelMapId() != 0;
  }
  void Frame(double dt) {
    if (Graphics::IsInitialised()) Graphics::BeginFrame(Color::black());
    World::Get().Frame(dt);
    if (Graphics::IsInitialised()) Graphics::Present();
  }
  bool ok = false;
  const HeaviestLevel& level;

 private:
  fs::path data;
};

void BM_HeaviestLevelSoftwareFrame(benchmark::State& state) {
  LevelRun run(/*draw=*/true);
  if (!run.ok || !run.UntilLevel(60)) {
    state.SkipWithError("the level did not start");
    return;
  }
  for (auto _ : state) run.Frame(kFrame);
  state.SetLabel(Heaviest().file.parent_path().filename().string() + "/" + Heaviest().file.filename().string());
}
// About 10 s of the replay: the ball on its way, the camera moving.
BENCHMARK(BM_HeaviestLevelSoftwareFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

void BM_HeaviestLevelSimulatedSecond(benchmark::State& state) {
  const int copies = static_cast<int>(state.range(0));
  LevelRun run(/*draw=*/false, /*copyable=*/true);
  if (!run.ok || !run.UntilLevel()) {
    state.SkipWithError("the level did not start");
    return;
  }
  // More of the same map further along, far out of reach of the ball and the camera.
  for (int k = 1; k < copies; ++k) {
    const LoadResult copy = ContentLoader::LoadFile(run.level.file);
    if (copy.root) copy.root->transform()->SetPosition({static_cast<float>(k) * 400.f, 0.f, 0.f});
  }
  run.UntilLevel(30);
  for (auto _ : state)
    for (int f = 0; f < 60; ++f) run.Frame(kFrame);
  state.counters["copies"] = copies;
  state.counters["per_copy_ms"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * copies,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["components"] = static_cast<double>(World::Get().AllComponents().size());
  state.SetLabel(run.level.file.parent_path().filename().string() + "/" + run.level.file.filename().string());
}
// 20 seconds of the replay, which lasts about 31: the level is still being played at the end.
BENCHMARK(BM_HeaviestLevelSimulatedSecond)
    ->Arg(1)->Arg(3)->Arg(10)->Arg(30)->ArgName("copies")->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_HeaviestLevelFixedStep(benchmark::State& state) {
  LevelRun run(/*draw=*/false);
  if (!run.ok || !run.UntilLevel(60)) {
    state.SkipWithError("the level did not start");
    return;
  }
  PhysicsSystem& physics = World::Get().System<PhysicsSystem>();
  physics.measureSteps = true;
  physics.ResetTiming();
  for (auto _ : state) run.Frame(0.02);  // exactly one fixed step per frame
  // The same steps of the same world, split: the engine's physics step around Box2D's.
  const PhysicsSystem::StepTiming& t = physics.Timing();
  const double steps = static_cast<double>(std::max<uint64_t>(1, t.steps));
  state.counters["box2d_us"] = t.box2dSeconds / steps * 1e6;
  state.counters["physics_us"] = t.totalSeconds / steps * 1e6;
  state.counters["physics_per_box2d"] = t.box2dSeconds > 0.0 ? t.totalSeconds / t.box2dSeconds : 0.0;
  state.counters["bodies"] = static_cast<double>(physics.Box2DWorld().GetBodyCount());
  state.counters["colliders"] = static_cast<double>(physics.colliderCount());
}
BENCHMARK(BM_HeaviestLevelFixedStep)->Iterations(1000)->Unit(benchmark::kMicrosecond);  // 20 s of game

void BM_HeaviestLevelBareBox2DStep(benchmark::State& state) {
  LevelRun run(/*draw=*/false);
  if (!run.ok || !run.UntilLevel(60)) {
    state.SkipWithError("the level did not start");
    return;
  }
  PhysicsSystem& physics = World::Get().System<PhysicsSystem>();
  b2World& world = physics.Box2DWorld();
  for (auto _ : state) world.Step(0.02f, physics.velocityIterations, physics.positionIterations);
  state.counters["bodies"] = static_cast<double>(world.GetBodyCount());
}
BENCHMARK(BM_HeaviestLevelBareBox2DStep)->Unit(benchmark::kMicrosecond);

void BM_HeaviestLevelBoot(benchmark::State& state) {
  for (auto _ : state) {
    std::optional<LevelRun> run;
    run.emplace(/*draw=*/false);
    if (!run->ok || !run->UntilLevel()) {
      state.SkipWithError("the level did not start");
      return;
    }
    state.PauseTiming();
    run.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HeaviestLevelBoot)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
