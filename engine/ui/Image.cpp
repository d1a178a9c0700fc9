#include "engine/ui/Image.h"

#include <cmath>

#include "engine/render/ArtLibrary.h"
#include "engine/render/Draw.h"
#include "engine/render/Graphics.h"

RQ_REGISTER_COMPONENT(Image)

Rect Image::DrawRect(const Rect& rect) const {
  if (!preserveAspect || sprite.empty()) return rect;
  const Vector2 px = ArtLibrary::PixelSize(sprite);
  if (px.x <= 0.f || px.y <= 0.f || rect.width <= 0.f || rect.height <= 0.f) return rect;
  const float aspect = px.x / px.y;
  Rect r = rect;
  if (rect.width / rect.height > aspect) {
    r.width = rect.height * aspect;
    r.x += (rect.width - r.width) * 0.5f;
  } else {
    r.height = rect.width / aspect;
    r.y += (rect.height - r.height) * 0.5f;
  }
  return r;
}

namespace {
// An opaque plain rectangle standing upright on whole pixels (a page's backing, the iris's
// cover) is filled as a rectangle: the renderer fills those at memory speed, where the same
// two triangles are walked pixel by pixel, and they cover exactly the same pixels.
bool FillOpaqueRect(const RectTransform::Frame& frame, const Rect& r, Color c) {
  RectTransform::Frame f = frame;
  f.rect = r;
  Vector2 corners[4];
  f.ScreenCorners(corners);
  constexpr float kEps = 1e-3f;
  const auto whole = [&](float v) { return std::fabs(v - std::round(v)) < kEps; };
  for (const Vector2& p : corners)
    if (!whole(p.x) || !whole(p.y)) return false;
  const bool upright = std::fabs(corners[0].y - corners[1].y) < kEps && std::fabs(corners[0].x - corners[3].x) < kEps &&
                       std::fabs(corners[2].x - corners[1].x) < kEps && std::fabs(corners[2].y - corners[3].y) < kEps;
  if (!upright) return false;
  const float x0 = std::round(std::min(corners[0].x, corners[1].x)), x1 = std::round(std::max(corners[0].x, corners[1].x));
  const float y0 = std::round(std::min(corners[0].y, corners[3].y)), y1 = std::round(std::max(corners[0].y, corners[3].y));
  if (!(x1 > x0) || !(y1 > y0)) return true;  // nothing to cover
  const Rect pixels{x0, y0, x1 - x0, y1 - y0};
  Draw::FilledRects({&pixels, 1}, c);
  return true;
}
}  // namespace

void Image::OnDraw(const DrawContext& context) {
  if (!Graphics::IsInitialised()) return;
  const Color c = DrawColor(context.groupAlpha);
  if (c.a <= 0.f) return;
  const Rect r = DrawRect(context.frame.rect);
  if (r.width <= 0.f || r.height <= 0.f) return;
  const bool filled = imageType == ImageType::Filled;
  if (filled && fillAmount <= 0.f) return;

  if (sprite.empty() && c.a >= 1.f && !filled && FillOpaqueRect(context.frame, r, c)) return;

  Texture texture;
  if (!sprite.empty()) {
    Vector2 corners[4];
    RectTransform::Frame f = context.frame;
    f.rect = r;
    f.ScreenCorners(corners);
    const float w = Vector2::Distance(corners[0], corners[1]);
    const float h = Vector2::Distance(corners[0], corners[3]);
    // Upright, unmirrored, whole and at a steady size: 1:1 from an exact texture.
    constexpr float kEps = 1e-3f;
    const bool upright = std::fabs(corners[0].y - corners[1].y) < kEps && std::fabs(corners[0].x - corners[3].x) < kEps &&
                         corners[1].x > corners[0].x && corners[3].y > corners[0].y;
    const bool whole = !filled || (fillMethod != ImageFill::Method::Radial360 && fillAmount >= 1.f);
    const int iw = static_cast<int>(std::lround(w)), ih = static_cast<int>(std::lround(h));
    // A size is taken as steady once it held from the last draw, or on the first draw: most
    // pictures of a page never change size, and making the scaled picture first would
    // rasterise each of them twice as the page comes up.
    const bool steady = upright && ((iw == lastWidth && ih == lastHeight) || !drawnBefore);
    drawnBefore = true;
    lastWidth = upright ? iw : 0;
    lastHeight = upright ? ih : 0;
    // While the screen is covered the picture is made in the background, like a sprite's, and
    // left out until it is there.
    const bool waiting = ArtLibrary::MakingInBackground();
    // True when the picture is not there yet: it is asked for and this draw is left out.
    const auto notYet = [waiting](const ArtLibrary::Want& want) {
      if (!waiting || ArtLibrary::Has(want)) return false;
      ArtLibrary::MakeInBackground({&want, 1});
      return true;
    };
    if (steady && whole && iw >= 1 && ih >= 1 &&
        static_cast<long long>(iw) * ih <= ArtLibrary::kMaxExactPixels) {
      if (notYet({sprite, 0, iw, ih})) return;
      const Texture exact = ArtLibrary::GetExact(sprite, iw, ih);
      if (exact.IsValid() && exact.Width() == iw && exact.Height() == ih) {
        Draw::TextureAt(exact, static_cast<int>(std::lround(corners[0].x)), static_cast<int>(std::lround(corners[0].y)), c);
        return;
      }
    }
    const int longSide = static_cast<int>(std::ceil(std::max(w, h)));
    if (notYet({sprite, longSide})) return;
    texture = ArtLibrary::Get(sprite, longSide);
  }
  const Affine2& m = context.frame.toScreen;
  // Local point of the unit square (u right, v up) and its texture coordinate (v down).
  const auto vertex = [&](Vector2 uv) {
    return Draw::Vertex{m.Apply({r.x + uv.x * r.width, r.y + uv.y * r.height}), {uv.x, 1.f - uv.y}, c};
  };

  if (filled && fillMethod == ImageFill::Method::Radial360 && fillAmount < 1.f) {
    const std::vector<Vector2> fan = ImageFill::RadialFan(fillAmount, fillOrigin, fillClockwise);
    std::vector<Draw::Vertex> tris;
    for (size_t i = 1; i + 1 < fan.size(); ++i) {
      tris.push_back(vertex(fan[0]));
      tris.push_back(vertex(fan[i]));
      tris.push_back(vertex(fan[i + 1]));
    }
    Draw::TexturedTriangles(texture.IsValid() ? &texture : nullptr, tris, {});
    return;
  }
  Rect part{0.f, 0.f, 1.f, 1.f};
  if (filled && fillMethod != ImageFill::Method::Radial360) part = ImageFill::LinearRect(fillMethod, fillOrigin, fillAmount);
  const Draw::Vertex quad[6] = {
      vertex({part.x, part.y + part.height}), vertex({part.x + part.width, part.y + part.height}),
      vertex({part.x + part.width, part.y}),  vertex({part.x, part.y + part.height}),
      vertex({part.x + part.width, part.y}),  vertex({part.x, part.y}),
  };
  Draw::TexturedTriangles(texture.IsValid() ? &texture : nullptr, quad, {});
}
