#include "engine/render/SoftwareBlend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"

namespace {

bool g_enabled = true;

// One pixel as SDL's per-pixel alpha blit for 32-bit pictures does it on x86 (its MMX blitter):
// each channel (alpha too, against 255) is s * a >> 8 plus d * (255 - a) >> 8, a clear pixel
// leaves the screen alone and a solid one replaces it outright.
inline uint32_t BlendPixel(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  const uint32_t ia = 255 - a;
  auto channel = [&](int shift, uint32_t k) {
    return ((((s >> shift) & 0xFFu) * k) >> 8) + ((((d >> shift) & 0xFFu) * ia) >> 8);
  };
  return (channel(24, 255) << 24) | (channel(16, a) << 16) | (channel(8, a) << 8) | channel(0, a);
}

// One pixel as SDL's generic modulate-and-blend blit does it: the colour and alpha scaled by the
// tint, the colour by its alpha, then over the screen; every division by 255 rounds down.
inline uint32_t BlendPixelModulated(uint32_t s, uint32_t d, uint32_t mr, uint32_t mg, uint32_t mb, uint32_t ma) {
  uint32_t sr = (s >> 16) & 0xFFu, sg = (s >> 8) & 0xFFu, sb = s & 0xFFu, sa = s >> 24;
  sr = sr * mr / 255;
  sg = sg * mg / 255;
  sb = sb * mb / 255;
  sa = sa * ma / 255;
  sr = sr * sa / 255;
  sg = sg * sa / 255;
  sb = sb * sa / 255;
  const uint32_t ia = 255 - sa;
  const uint32_t dr = sr + ia * ((d >> 16) & 0xFFu) / 255;
  const uint32_t dg = sg + ia * ((d >> 8) & 0xFFu) / 255;
  const uint32_t db = sb + ia * (d & 0xFFu) / 255;
  const uint32_t da = sa + ia * (d >> 24) / 255;
  return (da << 24) | (dr << 16) | (dg << 8) | db;
}

// A pixel tinted without blending (SDL's per-pixel path when it does not blend).
inline uint32_t ModulatePixel(uint32_t s, uint32_t mr, uint32_t mg, uint32_t mb, uint32_t ma) {
  const uint32_t r = ((s >> 16) & 0xFFu) * mr / 255, g = ((s >> 8) & 0xFFu) * mg / 255, b = (s & 0xFFu) * mb / 255;
  return (((s >> 24) * ma / 255) << 24) | (r << 16) | (g << 8) | b;
}

#if defined(__SSE2__)
// Pixels unpacked to 16-bit lanes B, G, R, A (two pixels a register).
inline __m128i AlphaEverywhere(__m128i px16) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// x / 255 rounded down, exact for every x up to 255 * 255 (and beyond, to 65279).
inline __m128i Div255(__m128i x) { return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7); }

// The constants both row blends work with, made once per row.
struct Lanes {
  __m128i zero = _mm_setzero_si128();
  __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  __m128i alphaLane = _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
  __m128i all255 = _mm_set1_epi16(0xFF);
};

inline __m128i BlendHalf(__m128i s, __m128i d, __m128i alphaLane, __m128i all255) {
  const __m128i a = AlphaEverywhere(s);
  const __m128i sk = _mm_or_si128(a, alphaLane);  // alpha itself is taken against 255
  const __m128i dk = _mm_xor_si128(a, all255);     // 255 - a
  return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, sk), 8), _mm_srli_epi16(_mm_mullo_epi16(d, dk), 8));
}

inline __m128i BlendHalfModulated(__m128i s, __m128i d, __m128i mod, __m128i alphaLane, __m128i all255) {
  const __m128i tinted = Div255(_mm_mullo_epi16(s, mod));
  const __m128i a = AlphaEverywhere(tinted);
  const __m128i pre = Div255(_mm_mullo_epi16(tinted, _mm_or_si128(a, alphaLane)));  // alpha stays as it is
  return _mm_add_epi16(pre, Div255(_mm_mullo_epi16(d, _mm_xor_si128(a, all255))));
}
#endif

