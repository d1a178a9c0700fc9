#pragma once
// SDL game controllers as the desktop keys they stand for, so a pad goes through exactly the
// path a keyboard takes (held controls, page shortcuts, replays recording the widgets):
//
//   d-pad left/right, left stick   -> Left / Right (roll)
//   A                              -> Space (jump; a page's default button)
//   B, Start                       -> Esc (back: closes the top page; pauses a level)
//
// Pads come and go while the game runs (SDL_CONTROLLERDEVICEADDED / REMOVED). Every pad and
// every source on it counts: a direction stays down while any of them holds it, and a pad
// pulled out lets go of what it held. The stick has a dead zone with hysteresis so a
// resting thumb never flickers a direction.
#include <SDL.h>

#include <array>
#include <map>

class UISystem;

class GamePad {
 public:
  // Stick travel (of 32767) that presses a direction, and the travel below which it lets go.
  static constexpr int kPressTravel = 16000;
  static constexpr int kReleaseTravel = 9000;

  enum Action { Left, Right, Jump, Back, kActionCount };
  // The key each action is fed as.
  static SDL_Keycode KeyOf(Action action);

  // Opens the pads already attached (the added events for those come too; opening twice
  // is harmless).
  void OpenAttached();
  // True when the event was a pad's. Key presses and releases go to `ui`.
  bool HandleEvent(const SDL_Event& event, UISystem& ui);
  // Lets go of everything (focus loss) without waiting for the pad.
  // (The UI lets go of its own presses; a source still held must be pressed again.)
  void ReleaseAll();
  void CloseAll();

  bool IsDown(Action action) const { return sent[action]; }
  int PadCount() const { return static_cast<int>(pads.size()); }

 private:
  enum Source { DpadLeft, DpadRight, StickLeft, StickRight, ButtonA, ButtonB, ButtonStart, kSourceCount };
  struct Pad {
    SDL_GameController* controller = nullptr;  // nullptr for a pad known only by its events
    std::array<bool, kSourceCount> held{};
  };
  static Action ActionOf(Source source);
  void Set(SDL_JoystickID pad, Source source, bool down, UISystem& ui);
  void Sync(UISystem& ui);

  std::map<SDL_JoystickID, Pad> pads;
  std::array<bool, kActionCount> sent{};
};
