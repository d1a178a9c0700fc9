/*
 * Keeps one wall time per finished frame and feeds it to up to two open windows, a level start and
 * a touch, each remembering its longest frame. Event only raises a flag; the next FrameEnd turns
 * it into a touch window, so that frame is the first one counted. Summary sorts a copy and closes
 * nothing, so it can be read in the middle of a run.
 */
#include "app/FrameProfile.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {
double Ms2(double ms) { return std::round(ms * 100.0) / 100.0; }

// Needs ascending input. With 10 frames, p 99 gives ceil(9.9) = 10 and so index 9; the clamp turns
// p 0 into rank 1.
double Percentile(std::vector<double> sorted, double p) {
  if (sorted.empty()) return 0.0;
  // Nearest rank: the p-th percentile is a frame that happened.
  const auto rank = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(sorted.size())));
  return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}
}  // namespace

void FrameProfile::FrameEnd(bool levelScene, uint64_t mapSerial) {
  const Clock::time_point now = Clock::now();
  const double ms = std::chrono::duration<double, std::milli>(now - frameStart).count();
  frames.push_back(ms);
  // Negative means not measured yet, so only the first frame sets it.
  if (firstFrameMs < 0.0) firstFrameMs = std::chrono::duration<double, std::milli>(now - programStart).count();

  // The scene switch into the level opens a start window; the map's arrival sets its end.
  if (levelScene && !wasLevelScene && !levelOpen) {
    levelOpen = true;
    // -1 is skipped by the countdown, which needs a value above zero, so the window stays open
    // until a map arrives.
    level = {-1, 0.0};
  }
  const bool newMap = mapSerial != 0 && mapSerial != lastMap;
  if (newMap) {
    if (!levelOpen) {
      levelOpen = true;
      level = {0, 0.0};
    }
    // A second map arriving within an open window restarts the count, so both share one start. The
    // arriving frame itself is the first of the 30.
    level.framesLeft = kLevelStartFrames;
    if (bootToLevelMs < 0.0) bootToLevelMs = std::chrono::duration<double, std::milli>(now - programStart).count();
  }
  wasLevelScene = levelScene;
  lastMap = mapSerial;
  if (levelOpen) {
    level.longest = std::max(level.longest, ms);
    if (level.framesLeft > 0 && --level.framesLeft == 0) {
      levelStarts.push_back(level.longest);
      levelOpen = false;
    }
  }

  if (touchPending) {
    touchPending = false;
    // A touch during an open window joins it without lengthening it.
    if (!touchOpen) {
      touchOpen = true;
      touch = {kTouchFrames, 0.0};
    }
  }
  if (touchOpen) {
    touch.longest = std::max(touch.longest, ms);
    if (--touch.framesLeft <= 0) {
      touches.push_back(touch.longest);
      touchOpen = false;
    }
  }
}

void FrameProfile::Event(std::string_view kind) {
  if (kind == "checkpoint" || kind == "gate") touchPending = true;
}

nlohmann::ordered_json FrameProfile::Summary() const {
  nlohmann::ordered_json j;
  std::vector<double> sorted = frames;
  std::sort(sorted.begin(), sorted.end());
  const double mean = frames.empty() ? 0.0 : std::accumulate(frames.begin(), frames.end(), 0.0) / frames.size();
  j["frame_ms"] = {{"mean", Ms2(mean)},
                   {"p50", Ms2(Percentile(sorted, 50))},
                   {"p99", Ms2(Percentile(sorted, 99))},
                   {"max", Ms2(sorted.empty() ? 0.0 : sorted.back())}};
  j["frames"] = frames.size();
  j["first_frame_ms"] = Ms2(std::max(firstFrameMs, 0.0));
  if (bootToLevelMs >= 0.0) j["boot_to_level_ms"] = Ms2(bootToLevelMs);
  // A start still running when the run ended counts with what it has seen.
  std::vector<double> starts = levelStarts;
  if (levelOpen) starts.push_back(level.longest);
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (double s : starts) list.push_back(Ms2(s));
  j["level_start_ms"] = list;
  std::vector<double> t = touches;
  if (touchOpen) t.push_back(touch.longest);
  nlohmann::ordered_json tl = nlohmann::ordered_json::array();
  for (double s : t) tl.push_back(Ms2(s));
  j["touch_ms"] = tl;
  return j;
}
