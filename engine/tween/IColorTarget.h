#pragma once
// Anything whose tint can be tweened (sprites, images, texts). The implementer must also be
// an Object (a component), so a tween on it can tell when it is gone.
#include "engine/core/Math.h"

class IColorTarget {
 public:
  virtual ~IColorTarget() = default;
  virtual Color GetColor() const = 0;
  virtual void SetColor(Color color) = 0;
};
