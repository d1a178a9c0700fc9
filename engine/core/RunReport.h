#pragma once
// What a run reports about itself when it ends: the headless summary line merges these
// fields (the level flow sets "result", "level", "lives", "coins"). Also the place where
// a finished run is noticed, so a replay can stop on a win or a loss.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

class RunReport {
 public:
  static nlohmann::ordered_json& Fields() {
    static nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    return fields;
  }
  template <class T>
  static void Set(std::string_view key, const T& value) {
    Fields()[std::string(key)] = value;
  }
  static void Clear() { Fields() = nlohmann::ordered_json::object(); }
  // The level was won or lost: "win" or "lose".
  static void Finish(std::string_view result) {
    Set("result", std::string(result));
    finished = true;
  }
  static bool IsFinished() { return finished; }
  static void ResetFinished() { finished = false; }

 private:
  static inline bool finished = false;
};
