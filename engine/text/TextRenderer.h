#pragma once
// Draws a laid-out text through a map from layout pixels (y down from the block's top-left)
// to screen pixels, so UI labels can be moved, scaled and turned like any other widget.
// Inline pictures come from the art library and keep their own colours.
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/text/TextLayout.h"

class TextRenderer {
 public:
  // `tint` multiplies every segment's colour (the widget's opacity and state).
  static void Draw(const TextLayout& layout, const Affine2& layoutToScreen, Color tint);
};
