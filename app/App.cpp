#include "app/App.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <ostream>

#include "app/PrefsCommand.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlayerPrefs.h"

namespace {

constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;

double Rounded(double seconds) { return std::round(seconds * 1000.0) / 1000.0; }

}  // namespace

int App::Main(int argc, char** argv, std::ostream& out, std::ostream& err) {
  CommandLine::Result parsed = CommandLine::Parse(argc, argv);
  if (!parsed.Ok()) {
    err << "rollquest: " << parsed.error << "\n\n" << CommandLine::Usage();
    return 2;
  }
  CommandLineOptions& o = parsed.options;
  if (o.help) {
    out << CommandLine::Usage();
    return 0;
  }
  Log::SetEnabled(!o.noLog);
  Platform::SetDataDir(o.dataDir);
  if (o.prefs) return PrefsCommand::Run(*o.prefs, Platform::DataDir(), out, err);
  App app(std::move(o));
  return app.Run(out);
}

App::App(CommandLineOptions opts) : options(std::move(opts)) {}

int App::Run(std::ostream& out) {
  Platform::SetMode(options.headless ? Platform::Mode::Headless : Platform::Mode::Desktop);
  Platform::SetTrace(options.trace);
  // Without a usable store the game still runs; the error is logged and progress stays in memory.
  PlayerPrefs::Open(Platform::DataDir());
  if (options.deleteData) PlayerPrefs::DeleteAll();
  const int code = options.headless ? RunHeadless(out) : RunWindowed(out);
  PlayerPrefs::Save();
  PlayerPrefs::Close();
  return code;
}

nlohmann::ordered_json App::Summary(double simSeconds, double wallSeconds) const {
  nlohmann::ordered_json j;
  // ENGINE HOOK: result and level come from the level flow.
  const std::string& scene = World::Get().Scenes().GetActiveScene().name;
  j["scene"] = scene.empty() ? "Loading" : scene;
  j["result"] = "none";
  j["level"] = -1;
  j["sim_s"] = Rounded(simSeconds);
  j["wall_s"] = Rounded(wallSeconds);
  return j;
}

int App::RunHeadless(std::ostream& out) {
  const auto wallStart = std::chrono::steady_clock::now();
  const double seconds = options.seconds.value_or(kDefaultHeadlessSeconds);
  // Whole frames covering the requested time; the epsilon keeps 5 s at exactly 300 frames.
  const auto frames = static_cast<long long>(std::ceil(seconds / kFrameSeconds - 1e-9));
  StartGame();
  long long frame = 0;
  for (; frame < frames && !quitRequested; ++frame) Frame(kFrameSeconds);
  StopGame();
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  out << Summary(static_cast<double>(frame) * kFrameSeconds, wall).dump() << std::endl;
  return 0;
}

int App::RunWindowed(std::ostream& out) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    Log::ErrorF("app: cannot start the video system: {}", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("Roll Quest", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth,
                                        kWindowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    Log::ErrorF("app: cannot open the window: {}", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) Log::WarningF("app: no renderer for the window: {}", SDL_GetError());

  const auto wallStart = std::chrono::steady_clock::now();
  const Uint64 ticksPerSecond = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  double simSeconds = 0.0;
  StartGame();
  while (!quitRequested) {
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    const double delta = static_cast<double>(frameStart - last) / static_cast<double>(ticksPerSecond);
    last = frameStart;

    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT ||
          (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE))
        quitRequested = true;
      HandleEvent(event);
    }
    Frame(delta);
    simSeconds += delta;
    if (renderer) {
      // ENGINE HOOK: drawing replaces this plain sky once the renderer is in.
      SDL_SetRenderDrawColor(renderer, 120, 190, 240, 255);
      SDL_RenderClear(renderer);
      SDL_RenderPresent(renderer);
    }
    if (options.seconds && simSeconds >= *options.seconds) quitRequested = true;

    // Cap at 60 frames per second: sleep away what is left of this frame's share.
    const double used = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / static_cast<double>(ticksPerSecond);
    if (used < kFrameSeconds) SDL_Delay(static_cast<Uint32>((kFrameSeconds - used) * 1000.0));
  }
  StopGame();
  if (renderer) SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  if (options.seconds) {
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    out << Summary(simSeconds, wall).dump() << std::endl;
  }
  return 0;
}

// ENGINE HOOK: boot the game here (root configuration from `options`, --scene / --level /
// --replay / --record), before the first frame.
void App::StartGame() {
  if (options.clock) LocalClock::Set(*options.clock);
}

// ENGINE HOOK: the one call per frame into the game, World::Get().Frame(deltaSeconds).
// Headless passes the virtual 1/60 s, windowed the measured real time.
void App::Frame(double deltaSeconds) { World::Get().Frame(deltaSeconds); }

// ENGINE HOOK: window, focus, pointer and key events for the game's input.
void App::HandleEvent(const SDL_Event& event) {}

// ENGINE HOOK: quit notice to the game (saves the player record), --screenshot, --record.
void App::StopGame() {}
