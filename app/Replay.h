#pragma once
// Recorded control timelines. A replay file is JSON:
//   { "level": 0,                       // global level index to start directly; omit to boot
//     "seed": 2746319,                  // the run's seed (loading steps, ambience); omit: 0
//     "events": [ {"step": 12, "press": "right"}, {"step": 90, "release": "right"},
//                 {"step": 95, "press": "jump"},  {"step": 101, "release": "jump"},
//                 {"step": 400, "click": "Canvas/Home/btn_Start"} ] }
// "step" counts fixed steps (0.02 s of game time) from the start of the run. Controls are
// "left", "right", "jump" and "pause"; they are fed as the keys bound to the on-screen
// controls, so a replay goes through exactly the path a player's presses take. A click
// presses and releases the widget at that object path in whatever scene is showing; it
// fires on the first frame at or after its step (one click per frame, so clicks also work
// while the game is paused and no fixed steps run).
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"

struct ReplayEvent {
  enum class Kind { Press, Release, Click };
  uint64_t step = 0;
  Kind kind = Kind::Press;
  std::string target;  // control name, or the object path of a click
};

struct Replay {
  std::optional<int> level;
  // The seed of the run's non-physics draws (RunSeed); nothing: 0, the components' own seeds.
  std::optional<uint32_t> seed;
  std::vector<ReplayEvent> events;  // in step order

  // False with `error` naming the file, the JSON path and the problem.
  static bool Load(const std::filesystem::path& file, Replay& out, std::string& error);
  static bool ParseText(std::string_view text, const std::string& fileName, Replay& out, std::string& error);
  std::string ToText() const;
  bool Save(const std::filesystem::path& file, std::string& error) const;
};

// The keys the on-screen controls are bound to, by control name.
std::optional<SDL_Keycode> ControlKey(std::string_view control);
// Names of the HUD widgets of the controls (what a recording watches).
const char* ControlWidgetName(std::string_view control);
inline constexpr const char* kControlNames[] = {"left", "right", "jump"};

// Plays a replay into the running game, or records the player's control presses.
class ReplaySystem : public EngineSystem {
 public:
  void Play(Replay replay);
  void StartRecording(std::optional<int> level, uint32_t seed = 0);
  const Replay& Recorded() const { return recorded; }
  bool Playing() const { return playing; }
  // Every event has been fed.
  bool Finished() const { return playing && nextEvent >= replay.events.size() && nextClick >= clicks.size(); }

  void BeforeFixedStep(float fixedDeltaTime) override;
  void Frame(float deltaTime, float unscaledDeltaTime) override;
  int Order() const override { return -100; }

 private:
  Replay replay;
  std::vector<ReplayEvent> clicks;
  size_t nextEvent = 0;
  size_t nextClick = 0;
  bool playing = false;
  bool recording = false;
  Replay recorded;
  bool held[3] = {false, false, false};
};
