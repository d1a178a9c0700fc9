#pragma once
// Solid ground drawn from an outline: the polygon `points` (object space, either winding,
// not crossing itself) filled with a tiling picture, a soft outline around it, and an edge
// strip (grass) laid along every edge that faces upwards.
//
// The fill tiles on a grid of `tileSize` world units anchored at the object's origin; the
// edge picture repeats every `edgeTileLength` along the edge and spans `edgeWidth` across
// it, reaching `edgeOverhang` of that width above the surface. The mesh is built once and
// rebuilt only when the outline or the tiling settings change.
#include <string>
#include <vector>

#include "engine/content/ComponentType.h"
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

  std::vector<MeshVertex> fillMesh;
  std::vector<MeshVertex> edgeMesh;
  std::vector<Draw::Vertex> scratch;
  std::vector<Vector2> outlineScratch;
  Texture fillTexture, edgeTexture;
  int fillStep = 0, edgeStep = 0;
  std::string fillOf, edgeOf;
  unsigned generation = 0;
};
