#include "engine/render/TerrainFill.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Graphics.h"
#include "engine/render/PolygonMath.h"

RQ_REGISTER_COMPONENT(TerrainFill)

namespace {
constexpr int kMaxEdgePieces = 20000;

Vector2 NormalOf(Vector2 a, Vector2 b, float outward) {
  const Vector2 d = (b - a).Normalized();
  return Vector2{d.y, -d.x} * outward;
}
}  // namespace

bool TerrainFill::NeedsRebuild() const {
  return !built || builtPoints != points || builtTile != tileSize || builtEdgeWidth != edgeWidth ||
         builtEdgeLength != edgeTileLength || builtOverhang != edgeOverhang || builtSlope != edgeMaxSlope;
}

const std::vector<TerrainFill::MeshVertex>& TerrainFill::FillMesh() {
  if (NeedsRebuild()) Rebuild();
  return fillMesh;
}

const std::vector<TerrainFill::MeshVertex>& TerrainFill::EdgeMesh() {
  if (NeedsRebuild()) Rebuild();
  return edgeMesh;
}

bool TerrainFill::IsFillable() {
  if (NeedsRebuild()) Rebuild();
  return fillable;
}

void TerrainFill::Rebuild() {
  builtPoints = points;
  builtTile = tileSize;
  builtEdgeWidth = edgeWidth;
  builtEdgeLength = edgeTileLength;
  builtOverhang = edgeOverhang;
  builtSlope = edgeMaxSlope;
  built = true;
  fillMesh.clear();
  edgeMesh.clear();
  fillPieces.clear();
  edgePieces.clear();
  BuildFill();
  if (fillable) BuildEdge();
}

