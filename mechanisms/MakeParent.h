#pragma once
// A carrier of obstacles: a box (`MoveObstacle`) that lands on it rides along as its child
// and is let go when it leaves. Only what lands from above is picked up.
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"

class MakeParent : public Component {
  RQ_COMPONENT(MakeParent)

 public:
  template <class F>
  static void DeclareFields(F& f) {}

  void AddAsChild(GameObject* obj);
  void OnCollisionExit2D(const Collision2D& collision) override;
};
