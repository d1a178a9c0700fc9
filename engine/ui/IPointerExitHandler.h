#pragma once
// The pointer left the object and its children (or went up, for a finger).
// Components implement it next to Component; the UI system finds the nearest object up
// the parent chain that has one and calls every such component on it.
#include "engine/ui/PointerEventData.h"

class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
