/*
 * Multiplies a graphic's own colour by its widget's state tint, with the group opacity going into
 * the alpha alone.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Selectable.h"

void Graphic::SetTintSource(Selectable* source) { tintSource = source; }

Color Graphic::StateTint() const {
  const Selectable* s = tintSource.Get();
  return s ? s->CurrentTint() : Color::white();
}

Color Graphic::DrawColor(float groupAlpha) const {
  const Color t = StateTint();
  return {color.r * t.r, color.g * t.g, color.b * t.b, color.a * t.a * groupAlpha};
}
