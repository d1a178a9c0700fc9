#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Draw.h"
#include "engine/render/Graphics.h"
#include "engine/render/PolygonMath.h"

RQ_REGISTER_COMPONENT(SpriteRenderer)

void SpriteRenderer::RefreshNaturalSize() const {
  if (naturalOf == sprite) return;
  naturalOf = sprite;
  natural = sprite.empty() ? Vector2{} : ArtLibrary::NaturalSize(sprite);
}

Vector2 SpriteRenderer::DrawnSize() const {
  if (size.x > 0.f && size.y > 0.f) return size;
  RefreshNaturalSize();
  return natural;
}

void SpriteRenderer::WorldCorners(Vector2 (&out)[4]) const {
  const Vector2 s = DrawnSize();
  const float l = -pivot.x * s.x, r = (1.f - pivot.x) * s.x;
  const float b = -pivot.y * s.y, t = (1.f - pivot.y) * s.y;
  const Affine2& m = transform()->World();
  out[0] = m.Apply({l, t});
  out[1] = m.Apply({r, t});
  out[2] = m.Apply({r, b});
  out[3] = m.Apply({l, b});
}

bool SpriteRenderer::WorldBounds(Rect& out) const {
  if (sprite.empty()) return false;
  Vector2 c[4];
  WorldCorners(c);
  out = PolygonMath::Bounds(c);
  return true;
}

bool SpriteRenderer::UprightSize(const Vector2 (&s)[4], int& w, int& h) {
  // Upright and unmirrored on screen: corners in reading order, edges along the axes.
  constexpr float kEps = 1e-3f;
  const bool upright = std::fabs(s[0].y - s[1].y) < kEps && std::fabs(s[2].y - s[3].y) < kEps &&
                       std::fabs(s[0].x - s[3].x) < kEps && std::fabs(s[1].x - s[2].x) < kEps && s[1].x > s[0].x &&
                       s[3].y > s[0].y;
  if (!upright) return false;
  w = static_cast<int>(std::lround(s[1].x - s[0].x));
  h = static_cast<int>(std::lround(s[3].y - s[0].y));
  return true;
}

bool SpriteRenderer::ScreenCorners(const RenderView& view, Vector2 (&s)[4], float& longSide) const {
  if (sprite.empty() || color.a <= 0.f) return false;
  Vector2 c[4];
  WorldCorners(c);
  for (int i = 0; i < 4; ++i) s[i] = view.ToScreen(c[i]);
  // Rasterised for the larger side as it appears on screen.
  longSide = std::max(Vector2::Distance(s[0], s[1]), Vector2::Distance(s[0], s[3]));
  return longSide >= 0.5f;
}

void SpriteRenderer::WantPictures(const RenderView& view, std::vector<ArtLibrary::Want>& out) {
  Vector2 s[4];
  float longSide = 0.f;
  if (!ScreenCorners(view, s, longSide)) return;
  // The exact size DrawExact will ask for this frame (the upright size held since the last, or
  // any on the first), else the size step the scaled drawing asks for.
  int w = 0, h = 0;
  if (!flipX && !flipY && UprightSize(s, w, h) && ((w == lastWidth && h == lastHeight) || !drawnBefore) && w >= 1 &&
      h >= 1) {
    if (static_cast<long long>(w) * h <= ArtLibrary::kMaxExactPixels) {
      if (exactWidth != w || exactHeight != h || exactOf != sprite || !exactTexture.IsValid())
        out.push_back({sprite, 0, w, h});
      return;
    }
#if !defined(__EMSCRIPTEN__)
    TileSpan span;
    if (!VisibleTiles(static_cast<int>(std::lround(s[0].x)), static_cast<int>(std::lround(s[0].y)), w, h, span)) return;
    for (int r = span.r0; r <= span.r1; ++r)
      for (int c = span.c0; c <= span.c1; ++c)
        if (!ArtLibrary::HasTile(sprite, w, h, c, r)) out.push_back({sprite, 0, w, h, c, r});
    return;
#endif
  }
  const int step = ArtLibrary::SizeStep(static_cast<int>(std::ceil(longSide)));
  if (step != textureStep || textureOf != sprite || textureGeneration != Graphics::RendererGeneration() ||
      !texture.IsValid())
    out.push_back({sprite, step, 0, 0});
}

