#include "app/App.h"

#include <nlohmann/json.hpp>

#include "engine/content/ComponentType.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cmath>
#include <ostream>
#include <random>
#include <thread>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include "app/ContentCheck.h"
#include "app/FrameProfile.h"
#include "app/GameBoot.h"
#include "app/PrefsCommand.h"
#include "ads/AdNetworkSim.h"
#include "app/Replay.h"
#include "core/RootManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/RunReport.h"
#include "engine/core/RunSeed.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Graphics.h"
#include "engine/ui/UISystem.h"

namespace {


double Rounded(double seconds) { return std::round(seconds * 1000.0) / 1000.0; }

// The data folder's log of the last runs.
constexpr const char* kLogFileName = "rollquest.log";

// The root configuration's enableLog, read straight from its file: true silences the log.
// Whatever is wrong with the file is for the root manager to report when it starts.
bool RootConfigSilencesLog() {
  Json json;
  std::string error;
  const auto file = RootManager::DefaultConfigPath();
  std::error_code ec;
  if (!std::filesystem::exists(file, ec) || !ContentLoader::ReadJsonFile(file, json, error) || !json.is_object())
    return false;
  const auto it = json.find("enableLog");
  return it != json.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

int App::Main(int argc, char** argv, std::ostream& out, std::ostream& err) {
  const auto programStart = FrameProfile::Clock::now();
  // Two classes under one component name: content naming it would get either of them.
  if (!ComponentRegistry::Problems().empty()) {
    for (const std::string& p : ComponentRegistry::Problems()) err << "rollquest: " << p << "\n";
    return 1;
  }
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
  // The root configuration's switch holds from the first line on, before its manager starts.
  Log::SetEnabled(!o.noLog && !RootConfigSilencesLog());
  Log::SetConsoleLevel(o.verbose ? LogLevel::Info : LogLevel::Warning);
  Platform::SetDataDir(o.dataDir);
  if (o.prefs) return PrefsCommand::Run(*o.prefs, Platform::DataDir(), out, err);
  // Without its content the game has nothing to show; say where it looked and stop.
  if (ContentLoader::Root().empty()) {
    err << "rollquest: " << ContentLoader::RootProblem() << "\n";
    return 1;
  }
  if (o.checkContent) return ContentCheck::Run(ContentLoader::Root(), out, err);
  if (Log::IsEnabled()) Log::OpenFile(Platform::DataDir() / kLogFileName);
#if defined(__EMSCRIPTEN__)
  // The game outlives main: the page's loop runs it until the tab closes.
  if (!o.headless) return RunInBrowser(new App(std::move(o)));
#endif
  App app(std::move(o));
  app.programStart = programStart;
  const int code = app.Run(out);
  Log::CloseFile();
  return code;
}

App::App(CommandLineOptions opts) : options(std::move(opts)) {}

int App::Run(std::ostream& out) {
  Platform::SetMode(options.headless ? Platform::Mode::Headless : Platform::Mode::Desktop);
  Platform::SetTrace(options.trace);
  // Without a usable store the game still runs; the error is logged and progress stays in memory.
  PlayerPrefs::Open(Platform::DataDir());
  if (options.deleteData) PlayerPrefs::DeleteAll();
  const int code = options.headless ? RunHeadless(out) : RunWindowed(out);
  // Scene objects go while every subsystem they unregister from still exists.
  World::Shutdown();
  PlayerPrefs::Save();
  PlayerPrefs::Close();
  return code;
}

nlohmann::ordered_json App::Summary(double simSeconds, double wallSeconds) const {
  nlohmann::ordered_json j;
  const std::string& scene = World::Get().Scenes().GetActiveScene().name;
  j["scene"] = scene.empty() ? "Loading" : scene;
  j["result"] = "none";
  j["level"] = -1;
  // The level flow's report (result, level, lives, coins) goes over the defaults.
  for (auto it = RunReport::Fields().begin(); it != RunReport::Fields().end(); ++it) j[it.key()] = it.value();
  j["sim_s"] = Rounded(simSeconds);
  j["wall_s"] = Rounded(wallSeconds);
  if (profile) {
    const nlohmann::ordered_json p = profile->Summary();
    for (auto it = p.begin(); it != p.end(); ++it) j[it.key()] = it.value();
  }
  return j;
}

int App::RunHeadless(std::ostream& out) {
  const auto wallStart = std::chrono::steady_clock::now();
  const double seconds = options.seconds.value_or(options.replay ? kDefaultReplaySeconds : kDefaultHeadlessSeconds);
  // Whole frames covering the requested time; the epsilon keeps 5 s at exactly 300 frames.
  const auto frames = static_cast<long long>(std::ceil(seconds / kFrameSeconds - 1e-9));
  // A profiled run draws every frame, as a window would.
  if (options.profile) Graphics::InitHeadless(Width(), Height());
  if (!StartGame()) return startExitCode;
  long long frame = 0;
  bool shotTaken = false;
  for (; frame < frames && !quitRequested; ++frame) {
    // Drawing costs far more than the game itself, so a headless run draws only the frame
    // its screenshot shows.
    const bool last = frame + 1 == frames || (stopOnResult && RunReport::IsFinished());
    if (last && options.screenshot && !Graphics::IsInitialised()) Graphics::InitHeadless(Width(), Height());
    if (profile) profile->FrameBegin();
    if (Graphics::IsInitialised()) Graphics::BeginFrameLazily(Color::black());
    Frame(kFrameSeconds);
    if (profile) {
      Graphics::Present();  // the software renderer finishes the picture here
      profile->FrameEnd(GameBoot::InLevelScene(), GameBoot::LevelMapId());
    }
    if (last && options.screenshot) {
      Screenshot();
      shotTaken = true;
    }
    // A replay of a level ends with it, won or lost; a scripted session runs its time.
    if (stopOnResult && RunReport::IsFinished()) {
      ++frame;
      break;
    }
  }
  // The level ended on a frame that was not drawn: draw the scene as it stands.
  if (options.screenshot && !shotTaken) {
    if (!Graphics::IsInitialised()) Graphics::InitHeadless(Width(), Height());
    Graphics::BeginFrame(Color::black());
    World::Get().Frame(0.0);
    Screenshot();
  }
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
  if (!Graphics::InitWindow("Roll Quest", Width(), Height())) {
    SDL_Quit();
    return 1;
  }
  // Without a sound device the game goes on silently; without game controllers, on keys.
  AudioSystem::Init();
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) gamePad.OpenAttached();
  else Log::WarningF("app: game controllers are not available: {}", SDL_GetError());

  const auto wallStart = std::chrono::steady_clock::now();
  const Uint64 ticksPerSecond = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  double simSeconds = 0.0;
  FrameClock frameClock(kFrameSeconds);
  if (!StartGame()) {
    AudioSystem::Shutdown();
    Graphics::Shutdown();
    SDL_Quit();
    return startExitCode;
  }
  auto nextFrame = std::chrono::steady_clock::now();
  // Whether the renderer's vsync really paces the frames (checked over the first frames).
  // Faster than 70 frames a second on average, it is not holding the game to 60.
  constexpr int kVsyncCheckFrom = 30, kVsyncCheckFrames = 120;
  constexpr double kFastestPacedHz = 70.0;
  bool vsyncTrusted = true;
  int vsyncFrames = 0;
  auto vsyncSince = std::chrono::steady_clock::now();
  // A display that paces the frames sets their length: 75 a second is not a jittery 60.
  const auto pacedPeriod = [&vsyncTrusted] {
    SDL_DisplayMode mode;
    if (Graphics::HasVsync() && vsyncTrusted && SDL_GetWindowDisplayMode(Graphics::Window(), &mode) == 0 &&
        mode.refresh_rate > 0)
      return 1.0 / mode.refresh_rate;
    return kFrameSeconds;
  };
  frameClock.SetPeriod(pacedPeriod());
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
    if (profile) profile->FrameBegin();
    Graphics::BeginFrameLazily(Color::black());  // the world's drawing sets the clear it needs
    // A replay steps the game by whole frames of 1/60 s as it was recorded (and as a
    // headless run plays it), shown at the pace of the clock: the frames' real lengths jitter,
    // and fed to the game they would put the controls on other steps than the recording.
    const double step = options.replay ? kFrameSeconds : frameClock.Next(delta);
    // A frame off the display's grid moves the physics steps to other frames than a headless
    // run's: the trace says when, for a window run checked against its replay.
    if (!options.replay && !frameClock.Snapped() && Trace::Enabled())
      Trace::Event("frame", {{"ms", std::round(delta * 1e5) / 100.0}});
    Frame(step);
    simSeconds += step;
    if (options.seconds && simSeconds >= *options.seconds) quitRequested = true;
    // A replay of a level ends with it, as a headless one does, after its result has been
    // on screen long enough to be seen.
    if (stopOnResult && RunReport::IsFinished()) {
      if (!resultSince) resultSince = std::chrono::steady_clock::now();
      if (std::chrono::steady_clock::now() - *resultSince >= std::chrono::duration<double>(kResultShowSeconds))
        quitRequested = true;
    }
    if (quitRequested && options.screenshot) Screenshot();
    Graphics::Present();
    if (profile) profile->FrameEnd(GameBoot::InLevelScene(), GameBoot::LevelMapId());

    // A renderer may say it waits for the display and not do it (SDL's software renderer on
    // a window backed by X11 images does not): once frames have come faster than the game's
    // 60 a second would allow, it is paced as without vsync.
    if (vsyncTrusted && Graphics::HasVsync() && ++vsyncFrames <= kVsyncCheckFrom + kVsyncCheckFrames) {
      // Counted from a few frames in, past the start's long frames.
      if (vsyncFrames == kVsyncCheckFrom) vsyncSince = std::chrono::steady_clock::now();
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - vsyncSince).count();
      if (vsyncFrames == kVsyncCheckFrom + kVsyncCheckFrames && seconds < kVsyncCheckFrames / kFastestPacedHz) {
        vsyncTrusted = false;
        frameClock.SetPeriod(pacedPeriod());
        Log::Info("graphics: the renderer's vsync does not wait; frames are paced by the game");
      }
    }
    // Cap at 60 frames per second. With vsync the present has already waited for the
    // display; otherwise sleep until this frame's slot ends, to the microsecond, keeping
    // the slots on one grid so rounding never adds up into a faster or slower rate. A frame
    // that ran well past its slot lets the slots it missed go, as a display would, instead
    // of rushing the next frames to catch up: frames stay whole slots long (FrameClock).
    if (!Graphics::HasVsync() || !vsyncTrusted) {
      const auto slot = std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(kFrameSeconds));
      nextFrame += slot;
      const auto now = std::chrono::steady_clock::now();
      if (nextFrame < now - slot / 4) nextFrame += slot * ((now - nextFrame) / slot + 1);
      std::this_thread::sleep_until(nextFrame);
    }
  }
  StopGame();
  gamePad.CloseAll();
  AudioSystem::Shutdown();
  Graphics::Shutdown();
  SDL_Quit();
  if (options.seconds || profile || stopOnResult) {
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    out << Summary(simSeconds, wall).dump() << std::endl;
  }
  return 0;
}