// A point of SDL's triangle walk: screen corners in half pixels, texture corners in texels.
struct Pt {
  int x, y;
};

// Corners further out than this (in half pixels) could make SDL's 32-bit edge sums wrap.
constexpr float kMaxHalfPixels = 15000.f;

inline int Cross(Pt a, Pt b, int cx, int cy) { return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x); }

inline bool IsTopLeft(Pt a, Pt b, bool clockwise) {
  if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
  return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// SDL_IntersectRect, empty and negative results included.
SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
  if (a.w <= 0 || a.h <= 0 || b.w <= 0 || b.h <= 0) return {a.x, a.y, 0, 0};
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  return {x0, y0, std::min(a.x + a.w, b.x + b.w) - x0, std::min(a.y + a.h, b.y + b.h) - y0};
}

// n / d rounded down, with the remainder (d > 0).
inline void FloorDiv(int64_t n, int64_t d, int64_t& q, int64_t& r) {
  q = n / d;
  r = n % d;
  if (r < 0) {
    r += d;
    --q;
  }
}

inline int64_t FloorDivided(int64_t n, int64_t d) {
  int64_t q = 0, r = 0;
  FloorDiv(n, d, q, r);
  return q;
}

// A texel coordinate along the walk: the numerator SDL divides by the area at each pixel,
// kept as quotient and remainder so a step costs additions instead of a 64-bit division.
struct Walk {
  int64_t n = 0, q = 0, r = 0, dq = 0, dr = 0, dn = 0, area = 1;
  void Start(int64_t numerator, int64_t step, int64_t a) {
    area = a;
    n = numerator;
    dn = step;
    FloorDiv(n, area, q, r);
    FloorDiv(step, area, dq, dr);
  }
  // C's division rounds toward zero.
  int Value() const { return static_cast<int>(q + (n < 0 && r != 0 ? 1 : 0)); }
  void Step() {
    n += dn;
    q += dq;
    r += dr;
    if (r >= area) {
      r -= area;
      ++q;
    }
  }
};

