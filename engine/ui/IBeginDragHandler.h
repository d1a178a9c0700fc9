#pragma once
// The pressed pointer moved past the drag threshold.
// Components implement it next to Component; the UI system finds the nearest object up
// the parent chain that has one and calls every such component on it.
#include "engine/ui/PointerEventData.h"

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
