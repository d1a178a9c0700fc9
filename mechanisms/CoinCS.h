#pragma once
// A coin lying in a level. The ball picks it up by rolling into it, whatever state the
// ball is in: the coin hops up, flies to the coin counter as one icon, and is credited
// (`amount` coins to the purse and to the level's count) only when that icon lands.
//
// The coin reacts to its own trigger contact rather than through the ball's contract, so
// that a ball that is hurt, falling out or already lost still collects it.
#include <string>

#include "ball/ITriggerBall.h"
#include "core/EffectData.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

class CoinCS : public Component, public ITriggerBall {
  RQ_COMPONENT(CoinCS)

 public:
  // The hop before the flight: world units up, seconds.
  static constexpr float kHopHeight = 1.f;
  static constexpr float kHopSeconds = 0.1f;

  EffectData fx_Coin;
  std::string coinSound;
  // Coins credited for this one.
  int amount = 50;
  // Already picked up.
  bool trigerWithPlayer = false;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("fx_Coin", &CoinCS::fx_Coin);
    f.Add("coinSound", &CoinCS::coinSound);
    f.Add("amount", &CoinCS::amount);
  }

  // Credits the coin: to the player's purse and to the level's coin count.
  void Action();
  static void Credit(int coins);

  void TriggerBall(Ball* ball) override {}
  void OnTriggerEnter2D(Collider2D* other) override;

 private:
  TweenHandle tween;
};
