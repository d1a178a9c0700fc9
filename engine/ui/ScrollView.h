#pragma once
// A scrolling list whose cells are recycled: only the cells that can be seen exist (are
// active); a cell that scrolls out is hidden and handed out again for the next index that
// scrolls in. The object itself is the viewport (its children are cut to its rectangle);
// `content` moves inside it and holds the cells, laid out one after another along the
// direction with `spacing` between them and padding at both ends.
//
//   scroll->SetDataSource(page);      // page implements IScrollViewDataSource
//   scroll->ReloadData(0.f);          // at the start
//   scroll->JumpToIndex(7);           // cell 7 at the leading edge (clamped to the end)
//
// Dragging moves the list and lets it run on when released (inertia, in real time so a
// paused game's menus still scroll); a drag that starts on a button inside takes the
// pointer from it, so the button is not clicked.
#include <optional>
#include <vector>

#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IScrollHandler.h"
#include "engine/ui/IScrollViewDataSource.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

enum class ScrollDirection { Vertical, Horizontal };
RQ_ENUM_NAMES(ScrollDirection, {"Vertical", 0}, {"Horizontal", 1})

class ScrollView : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler, public IScrollHandler {
  RQ_COMPONENT(ScrollView)
 public:
  ScrollDirection direction = ScrollDirection::Vertical;
  Ref<RectTransform> content;  // made on Awake when not given
  float spacing = 0.f;
  float paddingStart = 0.f;
  float paddingEnd = 0.f;
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the speed left after one second
  float scrollSensitivity = 60.f;  // units per wheel step
  UIEvent<float> onValueChanged;  // normalised position

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("direction", &ScrollView::direction);
    f.Add("content", &ScrollView::content);
    f.Add("spacing", &ScrollView::spacing);
    f.Add("paddingStart", &ScrollView::paddingStart);
    f.Add("paddingEnd", &ScrollView::paddingEnd);
    f.Add("inertia", &ScrollView::inertia);
    f.Add("decelerationRate", &ScrollView::decelerationRate);
    f.Add("scrollSensitivity", &ScrollView::scrollSensitivity);
  }

  // The data source must be a component (it is held weakly, like any reference to one).
  void SetDataSource(IScrollViewDataSource* source);
  IScrollViewDataSource* DataSource() const { return dataSource.Get(); }

  // Asks the data source again for the count, sizes and visible cells. Without an argument
  // the position stays (clamped to the new length); with one it goes to that normalised
  // position (0 start, 1 end).
  void ReloadData(std::optional<float> normalizedPosition = std::nullopt);
  // Puts the leading edge of cell `index` at the leading edge of the viewport (as far as
  // the list reaches). An index outside the list changes nothing and returns false.
  bool JumpToIndex(int index);

  // A free cell made from `cellTemplate` (recycled, or a new copy under `content`), shown.
  GameObject* GetCellView(const GameObject* cellTemplate);

  float ScrollPosition() const { return position; }  // units from the start
  void SetScrollPosition(float units);
  float NormalizedPosition() const;
  void SetNormalizedPosition(float normalized);
  float ScrollRange() const;  // content length minus viewport length, at least 0
  float ContentLength() const { return contentLength; }
  float ViewportLength() const;
  int CellCount() const { return static_cast<int>(offsets.size()); }
  // Where cell `index` starts along the content (units from the content's leading edge).
  float CellOffset(int index) const;
  float Velocity() const { return velocity; }
  void StopMovement() { velocity = 0.f; }

  // The live cells: data index → cell object, in index order.
  std::vector<std::pair<int, GameObject*>> VisibleCells() const;
  GameObject* CellAt(int dataIndex) const;
  int RecycledCellCount() const;
  int CreatedCellCount() const { return createdCells; }

  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnScroll(PointerEventData& eventData) override;

  void Awake() override;
  void Update() override;

 private:
  struct Cell {
    int dataIndex;
    Ref<GameObject> object;
    Ref<GameObject> madeFrom;  // null when the data source supplied the object itself
  };
  struct Spare {
    Ref<GameObject> object;
    Ref<GameObject> madeFrom;
  };
  void RefreshVisible();
  void RecycleAll();
  void Recycle(Cell& cell);
  void PlaceContent();
  void PlaceCell(GameObject* cell, int index);
  float Along(Vector2 v) const { return direction == ScrollDirection::Horizontal ? v.x : v.y; }

  Ref<IScrollViewDataSource> dataSource;
  std::vector<float> offsets;  // start of each cell along the content
  std::vector<float> sizes;
  float contentLength = 0.f;
  float position = 0.f;
  float velocity = 0.f;
  float dragMoved = 0.f;  // this frame's movement by the drag
  bool dragging = false;
  float lastViewport = -1.f;
  std::vector<Cell> live;
  std::vector<Spare> spares;
  std::vector<Ref<GameObject>> created;  // cells this list made, and from which template
  std::vector<Ref<GameObject>> createdFrom;
  int createdCells = 0;
};
