/*
 * Draws the segments of a finished layout as textured quads, their corners mapped to the screen by
 * the given transform. Pictures come from the art library and text from the texture cache.
 */
#include "engine/text/TextRenderer.h"

#include <cmath>

#include "engine/render/ArtLibrary.h"
#include "engine/render/Draw.h"
#include "engine/render/Graphics.h"
#include "engine/text/TextTextureCache.h"

void TextRenderer::Draw(const TextLayout& layout, const Affine2& m, Color tint) {
  if (!Graphics::IsInitialised() || tint.a <= 0.f) return;
  // How many screen pixels one layout pixel covers: pictures are rasterised at that size.
  const float scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
  for (const TextLayout::Segment& s : layout.Segments()) {
    Rect r = s.rect;
    Texture texture;
    Color c{tint.r, tint.g, tint.b, tint.a};
    if (s.kind == TextLayout::Segment::Kind::Sprite) {
      // Asks for the size seen on screen, rounded up: a side of 38 at scale 1.5 gives 57.
      texture = ArtLibrary::Get(s.sprite, static_cast<int>(std::ceil(std::max(r.width, r.height) * scale)));
      c.a *= s.color.a;
    } else {
      texture = TextTextureCache::Instance().Get(s.text, s.script, s.bold, s.pixelSize, s.color);
      if (!texture.IsValid()) continue;
      // The quad takes the texture's own size, so the text is not stretched to the measured rect.
      r.width = static_cast<float>(texture.Width());
      r.height = static_cast<float>(texture.Height());
      c.a *= s.color.a;
    }
    if (!texture.IsValid()) continue;
    const Vector2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}),
                                m.Apply({r.x + r.width, r.y + r.height}), m.Apply({r.x, r.y + r.height})};
    Draw::TextureQuad(texture, Draw::FullUv, corners, c);
  }
}
