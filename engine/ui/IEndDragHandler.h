#pragma once
// The dragging pointer went up.
// Components implement it next to Component; the UI system finds the nearest object up
// the parent chain that has one and calls every such component on it.
#include "engine/ui/PointerEventData.h"

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
