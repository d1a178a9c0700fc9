#pragma once
// The pointer that pressed the object went up, wherever it is now; pairs with every press.
// Components implement it next to Component; the UI system finds the nearest object up
// the parent chain that has one and calls every such component on it.
#include "engine/ui/PointerEventData.h"

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