bool SpriteRenderer::DrawExact(const Vector2 (&s)[4]) {
  int w = 0, h = 0;
  if (!UprightSize(s, w, h)) {
    lastWidth = lastHeight = 0;
    return false;
  }
  // A size is taken as steady once it held from the last frame, or on the first frame the
  // sprite is drawn at all: most sprites never change size, and making the scaled picture
  // first would rasterise them twice as they come into view.
  const bool steady = (w == lastWidth && h == lastHeight) || !drawnBefore;
  lastWidth = w;
  lastHeight = h;
  if (!steady || w < 1 || h < 1) return false;
  const int x = static_cast<int>(std::lround(s[0].x)), y = static_cast<int>(std::lround(s[0].y));
  if (static_cast<long long>(w) * h > ArtLibrary::kMaxExactPixels) {
#if defined(__EMSCRIPTEN__)
    return false;  // the browser stretches a smaller picture instead
#else
    // Only the tiles on screen are made and drawn, each copied 1:1: a sky spanning the level
    // costs what the screen shows of it, not a stretched copy of a picture made far larger.
    TileSpan span;
    if (!VisibleTiles(x, y, w, h, span)) return true;
    constexpr int T = ArtLibrary::kTilePixels;
    const bool waiting = ArtLibrary::MakingInBackground();
    for (int r = span.r0; r <= span.r1; ++r)
      for (int c = span.c0; c <= span.c1; ++c) {
        if (waiting && !ArtLibrary::HasTile(sprite, w, h, c, r)) continue;  // still being made
        const Texture tile = ArtLibrary::GetTile(sprite, w, h, c, r);
        if (tile.IsValid()) Draw::TextureAt(tile, x + c * T, y + r * T, color);
      }
    return true;
#endif
  }
  if (exactWidth != w || exactHeight != h || exactOf != sprite || exactGeneration != Graphics::RendererGeneration() ||
      !exactTexture.IsValid()) {
    // Being made in the background while the screen is covered: nothing to draw yet.
    if (ArtLibrary::MakingInBackground() && !ArtLibrary::Has({sprite, 0, w, h})) return true;
    exactTexture = ArtLibrary::GetExact(sprite, w, h);
    exactWidth = w;
    exactHeight = h;
    exactOf = sprite;
    exactGeneration = Graphics::RendererGeneration();
  }
  if (!exactTexture.IsValid() || exactTexture.Width() != w || exactTexture.Height() != h) return false;
  // Whole pixels, so the texture lands 1:1 on the screen.
  Draw::TextureAt(exactTexture, x, y, color);
  return true;
}

bool SpriteRenderer::VisibleTiles(int x, int y, int w, int h, TileSpan& span) {
  constexpr int T = ArtLibrary::kTilePixels;
  const int sw = Graphics::ScreenWidth(), sh = Graphics::ScreenHeight();
  // The picture's pixels the screen shows: [vx0, vx1) x [vy0, vy1).
  const int vx0 = std::max(0, -x), vx1 = std::min(w, sw - x);
  const int vy0 = std::max(0, -y), vy1 = std::min(h, sh - y);
  if (vx0 >= vx1 || vy0 >= vy1) return false;
  span = {vx0 / T, (vx1 - 1) / T, vy0 / T, (vy1 - 1) / T};
  return true;
}

bool SpriteRenderer::CoversScreen(const RenderView& view) {
  // Only the 1:1 copy of an opaque picture already made at this size is sure to paint every
  // pixel it spans (the scaled path may leave a seam at a fractional edge).
  if (flipX || flipY || static_cast<int>(Mathf::Clamp01(color.a) * 255.f + 0.5f) < 255) return false;
  Vector2 s[4];
  float longSide = 0.f;
  int w = 0, h = 0;
  if (!ScreenCorners(view, s, longSide) || !UprightSize(s, w, h) || w < 1 || h < 1) return false;
  if (drawnBefore && (w != lastWidth || h != lastHeight)) return false;  // DrawExact waits a frame
  const int x = static_cast<int>(std::lround(s[0].x)), y = static_cast<int>(std::lround(s[0].y));
  if (x > 0 || y > 0 || x + w < Graphics::ScreenWidth() || y + h < Graphics::ScreenHeight()) return false;
  if (static_cast<long long>(w) * h > ArtLibrary::kMaxExactPixels) {
#if defined(__EMSCRIPTEN__)
    return false;
#else
    TileSpan span;
    if (!VisibleTiles(x, y, w, h, span)) return false;
    for (int r = span.r0; r <= span.r1; ++r)
      for (int c = span.c0; c <= span.c1; ++c)
        if (!ArtLibrary::HasTile(sprite, w, h, c, r) || !ArtLibrary::GetTile(sprite, w, h, c, r).IsOpaque()) return false;
    return true;
#endif
  }
  return exactWidth == w && exactHeight == h && exactOf == sprite && exactGeneration == Graphics::RendererGeneration() &&
         exactTexture.IsValid() && exactTexture.Width() == w && exactTexture.Height() == h && exactTexture.IsOpaque();
}

void SpriteRenderer::Render(const RenderView& view) {
  Vector2 s[4];
  float longSide = 0.f;
  if (!ScreenCorners(view, s, longSide)) return;
  const bool exact = !flipX && !flipY && DrawExact(s);
  drawnBefore = true;
  if (exact) return;
  const int step = ArtLibrary::SizeStep(static_cast<int>(std::ceil(longSide)));
  if (step != textureStep || textureOf != sprite || textureGeneration != Graphics::RendererGeneration() ||
      !texture.IsValid()) {
    if (ArtLibrary::MakingInBackground() && !ArtLibrary::Has({sprite, step})) return;
    texture = ArtLibrary::Get(sprite, step);
    textureOf = sprite;
    textureStep = step;
    textureGeneration = Graphics::RendererGeneration();
  }
  if (flipX) {
    std::swap(s[0], s[1]);
    std::swap(s[2], s[3]);
  }
  if (flipY) {
    std::swap(s[0], s[3]);
    std::swap(s[1], s[2]);
  }
  Draw::TextureQuad(texture, Draw::FullUv, s, color);
}
