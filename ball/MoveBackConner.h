#pragma once
// Put on a movable block: a ball that stands on it and drives into a wall pushes the block
// back out from under itself, away from the wall.
#include "engine/content/ComponentType.h"
#include "engine/core/Math.h"

class Rigidbody2D;

class MoveBackConner : public Component {
  RQ_COMPONENT(MoveBackConner)
 public:
  float percent = 0.5f;  // speed given to the block when pushed back (m/s)

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("percent", &MoveBackConner::percent);
  }

  // The block slides along `vectorBack` at `percent` m/s.
  void MoveBack(Vector2 vectorBack);

  Rigidbody2D* Rigi2D() const { return rigi2D.Get(); }
  void Awake() override;

 private:
  Ref<Rigidbody2D> rigi2D;
};
