/*
 * Lays out a grid of coins, sends each one flying to its cell, and separately times one callback.
 * The wait does not depend on the coins: with no prefab the callback still comes.
 */
#include "mechanisms/SpawnerCoin.h"

#include "data/Map.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"

RQ_REGISTER_COMPONENT(SpawnerCoin)

Vector3 SpawnerCoin::CellPosition(int i, int j) const {
  // Integer division: cut toward zero, as the grid has always been laid out.
  const float x0 = with_Cell * static_cast<float>((1 - col) / 2);
  // With the default 5 columns and 4 rows, (1 - 5) / 2 = -2 gives x from -3 to 3, and y runs from
  // 1.5 to 6.
  return {x0 + static_cast<float>(i) * with_Cell, static_cast<float>(j + 1) * hight_Cell, 0.f};
}

void SpawnerCoin::Spawner(std::function<void()> callBack) {
  // The coins belong to the level: they go with it.
  Transform* map = nullptr;
  if (Map* level = gameObject()->GetComponentInParent<Map>()) map = level->transform();
  if (!map) map = transform()->parent();
  if (!coinPref) {
    Log::ErrorF("SpawnerCoin on \"{}\" has no coinPref; no coins", gameObject()->name);
  } else {
    for (int i = 0; i < col; ++i) {
      for (int j = 0; j < row; ++j) {
        GameObject* coin = PrefabLibrary::Instantiate(coinPref.name, map);
        if (!coin) continue;
        coin->transform()->SetLocalPosition({0.f, 0.f, 0.f});
        Tween::Move(coin->transform(), CellPosition(i, j), timeMove);
      }
    }
  }
  // A new shower drops the callback still pending from the one before.
  tween.Kill();
  tween = Tween::DelayedCall(timeDelayCallBack, [callBack = std::move(callBack)] {
            if (callBack) callBack();
          }, true).SetLink(this);
}

void SpawnerCoin::OnDisable() { tween.Kill(); }
