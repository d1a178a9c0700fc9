/*
 * Reads, writes, plays and records timed control events. Replay parses strict JSON into events
 * ordered by step and writes the same form back; ReplaySystem plays such a list or builds a new
 * one. Presses and releases go out in BeforeFixedStep and clicks in Frame, so Play splits the
 * events into two queues, each with its own cursor, and both are timed by the world's fixed step
 * count. Recording polls the control widgets and stores only changes of their pressed state.
 */
#include "app/Replay.h"

#include <algorithm>
#include <fstream>

#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"

// Each key must stay bound to the widget ControlWidgetName gives for the same control, as
// GameBoot's BindControlKeys does; otherwise playback would press one control while recording
// watches another.
std::optional<SDL_Keycode> ControlKey(std::string_view control) {
  if (control == "left") return SDLK_LEFT;
  if (control == "right") return SDLK_RIGHT;
  // W, not Space: Space also presses a page's default button, and a replay's jump must mean
  // the jump control only, whatever page shows.
  if (control == "jump") return SDLK_w;
  if (control == "pause") return SDLK_ESCAPE;
  return std::nullopt;
}

const char* ControlWidgetName(std::string_view control) {
  if (control == "left") return "btn_Left";
  if (control == "right") return "btn_Right";
  if (control == "jump") return "btn_Jump";
  if (control == "pause") return "btn_pause";
  return "";
}

// Builds a local Replay and moves it into `out` only at the end, so a failed parse leaves `out`
// untouched.
bool Replay::ParseText(std::string_view text, const std::string& fileName, Replay& out, std::string& error) {
  Json j;
  if (!ContentLoader::ParseJson(text, fileName, j, error)) return false;
  auto fail = [&](const std::string& path, const std::string& what) {
    error = fileName + ": " + path + ": " + what;
    return false;
  };
  if (!j.is_object()) return fail("/", "expected an object with \"events\"");
  Replay r;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    if (key == "level") {
      // The bounds are checked on the 64-bit value, so the narrowing to int below cannot change
      // it.
      if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > 100000)
        return fail("/level", "expected a global level index (a whole number from 0)");
      r.level = it->get<int>();
    } else if (key == "seed") {
      if (!it->is_number_unsigned() || it->get<uint64_t>() > 0xFFFFFFFFull)
        return fail("/seed", "expected a whole number from 0 to 4294967295");
      r.seed = static_cast<uint32_t>(it->get<uint64_t>());
    } else if (key == "events") {
      if (!it->is_array()) return fail("/events", "expected an array");
      for (size_t i = 0; i < it->size(); ++i) {
        const Json& e = (*it)[i];
        const std::string at = "/events/" + std::to_string(i);
        if (!e.is_object()) return fail(at, "expected an object");
        ReplayEvent ev;
        bool haveStep = false, haveAction = false;
        for (auto f = e.begin(); f != e.end(); ++f) {
          if (f.key() == "step") {
            if (!f->is_number_integer() || f->get<int64_t>() < 0) return fail(at + "/step", "expected a fixed-step number from 0");
            ev.step = f->get<uint64_t>();
            haveStep = true;
          } else if (f.key() == "press" || f.key() == "release" || f.key() == "click") {
            // Two actions at the same moment are written as two events with the same step.
            if (haveAction) return fail(at, "one of \"press\", \"release\" or \"click\" per event");
            if (!f->is_string() || f->get<std::string>().empty()) return fail(at + "/" + f.key(), "expected a name");
            ev.target = f->get<std::string>();
            ev.kind = f.key() == "press" ? ReplayEvent::Kind::Press
                      : f.key() == "release" ? ReplayEvent::Kind::Release
                                             : ReplayEvent::Kind::Click;
            // BeforeFixedStep dereferences ControlKey's result without a check, so press and
            // release names must be vetted here. A click target is a widget path and is looked up
            // only when it is played.
            if (ev.kind != ReplayEvent::Kind::Click && !ControlKey(ev.target))
              return fail(at + "/" + f.key(), "unknown control \"" + ev.target + "\" (left, right, jump, pause)");
            haveAction = true;
          } else if (f.key() != "comment") {
            return fail(at + "/" + f.key(), "unknown key \"" + f.key() + "\"");
          }
        }
        if (!haveStep) return fail(at, "missing \"step\"");
        if (!haveAction) return fail(at, "missing \"press\", \"release\" or \"click\"");
        r.events.push_back(std::move(ev));
      }
    } else if (key != "comment") {
      return fail("/" + key, "unknown key \"" + key + "\"");
    }
  }
  // Stable, so events sharing a step keep their file order: a release then a press of "left" at
  // step 40 must not swap, or the key would end up released.
  std::stable_sort(r.events.begin(), r.events.end(),
                   [](const ReplayEvent& a, const ReplayEvent& b) { return a.step < b.step; });
  out = std::move(r);
  return true;
}