#if defined(__EMSCRIPTEN__)
int App::RunInBrowser(App* app) {
  app->programStart = FrameProfile::Clock::now();
  Platform::SetMode(Platform::Mode::Desktop);
  Platform::SetTrace(app->options.trace);
  PlayerPrefs::Open(Platform::DataDir());
  if (app->options.deleteData) PlayerPrefs::DeleteAll();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    Log::ErrorF("app: cannot start the video system: {}", SDL_GetError());
    return 1;
  }
  if (!Graphics::InitWindow("Roll Quest", kWindowWidth, kWindowHeight)) return 1;
  // The page unlocks the sound on the first touch or key; until then it plays silently.
  AudioSystem::Init();
  if (!app->StartGame()) return app->startExitCode;
  app->browserLast = SDL_GetPerformanceCounter();
  // 0: the display's own rate (requestAnimationFrame), no timer of ours.
  emscripten_set_main_loop_arg(&App::BrowserFrame, app, 0, 0);
  return 0;
}

// One frame of the windowed loop, as the browser asks for it.
void App::BrowserFrame(void* self) {
  App& app = *static_cast<App*>(self);
  const Uint64 frameStart = SDL_GetPerformanceCounter();
  // A tab in the background gets no frames; coming back is one long frame, which the fixed
  // step already caps.
  const double delta = static_cast<double>(frameStart - app.browserLast) / static_cast<double>(SDL_GetPerformanceFrequency());
  app.browserLast = frameStart;
  SDL_Event event;
  while (SDL_PollEvent(&event)) app.HandleEvent(event);
  if (app.profile) app.profile->FrameBegin();
  Graphics::BeginFrameLazily(Color::black());
  const double step = app.browserClock.Next(delta);
  app.Frame(step);
  app.browserSimSeconds += step;
  if (const std::string& scene = World::Get().Scenes().GetActiveScene().name; scene != app.browserScene) {
    app.browserScene = scene;
    GameBoot::SaveRecord();
  }
  const bool done = app.options.seconds && app.browserSimSeconds >= *app.options.seconds;
  if (done && app.options.screenshot) app.Screenshot();
  Graphics::Present();
  if (app.profile) app.profile->FrameEnd(GameBoot::InLevelScene(), GameBoot::LevelMapId());
  if (done || app.quitRequested) {
    // A timed run ends as on the desktop: its summary line, then nothing more is drawn.
    const double wall = std::chrono::duration<double>(FrameProfile::Clock::now() - app.programStart).count();
    std::printf("%s\n", app.Summary(app.browserSimSeconds, wall).dump().c_str());
    std::fflush(stdout);
    emscripten_cancel_main_loop();
    app.StopGame();
    PlayerPrefs::Save();
  }
}
#endif

