#pragma once
// A bounce zone: a ball (a collider tagged "Player") that enters it keeps its sideways speed,
// loses its vertical one and is kicked up by `impulse`.
//
// The kick is a content value: the classic (0, 100) N·s suits a far heavier ball than this
// game's 1 kg one, which it would throw some 500 m high; the prefab sets what fits.
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class MushroomCS : public Component {
  RQ_COMPONENT(MushroomCS)

 public:
  // N·s.
  Vector2 impulse{0.f, 100.f};

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("impulse", &MushroomCS::impulse);
  }

  void OnTriggerEnter2D(Collider2D* other) override;
};
