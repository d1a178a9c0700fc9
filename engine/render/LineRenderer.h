#pragma once
// A thick line through points, e.g. a rope, a laser beam or a path preview. Points are in
// world units, either as they stand (useWorldSpace) or relative to the object. The width
// is in world units and does not follow the object's scale.
#include <vector>

#include "engine/content/ComponentType.h"
#include "engine/render/Renderer.h"
#include "engine/tween/IColorTarget.h"

class LineRenderer : public Renderer, public IColorTarget {
  RQ_COMPONENT(LineRenderer)
 public:
  std::vector<Vector2> points;
  float width = 0.1f;
  Color color = Color::white();
  bool loop = false;           // joins the last point back to the first
  bool useWorldSpace = true;

  template <class F>
  static void DeclareFields(F& f) {
    Renderer::DeclareFields(f);
    f.Add("points", &LineRenderer::points);
    f.Add("width", &LineRenderer::width);
    f.Add("color", &LineRenderer::color);
    f.Add("loop", &LineRenderer::loop);
    f.Add("useWorldSpace", &LineRenderer::useWorldSpace);
  }

  int positionCount() const { return static_cast<int>(points.size()); }
  void SetPositions(const std::vector<Vector2>& p) { points = p; }
  // Out-of-range indices are ignored.
  void SetPosition(int index, Vector2 p);
  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }

  Vector2 WorldPoint(size_t index) const;
  void Render(const RenderView& view) override;
  bool WorldBounds(Rect& out) const override;

 private:
  std::vector<Vector2> screen;  // reused every frame
};
