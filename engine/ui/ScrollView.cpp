/*
 * Shows a window onto a long list using a small set of cell objects. ReloadData asks the data
 * source for the count and sizes and turns them into offsets; after that, dragging, the wheel,
 * jumps and inertia go through SetScrollPosition, which moves the content and has RefreshVisible
 * swap cells at the edges. Cells pass between the live list and the spares, from which GetCellView
 * serves the data source. Set the data source before ReloadData, and call ReloadData again when
 * its data changes, since offsets and live cells are otherwise kept.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/RectMask.h"

RQ_REGISTER_COMPONENT(ScrollView)

void ScrollView::Awake() {
  RectTransform::Ensure(gameObject());
  if (!GetComponent<RectMask>()) gameObject()->AddComponent<RectMask>();
  if (!content) {
    GameObject* c = GameObject::Create("Content", transform());
    content = RectTransform::Ensure(c);
  }
  PlaceContent();
}

void ScrollView::SetDataSource(IScrollViewDataSource* source) { dataSource = source; }

float ScrollView::ViewportLength() const {
  const Rect r = RectTransform::FrameOf(transform()).rect;
  return std::max(0.f, direction == ScrollDirection::Horizontal ? r.width : r.height);
}

float ScrollView::ScrollRange() const { return std::max(0.f, contentLength - ViewportLength()); }

float ScrollView::NormalizedPosition() const {
  const float range = ScrollRange();
  return range > 0.f ? position / range : 0.f;
}

void ScrollView::SetNormalizedPosition(float n) { SetScrollPosition(Mathf::Clamp01(n) * ScrollRange()); }

float ScrollView::CellOffset(int index) const {
  return index >= 0 && index < CellCount() ? offsets[static_cast<size_t>(index)] : 0.f;
}

void ScrollView::SetScrollPosition(float units) {
  if (!std::isfinite(units)) units = 0.f;
  const float clamped = Mathf::Clamp(units, 0.f, ScrollRange());
  // An unchanged position refreshes nothing and notifies nobody, so code that changes the visible
  // length must call RefreshVisible itself, as Update does.
  if (clamped == position) return;
  position = clamped;
  PlaceContent();
  RefreshVisible();
  onValueChanged.Invoke(NormalizedPosition());
}

void ScrollView::ReloadData(std::optional<float> normalizedPosition) {
  // RefreshVisible keeps live cells whose index is still in view without asking for them again, so
  // they must go first or they would show old data.
  RecycleAll();
  offsets.clear();
  sizes.clear();
  IScrollViewDataSource* ds = dataSource.Get();
  const int count = ds ? std::max(0, ds->GetNumberOfCells(*this)) : 0;
  float at = paddingStart;
  bool reported = false;
  for (int i = 0; i < count; ++i) {
    float size = ds->GetCellViewSize(*this, i);
    if (!std::isfinite(size) || size < 0.f) {
      if (!reported)
        Log::ErrorF("ui: scroll view \"{}\": cell {} has size {}; using 0", transform()->Path(), i, size);
      reported = true;
      size = 0.f;
    }
    // With paddingStart 10, spacing 5, paddingEnd 10 and three cells of 100, the offsets are 10,
    // 115 and 220 and the content is 330 long.
    if (i > 0) at += spacing;
    offsets.push_back(at);
    sizes.push_back(size);
    at += size;
  }
  contentLength = at + paddingEnd;
  velocity = 0.f;
  // Set directly, so a reload does not invoke onValueChanged.
  position = normalizedPosition ? Mathf::Clamp01(*normalizedPosition) * ScrollRange()
                                : Mathf::Clamp(position, 0.f, ScrollRange());
  PlaceContent();
  RefreshVisible();
}

bool ScrollView::JumpToIndex(int index) {
  if (index < 0 || index >= CellCount()) return false;
  velocity = 0.f;
  // Stops one gap short of the cell, so index 0 gives position 0 with its padding in view.
  const float gap = index > 0 ? spacing : paddingStart;
  SetScrollPosition(offsets[static_cast<size_t>(index)] - gap);
  return true;
}

GameObject* ScrollView::GetCellView(const GameObject* cellTemplate) {
  if (!cellTemplate) {
    Log::ErrorF("ui: scroll view \"{}\": no cell template given", transform()->Path());
    return nullptr;
  }
  for (auto it = spares.begin(); it != spares.end(); ++it) {
    // Spares are matched by template, so cells of different kinds can share one list; entries
    // whose object is gone are passed over.
    if (it->madeFrom.Get() != cellTemplate || !it->object) continue;
    GameObject* cell = it->object.Get();
    spares.erase(it);
    cell->SetActive(true);
    return cell;
  }
  GameObject* cell = Instantiate(cellTemplate, content ? content->transform() : transform());
  if (!cell) return nullptr;
  cell->SetActive(true);
  created.emplace_back(cell);
  createdFrom.emplace_back(const_cast<GameObject*>(cellTemplate));
  ++createdCells;
  return cell;
}

void ScrollView::Recycle(Cell& cell) {
  GameObject* object = cell.object.Get();
  if (!object) return;
  object->SetActive(false);
  // A cell the data source supplied itself has no template to match, so it is hidden but not kept
  // as a spare.
  if (cell.madeFrom) spares.push_back({cell.object, cell.madeFrom});
}

void ScrollView::RecycleAll() {
  std::vector<Cell> old = std::move(live);
  live.clear();
  for (Cell& c : old) Recycle(c);
}

void ScrollView::RefreshVisible() {
  IScrollViewDataSource* ds = dataSource.Get();
  if (!ds || offsets.empty()) {
    RecycleAll();
    return;
  }
  const float start = position;
  const float end = position + ViewportLength();
  // First cell ending after the start, last cell beginning before the end.
  // Cell ends never decrease, so both searches are binary.
  int lo = 0, hi = CellCount();
  // With offsets 10, 115 and 220, sizes of 100, position 110 and a viewport of 200, cell 0 ends
  // exactly at 110 and is left out; the last offset below 310 is 220, so cells 1 and 2 are shown.
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (offsets[static_cast<size_t>(mid)] + sizes[static_cast<size_t>(mid)] <= start) lo = mid + 1;
    else hi = mid;
  }
  const int first = lo;
  int last = static_cast<int>(std::lower_bound(offsets.begin(), offsets.end(), end) - offsets.begin()) - 1;
  if (first > last) {
    RecycleAll();
    return;
  }
  std::vector<Cell> keep;
  // Cells leaving the view are recycled before new ones are requested, so GetCellView can reuse
  // them in the same pass.
  for (Cell& c : live) {
    if (!c.object) continue;
    if (c.dataIndex >= first && c.dataIndex <= last) keep.push_back(c);
    else Recycle(c);
  }
  live = std::move(keep);
  for (int i = first; i <= last; ++i) {
    if (std::any_of(live.begin(), live.end(), [i](const Cell& c) { return c.dataIndex == i; })) continue;
    GameObject* cell = ds->GetCellView(*this, i, i);
    if (!cell) continue;
    if (content && cell->transform()->parent() != content->transform()) cell->transform()->SetParent(content->transform(), false);
    if (!cell->activeSelf()) cell->SetActive(true);
    Ref<GameObject> from;
    for (size_t k = 0; k < created.size(); ++k)
      if (created[k].Get() == cell) from = createdFrom[k];
    PlaceCell(cell, i);
    live.push_back({i, cell, from});
  }
  std::sort(live.begin(), live.end(), [](const Cell& a, const Cell& b) { return a.dataIndex < b.dataIndex; });
  std::erase_if(created, [](const Ref<GameObject>& r) { return !r; });
}

void ScrollView::PlaceCell(GameObject* cell, int index) {
  RectTransform* rt = RectTransform::Ensure(cell);
  const float offset = offsets[static_cast<size_t>(index)];
  const float size = sizes[static_cast<size_t>(index)];
  if (direction == ScrollDirection::Horizontal) {
    rt->SetAnchors({0.f, 0.f}, {0.f, 1.f});
    rt->pivot = {0.f, 0.5f};
    rt->sizeDelta = {size, 0.f};
    rt->SetAnchoredPosition({offset, 0.f});
  } else {
    // Pinned to the content's top edge and stretched across its width; y points up, so offset 115
    // becomes -115.
    rt->SetAnchors({0.f, 1.f}, {1.f, 1.f});
    rt->pivot = {0.5f, 1.f};
    rt->sizeDelta = {0.f, size};
    rt->SetAnchoredPosition({0.f, -offset});
  }
}

void ScrollView::PlaceContent() {
  RectTransform* rt = content.Get();
  if (!rt) return;
  if (direction == ScrollDirection::Horizontal) {
    rt->SetAnchors({0.f, 0.f}, {0.f, 1.f});
    rt->pivot = {0.f, 0.5f};
    rt->sizeDelta = {contentLength, 0.f};
    rt->SetAnchoredPosition({-position, 0.f});
  } else {
    rt->SetAnchors({0.f, 1.f}, {1.f, 1.f});
    rt->pivot = {0.5f, 1.f};
    rt->sizeDelta = {0.f, contentLength};
    rt->SetAnchoredPosition({0.f, position});
  }
}

std::vector<std::pair<int, GameObject*>> ScrollView::VisibleCells() const {
  std::vector<std::pair<int, GameObject*>> out;
  for (const Cell& c : live)
    if (GameObject* o = c.object.Get()) out.emplace_back(c.dataIndex, o);
  return out;
}

GameObject* ScrollView::CellAt(int dataIndex) const {
  for (const Cell& c : live)
    if (c.dataIndex == dataIndex) return c.object.Get();
  return nullptr;
}

int ScrollView::RecycledCellCount() const {
  return static_cast<int>(std::count_if(spares.begin(), spares.end(), [](const Spare& s) { return static_cast<bool>(s.object); }));
}

void ScrollView::OnBeginDrag(PointerEventData&) {
  dragging = true;
  velocity = 0.f;
  dragMoved = 0.f;
}

void ScrollView::OnDrag(PointerEventData& e) {
  const RectTransform::Frame f = RectTransform::FrameOf(transform());
  const float det = f.toScreen.a * f.toScreen.d - f.toScreen.b * f.toScreen.c;
  if (std::fabs(det) < 1e-12f) return;
  // The delta is a movement, not a point, so it must not pick up the map's translation as Apply
  // would add it.
  const Vector2 local = f.toScreen.Inverse().ApplyVector(e.delta);
  // The content follows the pointer: moving it up or left advances the list.
  const float step = direction == ScrollDirection::Horizontal ? -local.x : local.y;
  const float before = position;
  SetScrollPosition(position + step);
  // Counts what was really scrolled after clamping, so pulling against an end builds up no speed.
  dragMoved += position - before;
}

void ScrollView::OnEndDrag(PointerEventData&) {
  dragging = false;
  if (!inertia) velocity = 0.f;
}

void ScrollView::OnScroll(PointerEventData& e) {
  const float steps = direction == ScrollDirection::Horizontal && e.scrollDelta.x != 0.f ? e.scrollDelta.x : e.scrollDelta.y;
  velocity = 0.f;
  SetScrollPosition(position - steps * scrollSensitivity);
}

void ScrollView::Update() {
  const float viewport = ViewportLength();
  // lastViewport starts at -1 and lengths are at least 0, so the first Update always refreshes.
  if (viewport != lastViewport) {
    lastViewport = viewport;
    SetScrollPosition(position);  // clamps to a shorter range
    RefreshVisible();
  }
  const float dt = Time::unscaledDeltaTime();
  if (dt <= 0.f) return;
  if (dragging) {
    // Eases toward the drag speed, so one uneven frame does not decide the release speed: at dt
    // 0.02, 6 units moved is 300 units per second, and a velocity of 0 becomes 60.
    velocity = Mathf::LerpUnclamped(velocity, dragMoved / dt, std::min(1.f, dt * 10.f));
    dragMoved = 0.f;
    return;
  }
  if (!inertia || std::fabs(velocity) < 1.f) {
    velocity = 0.f;
    return;
  }
  SetScrollPosition(position + velocity * dt);
  if (position <= 0.f || position >= ScrollRange()) velocity = 0.f;
  // Raising the rate to dt keeps the decay independent of the frame rate: at 0.135 and dt 0.02,
  // about 96 percent of the speed is left.
  velocity *= std::pow(Mathf::Clamp01(decelerationRate), dt);
}