void TerrainFill::BuildFill() {
  fillable = false;
  tiled = tileSize.x > 1e-4f && tileSize.y > 1e-4f;
  if (points.size() < 3) return;
  std::vector<int> tris;
  if (!PolygonMath::Triangulate(points, tris) || tris.empty()) {
    if (!reported)
      Log::ErrorF("terrain \"{}\": the outline of {} points crosses itself and cannot be filled",
                  transform()->Path(), points.size());
    reported = true;
    return;
  }
  fillable = true;
  if (tiled) {
    // Count cells first: a tiny tile over a large outline is a content mistake, not a hang.
    long long cells = 0;
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
      const Vector2 tri[3] = {points[tris[t]], points[tris[t + 1]], points[tris[t + 2]]};
      const Rect b = PolygonMath::Bounds(tri);
      cells += static_cast<long long>(std::floor((b.x + b.width) / tileSize.x) - std::floor(b.x / tileSize.x) + 1) *
               static_cast<long long>(std::floor((b.y + b.height) / tileSize.y) - std::floor(b.y / tileSize.y) + 1);
    }
    if (cells > kMaxCells) {
      if (!reported)
        Log::WarningF("terrain \"{}\": tile {}x{} needs {} cells (limit {}); drawn in plain colour",
                      transform()->Path(), tileSize.x, tileSize.y, cells, kMaxCells);
      reported = true;
      tiled = false;
    }
  }
  // The fill is cut into grid cells. A cell the outline covers whole becomes one upright
  // quad: the software renderer copies such a quad as a rectangle, many times faster than it
  // walks triangles. Only the cells the outline passes through keep their triangle pieces.
  // A plain fill has no picture to tile, so its grid is just fine enough to leave little
  // to the triangles.
  Vector2 cell = tileSize;
  if (!tiled) {
    const Rect b = PolygonMath::Bounds(points);
    const float side = std::max(1.f, std::sqrt(std::max(b.width * b.height, 1e-6f) / static_cast<float>(kPlainCells)));
    cell = {side, side};
  }
  struct CellAcc {
    int ix = 0, iy = 0;
    float area = 0.f;
    std::vector<Vector2> fan;  // the cell's pieces as triangles, three points each
  };
  std::vector<CellAcc> cells;
  std::unordered_map<long long, size_t> cellIndex;
  std::vector<Vector2> piece;
  for (size_t t = 0; t + 2 < tris.size(); t += 3) {
    const Vector2 tri[3] = {points[tris[t]], points[tris[t + 1]], points[tris[t + 2]]};
    const Rect b = PolygonMath::Bounds(tri);
    const int ix0 = static_cast<int>(std::floor(b.x / cell.x)), ix1 = static_cast<int>(std::floor((b.x + b.width) / cell.x));
    const int iy0 = static_cast<int>(std::floor(b.y / cell.y)), iy1 = static_cast<int>(std::floor((b.y + b.height) / cell.y));
    for (int iy = iy0; iy <= iy1; ++iy) {
      for (int ix = ix0; ix <= ix1; ++ix) {
        const float x0 = static_cast<float>(ix) * cell.x, y0 = static_cast<float>(iy) * cell.y;
        PolygonMath::ClipConvexToRect(tri, x0, y0, x0 + cell.x, y0 + cell.y, piece);
        if (piece.size() < 3) continue;
        const float area = std::fabs(PolygonMath::SignedArea2(piece)) * 0.5f;
        if (area <= 0.f) continue;
        const long long key = (static_cast<long long>(iy) << 32) ^ static_cast<long long>(static_cast<uint32_t>(ix));
        auto [it, added] = cellIndex.try_emplace(key, cells.size());
        if (added) cells.push_back({ix, iy, 0.f, {}});
        CellAcc& acc = cells[it->second];
        acc.area += area;
        for (size_t k = 1; k + 1 < piece.size(); ++k) acc.fan.insert(acc.fan.end(), {piece[0], piece[k], piece[k + 1]});
      }
    }
  }
  // Rows bottom to top, cells left to right, so neighbours in a row can join into one run.
  std::sort(cells.begin(), cells.end(), [](const CellAcc& a, const CellAcc& b) { return a.iy != b.iy ? a.iy < b.iy : a.ix < b.ix; });
  const float cellArea = cell.x * cell.y;
  auto full = [&](const CellAcc& c) { return c.area >= cellArea * (1.f - 1e-3f); };
  auto addQuad = [&](float x0, float y0, float x1, float y1) {
    // Screen order top-left, top-right, bottom-right / top-left, bottom-right, bottom-left
    // (object y points up), the order in which the renderer recognises a rectangle.
    const size_t first = fillMesh.size();
    const MeshVertex tl{{x0, y1}, {0.f, 0.f}}, tr{{x1, y1}, {1.f, 0.f}}, br{{x1, y0}, {1.f, 1.f}}, bl{{x0, y0}, {0.f, 1.f}};
    fillMesh.insert(fillMesh.end(), {tl, tr, br, tl, br, bl});
    AddPiece(fillPieces, fillMesh, first);
    fillPieces.back().rect = true;
  };
  for (size_t i = 0; i < cells.size(); ++i) {
    const CellAcc& c = cells[i];
    const float x0 = static_cast<float>(c.ix) * cell.x, y0 = static_cast<float>(c.iy) * cell.y;
    if (full(c)) {
      // A plain fill joins whole cells along the row; a tiled one keeps one picture per cell.
      size_t j = i;
      if (!tiled)
        while (j + 1 < cells.size() && cells[j + 1].iy == c.iy && cells[j + 1].ix == cells[j].ix + 1 && full(cells[j + 1])) ++j;
      addQuad(x0, y0, static_cast<float>(cells[j].ix + 1) * cell.x, y0 + cell.y);
      i = j;
      continue;
    }
    auto uvOf = [&](Vector2 p) {
      if (!tiled) return Vector2{0.f, 0.f};
      return Vector2{Mathf::Clamp01((p.x - x0) / cell.x), Mathf::Clamp01(1.f - (p.y - y0) / cell.y)};
    };
    const size_t first = fillMesh.size();
    for (Vector2 p : c.fan) fillMesh.push_back({p, uvOf(p)});
    AddPiece(fillPieces, fillMesh, first);
  }
}

