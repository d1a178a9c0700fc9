#pragma once
// Each move of a dragging pointer.
// Components implement it next to Component; the UI system finds the nearest object up
// the parent chain that has one and calls every such component on it.
#include "engine/ui/PointerEventData.h"

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& eventData) = 0;
};
