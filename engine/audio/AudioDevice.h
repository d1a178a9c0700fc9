#pragma once
// The sound output, shared by the whole process (it outlives World resets): SDL_mixer on
// the default device at 44.1 kHz, 16-bit stereo. When no device opens (no sound hardware,
// SDL_AUDIODRIVER=dummy missing on a server, a headless run that never opens one) the game
// goes on silently: nothing calls into the mixer and playback time is only simulated.
#include <string_view>

class AudioDevice {
 public:
  // Opens the device (`driver` names an SDL audio driver, e.g. "dummy"; empty: SDL's
  // choice, which honours SDL_AUDIODRIVER). True when sound will be heard; false, with one
  // log line, when it will not. Opening twice is harmless.
  static bool Open(std::string_view driver = {});
  static void Close();
  static bool IsOpen();
  // Bumped at every successful Open: mixer copies made for an older session are stale.
  static unsigned Session();
};
