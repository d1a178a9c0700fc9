#pragma once
// What `--profile` measures: the wall time of every frame (update and drawing, up to the
// finished picture), the time from program start to the first finished frame and to the
// first frame of the first level, the longest frame of each level start and of each
// checkpoint or gate touch. Reported as one JSON object merged into the summary line.
//
// A level start is the frame its map is copied in, the frames of the scene switch before
// it and the half second after it: whatever the player sees stall while the level comes up.
#include <chrono>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

class FrameProfile {
 public:
  using Clock = std::chrono::steady_clock;

  // Frames after a level's map appears that still count to its start (half a second).
  static constexpr int kLevelStartFrames = 30;
  // Frames after a checkpoint or gate touch that count to it.
  static constexpr int kTouchFrames = 10;

  explicit FrameProfile(Clock::time_point programStart) : programStart(programStart) {}

  // Call right before a frame starts and right after its picture is finished.
  void FrameBegin() { frameStart = Clock::now(); }
  // `levelScene`: the level scene is the active one; `mapSerial` changes whenever another
  // level map is copied in (0: none).
  void FrameEnd(bool levelScene, uint64_t mapSerial);
  // A game event (trace kind): checkpoints and the gate are touches worth watching.
  void Event(std::string_view kind);

  size_t FrameCount() const { return frames.size(); }
  // {"frame_ms": {"mean","p50","p99","max"}, "frames", "first_frame_ms", "boot_to_level_ms",
  //  "level_start_ms": [...], "touch_ms": [...]}; milliseconds to two decimals.
  nlohmann::ordered_json Summary() const;

 private:
  struct Window {
    int framesLeft = 0;  // < 0: open until the map appears
    double longest = 0.0;
  };

  Clock::time_point programStart;
  Clock::time_point frameStart;
  std::vector<double> frames;  // ms
  double firstFrameMs = -1.0;
  double bootToLevelMs = -1.0;
  bool wasLevelScene = false;
  uint64_t lastMap = 0;
  bool levelOpen = false;
  Window level;
  std::vector<double> levelStarts;
  bool touchPending = false;
  bool touchOpen = false;
  Window touch;
  std::vector<double> touches;
};
