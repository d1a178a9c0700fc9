#pragma once
// Places the active children in a grid of equal cells, row by row from the top-left, in
// sibling order. `columns` fixes the count per row (0: as many as fit the width); the
// grid as a whole is aligned in the rectangle by childAlignment. With fitHeight the
// object's own height follows the rows (for a grid inside a scroll view's content).
// The layout is redone at the end of a frame in which a child came, went, or the
// rectangle changed; ApplyLayout does it at once.
#include <cstdint>

#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/text/TextAnchor.h"

class GridLayout : public Component {
  RQ_COMPONENT(GridLayout)
 public:
  struct Padding {
    float left = 0.f;
    float right = 0.f;
    float top = 0.f;
    float bottom = 0.f;
    template <class F>
    static void DeclareFields(F& f) {
      f.Add("left", &Padding::left);
      f.Add("right", &Padding::right);
      f.Add("top", &Padding::top);
      f.Add("bottom", &Padding::bottom);
    }
  };

  Vector2 cellSize{100.f, 100.f};
  Vector2 spacing{0.f, 0.f};
  int columns = 0;
  Padding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool fitHeight = false;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("cellSize", &GridLayout::cellSize);
    f.Add("spacing", &GridLayout::spacing);
    f.Add("columns", &GridLayout::columns);
    f.Add("padding", &GridLayout::padding);
    f.Add("childAlignment", &GridLayout::childAlignment);
    f.Add("fitHeight", &GridLayout::fitHeight);
  }

  void ApplyLayout();
  // Columns used for the current width.
  int ColumnCount() const;
  void LateUpdate() override;
  void OnEnable() override { ApplyLayout(); }

 private:
  uint64_t Signature() const;
  uint64_t applied = 0;
};