// One triangle as SDL_SW_BlitTriangle draws it (its fixed-point set-up, top-left rule and
// texel pick), then each pixel blended as its per-pixel path does, or copied when not blending.
void Triangle(const uint32_t* texels, int pitch, int texW, int texH, Pt s0, Pt s1, Pt s2, Pt d0, Pt d1, Pt d2,
              SDL_Surface* screen, const SDL_Rect& clip, SDL_Color c, bool blend, bool noAlpha) {
  int area = Cross(d0, d1, d2.x, d2.y);
  if (area == 0) return;
  const int minX = std::min({d0.x, d1.x, d2.x}), maxX = std::max({d0.x, d1.x, d2.x});
  const int minY = std::min({d0.y, d1.y, d2.y}), maxY = std::max({d0.y, d1.y, d2.y});
  SDL_Rect r{minX >> 1, minY >> 1, (maxX - minX) >> 1, (maxY - minY) >> 1};
  {
    // The walk reaches the largest texel coordinate only at a corner: SDL pulls it in by one.
    const int sMaxX = std::max({s0.x, s1.x, s2.x}), sMinX = std::min({s0.x, s1.x, s2.x});
    const int sMaxY = std::max({s0.y, s1.y, s2.y}), sMinY = std::min({s0.y, s1.y, s2.y});
    if (sMaxX - sMinX > 0)
      for (Pt* p : {&s0, &s1, &s2})
        if (p->x == sMaxX) --p->x;
    if (sMaxY - sMinY > 0)
      for (Pt* p : {&s0, &s1, &s2})
        if (p->y == sMaxY) --p->y;
  }
  r = Intersect(r, {0, 0, screen->w, screen->h});
  r = Intersect(r, clip);
  const bool clockwise = area > 0;
  area = std::abs(area);
  const bool modulated = (c.r & c.g & c.b & c.a) != 255;
  int d2d1y = (d1.y - d2.y) * 2, d0d2y = (d2.y - d0.y) * 2, d1d0y = (d0.y - d1.y) * 2;
  int d1d2x = (d2.x - d1.x) * 2, d2d0x = (d0.x - d2.x) * 2, d0d1x = (d1.x - d0.x) * 2;
  const int s2s0x = s0.x - s2.x, s2s1x = s1.x - s2.x, s2s0y = s0.y - s2.y, s2s1y = s1.y - s2.y;
  const int px = r.x * 2 + 1, py = r.y * 2 + 1;  // the middle of the first pixel
  int w0Row = Cross(d1, d2, px, py), w1Row = Cross(d2, d0, px, py), w2Row = Cross(d0, d1, px, py);
  if (!clockwise) {
    for (int* v : {&d2d1y, &d0d2y, &d1d0y, &d1d2x, &d2d0x, &d0d1x, &w0Row, &w1Row, &w2Row}) *v = -*v;
  }
  const int b0 = IsTopLeft(d1, d2, clockwise) ? 0 : -1;
  const int b1 = IsTopLeft(d2, d0, clockwise) ? 0 : -1;
  const int b2 = IsTopLeft(d0, d1, clockwise) ? 0 : -1;
  // SDL keeps these in 32 bits; a large picture over a large triangle wraps there, and so here.
  const auto wrap = [](int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); };
  const int64_t s2AreaX = wrap(static_cast<int64_t>(s2.x) * area), s2AreaY = wrap(static_cast<int64_t>(s2.y) * area);
  const int64_t stepX = static_cast<int64_t>(d2d1y) * s2s0x + static_cast<int64_t>(d0d2y) * s2s1x;
  const int64_t stepY = static_cast<int64_t>(d2d1y) * s2s0y + static_cast<int64_t>(d0d2y) * s2s1y;
  // The pixels of a row inside all three edges, worked out rather than walked to: edge k
  // holds where w + x * step + bias >= 0.
  auto span = [](int64_t w, int64_t step, int64_t bias, int64_t& lo, int64_t& hi) {
    const int64_t at0 = w + bias;
    if (step == 0) {
      if (at0 < 0) hi = -1;
    } else if (step > 0) {
      lo = std::max(lo, FloorDivided(-at0 + step - 1, step));  // the first x with at0 + x * step >= 0
    } else {
      hi = std::min(hi, FloorDivided(at0, -step));  // the last such x
    }
  };
  for (int y = 0; y < r.h; ++y) {
    int64_t lo = 0, hi = static_cast<int64_t>(r.w) - 1;
    span(w0Row, d2d1y, b0, lo, hi);
    span(w1Row, d0d2y, b1, lo, hi);
    span(w2Row, d1d0y, b2, lo, hi);
    if (lo <= hi) {
      const int x0 = static_cast<int>(lo), x1 = static_cast<int>(hi);
      const int64_t w0 = w0Row + static_cast<int64_t>(x0) * d2d1y, w1 = w1Row + static_cast<int64_t>(x0) * d0d2y;
      Walk u, v;
      u.Start(w0 * s2s0x + w1 * s2s1x + s2AreaX, stepX, area);
      v.Start(w0 * s2s0y + w1 * s2s1y + s2AreaY, stepY, area);
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(screen->pixels) +
                                              static_cast<size_t>(r.y + y) * screen->pitch) + r.x;
      for (int x = x0; x <= x1; ++x) {
        const int sx = std::clamp(u.Value(), 0, texW - 1), sy = std::clamp(v.Value(), 0, texH - 1);
        const uint32_t texel = texels[static_cast<size_t>(sy) * pitch + sx];
        uint32_t out = blend ? BlendPixelModulated(texel, row[x], c.r, c.g, c.b, c.a)
                             : modulated ? ModulatePixel(texel, c.r, c.g, c.b, c.a) : texel;
        if (noAlpha) out &= 0x00FFFFFFu;
        row[x] = out;
        u.Step();
        v.Step();
      }
    }
    w0Row += d1d2x;
    w1Row += d2d0x;
    w2Row += d0d1x;
  }
}

}  // namespace