void TerrainFill::BuildEdge() {
  if (edgeWidth <= 0.f) return;
  const size_t n = points.size();
  const float outward = PolygonMath::SignedArea2(points) >= 0.f ? 1.f : -1.f;
  const float minNormalY = std::cos(Mathf::Clamp(edgeMaxSlope, 0.f, 90.f) * Mathf::Deg2Rad) - 1e-4f;
  auto faces = [&](size_t e) {
    const Vector2 a = points[e], b = points[(e + 1) % n];
    if ((b - a).SqrMagnitude() < 1e-10f) return false;
    return NormalOf(a, b, outward).y >= minNormalY;
  };
  // Start the walk just after an edge that gets no strip, so runs are not split at index 0.
  size_t start = 0;
  for (size_t e = 0; e < n; ++e)
    if (!faces(e)) {
      start = (e + 1) % n;
      break;
    }
  const float above = edgeWidth * Mathf::Clamp01(edgeOverhang);
  const float below = edgeWidth - above;
  const float tileLen = edgeTileLength > 1e-4f ? edgeTileLength : 0.f;
  int pieces = 0;
  size_t e = 0;
  while (e < n) {
    const size_t first = (start + e) % n;
    if (!faces(first)) {
      ++e;
      continue;
    }
    size_t count = 0;
    while (e + count < n && faces((start + e + count) % n)) ++count;
    // Offsets at the count + 1 vertices of this run, mitred where two strip edges meet.
    float along = 0.f;
    for (size_t k = 0; k < count; ++k) {
      const size_t ia = (first + k) % n, ib = (first + k + 1) % n;
      const Vector2 a = points[ia], b = points[ib];
      const Vector2 nEdge = NormalOf(a, b, outward);
      auto offsetAt = [&](size_t vertexStep, Vector2 self) {
        // vertexStep 0: start of this edge, 1: its end.
        const bool inner = vertexStep == 0 ? k > 0 : k + 1 < count;
        if (!inner) return self;
        const size_t other = vertexStep == 0 ? (first + k - 1 + n) % n : (first + k + 1) % n;
        const Vector2 nOther = vertexStep == 0 ? NormalOf(points[other], a, outward)
                                               : NormalOf(b, points[(other + 1) % n], outward);
        const Vector2 m = (self + nOther).Normalized();
        const float cosHalf = Vector2::Dot(m, self);
        return cosHalf > 0.5f ? m / cosHalf : self;
      };
      const Vector2 na = offsetAt(0, nEdge), nb = offsetAt(1, nEdge);
      const Vector2 outerA = a + na * above, innerA = a - na * below;
      const Vector2 outerB = b + nb * above, innerB = b - nb * below;
      const float len = Vector2::Distance(a, b);
      float t0 = 0.f;
      while (t0 < len - 1e-5f && pieces < kMaxEdgePieces) {
        float u0 = 0.f, t1 = len;
        if (tileLen > 0.f) {
          const float pos = along + t0;
          u0 = pos / tileLen - std::floor(pos / tileLen);
          if (u0 > 1.f - 1e-4f) u0 = 0.f;
          t1 = std::min(len, t0 + (1.f - u0) * tileLen);
        }
        const float u1 = tileLen > 0.f ? u0 + (t1 - t0) / tileLen : 1.f;
        const float k0 = t0 / len, k1 = t1 / len;
        const Vector2 o0 = Vector2::Lerp(outerA, outerB, k0), i0 = Vector2::Lerp(innerA, innerB, k0);
        const Vector2 o1 = Vector2::Lerp(outerA, outerB, k1), i1 = Vector2::Lerp(innerA, innerB, k1);
        const float uu1 = std::min(1.f, u1);
        const size_t firstVertex = edgeMesh.size();
        edgeMesh.push_back({o0, {u0, 0.f}});
        edgeMesh.push_back({o1, {uu1, 0.f}});
        edgeMesh.push_back({i1, {uu1, 1.f}});
        edgeMesh.push_back({o0, {u0, 0.f}});
        edgeMesh.push_back({i1, {uu1, 1.f}});
        edgeMesh.push_back({i0, {u0, 1.f}});
        AddPiece(edgePieces, edgeMesh, firstVertex);
        ++pieces;
        t0 = t1;
      }
      along += len;
    }
    e += count;
  }
}

void TerrainFill::AddPiece(std::vector<Piece>& list, const std::vector<MeshVertex>& mesh, size_t first) {
  if (mesh.size() <= first) return;
  Vector2 lo = mesh[first].local, hi = lo;
  for (size_t i = first; i < mesh.size(); ++i) {
    lo = {std::min(lo.x, mesh[i].local.x), std::min(lo.y, mesh[i].local.y)};
    hi = {std::max(hi.x, mesh[i].local.x), std::max(hi.y, mesh[i].local.y)};
  }
  list.push_back({static_cast<uint32_t>(first), static_cast<uint32_t>(mesh.size() - first),
                  {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}});
}

namespace {
bool Overlaps(const Rect& a, const Rect& b) {
  return a.x <= b.x + b.width && a.x + a.width >= b.x && a.y <= b.y + b.height && a.y + a.height >= b.y;
}
bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}
}  // namespace

