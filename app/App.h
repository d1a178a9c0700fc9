#pragma once
// The program around the game: reads the command line, answers --help and `prefs`, sets up
// the platform, and drives frames either in a window (real time, capped at 60 fps) or
// headless (virtual 1/60 s frames, as fast as the CPU, ending with a JSON summary line).
#include <chrono>
#include <iosfwd>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "app/CommandLine.h"
#include "app/FrameClock.h"
#include "app/FrameProfile.h"
#include "engine/input/GamePad.h"

union SDL_Event;

class App {
 public:
  // The whole program; returns the exit code (0 done, 1 failed, 2 bad command line).
  static int Main(int argc, char** argv, std::ostream& out, std::ostream& err);

  // How long a headless run lasts when no --seconds is given, so that it always ends.
  static constexpr double kDefaultHeadlessSeconds = 5.0;
  static constexpr double kFrameSeconds = 1.0 / 60.0;
  static constexpr int kWindowWidth = 1280;
  static constexpr int kWindowHeight = 720;
  // A replay runs until its level is won or lost, or this long.
  static constexpr double kDefaultReplaySeconds = 300.0;
  // How long a windowed replay shows its level's result before the program ends.
  static constexpr double kResultShowSeconds = 2.5;

  explicit App(CommandLineOptions options);
  int Run(std::ostream& out);

  // The last line a run prints: scene, result, level, sim_s, wall_s (seconds, 3 decimals).
  nlohmann::ordered_json Summary(double simSeconds, double wallSeconds) const;

 private:
  int RunHeadless(std::ostream& out);
  int RunWindowed(std::ostream& out);
#if defined(__EMSCRIPTEN__)
  // The browser owns the loop there: it calls BrowserFrame once per display frame, and the
  // program's main returns while the game goes on.
  static int RunInBrowser(App* app);
  static void BrowserFrame(void* app);
  unsigned long long browserLast = 0;
  double browserSimSeconds = 0.0;
  FrameClock browserClock{kFrameSeconds};
  std::string browserScene;  // the scene of the last frame: a new one saves the record
#endif

  // The engine hooks: the only places where the game is started, stepped and stopped.
  bool StartGame();
  int startExitCode = 1;  // how the program ends when StartGame fails
  void Frame(double deltaSeconds);
  void HandleEvent(const SDL_Event& event);
  void StopGame();
  void Screenshot();
  void StartTrace();
  int Width() const { return options.size ? options.size->first : kWindowWidth; }
  int Height() const { return options.size ? options.size->second : kWindowHeight; }
  void TraceProbe();

  CommandLineOptions options;
  bool quitRequested = false;
  bool traceSink = false;
  bool stopOnResult = false;  // a replay that starts a level ends with its result
  long long lastProbe = -1;
  std::optional<std::chrono::steady_clock::time_point> resultSince;  // a windowed replay's result
  FrameProfile::Clock::time_point programStart = FrameProfile::Clock::now();
  std::optional<FrameProfile> profile;  // --profile
  GamePad gamePad;
};
