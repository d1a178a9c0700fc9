#pragma once
// The game time a window's frame advances by. A frame paced to the display (or to the game's
// own 60 a second) is measured a little long or short each time — the sleep, the compositor,
// the scheduler — and fed as it is, that jitter moves which frame each 50-a-second physics
// step lands on: a step doubles up on one frame and is missing on the next (a visible hitch),
// and the frame-by-frame movers (enemies, guns' clocks) fall a frame either way of the ball's
// steps. So a measured length close to a whole number of display frames counts as exactly
// that many; what the rounding left out is carried into the next frame, so game time never
// drifts from the wall clock. A length far from any whole number of frames (a display of
// another rate, a stall) is taken as measured, together with the carry.
class FrameClock {
 public:
  // `periodSeconds`: one display frame; `toleranceSeconds`: how far from a whole number of
  // frames a measured length (with the carry) may be and still snap.
  explicit FrameClock(double periodSeconds, double toleranceSeconds);

  // The game time for a frame measured `measuredSeconds` long (never negative).
  double Next(double measuredSeconds);

  // Measured time not yet given to the game (negative when the game is ahead).
  double Carry() const { return carry; }

 private:
  double period;
  double tolerance;
  double carry = 0.0;
};