void TerrainFill::EmitPieces(const std::vector<MeshVertex>& mesh, const std::vector<Piece>& pieces,
                             const Rect& localView, bool cut, const Affine2& m, const RenderView& view, Color color,
                             std::vector<Rect>* rects) {
  // Whole pixels: cells that share an edge then share it exactly, and the software renderer
  // (which draws upright cells as rounded rectangles) leaves no hairline cracks between them.
  auto screen = [&](Vector2 local) {
    const Vector2 p = view.ToScreen(m.Apply(local));
    return Vector2{std::round(p.x), std::round(p.y)};
  };
  for (const Piece& piece : pieces) {
    if (view.cull && !Overlaps(piece.bounds, localView)) continue;
    if (rects && piece.rect) {
      const Vector2 a = screen({piece.bounds.x, piece.bounds.y});
      const Vector2 b = screen({piece.bounds.x + piece.bounds.width, piece.bounds.y + piece.bounds.height});
      // Cut to the screen here: a run may reach far beyond it.
      const float x0 = std::max(std::min(a.x, b.x), 0.f), x1 = std::min(std::max(a.x, b.x), view.screenSize.x);
      const float y0 = std::max(std::min(a.y, b.y), 0.f), y1 = std::min(std::max(a.y, b.y), view.screenSize.y);
      if (x1 > x0 && y1 > y0) rects->push_back({x0, y0, x1 - x0, y1 - y0});
      continue;
    }
    if (!view.cull || !cut || Inside(piece.bounds, localView)) {
      for (uint32_t i = piece.first; i < piece.first + piece.count; ++i)
        scratch.push_back({screen(mesh[i].local), mesh[i].uv, color});
      continue;
    }
    // A plain fill has no picture to keep in place, so its triangle can simply be cut.
    for (uint32_t t = piece.first; t + 2 < piece.first + piece.count; t += 3) {
      const Vector2 tri[3] = {mesh[t].local, mesh[t + 1].local, mesh[t + 2].local};
      PolygonMath::ClipConvexToRect(tri, localView.x, localView.y, localView.x + localView.width,
                                    localView.y + localView.height, cutScratch);
      for (size_t k = 1; k + 1 < cutScratch.size(); ++k) {
        scratch.push_back({screen(cutScratch[0]), {0.f, 0.f}, color});
        scratch.push_back({screen(cutScratch[k]), {0.f, 0.f}, color});
        scratch.push_back({screen(cutScratch[k + 1]), {0.f, 0.f}, color});
      }
    }
  }
}

bool TerrainFill::WorldBounds(Rect& out) const {
  if (points.empty()) return false;
  const Affine2& m = transform()->World();
  Vector2 lo = m.Apply(points[0]), hi = lo;
  for (Vector2 p : points) {
    const Vector2 w = m.Apply(p);
    lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
    hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
  }
  const float pad = std::max(edgeWidth, outlineWidth) * 2.f;
  out = {lo.x - pad, lo.y - pad, hi.x - lo.x + 2 * pad, hi.y - lo.y + 2 * pad};
  return true;
}

Rect TerrainFill::LocalView(const Affine2& m, const RenderView& view) {
  constexpr float kMarginPixels = 4.f;
  const float margin = kMarginPixels / std::max(view.pixelsPerUnit, 1e-4f);
  // The pass offset moves what is drawn, so the world part shown is the view moved back.
  const Rect& w = view.worldRect;
  const float x0 = w.x - view.worldOffset.x - margin, y0 = w.y - view.worldOffset.y - margin;
  const float x1 = x0 + w.width + 2.f * margin, y1 = y0 + w.height + 2.f * margin;
  const Affine2 inv = m.Inverse();
  const Vector2 corners[4] = {inv.Apply({x0, y0}), inv.Apply({x1, y0}), inv.Apply({x1, y1}), inv.Apply({x0, y1})};
  return PolygonMath::Bounds(corners);
}

