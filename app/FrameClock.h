#pragma once
// The game time a window's frame advances by. A frame paced to the display (or to the game's
// own 60 a second) is measured a little long or short each time — the sleep, the compositor,
// the scheduler — and fed as it is, that jitter moves which frame each 50-a-second physics
// step lands on: a step doubles up on one frame and is missing on the next (a visible hitch),
// and the frame-by-frame movers (enemies, guns' clocks) fall a frame either way of the ball's
// steps. So a measured length within a quarter of a display frame of a whole number of them
// counts as exactly that many; what the rounding left out is carried into the next frame, so
// game time never drifts from the wall clock. A length far from any whole number of frames (a
// display of another rate, a stall) is taken as measured, together with the carry.
class FrameClock {
 public:
  explicit FrameClock(double periodSeconds) { SetPeriod(periodSeconds); }

  // One display frame: the display's own when its vsync paces the frames.
  void SetPeriod(double periodSeconds);
  double Period() const { return period; }

  // The game time for a frame measured `measuredSeconds` long (never negative).
  double Next(double measuredSeconds);

  // Measured time not yet given to the game (negative when the game is ahead).
  double Carry() const { return carry; }
  // Whether the last frame came out as a whole number of display frames.
  bool Snapped() const { return snapped; }

 private:
  double period = 1.0 / 60.0;
  double carry = 0.0;
  bool snapped = false;
};
