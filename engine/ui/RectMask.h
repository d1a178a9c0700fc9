#pragma once
// Cuts the drawing of the object's children to its rectangle and ignores pointers on the
// parts of them outside it (a scroll view's viewport).
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"

class RectMask : public Component {
  RQ_COMPONENT(RectMask)
};
