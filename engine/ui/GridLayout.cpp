/*
 * Sizes and positions the active children as equal cells, and stores a hash of the inputs once
 * that is done. LateUpdate lays out again only when the current hash differs from the stored one,
 * while enabling lays out regardless. ApplyLayout settles the grid's size and its own height
 * before it places the cells.
 */
#include "engine/ui/GridLayout.h"

#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

RQ_REGISTER_COMPONENT(GridLayout)

int GridLayout::ColumnCount() const {
  if (columns > 0) return columns;
  const Rect r = RectTransform::FrameOf(transform()).rect;
  const float inner = r.width - padding.left - padding.right;
  const float step = cellSize.x + spacing.x;
  if (step <= 0.f) return 1;
  // n cells take n * step - spacing, hence the added spacing: an inner width of 320 with cells of
  // 100 and spacing 10 gives 330 / 110 = 3. The small term keeps rounding from losing a column
  // that fits exactly.
  return std::max(1, static_cast<int>(std::floor((inner + spacing.x) / step + 1e-4f)));
}

uint64_t GridLayout::Signature() const {
  // Cheap fingerprint of what the layout depends on: which children are active, in which
  // order, the rectangle and the settings.
  uint64_t h = 1469598103934665603ull;
  const auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
  for (const Transform* child : transform()->Children()) {
    mix(child->gameObject()->GetInstanceID());
    mix(child->gameObject()->activeSelf() ? 1u : 2u);
  }
  const Rect r = RectTransform::FrameOf(transform()).rect;
  const auto bits = [](float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return static_cast<uint64_t>(u);
  };
  for (float f : {r.width, r.height, cellSize.x, cellSize.y, spacing.x, spacing.y, padding.left, padding.right,
                  padding.top, padding.bottom})
    mix(bits(f));
  mix(static_cast<uint64_t>(columns));
  mix(static_cast<uint64_t>(childAlignment));
  mix(fitHeight ? 3u : 4u);
  return h;
}

void GridLayout::LateUpdate() {
  if (Signature() != applied) ApplyLayout();
}

void GridLayout::ApplyLayout() {
  std::vector<Transform*> items;
  for (Transform* child : transform()->Children())
    if (child->gameObject()->activeSelf()) items.push_back(child);
  const int cols = ColumnCount();
  // Rounds up: 7 items in 3 columns give (7 + 2) / 3 = 3 rows.
  const int rows = items.empty() ? 0 : (static_cast<int>(items.size()) + cols - 1) / cols;
  // A single short row is aligned by the cells it has, not by the full column count.
  const int usedCols = std::min(cols, static_cast<int>(items.size()));
  const float gridW = usedCols > 0 ? usedCols * cellSize.x + (usedCols - 1) * spacing.x : 0.f;
  const float gridH = rows > 0 ? rows * cellSize.y + (rows - 1) * spacing.y : 0.f;

  RectTransform* own = RectTransform::Ensure(gameObject());
  if (fitHeight) {
    // The height under the anchors becomes the rows' (a pivot at the top grows it downwards).
    const Rect parentRect = transform()->parent() ? RectTransform::FrameOf(transform()->parent()).rect : Rect{};
    const float anchored = (own->anchorMax.y - own->anchorMin.y) * parentRect.height;
    // sizeDelta adds to the span between the anchors, so that span is taken off: 300 of rows and
    // padding over a span of 200 leaves 100.
    own->sizeDelta.y = gridH + padding.top + padding.bottom - anchored;
  }
  // Read after the height is set, so that the alignment uses the fitted rectangle.
  const Rect r = RectTransform::FrameOf(transform()).rect;
  const float innerW = r.width - padding.left - padding.right;
  const float innerH = r.height - padding.top - padding.bottom;
  const float startX = padding.left + (innerW - gridW) * HorizontalShare(childAlignment);
  const float startY = padding.top + (innerH - gridH) * VerticalShare(childAlignment);
  for (size_t i = 0; i < items.size(); ++i) {
    const int row = static_cast<int>(i) / cols;
    const int col = static_cast<int>(i) % cols;
    RectTransform* rt = RectTransform::Ensure(items[i]->gameObject());
    // With top-left anchors and a centred pivot the position is the cell's centre; y is negated
    // because rows run downwards.
    rt->SetAnchors({0.f, 1.f}, {0.f, 1.f});
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = cellSize;
    rt->SetAnchoredPosition({startX + col * (cellSize.x + spacing.x) + cellSize.x * 0.5f,
                             -(startY + row * (cellSize.y + spacing.y) + cellSize.y * 0.5f)});
  }
  // Hashed afresh because fitting may have changed the height; a hash from before would trigger
  // another layout.
  applied = Signature();
}