bool App::StartGame() {
  if (options.clock) LocalClock::Set(*options.clock);
  RunReport::Clear();
  RunReport::ResetFinished();
  if (options.profile) profile.emplace(programStart);
  if (options.trace || profile) StartTrace();

  std::optional<Replay> replay;
  if (options.replay) {
    Replay r;
    std::string error;
    if (!Replay::Load(*options.replay, r, error)) {
      Log::Error(error);
      std::fprintf(stderr, "rollquest: %s\n", error.c_str());
      return false;
    }
    replay = std::move(r);
  }
  // A window varies the loading steps and the ambience from run to run; a headless run keeps
  // the components' fixed seeds; a replay plays with the seed it was recorded with.
  uint32_t seed = 0;
  if (replay) seed = replay->seed.value_or(0);
  else if (!options.headless) seed = std::random_device{}() | 1u;
  RunSeed::Set(seed);
  // A player in a window closes the advert pages; nothing a script or a test runs waits on them.
  World::Get().Services().State<AdPagesMode>().playerCloses = !options.headless && !replay;
  GameBoot::Settings boot;
  boot.scene = options.scene;
  boot.level = options.level;
  if (replay && replay->level) boot.level = replay->level;
  stopOnResult = replay && replay->level.has_value();
  boot.testLevel = options.testLevel;
  boot.deleteData = options.deleteData;
  boot.testAds = options.testAds;
  if (options.offline) Platform::SetNetworkReachable(false);
  boot.noLog = options.noLog;
  boot.testMode = options.testMode;
  if (!GameBoot::Start(boot, startExitCode)) return false;

  auto& replays = World::Get().System<ReplaySystem>();
  if (replay) replays.Play(std::move(*replay));
  if (options.record) replays.StartRecording(boot.level, seed);
  return true;
}