void SoftwareBlend::BlendRow(const uint32_t* src, uint32_t* dst, int n) {
  int i = 0;
#if defined(__SSE2__)
  const Lanes lanes;
  const __m128i zero = lanes.zero, alphaMask = lanes.alphaMask, alphaLane = lanes.alphaLane, all255 = lanes.all255;
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i sa = _mm_and_si128(s, alphaMask);
    const __m128i clear = _mm_cmpeq_epi32(sa, zero);
    const __m128i solid = _mm_cmpeq_epi32(sa, alphaMask);
    const int clearBits = _mm_movemask_epi8(clear);
    if (clearBits == 0xFFFF) continue;  // nothing of these four shows
    if (_mm_movemask_epi8(solid) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
      continue;
    }
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    const __m128i lo = BlendHalf(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), alphaLane, all255);
    const __m128i hi = BlendHalf(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), alphaLane, all255);
    __m128i out = _mm_packus_epi16(lo, hi);
    out = _mm_or_si128(_mm_andnot_si128(_mm_or_si128(clear, solid), out),
                       _mm_or_si128(_mm_and_si128(clear, d), _mm_and_si128(solid, s)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
  }
#endif
  for (; i < n; ++i) dst[i] = BlendPixel(src[i], dst[i]);
}

void SoftwareBlend::BlendRowModulated(const uint32_t* src, uint32_t* dst, int n, uint8_t r, uint8_t g, uint8_t b,
                                      uint8_t a) {
  int i = 0;
#if defined(__SSE2__)
  const Lanes lanes;
  const __m128i zero = lanes.zero, alphaMask = lanes.alphaMask, alphaLane = lanes.alphaLane, all255 = lanes.all255;
  const __m128i mod = _mm_set_epi16(a, r, g, b, a, r, g, b);
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    // Four clear pixels add nothing: each channel becomes 0 + (255 * d) / 255.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphaMask), zero)) == 0xFFFF) continue;
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    const __m128i lo =
        BlendHalfModulated(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), mod, alphaLane, all255);
    const __m128i hi =
        BlendHalfModulated(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), mod, alphaLane, all255);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; i < n; ++i) dst[i] = BlendPixelModulated(src[i], dst[i], r, g, b, a);
}

bool SoftwareBlend::Quad(const Texture& texture, const SDL_Vertex (&v)[4]) {
  if (!g_enabled) return false;
  const uint32_t* pixels = texture.Pixels();
  SDL_Texture* t = texture.Handle();
  SDL_Surface* screen = Graphics::SoftwareTarget();
  SDL_Renderer* renderer = Graphics::Renderer();
  if (!pixels || !t || !screen || !renderer) return false;
  for (int i = 0; i < 4; ++i) {
    const SDL_Vertex& a = v[i];
    if (!(std::fabs(a.position.x) * 2.f < kMaxHalfPixels) || !(std::fabs(a.position.y) * 2.f < kMaxHalfPixels)) return false;
    if (!(a.tex_coord.x >= 0.f && a.tex_coord.x <= 1.f && a.tex_coord.y >= 0.f && a.tex_coord.y <= 1.f)) return false;
    for (int j = i + 1; j < 4; ++j)
      if (a.position.x == v[j].position.x || a.position.y == v[j].position.y) return false;  // SDL may see a rectangle
    const SDL_Color& c = a.color;
    if (c.r != v[0].color.r || c.g != v[0].color.g || c.b != v[0].color.b || c.a != v[0].color.a) return false;
  }
  // The texture's own tint does not reach SDL's triangles (their corners' colours replace it);
  // its blend mode does.
  SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
  float scaleX = 0.f, scaleY = 0.f;
  SDL_GetTextureBlendMode(t, &mode);
  SDL_RenderGetScale(renderer, &scaleX, &scaleY);
  if (scaleX != 1.f || scaleY != 1.f) return false;
  const SDL_Color c = v[0].color;
  if (mode != SDL_BLENDMODE_BLEND && mode != SDL_BLENDMODE_NONE) return false;
  SDL_Rect clip{0, 0, screen->w, screen->h};
  if (SDL_RenderIsClipEnabled(renderer)) {
    SDL_Rect k;
    SDL_RenderGetClipRect(renderer, &k);
    clip = Intersect(clip, k);
  }
  // As SDL queues each corner: whole pixels cut toward zero, then half pixels; texels cut down.
  const int w = texture.Width(), h = texture.Height();
  Pt d[4], s[4];
  for (int i = 0; i < 4; ++i) {
    d[i] = {static_cast<int>(v[i].position.x) * 2, static_cast<int>(v[i].position.y) * 2};
    s[i] = {static_cast<int>(v[i].tex_coord.x * static_cast<float>(w)), static_cast<int>(v[i].tex_coord.y * static_cast<float>(h))};
  }
  SDL_RenderFlush(renderer);
  if (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) != 0) return false;
  const bool noAlpha = screen->format->format == SDL_PIXELFORMAT_RGB888;
  const bool blend = mode == SDL_BLENDMODE_BLEND;
  const int pitch = texture.PixelPitch();
  Triangle(pixels, pitch, w, h, s[0], s[1], s[2], d[0], d[1], d[2], screen, clip, c, blend, noAlpha);
  Triangle(pixels, pitch, w, h, s[0], s[2], s[3], d[0], d[2], d[3], screen, clip, c, blend, noAlpha);
  if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);
  return true;
}