bool Replay::Load(const std::filesystem::path& file, Replay& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot be opened";
    return false;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ParseText(text, file.string(), out, error);
}

std::string Replay::ToText() const {
  std::string out = "{";
  // The comma can always follow, because "events" is written even when it is empty.
  if (level) out += "\n  \"level\": " + std::to_string(*level) + ",";
  if (seed) out += "\n  \"seed\": " + std::to_string(*seed) + ",";
  out += "\n  \"events\": [";
  for (size_t i = 0; i < events.size(); ++i) {
    const auto& e = events[i];
    const char* kind = e.kind == ReplayEvent::Kind::Press ? "press" : e.kind == ReplayEvent::Kind::Release ? "release" : "click";
    nlohmann::ordered_json ev = {{"step", e.step}, {kind, e.target}};
    out += (i ? ",\n    " : "\n    ") + ev.dump();
  }
  out += "\n  ]\n}\n";
  return out;
}

bool Replay::Save(const std::filesystem::path& file, std::string& error) const {
  // Written next to the target and renamed over it, so a crash never leaves half a file.
  const auto tmp = file.string() + ".tmp";
  {
    // Has its own block so that the stream is closed before the rename below.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) {
      error = tmp + ": cannot be written";
      return false;
    }
    out << ToText();
    // Flushing brings out errors of buffered writes, such as a full disk, while the old target
    // file is still in place.
    if (!out.flush()) {
      error = tmp + ": write failed";
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, file, ec);
  if (ec) {
    error = file.string() + ": " + ec.message();
    return false;
  }
  return true;
}

// ---- playing and recording --------------------------------------------------------------

void ReplaySystem::Play(Replay r) {
  replay = Replay{r.level, r.seed, {}};
  clicks.clear();
  // Moving in order keeps each queue sorted by step, which lets playback look only at the event
  // under its cursor.
  for (auto& e : r.events) (e.kind == ReplayEvent::Kind::Click ? clicks : replay.events).push_back(std::move(e));
  nextEvent = nextClick = 0;
  playing = true;
}

void ReplaySystem::StartRecording(std::optional<int> level, uint32_t seed) {
  recorded = Replay{level, seed, {}};
  recording = true;
  // Starting from all released, a control already down is recorded as a press at the first step
  // watched.
  for (bool& h : held) h = false;
}

void ReplaySystem::BeforeFixedStep(float) {
  const uint64_t step = World::Get().Time().fixedStepCount;
  if (playing) {
    UISystem& ui = World::Get().System<UISystem>();
    // With <=, events whose step has already passed go out at once instead of blocking the queue.
    // If playback starts at step 50, events for 10 and 50 are both sent now.
    while (nextEvent < replay.events.size() && replay.events[nextEvent].step <= step) {
      const ReplayEvent& e = replay.events[nextEvent++];
      const SDL_Keycode key = *ControlKey(e.target);
      const bool down = e.kind == ReplayEvent::Kind::Press;
      const bool taken = down ? ui.KeyDown(key) : ui.KeyUp(key);
      if (Trace::Enabled())
        Trace::Event(down ? "press" : "release", {{"control", e.target}, {"step", step}, {"taken", taken}});
    }
  }
  if (recording) {
    // Watches the control widgets themselves, so presses by finger, mouse or key all count.
    for (int i = 0; i < 3; ++i) {
      GameObject* w = World::Get().FindObjectByName(ControlWidgetName(kControlNames[i]));
      auto* sel = w ? w->GetComponent<Selectable>() : nullptr;
      // A missing widget counts as released, so a held control that disappears with its page still
      // gets its release recorded.
      const bool now = sel && sel->IsPressed();
      if (now != held[i]) {
        held[i] = now;
        recorded.events.push_back({step, now ? ReplayEvent::Kind::Press : ReplayEvent::Kind::Release, kControlNames[i]});
      }
    }
  }
}

// At most one click goes out per frame: two clicks due at step 100 land on two successive frames.
// The cursor moves on before the widget is looked up, so a click that finds nothing is logged and
// not tried again.
void ReplaySystem::Frame(float, float) {
  if (!playing || nextClick >= clicks.size()) return;
  const ReplayEvent& e = clicks[nextClick];
  if (e.step > World::Get().Time().fixedStepCount) return;
  ++nextClick;
  GameObject* widget = World::Get().FindObjectByPath(e.target);
  const bool clicked = widget && World::Get().System<UISystem>().Click(widget);
  if (!clicked) Log::ErrorF("Replay: nothing to click at \"{}\" (step {})", e.target, e.step);
  if (Trace::Enabled()) Trace::Event("click", {{"path", e.target}, {"step", e.step}, {"clicked", clicked}});
}
