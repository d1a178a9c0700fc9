/*
 * Folds every controller into one set of key presses. An event changes what a single pad holds,
 * Set passes real changes on to Sync, and Sync compares the combined state of all pads with what
 * was last sent and feeds the UI only the differences. Two sources holding one direction therefore
 * give one key press, and the release comes when the last of them lets go.
 */
#include "engine/input/GamePad.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/ui/UISystem.h"

SDL_Keycode GamePad::KeyOf(Action action) {
  switch (action) {
    case Left: return SDLK_LEFT;
    case Right: return SDLK_RIGHT;
    case Jump: return SDLK_SPACE;
    case Back: return SDLK_ESCAPE;
    case kActionCount: break;
  }
  return SDLK_UNKNOWN;
}

// Several sources share an action, which is why Sync has to combine them before it decides on a
// key.
GamePad::Action GamePad::ActionOf(Source source) {
  switch (source) {
    case DpadLeft:
    case StickLeft: return Left;
    case DpadRight:
    case StickRight: return Right;
    case ButtonA: return Jump;
    case ButtonB:
    case ButtonStart:
    case kSourceCount: break;
  }
  return Back;
}

void GamePad::OpenAttached() {
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    // The loop index is a device index, which shifts as pads come and go. The instance id stays
    // with the pad and is what button, axis and removal events carry, so the map is keyed by it.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
    // The count test comes first because pads[id] would insert an entry. An entry made earlier by
    // a mere event has no controller yet and is still opened here.
    if (pads.count(id) && pads[id].controller) continue;
    if (SDL_GameController* c = SDL_GameControllerOpen(i)) {
      pads[id].controller = c;
      Log::InfoF("input: game controller \"{}\" connected", SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?");
    } else {
      Log::WarningF("input: game controller {} cannot be opened: {}", i, SDL_GetError());
    }
  }
}

bool GamePad::HandleEvent(const SDL_Event& e, UISystem& ui) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      OpenAttached();
      return true;
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = pads.find(e.cdevice.which);
      if (it == pads.end()) return true;
      if (it->second.controller) SDL_GameControllerClose(it->second.controller);
      // Erased before Sync, so what this pad held no longer counts and its keys go up unless
      // another pad holds them.
      pads.erase(it);
      Log::Info("input: game controller disconnected");
      Sync(ui);
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      Source source;
      switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: source = DpadLeft; break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: source = DpadRight; break;
        case SDL_CONTROLLER_BUTTON_A: source = ButtonA; break;
        case SDL_CONTROLLER_BUTTON_B: source = ButtonB; break;
        case SDL_CONTROLLER_BUTTON_START: source = ButtonStart; break;
        default: return true;
      }
      Set(e.cbutton.which, source, down, ui);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX) return true;
      const int v = e.caxis.value;
      Pad& pad = pads[e.caxis.which];
      // Past the press travel a side goes down; it stays down until the stick comes back
      // inside the release travel, so a thumb resting near the edge never flickers.
      const bool left = v <= -kPressTravel || (pad.held[StickLeft] && v < -kReleaseTravel);
      // With the stick at 17000 right goes down, at 12000 it stays down, and at 9000 it lets go.
      const bool right = v >= kPressTravel || (pad.held[StickRight] && v > kReleaseTravel);
      Set(e.caxis.which, StickLeft, left, ui);
      Set(e.caxis.which, StickRight, right, ui);
      return true;
    }
    default:
      return false;
  }
}

void GamePad::Set(SDL_JoystickID id, Source source, bool down, UISystem& ui) {
  Pad& pad = pads[id];
  // A moving stick sends a stream of axis events; only a change of the held state goes further.
  if (pad.held[source] == down) return;
  pad.held[source] = down;
  Sync(ui);
}

// Feeds the keys whose wanted state changed: an action is wanted while any source holds it.
void GamePad::Sync(UISystem& ui) {
  std::array<bool, kActionCount> want{};
  for (const auto& [id, pad] : pads)
    for (int s = 0; s < kSourceCount; ++s)
      if (pad.held[s]) want[ActionOf(static_cast<Source>(s))] = true;
  for (int a = 0; a < kActionCount; ++a) {
    if (want[a] == sent[a]) continue;
    // Recorded before the key goes out, so IsDown already gives the new state to code run by the
    // key.
    sent[a] = want[a];
    const SDL_Keycode key = KeyOf(static_cast<Action>(a));
    if (want[a]) ui.KeyDown(key);
    else ui.KeyUp(key);
  }
}

void GamePad::ReleaseAll() {
  // Both sides are cleared together. Were only `sent` cleared, the next Sync would find the old
  // sources still held and press their keys again.
  for (auto& [id, pad] : pads) pad.held.fill(false);
  sent.fill(false);
}

void GamePad::CloseAll() {
  // Pads known only by their events have no controller to close.
  for (auto& [id, pad] : pads)
    if (pad.controller) SDL_GameControllerClose(pad.controller);
  pads.clear();
  sent.fill(false);
}
