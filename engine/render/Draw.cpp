#include "engine/render/Draw.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/PolygonMath.h"
#include "engine/render/SoftwareBlend.h"

namespace {

// Scratch buffers reused by every call: drawing allocates only while they grow.
std::vector<SDL_Vertex>& VertexScratch() {
  static std::vector<SDL_Vertex> v;
  return v;
}
std::vector<int>& IndexScratch() {
  static std::vector<int> v;
  return v;
}

SDL_Color ToSdl(Color c) {
  auto byte = [](float v) { return static_cast<Uint8>(Mathf::Clamp01(v) * 255.f + 0.5f); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

SDL_Vertex Make(Vector2 p, Vector2 uv, SDL_Color c) {
  SDL_Vertex v;
  v.position = {p.x, p.y};
  v.color = c;
  v.tex_coord = {Mathf::Clamp01(uv.x), Mathf::Clamp01(uv.y)};
  return v;
}

// Opaque pictures drawn at full alpha need no blending (twice as fast in software).
void ChooseBlend(const ::Texture* texture, SDL_Texture* t, bool fullAlpha) {
  if (!t) return;
  SDL_SetTextureBlendMode(t, texture->IsOpaque() && fullAlpha ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void Submit(SDL_Texture* texture, const std::vector<SDL_Vertex>& v, const std::vector<int>& idx) {
  SDL_Renderer* r = Graphics::Renderer();
  if (!r || v.empty()) return;
  SDL_RenderGeometry(r, texture, v.data(), static_cast<int>(v.size()), idx.empty() ? nullptr : idx.data(),
                     static_cast<int>(idx.size()));
}

// Two triangles of a quad whose vertices are the last four in the scratch buffer.
void AddQuadIndices(std::vector<int>& idx, int base) {
  idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void AddThickSegment(std::vector<SDL_Vertex>& v, std::vector<int>& idx, Vector2 a, Vector2 b, float width,
                     SDL_Color c) {
  Vector2 d = b - a;
  float len = d.Magnitude();
  if (len < 1e-4f) return;
  Vector2 n{-d.y / len * width * 0.5f, d.x / len * width * 0.5f};
  int base = static_cast<int>(v.size());
  v.push_back(Make(a + n, {}, c));
  v.push_back(Make(b + n, {}, c));
  v.push_back(Make(b - n, {}, c));
  v.push_back(Make(a - n, {}, c));
  AddQuadIndices(idx, base);
}

// A large picture copied 1:1 block by block: clear blocks are skipped, solid ones copied
// without blending (when the tint leaves them solid) and only the blocks with soft or mixed
// pixels blended. Runs of blocks drawn alike along a row go in one copy; all solid runs
// first, then all blended ones, so the blend mode changes once. The texture's tint is set.
// Pixel for pixel this is the blended copy of the whole picture: SDL's blending leaves what
// is behind a clear pixel as it was and puts a solid pixel's (tinted) colour over it.
void TextureAtByBlocks(const ::Texture& texture, SDL_Texture* t, int x, int y, SDL_Color tint, bool solidStaysSolid) {
  SDL_Renderer* r = Graphics::Renderer();
  constexpr int B = ::Texture::kBlock;
  const int sw = Graphics::ScreenWidth(), sh = Graphics::ScreenHeight();
  const int bx0 = std::max(0, (0 - x) / B), bx1 = std::min(texture.BlocksWide() - 1, (sw - 1 - x) / B);
  const int by0 = std::max(0, (0 - y) / B), by1 = std::min(texture.BlocksHigh() - 1, (sh - 1 - y) / B);
  if (bx0 > bx1 || by0 > by1) return;
  // 0: skipped, 1: copied, 2: blended.
  auto passOf = [&](int bx, int by) {
    switch (texture.BlockAt(bx, by)) {
      case ::Texture::Block::Empty:
        return 0;
      case ::Texture::Block::Opaque:
        return solidStaysSolid ? 1 : 2;
      case ::Texture::Block::Mixed:
        return 2;
    }
    return 2;
  };
  // The blended runs are blended here when SDL's arithmetic can be done faster (SoftwareBlend).
  const bool ownBlend = SoftwareBlend::Available() && texture.Pixels();
  for (const int pass : {1, 2}) {
    if (pass == 1 && !solidStaysSolid) continue;
    SDL_SetTextureBlendMode(t, pass == 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    for (int by = by0; by <= by1; ++by) {
      int bx = bx0;
      while (bx <= bx1) {
        if (passOf(bx, by) != pass) {
          ++bx;
          continue;
        }
        const int start = bx;
        while (bx <= bx1 && passOf(bx, by) == pass) ++bx;
        const int sx = start * B, sy = by * B;
        const int w = std::min(bx * B, texture.Width()) - sx, h = std::min(sy + B, texture.Height()) - sy;
        const SDL_Rect src{sx, sy, w, h};
        const SDL_Rect dst{x + sx, y + sy, w, h};
        if (pass == 2 && ownBlend && SoftwareBlend::Copy(texture, src, dst.x, dst.y, tint.r, tint.g, tint.b, tint.a))
          continue;
        SDL_RenderCopy(r, t, &src, &dst);
      }
    }
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
}

}  // namespace

namespace Draw {

void Texture(const ::Texture& texture, const Rect& uv, Vector2 center, Vector2 size, float angleDeg, bool flipX,
             bool flipY, Color tint) {
  const float rad = angleDeg * Mathf::Deg2Rad;
  const float c = std::cos(rad), s = std::sin(rad);
  const Vector2 hx{c * size.x * 0.5f, s * size.x * 0.5f};   // local +x on screen (y down, clockwise)
  const Vector2 hy{-s * size.y * 0.5f, c * size.y * 0.5f};  // local +y (down) on screen
  Vector2 corners[4] = {center - hx - hy, center + hx - hy, center + hx + hy, center - hx + hy};
  if (flipX) {
    std::swap(corners[0], corners[1]);
    std::swap(corners[2], corners[3]);
  }
  if (flipY) {
    std::swap(corners[0], corners[3]);
    std::swap(corners[1], corners[2]);
  }
  TextureQuad(texture, uv, corners, tint);
}

void TextureQuad(const ::Texture& texture, const Rect& uv, const Vector2 (&corners)[4], Color tint) {
  Graphics::ClearIfDue();
  SDL_Texture* t = texture.Handle();
  if (!t) return;
  const SDL_Color col = ToSdl(tint);
  if (col.a == 0) return;
  ChooseBlend(&texture, t, col.a == 255);
  Vector2 p[4] = {corners[0], corners[1], corners[2], corners[3]};
  float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
  // An upright quad is cut to the screen first: the software renderer would otherwise
  // scale the whole picture into a temporary surface before clipping it.
  const bool upright = p[0].y == p[1].y && p[2].y == p[3].y && p[0].x == p[3].x && p[1].x == p[2].x;
  // The software renderer draws a whole, unmirrored upright quad inside the screen as a copy
  // at its corner cut down to whole pixels, 1:1 when its size cut down is the picture's: the
  // same copy by blocks skips the clear ones (a label's outline is drawn many times over).
  if (upright && texture.HasBlocks() && Graphics::IsSoftware() && uv.x == 0.f && uv.y == 0.f && uv.width == 1.f &&
      uv.height == 1.f && p[1].x > p[0].x && p[3].y > p[0].y && p[0].x >= 0.f && p[0].y >= 0.f &&
      p[2].x <= static_cast<float>(Graphics::ScreenWidth()) && p[2].y <= static_cast<float>(Graphics::ScreenHeight()) &&
      static_cast<int>(p[2].x - p[0].x) == texture.Width() && static_cast<int>(p[2].y - p[0].y) == texture.Height()) {
    TextureAt(texture, static_cast<int>(p[0].x), static_cast<int>(p[0].y), tint);
    return;
  }
  if (upright) {
    const float sw = static_cast<float>(Graphics::ScreenWidth()), sh = static_cast<float>(Graphics::ScreenHeight());
    auto cut = [](float& a, float& b, float& ua, float& ub, float lo, float hi) {
      // a -> ua and b -> ub; keep the part within [lo, hi].
      if (a == b) return std::max(a, b) >= lo && std::min(a, b) <= hi;
      const bool rising = a < b;
      float& first = rising ? a : b;
      float& last = rising ? b : a;
      float& uFirst = rising ? ua : ub;
      float& uLast = rising ? ub : ua;
      if (last < lo || first > hi) return false;
      const float du = (uLast - uFirst) / (last - first);
      if (first < lo) {
        uFirst += (lo - first) * du;
        first = lo;
      }
      if (last > hi) {
        uLast -= (last - hi) * du;
        last = hi;
      }
      return true;
    };
    float xl = p[0].x, xr = p[1].x, yt = p[0].y, yb = p[3].y;
    if (!cut(xl, xr, u0, u1, 0.f, sw) || !cut(yt, yb, v0, v1, 0.f, sh)) return;
    p[0] = {xl, yt};
    p[1] = {xr, yt};
    p[2] = {xr, yb};
    p[3] = {xl, yb};
  }
  auto& v = VertexScratch();
  auto& idx = IndexScratch();
  v.clear();
  idx.clear();
  v.push_back(Make(p[0], {u0, v0}, col));
  v.push_back(Make(p[1], {u1, v0}, col));
  v.push_back(Make(p[2], {u1, v1}, col));
  v.push_back(Make(p[3], {u0, v1}, col));
  if (!upright && SoftwareBlend::Quad(texture, {v[0], v[1], v[2], v[3]})) return;
  AddQuadIndices(idx, 0);
  Submit(t, v, idx);
}

void TextureAt(const ::Texture& texture, int x, int y, Color tint) {
  Graphics::ClearIfDue();
  SDL_Renderer* r = Graphics::Renderer();
  SDL_Texture* t = texture.Handle();
  if (!r || !t) return;
  const SDL_Color col = ToSdl(tint);
  if (col.a == 0) return;
  SDL_SetTextureColorMod(t, col.r, col.g, col.b);
  SDL_SetTextureAlphaMod(t, col.a);
  if (texture.HasBlocks()) {
    TextureAtByBlocks(texture, t, x, y, col, col.a == 255);
  } else {
    const bool blended = !(texture.IsOpaque() && col.a == 255);
    const SDL_Rect src{0, 0, texture.Width(), texture.Height()};
    if (!blended || !SoftwareBlend::Copy(texture, src, x, y, col.r, col.g, col.b, col.a)) {
      ChooseBlend(&texture, t, col.a == 255);
      const SDL_Rect dst{x, y, texture.Width(), texture.Height()};
      SDL_RenderCopy(r, t, nullptr, &dst);
    }
  }
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
}

void TexturedTriangles(const ::Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
  Graphics::ClearIfDue();
  if (!Graphics::Renderer() || vertices.empty()) return;
  SDL_Texture* t = texture ? texture->Handle() : nullptr;
  auto& v = VertexScratch();
  auto& idx = IndexScratch();
  v.clear();
  idx.clear();
  bool fullAlpha = true;
  for (const Vertex& in : vertices) {
    v.push_back(Make(in.position, in.uv, ToSdl(in.color)));
    fullAlpha = fullAlpha && v.back().color.a == 255;
  }
  ChooseBlend(texture, t, fullAlpha);
  const int count = static_cast<int>(vertices.size());
  for (int i : indices) {
    if (i < 0 || i >= count) return;  // a bad index would read outside the vertices
    idx.push_back(i);
  }
  if (idx.empty() && count % 3 != 0) v.resize(static_cast<size_t>(count - count % 3));
  Submit(t, v, idx);
}

void FilledPolygon(std::span<const Vector2> points, Color color) {
  Graphics::ClearIfDue();
  if (!Graphics::Renderer() || points.size() < 3) return;
  auto& idx = IndexScratch();
  idx.clear();
  PolygonMath::Triangulate(points, idx);
  auto& v = VertexScratch();
  v.clear();
  const SDL_Color col = ToSdl(color);
  for (Vector2 p : points) v.push_back(Make(p, {}, col));
  if (idx.empty()) return;
  Submit(nullptr, v, idx);
}

void Line(Vector2 a, Vector2 b, float width, Color color) {
  Graphics::ClearIfDue();
  if (!Graphics::Renderer()) return;
  auto& v = VertexScratch();
  auto& idx = IndexScratch();
  v.clear();
  idx.clear();
  Vector2 d = (b - a).Normalized() * (width * 0.5f);  // square ends
  AddThickSegment(v, idx, a - d, b + d, width, ToSdl(color));
  Submit(nullptr, v, idx);
}

void Polyline(std::span<const Vector2> points, float width, Color color, bool closed) {
  Graphics::ClearIfDue();
  if (!Graphics::Renderer() || points.size() < 2) return;
  auto& v = VertexScratch();
  auto& idx = IndexScratch();
  v.clear();
  idx.clear();
  const SDL_Color col = ToSdl(color);
  const size_t n = points.size();
  const float half = width * 0.5f;
  // Offsets along the mitre at each point; very sharp corners fall back to a plain normal
  // (the gap is then covered by a small joint quad) so the mitre never spikes far out.
  auto normalOf = [](Vector2 a, Vector2 b) {
    Vector2 d = (b - a).Normalized();
    return Vector2{-d.y, d.x};
  };
  const size_t segments = closed ? n : n - 1;
  const int base = static_cast<int>(v.size());
  for (size_t i = 0; i < n; ++i) {
    const bool hasPrev = closed || i > 0;
    const bool hasNext = closed || i + 1 < n;
    Vector2 nPrev = hasPrev ? normalOf(points[(i + n - 1) % n], points[i]) : Vector2{};
    Vector2 nNext = hasNext ? normalOf(points[i], points[(i + 1) % n]) : Vector2{};
    Vector2 offset;
    if (!hasPrev) {
      offset = nNext * half;
    } else if (!hasNext) {
      offset = nPrev * half;
    } else {
      Vector2 m = (nPrev + nNext).Normalized();
      float cosHalf = Vector2::Dot(m, nNext);
      offset = cosHalf > 0.25f ? m * (half / cosHalf) : nNext * half;
    }
    v.push_back(Make(points[i] + offset, {}, col));
    v.push_back(Make(points[i] - offset, {}, col));
  }
  for (size_t s = 0; s < segments; ++s) {
    int a = base + static_cast<int>(s) * 2;
    int b = base + static_cast<int>((s + 1) % n) * 2;
    idx.insert(idx.end(), {a, b, b + 1, a, b + 1, a + 1});
  }
  Submit(nullptr, v, idx);
}

void FilledRect(const Rect& rect, Color color) {
  Graphics::ClearIfDue();
  SDL_Renderer* r = Graphics::Renderer();
  if (!r) return;
  SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
  SDL_FRect fr{rect.x, rect.y, rect.width, rect.height};
  SDL_RenderFillRectF(r, &fr);
}

void FilledRects(std::span<const Rect> rects, Color color) {
  Graphics::ClearIfDue();
  SDL_Renderer* r = Graphics::Renderer();
  if (!r || rects.empty()) return;
  const SDL_Color c = ToSdl(color);
  if (c.a == 0) return;
  static std::vector<SDL_Rect> out;
  out.clear();
  for (const Rect& rc : rects) {
    const int x0 = static_cast<int>(std::lround(rc.x)), y0 = static_cast<int>(std::lround(rc.y));
    const int x1 = static_cast<int>(std::lround(rc.x + rc.width)), y1 = static_cast<int>(std::lround(rc.y + rc.height));
    if (x1 > x0 && y1 > y0) out.push_back({x0, y0, x1 - x0, y1 - y0});
  }
  SDL_BlendMode before = SDL_BLENDMODE_NONE;
  SDL_GetRenderDrawBlendMode(r, &before);
  SDL_SetRenderDrawBlendMode(r, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
  SDL_RenderFillRects(r, out.data(), static_cast<int>(out.size()));
  SDL_SetRenderDrawBlendMode(r, before);
}

void RectOutline(const Rect& rect, float width, Color color) {
  const float w = std::min({width, rect.width * 0.5f, rect.height * 0.5f});
  FilledRect({rect.x, rect.y, rect.width, w}, color);
  FilledRect({rect.x, rect.y + rect.height - w, rect.width, w}, color);
  FilledRect({rect.x, rect.y + w, w, rect.height - 2 * w}, color);
  FilledRect({rect.x + rect.width - w, rect.y + w, w, rect.height - 2 * w}, color);
}

namespace {
int CircleSegments(float radius) { return Mathf::Clamp(static_cast<int>(radius * 0.8f) + 12, 12, 96); }
}  // namespace

void Circle(Vector2 center, float radius, Color color) {
  Graphics::ClearIfDue();
  if (!Graphics::Renderer() || radius <= 0.f) return;
  auto& v = VertexScratch();
  auto& idx = IndexScratch();
  v.clear();
  idx.clear();
  const SDL_Color col = ToSdl(color);
  const int n = CircleSegments(radius);
  v.push_back(Make(center, {}, col));
  for (int i = 0; i < n; ++i) {
    float a = static_cast<float>(i) / static_cast<float>(n) * 2.f * Mathf::PI;
    v.push_back(Make({center.x + std::cos(a) * radius, center.y + std::sin(a) * radius}, {}, col));
  }
  for (int i = 0; i < n; ++i) idx.insert(idx.end(), {0, 1 + i, 1 + (i + 1) % n});
  Submit(nullptr, v, idx);
}

void CircleOutline(Vector2 center, float radius, float width, Color color) {
  Graphics::ClearIfDue();
  if (!Graphics::Renderer() || radius <= 0.f || width <= 0.f) return;
  auto& v = VertexScratch();
  auto& idx = IndexScratch();
  v.clear();
  idx.clear();
  const SDL_Color col = ToSdl(color);
  const int n = CircleSegments(radius);
  const float inner = std::max(0.f, radius - width * 0.5f), outer = radius + width * 0.5f;
  for (int i = 0; i < n; ++i) {
    float a = static_cast<float>(i) / static_cast<float>(n) * 2.f * Mathf::PI;
    Vector2 d{std::cos(a), std::sin(a)};
    v.push_back(Make(center + d * outer, {}, col));
    v.push_back(Make(center + d * inner, {}, col));
  }
  for (int i = 0; i < n; ++i) {
    int a = i * 2, b = ((i + 1) % n) * 2;
    idx.insert(idx.end(), {a, b, b + 1, a, b + 1, a + 1});
  }
  Submit(nullptr, v, idx);
}

void SetClip(const Rect& rect) {
  SDL_Renderer* r = Graphics::Renderer();
  if (!r) return;
  SDL_Rect clip{static_cast<int>(std::floor(rect.x)), static_cast<int>(std::floor(rect.y)),
                std::max(0, static_cast<int>(std::ceil(rect.x + rect.width)) - static_cast<int>(std::floor(rect.x))),
                std::max(0, static_cast<int>(std::ceil(rect.y + rect.height)) - static_cast<int>(std::floor(rect.y)))};
  // SDL reads an empty clip as "no clip"; an empty area must hide everything instead.
  if (clip.w <= 0 || clip.h <= 0) clip = {-4, -4, 1, 1};
  SDL_RenderSetClipRect(r, &clip);
}

void ClearClip() {
  if (SDL_Renderer* r = Graphics::Renderer()) SDL_RenderSetClipRect(r, nullptr);
}

}  // namespace Draw
