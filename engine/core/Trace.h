#pragma once
// The headless trace (`--trace`): game code reports what happened (a checkpoint taken, a
// coin booked, a hit, a fall, the gate passed, a notice shown, an analytics event sent)
// and the run prints it at once; a probe the level flow installs is printed every half
// second (ball position, velocity, status, lives). Off unless a sink is installed, and
// then costs one branch per call.
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>

class Trace {
 public:
  using Sink = std::function<void(std::string_view kind, const nlohmann::ordered_json& data)>;
  using Probe = std::function<nlohmann::ordered_json()>;

  static bool Enabled() { return static_cast<bool>(SinkSlot()); }
  static void Event(std::string_view kind, nlohmann::ordered_json data = nlohmann::ordered_json::object()) {
    if (auto& s = SinkSlot()) s(kind, data);
  }
  static void Text(std::string_view kind, std::string_view text) {
    if (auto& s = SinkSlot()) s(kind, nlohmann::ordered_json{{"text", std::string(text)}});
  }
  static void SetSink(Sink sink) { SinkSlot() = std::move(sink); }
  static void SetProbe(Probe probe) { ProbeSlot() = std::move(probe); }
  static nlohmann::ordered_json Sample() { return ProbeSlot() ? ProbeSlot()() : nlohmann::ordered_json(); }

 private:
  static Sink& SinkSlot() {
    static Sink sink;
    return sink;
  }
  static Probe& ProbeSlot() {
    static Probe probe;
    return probe;
  }
};
