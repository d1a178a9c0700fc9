#pragma once
// A shower of reward coins (the coin spawner implements it): what a beaten boss leaves.
#include <functional>

class ICoinSpawner {
 public:
  virtual ~ICoinSpawner() = default;
  // Scatters the coins, then calls `callBack` (if set) once they are out.
  virtual void Spawner(std::function<void()> callBack) = 0;
};
