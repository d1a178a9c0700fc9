/*
 * Lays out a label's text in canvas pixels and draws it in the widget's units. OnDraw asks Layout
 * for the glyph block, which is kept with a copy of its inputs until one of them changes, and then
 * maps it back through the canvas scale. The shadow, the outline and the text itself reuse that
 * one block. PreferredSize measures apart from this cache.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/text/TextRenderer.h"

RQ_REGISTER_COMPONENT(Text)

const TextLayout& Text::Layout(Vector2 size, float canvasScale) {
  const float k = canvasScale > 0.f ? canvasScale : 1.f;
  Inputs in;
  in.text = text;
  in.pixelSize = static_cast<int>(std::lround(fontSize * k));
  // A width of 0 means no wrapping, so a wrapped label narrower than a pixel is held at 1: 0.4
  // units at scale 1.5 floor to 0 and become 1.
  in.maxWidth = wrap ? std::max(1.f, std::floor(size.x * k)) : 0.f;
  in.box = {size.x * k, size.y * k};
  in.bold = bold;
  in.richText = richText;
  in.autoSize = autoSize;
  in.minFontSize = minFontSize;
  in.maxFontSize = maxFontSize;
  in.lineSpacing = lineSpacing;
  in.alignment = alignment;
  in.color = color;
  if (hasLayout && in == last) return layout;

  TextLayout::Settings s;
  s.pixelSize = std::max(1, in.pixelSize);
  s.bold = bold;
  s.color = color;
  s.alignment = alignment;
  s.maxWidth = in.maxWidth;
  s.lineSpacing = lineSpacing;
  s.richText = richText;
  std::vector<RichText::Run> runs;
  if (richText) {
    runs = RichText::Parse(text);
  } else {
    RichText::Run r;
    r.text = text;
    runs.push_back(std::move(r));
  }
  if (autoSize) {
    s.pixelSize = TextLayout::FitPixelSize(runs, s, in.box, static_cast<int>(std::lround(minFontSize * k)),
                                           static_cast<int>(std::lround(maxFontSize * k)));
  }
  // Back to reference units after rounding: size 15 at scale 1.5 is 22.5, laid out at 23 pixels,
  // so about 15.33 is reported.
  usedFontSize = static_cast<float>(s.pixelSize) / k;
  layout = TextLayout::Build(runs, s);
  last = std::move(in);
  hasLayout = true;
  return layout;
}

// Builds at scale 1, where pixels equal units, and leaves the cached layout and usedFontSize as
// they are.
Vector2 Text::PreferredSize(float width) {
  TextLayout::Settings s;
  s.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize)));
  s.bold = bold;
  s.maxWidth = width;
  s.lineSpacing = lineSpacing;
  s.richText = richText;
  const TextLayout l = TextLayout::Build(text, s);
  float widest = 0.f;
  for (const TextLayout::Line& line : l.Lines()) widest = std::max(widest, line.width);
  return {widest, l.Size().y};
}

void Text::OnDraw(const DrawContext& context) {
  if (text.empty()) return;
  const RectTransform::Frame& f = context.frame;
  const float k = f.canvasScale > 0.f ? f.canvasScale : 1.f;
  const TextLayout& l = Layout({f.rect.width, f.rect.height}, k);
  const Vector2 origin = l.OriginIn({f.rect.width * k, f.rect.height * k}, alignment);
  // Layout pixels (y down from the block's top-left) into the widget's units (y up).
  const float top = f.rect.y + f.rect.height;
  // Divides by k and flips y: with the rectangle's top at 20, k = 2 and origin.y = 10, the block
  // starts at y = 15.
  const Affine2 pxToLocal{1.f / k, 0.f, 0.f, -1.f / k, f.rect.x + origin.x / k, top - origin.y / k};
  // The segments carry the label's colour already; only state and opacity are added here.
  Color tint = StateTint();
  tint.a *= context.groupAlpha;
  // Shadow and outline are the same glyphs drawn first in one colour: the glyph textures are
  // white-on-colour, so a dark tint gives a dark copy.
  auto copyAt = [&](Vector2 units, Color c) {
    // Copies fade with the label: outline alpha 0.75 under a tint alpha of 0.5 is drawn at 0.375.
    c.a *= tint.a;
    const Affine2 shifted{pxToLocal.a, pxToLocal.b, pxToLocal.c, pxToLocal.d, pxToLocal.tx + units.x, pxToLocal.ty + units.y};
    TextRenderer::Draw(l, f.toScreen * shifted, c);
  };
  if (shadowOffset.x != 0.f || shadowOffset.y != 0.f) copyAt(shadowOffset, shadowColor);
  if (outline > 0.f) {
    // Diagonal copies use about 1/√2 on each axis, so they lie as far from the glyph as the
    // straight ones.
    constexpr float kDiagonal = 0.7071f;
    const Vector2 around[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {kDiagonal, kDiagonal}, {-kDiagonal, kDiagonal},
                               {kDiagonal, -kDiagonal}, {-kDiagonal, -kDiagonal}};
    for (const Vector2& d : around) copyAt({d.x * outline, d.y * outline}, outlineColor);
  }
  TextRenderer::Draw(l, f.toScreen * pxToLocal, tint);
}
