#pragma once
// Solid ground drawn from an outline: the polygon `points` (object space, either winding,
// not crossing itself) filled with a tiling picture, a soft outline around it, and an edge
// strip (grass) laid along every edge that faces upwards.
//
// The fill tiles on a grid of `tileSize` world units anchored at the object's origin; the
// edge picture repeats every `edgeTileLength` along the edge and spans `edgeWidth` across
// it, reaching `edgeOverhang` of that width above the surface. The mesh is built once and
// rebuilt only when the outline or the tiling settings change.
//
// Each frame only the pieces of the mesh that reach into the view are sent to the renderer
// (a tile cell, a strip piece, or a triangle of a plain fill), and a plain fill's triangles
// are cut to the view first: a backing reaching far below the level would otherwise have
// the software rasteriser walk millions of pixels that never show.
#include <string>
#include <vector>

#include "engine/content/ComponentType.h"
#include "engine/core/Transform.h"
#include "engine/render/Draw.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

class TerrainFill : public Renderer {
  RQ_COMPONENT(TerrainFill)
 public:
  std::vector<Vector2> points;
  std::string fillSprite = "ground_dirt";
  Vector2 tileSize{2.f, 2.f};
  Color fillColor = Color::white();
  std::string edgeSprite = "grass_top";  // empty: no edge strip
  float edgeWidth = 0.5f;
  float edgeTileLength = 2.f;
  float edgeOverhang = 0.25f;  // share of edgeWidth above the surface
  float edgeMaxSlope = 60.f;   // degrees from level: steeper edges get no strip
  Color edgeColor = Color::white();
  float outlineWidth = 0.06f;  // world units; 0: none
  Color outlineColor = Color::FromRgba8(70, 45, 30, 200);

  template <class F>
  static void DeclareFields(F& f) {
    Renderer::DeclareFields(f);
    f.Add("points", &TerrainFill::points).Outline();
    f.Add("fillSprite", &TerrainFill::fillSprite);
    f.Add("tileSize", &TerrainFill::tileSize);
    f.Add("fillColor", &TerrainFill::fillColor);
    f.Add("edgeSprite", &TerrainFill::edgeSprite);
    f.Add("edgeWidth", &TerrainFill::edgeWidth);
    f.Add("edgeTileLength", &TerrainFill::edgeTileLength);
    f.Add("edgeOverhang", &TerrainFill::edgeOverhang);
    f.Add("edgeMaxSlope", &TerrainFill::edgeMaxSlope);
    f.Add("edgeColor", &TerrainFill::edgeColor);
    f.Add("outlineWidth", &TerrainFill::outlineWidth);
    f.Add("outlineColor", &TerrainFill::outlineColor);
  }

  // The most fill cells one terrain may cover; a larger outline is drawn in flat colour.
  static constexpr int kMaxCells = 20000;
  // About how many grid cells a plain (untiled) fill is cut into.
  static constexpr int kPlainCells = 4096;

  struct MeshVertex {
    Vector2 local;
    Vector2 uv;
  };
  // The object-space meshes (built on demand): fill and edge triangles, as vertex lists.
  const std::vector<MeshVertex>& FillMesh();
  const std::vector<MeshVertex>& EdgeMesh();
  // False when the outline cannot be filled (fewer than 3 points or crossing itself).
  bool IsFillable();

  void Render(const RenderView& view) override;
  bool WorldBounds(Rect& out) const override;
  // The fill's cell picture and the edge's, at the sizes Render asks for.
  void WantPictures(const RenderView& view, std::vector<ArtLibrary::Want>& out) override;

  // Vertices sent to the renderer by the last Render (fill and edge), for tests and stats.
  size_t LastDrawnVertices() const { return lastDrawnVertices; }

 private:
  void Rebuild();
  void BuildFill();
  void BuildEdge();
  bool NeedsRebuild() const;

  // What the mesh was built from.
  std::vector<Vector2> builtPoints;
  Vector2 builtTile;
  float builtEdgeWidth = -1.f, builtEdgeLength = -1.f, builtOverhang = -1.f, builtSlope = -1.f;
  bool built = false;
  bool fillable = false;
  bool tiled = true;  // false: too many cells, plain colour without picture
  bool reported = false;

  // A run of mesh vertices (whole triangles) with its object-space bounds.
  struct Piece {
    uint32_t first = 0;
    uint32_t count = 0;
    Rect bounds;
    bool rect = false;  // two triangles making an upright rectangle (a whole cell or a run of them)
  };
  // The view (plus a small margin) as a box in this object's space.
  static Rect LocalView(const Affine2& m, const RenderView& view);
  void AddPiece(std::vector<Piece>& pieces, const std::vector<MeshVertex>& mesh, size_t first);
  // Appends the pieces that reach into `localView` to the scratch vertices, cutting the
  // plain fill's triangles to it (`cut`).
  void EmitPieces(const std::vector<MeshVertex>& mesh, const std::vector<Piece>& pieces, const Rect& localView,
                  bool cut, const Affine2& m, const RenderView& view, Color color,
                  std::vector<Rect>* rects = nullptr);

  std::vector<MeshVertex> fillMesh;
  std::vector<MeshVertex> edgeMesh;
  std::vector<Piece> fillPieces;
  std::vector<Piece> edgePieces;
  std::vector<Vector2> cutScratch;
  size_t lastDrawnVertices = 0;
  std::vector<Draw::Vertex> scratch;
  std::vector<Rect> rectScratch;  // screen rectangles of whole plain cells
  std::vector<Vector2> outlineScratch;
  Texture fillTexture, edgeTexture;
  int fillStep = 0, edgeStep = 0;
  std::string fillOf, edgeOf;
  unsigned generation = 0;
};
