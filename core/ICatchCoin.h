#pragma once
// A coin the magnet skill can draw to the ball (the coin pickups implement it).
class ICatchCoin {
 public:
  virtual ~ICatchCoin() = default;
  // Starts moving to the ball; the coin's own pickup takes it on arrival.
  virtual void Catch() = 0;
};