void App::Frame(double deltaSeconds) {
  World::Get().Frame(deltaSeconds);
  if (traceSink) TraceProbe();
}

void App::HandleEvent(const SDL_Event& event) {
  if (event.type == SDL_WINDOWEVENT) {
    switch (event.window.event) {
      case SDL_WINDOWEVENT_SIZE_CHANGED: Graphics::HandleResize(); break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        gamePad.ReleaseAll();
        GameBoot::FocusChanged(false);
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED: GameBoot::FocusChanged(true); break;
      default: break;
    }
  }
  if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) Graphics::ToggleFullscreen();
  UISystem& ui = World::Get().System<UISystem>();
  if (gamePad.HandleEvent(event, ui)) return;
  ui.HandleEvent(event);
}

void App::StopGame() {
  GameBoot::Quit();
  if (options.record) {
    std::string error;
    if (!World::Get().System<ReplaySystem>().Recorded().Save(*options.record, error)) Log::Error(error);
  }
  Trace::SetSink(nullptr);
  Trace::SetProbe(nullptr);
}

void App::Screenshot() {
  if (!Graphics::SavePng(options.screenshot->string()))
    Log::ErrorF("app: the screenshot could not be written to {}", options.screenshot->string());
}

void App::StartTrace() {
  traceSink = options.trace;
  Trace::SetSink([this](std::string_view kind, const nlohmann::ordered_json& data) {
    if (profile) profile->Event(kind);
    if (!options.trace) return;
    nlohmann::ordered_json line;
    line["t"] = Rounded(World::Get().Time().time);
    line["step"] = World::Get().Time().fixedStepCount;
    line["event"] = std::string(kind);
    for (auto it = data.begin(); it != data.end(); ++it) line[it.key()] = it.value();
    std::printf("%s\n", line.dump().c_str());
  });
}

// Every half second of game time, the probe the level flow installed (ball, lives).
void App::TraceProbe() {
  const auto& t = World::Get().Time();
  const auto halfSeconds = static_cast<long long>(t.time * 2.0 + 1e-6);
  if (halfSeconds == lastProbe) return;
  lastProbe = halfSeconds;
  nlohmann::ordered_json line;
  line["t"] = Rounded(t.time);
  line["step"] = t.fixedStepCount;
  line["event"] = "probe";
  line["scene"] = World::Get().Scenes().GetActiveScene().name;
  nlohmann::ordered_json sample = Trace::Sample();
  for (auto it = sample.begin(); it != sample.end(); ++it) line[it.key()] = it.value();
  std::printf("%s\n", line.dump().c_str());
}
