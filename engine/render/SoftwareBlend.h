#pragma once
// Blended 1:1 copies of a picture onto the software renderer's screen, done here rather than
// by SDL: the same arithmetic, pixel for pixel, as SDL's own blitters for a 32-bit picture over
// the 32-bit screen, but four pixels at a time. SDL blends one pixel at a time (and a tinted or
// faded copy through its generic per-pixel path, three times slower again), which is most of a
// software frame: the soft parts of the backdrops, the water, every copy of a label's glyphs.
//
//   if (!SoftwareBlend::Copy(texture, src, x, y, tint)) SDL_RenderCopy(...);   // SDL's way
//
// Copy draws only when it can be exact: the software renderer, a picture whose pixels it can
// read (Texture::Pixels), a 32-bit screen and a build for SSE2. Otherwise it returns false and
// leaves the copy to SDL. The renderer's clip rectangle is honoured like SDL's.
#include <cstdint>

struct SDL_Rect;
struct SDL_Vertex;
class Texture;

class SoftwareBlend {
 public:
  // Blends `src` (a rectangle of the texture, inside it) with its top-left at screen pixel
  // (x, y), tinted by r, g, b and faded by a (0..255, SDL's colour and alpha modulation).
  // False when not drawn (then nothing was written).
  static bool Copy(const Texture& texture, const SDL_Rect& src, int x, int y, uint8_t r, uint8_t g, uint8_t b,
                   uint8_t a);
  // A turned quad (the ball, a skeleton's part, any picture drawn at an angle) as SDL's software
  // renderer draws it from SDL_RenderGeometry with indices 0 1 2 0 2 3: two triangles, each
  // pixel whose centre is inside taking the texel SDL's fixed-point walk picks, blended (or, for
  // an opaque picture at full alpha, copied and tinted) by SDL's arithmetic. Taken only where SDL is sure to draw triangles too (no two corners share an x
  // or a y, so it cannot see a rectangle) and its 32-bit sums cannot wrap; false otherwise.
  static bool Quad(const Texture& texture, const SDL_Vertex (&corners)[4]);
  // Whether Copy can draw at all now (software screen, SSE2 build, not switched off).
  static bool Available();

  // Tests and measurements compare against SDL's own blending by switching this off.
  static void SetEnabled(bool on);
  static bool Enabled();

  // The rows, for tests: `n` pixels of ARGB8888 blended over `dst` in place.
  // Untinted: SDL's per-pixel alpha blend (clear pixels leave the screen, solid ones replace it).
  static void BlendRow(const uint32_t* src, uint32_t* dst, int n);
  // Tinted or faded: SDL's modulate-and-blend.
  static void BlendRowModulated(const uint32_t* src, uint32_t* dst, int n, uint8_t r, uint8_t g, uint8_t b,
                                uint8_t a);
};