void TerrainFill::WantPictures(const RenderView& view, std::vector<ArtLibrary::Want>& out) {
  // The mesh is not built here: asking costs nothing, building waits for the first drawing.
  // Before it is built, what the outline's settings promise is asked for.
  const bool current = !NeedsRebuild();
  if (current ? !fillable : points.size() < 3) return;
  const bool cells = current ? tiled : tileSize.x > 1e-4f && tileSize.y > 1e-4f;
  const bool edged = current ? !edgeMesh.empty() : edgeWidth > 0.f;
  const Vector3 scale = transform()->lossyScale();
  const float s = std::max(std::fabs(scale.x), std::fabs(scale.y)) * view.pixelsPerUnit;
  const auto step = [](float pixels) { return ArtLibrary::SizeStep(static_cast<int>(std::ceil(pixels))); };
  if (cells && !fillSprite.empty()) {
    const int cw = static_cast<int>(std::lround(tileSize.x * std::fabs(scale.x) * view.pixelsPerUnit));
    const int ch = static_cast<int>(std::lround(tileSize.y * std::fabs(scale.y) * view.pixelsPerUnit));
    if (cw >= 1 && ch >= 1 && static_cast<long long>(cw) * ch <= ArtLibrary::kMaxExactPixels)
      out.push_back({fillSprite, 0, cw, ch});
    else
      out.push_back({fillSprite, step(std::max(tileSize.x, tileSize.y) * s)});
  }
  if (edged && !edgeSprite.empty()) out.push_back({edgeSprite, step(std::max(edgeTileLength, edgeWidth) * s)});
}

void TerrainFill::Render(const RenderView& view) {
  if (NeedsRebuild()) Rebuild();
  if (!fillable) return;
  const Affine2& m = transform()->World();
  const Vector3 scale = transform()->lossyScale();
  const float s = std::max(std::fabs(scale.x), std::fabs(scale.y)) * view.pixelsPerUnit;
  const unsigned gen = Graphics::RendererGeneration();
  if (gen != generation) {
    fillOf.clear();
    edgeOf.clear();
    generation = gen;
  }
  auto refresh = [](Texture& tex, std::string& of, int& step, const std::string& name, float pixels) {
    const int want = ArtLibrary::SizeStep(static_cast<int>(std::ceil(pixels)));
    if (of == name && step == want) return;
    tex = name.empty() ? Texture{} : ArtLibrary::Get(name, want);
    of = name;
    step = want;
  };

  // What the screen shows, in the object's own space, a few pixels wider so that the cut
  // edges of a plain fill stay off-screen.
  const Rect localView = LocalView(m, view);
  lastDrawnVertices = 0;
  scratch.clear();
  const bool useFillTexture = tiled && !fillSprite.empty();
  if (useFillTexture) {
    // A cell is one picture: made at the cell's size in pixels, most cells copy it 1:1 and
    // the rest differ by the pixel their rounding gives or takes.
    const int cw = static_cast<int>(std::lround(tileSize.x * std::fabs(scale.x) * view.pixelsPerUnit));
    const int ch = static_cast<int>(std::lround(tileSize.y * std::fabs(scale.y) * view.pixelsPerUnit));
    const int key = -(cw * 65536 + ch);  // exact sizes are told apart from size steps by their sign
    if (fillOf != fillSprite || fillStep != key || !fillTexture.IsValid()) {
      Texture exact = ArtLibrary::GetExact(fillSprite, cw, ch);
      if (exact.IsValid()) {
        fillTexture = exact;
        fillOf = fillSprite;
        fillStep = key;
      } else {
        refresh(fillTexture, fillOf, fillStep, fillSprite, std::max(tileSize.x, tileSize.y) * s);
      }
    }
  }
  // Whole cells of an opaque plain fill are filled as rectangles when the object is upright
  // (no rotation or shear); the renderer fills those at memory speed.
  const bool upright = std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f;
  rectScratch.clear();
  EmitPieces(fillMesh, fillPieces, localView, /*cut=*/!tiled, m, view, fillColor,
             !useFillTexture && upright && fillColor.a >= 1.f ? &rectScratch : nullptr);
  lastDrawnVertices += scratch.size() + rectScratch.size() * 6;
  Draw::TexturedTriangles(useFillTexture ? &fillTexture : nullptr, scratch, {});
  Draw::FilledRects(rectScratch, fillColor);

  if (outlineWidth > 0.f && outlineColor.a > 0.f) {
    outlineScratch.clear();
    for (Vector2 p : points) outlineScratch.push_back(view.ToScreen(m.Apply(p)));
    Draw::Polyline(outlineScratch, outlineWidth * s, outlineColor, true);
  }

  if (!edgeMesh.empty() && !edgeSprite.empty()) {
    refresh(edgeTexture, edgeOf, edgeStep, edgeSprite, std::max(edgeTileLength, edgeWidth) * s);
    scratch.clear();
    EmitPieces(edgeMesh, edgePieces, localView, /*cut=*/false, m, view, edgeColor);
    lastDrawnVertices += scratch.size();
    Draw::TexturedTriangles(&edgeTexture, scratch, {});
  }
}
