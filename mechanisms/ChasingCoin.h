#pragma once
// Draws a coin straight towards the ball once the magnet skill has caught it. The coin is
// moved directly, not through the physics, and is still picked up by its own trigger when
// it reaches the ball.
#include "core/ICatchCoin.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"

class CoinCS;
class Transform;

class ChasingCoin : public Component, public ICatchCoin {
  RQ_COMPONENT(ChasingCoin)

 public:
  Ref<Transform> target;
  // World units per second.
  float speed = 0.4f;
  bool isCatch = false;
  Ref<CoinCS> coin;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("speed", &ChasingCoin::speed);
  }

  // Starts following the ball.
  void Catch() override { isCatch = true; }

  void Awake() override;
  void FixedUpdate() override;
};
