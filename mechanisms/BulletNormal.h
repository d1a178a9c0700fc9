#pragma once
// Marks an ordinary bullet, as against the special shots of the bosses; it has no behaviour.
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"

class BulletNormal : public Component {
  RQ_COMPONENT(BulletNormal)

 public:
  template <class F>
  static void DeclareFields(F& f) {}
};
