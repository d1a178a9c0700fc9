#pragma once
// Marks a boat for the water: its bow wave is thrown a little inside its hull's ends.
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"

class BoatCS : public Component {
  RQ_COMPONENT(BoatCS)

 public:
  template <class F>
  static void DeclareFields(F& f) {}
};