void SoftwareBlend::SetEnabled(bool on) { g_enabled = on; }
bool SoftwareBlend::Enabled() { return g_enabled; }

bool SoftwareBlend::Available() {
#if defined(__SSE2__)
  return g_enabled && Graphics::SoftwareTarget() != nullptr;
#else
  return false;
#endif
}

bool SoftwareBlend::Copy(const Texture& texture, const SDL_Rect& src, int x, int y, uint8_t r, uint8_t g, uint8_t b,
                         uint8_t a) {
#if defined(__SSE2__)
  if (!g_enabled) return false;
  const uint32_t* pixels = texture.Pixels();
  if (!pixels) return false;
  SDL_Surface* screen = Graphics::SoftwareTarget();
  SDL_Renderer* renderer = Graphics::Renderer();
  if (!screen || !renderer) return false;
  if (src.x < 0 || src.y < 0 || src.w <= 0 || src.h <= 0 || src.x + src.w > texture.Width() ||
      src.y + src.h > texture.Height())
    return false;
  // What SDL's blit would reach: the screen, cut by the renderer's clip rectangle.
  SDL_Rect clip{0, 0, screen->w, screen->h};
  if (SDL_RenderIsClipEnabled(renderer)) {
    SDL_Rect c;
    SDL_RenderGetClipRect(renderer, &c);
    if (!SDL_IntersectRect(&clip, &c, &clip)) return true;
  }
  const int x0 = std::max(x, clip.x), y0 = std::max(y, clip.y);
  const int x1 = std::min(x + src.w, clip.x + clip.w), y1 = std::min(y + src.h, clip.y + clip.h);
  if (x0 >= x1 || y0 >= y1) return true;
  // Whatever SDL still has queued lands first, as it would in order.
  SDL_RenderFlush(renderer);
  if (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) != 0) return false;
  const int pitch = texture.PixelPitch();
  const bool plain = r == 255 && g == 255 && b == 255 && a == 255;
  // A screen without alpha (a window's) gets none from the tinted blend, as from SDL's.
  const bool noAlpha = screen->format->format == SDL_PIXELFORMAT_RGB888;
  const int n = x1 - x0;
  for (int row = y0; row < y1; ++row) {
    const uint32_t* s = pixels + static_cast<size_t>(src.y + row - y) * pitch + (src.x + x0 - x);
    auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(screen->pixels) + static_cast<size_t>(row) * screen->pitch) + x0;
    if (plain) {
      BlendRow(s, d, n);
    } else {
      BlendRowModulated(s, d, n, r, g, b, a);
      if (noAlpha)
        for (int i = 0; i < n; ++i) d[i] &= 0x00FFFFFFu;
    }
  }
  if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);
  return true;
#else
  (void)texture, (void)src, (void)x, (void)y, (void)r, (void)g, (void)b, (void)a;
  return false;
#endif
}
