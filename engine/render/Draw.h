#pragma once
// Immediate drawing on the current renderer, in SCREEN PIXELS: origin at the top-left of
// the drawable, x to the right, y DOWN. Colours are 0..1 floats (straight alpha) and blend
// normally. Every call draws at once; nothing is kept between frames. The world renderers
// convert through the Camera first; UI and overlays call these directly.
//
//   Draw::FilledRect({10, 10, 200, 40}, Color(0, 0, 0, 0.5f));          // x, y(top), w, h
//   Draw::Texture(coin, Draw::FullUv, {320, 180}, {48, 48}, 30.f);      // centre, size, deg
//   Draw::Texture(ball, Draw::FullUv, centre, {64, 64}, 0.f, true);     // mirrored
//   Draw::Line({0, 0}, {100, 50}, 3.f, Color(1, 1, 1));
//   Draw::Circle({50, 50}, 20.f, Color(1, 0.8f, 0));
//   Draw::SetClip({0, 0, 100, 100}); ... Draw::ClearClip();
//   Draw::Vertex v[3] = {{{0, 0}, {0, 0}}, {{50, 0}, {1, 0}}, {{0, 50}, {0, 1}}};
//   Draw::TexturedTriangles(&tex, v, {});                               // no indices: a list
//
// Angles are in degrees, positive turns CLOCKWISE on screen (y down), like SDL.
// UVs are normalised 0..1 with v = 0 at the top row of the image.
// All calls are safe (and do nothing) before Graphics is initialised or with an empty
// texture; an invalid texture in Draw::Texture draws nothing.
#include <span>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace Draw {

struct Vertex {
  Vector2 position;            // screen pixels
  Vector2 uv;                  // 0..1, v down
  Color color = Color::white();  // multiplies the texture (or is the colour without one)
};

// The whole image as a UV rectangle (x, y = top-left, width, height; all 0..1).
inline constexpr Rect FullUv{0.f, 0.f, 1.f, 1.f};

// A textured quad centred at `center`, `size` in pixels, rotated by angleDeg (clockwise)
// about its centre; flips mirror the image inside the quad. `uv` picks part of the image.
void Texture(const ::Texture& texture, const Rect& uv, Vector2 center, Vector2 size, float angleDeg = 0.f,
             bool flipX = false, bool flipY = false, Color tint = Color::white());
// A textured quad with explicit corners in order top-left, top-right, bottom-right,
// bottom-left of the image (any shape: world sprites pass their transformed corners).
void TextureQuad(const ::Texture& texture, const Rect& uv, const Vector2 (&corners)[4],
                 Color tint = Color::white());
// The whole texture 1:1 with its top-left at whole pixel (x, y), tinted: the cheapest way to
// draw a picture in software (no scaling, clipped by the renderer).
void TextureAt(const ::Texture& texture, int x, int y, Color tint = Color::white());
// Triangles (indices may be empty: then every three vertices make one). A null or invalid
// texture draws the vertex colours alone. UVs outside 0..1 are clamped by the renderer; to
// tile, split the geometry per tile (TerrainFill does).
void TexturedTriangles(const ::Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices);
// A simple polygon (convex or concave, no self-crossings), either winding.
void FilledPolygon(std::span<const Vector2> points, Color color);
// A thick line with square ends; width in pixels.
void Line(Vector2 a, Vector2 b, float width, Color color);
// Connected thick lines with mitred joints (bevelled when very sharp); `closed` joins the
// last point back to the first.
void Polyline(std::span<const Vector2> points, float width, Color color, bool closed = false);
// rect.y is the TOP edge in screen space.
void FilledRect(const Rect& rect, Color color);
// Many rectangles of one colour in one call, snapped to whole pixels (edges round to the
// nearest pixel, so rectangles that share an edge share it exactly).
void FilledRects(std::span<const Rect> rects, Color color);
void RectOutline(const Rect& rect, float width, Color color);
void Circle(Vector2 center, float radius, Color color);
void CircleOutline(Vector2 center, float radius, float width, Color color);

// Limits all drawing to a screen rectangle until ClearClip. Clips do not nest; the caller
// restores its own. Rect y is the top edge.
void SetClip(const Rect& rect);
void ClearClip();

}  // namespace Draw
