#pragma once
// The shower of coins a beaten boss leaves: `col` × `row` coins appear at the level map's
// origin and fly in `timeMove` seconds to a grid of world points, `with_Cell` apart across
// and `hight_Cell` apart up, the first row one cell above the ground line; the callback
// comes `timeDelayCallBack` seconds (real time) later.
//
// Column i sits at x0 + i × with_Cell with x0 = with_Cell × ((1 - col) / 2), the division
// cut toward zero: an odd number of columns is centred on x = 0, an even one sits half a
// cell to the right (4 columns: -1.5, 0, 1.5, 3). Row j sits at (j + 1) × hight_Cell.
#include <functional>
#include <vector>

#include "core/ICoinSpawner.h"
#include "engine/content/ComponentType.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

class SpawnerCoin : public Component, public ICoinSpawner {
  RQ_COMPONENT(SpawnerCoin)

 public:
  // The coin's prefab.
  PrefabRef coinPref;
  // Seconds of each coin's flight to its place.
  float timeMove = 0.5f;
  // Seconds (real time) from the shower to the callback.
  float timeDelayCallBack = 2.f;
  int col = 5;
  int row = 4;
  // World units between rows and between columns.
  float hight_Cell = 1.5f;
  float with_Cell = 1.5f;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("coinPref", &SpawnerCoin::coinPref);
    f.Add("timeMove", &SpawnerCoin::timeMove);
    f.Add("timeDelayCallBack", &SpawnerCoin::timeDelayCallBack);
    f.Add("col", &SpawnerCoin::col);
    f.Add("row", &SpawnerCoin::row);
    f.Add("hight_Cell", &SpawnerCoin::hight_Cell);
    f.Add("with_Cell", &SpawnerCoin::with_Cell);
  }

  // Where coin (i, j) of the grid ends up, in world units.
  Vector3 CellPosition(int i, int j) const;
  // Scatters the grid, then calls `callBack` (if set).
  void Spawner(std::function<void()> callBack) override;

  void OnDisable() override;

 private:
  TweenHandle tween;
};
