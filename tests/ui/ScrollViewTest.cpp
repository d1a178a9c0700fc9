/*
 * Checks a scrolling list that keeps cell objects just for the rows in view and reuses them as it
 * moves. The fixture puts the view and its data source on one object, 600 by 1000 units, so ten of
 * the default 100-unit rows fill it. A reload makes the view ask the source for the count, the
 * sizes and the cells, and the source calls back into the view to obtain each cell object. Tests
 * therefore change the source or the layout fields first and reload afterwards, then compare the
 * visible indexes, the active children and the created count.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/ui/ScrollView.h"
#include "tests/ui/UiTestSupport.h"

namespace {

using namespace uitest;

// A page listing numbered rows, each a button of the row template.
class RowSource : public Component, public IScrollViewDataSource {
 public:
  int count = 100;
  float size = 100.f;
  GameObject* rowTemplate = nullptr;
  // Indexes in the order the view asked for them. Nothing here empties it, so a test clears it
  // just before the reload it wants to observe.
  std::vector<int> filled;
  int GetNumberOfCells(ScrollView&) override { return count; }
  float GetCellViewSize(ScrollView&, int) override { return size; }
  GameObject* GetCellView(ScrollView& view, int dataIndex, int) override {
    // The view may hand back a cell that served another row, so the name has to be written on
    // every request.
    GameObject* cell = view.GetCellView(rowTemplate);
    cell->name = "row " + std::to_string(dataIndex);
    filled.push_back(dataIndex);
    return cell;
  }
};

class ScrollViewTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
    // The bad-size test searches the log for this name, so the two must change together.
    GameObject* viewObject = MakeImage("myScroller", canvas->transform(), {0, 0}, {600, 1000});
    view = viewObject->AddComponent<ScrollView>();
    rowTemplate = World::Get().CreateTemplate("row", nullptr);
    rowTemplate->AddComponent<RectTransform>();
    rowTemplate->AddComponent<Image>();
    rowTemplate->AddComponent<Button>();
    source = viewObject->AddComponent<RowSource>();
    // Set before the source is attached, so no request for a cell can arrive with a null template.
    source->rowTemplate = rowTemplate;
    view->SetDataSource(source);
  }

  // The result is compared with ascending ranges, so the order in which the view lists its cells
  // is checked too.
  std::vector<int> Visible() const {
    std::vector<int> out;
    for (const auto& [index, cell] : view->VisibleCells()) out.push_back(index);
    return out;
  }
  // Both ends are included; a last below first gives an empty list.
  static std::vector<int> Range(int first, int last) {
    std::vector<int> out;
    for (int i = first; i <= last; ++i) out.push_back(i);
    return out;
  }
  // Counts from the scene side, which catches a recycled cell that was left switched on after the
  // view stopped listing it.
  int ActiveChildren() const {
    int n = 0;
    for (Transform* t : view->content->transform()->Children()) n += t->gameObject()->activeSelf() ? 1 : 0;
    return n;
  }

  Canvas* canvas = nullptr;
  ScrollView* view = nullptr;
  GameObject* rowTemplate = nullptr;
  RowSource* source = nullptr;
};

TEST_F(ScrollViewTest, OnlyTheVisibleCellsExistAndAreReused) {
  view->ReloadData(0.f);
  EXPECT_FLOAT_EQ(view->ContentLength(), 10000.f);
  EXPECT_FLOAT_EQ(view->ViewportLength(), 1000.f);
  // Row 10 starts at 1000, exactly where the viewport ends, and does not count as visible.
  EXPECT_EQ(Visible(), Range(0, 9));
  EXPECT_EQ(ActiveChildren(), 10);
  EXPECT_EQ(view->CreatedCellCount(), 10);

  struct Case {
    float position;
    int first;
    int last;
  };
  // Position 50 shows 50 to 1050 and so touches eleven rows, 0 to 10. At 1000, row 9 ends on the
  // leading edge and is dropped. 99999 is held to 10000 - 1000 = 9000, which gives rows 90 to 99.
  for (const Case& c : {Case{50, 0, 10}, Case{1000, 10, 19}, Case{4321, 43, 53}, Case{99999, 90, 99}, Case{0, 0, 9}}) {
    view->SetScrollPosition(c.position);
    EXPECT_EQ(Visible(), Range(c.first, c.last)) << c.position;
    EXPECT_EQ(ActiveChildren(), c.last - c.first + 1) << c.position;
  }
  // Scrolling the whole list never made more cells than fit on screen at once.
  EXPECT_EQ(view->CreatedCellCount(), 11);
  // Each visible cell sits where its index says, inside the viewport.
  view->SetScrollPosition(250);
  const Rect viewport = view->GetComponent<RectTransform>()->ScreenRect();
  for (const auto& [index, cell] : view->VisibleCells()) {
    const Rect r = cell->GetComponent<RectTransform>()->ScreenRect();
    // Screen y grows downwards. Row 2 is expected at 200 - 250 = -50 from the viewport's top, half
    // scrolled out.
    EXPECT_NEAR(r.y, viewport.y + index * 100.f - 250.f, 0.01f) << index;
    EXPECT_NEAR(r.height, 100.f, 0.01f);
    EXPECT_NEAR(r.width, 600.f, 0.01f);
    EXPECT_EQ(cell->name, "row " + std::to_string(index));
  }
}

TEST_F(ScrollViewTest, JumpToIndexAndOutOfRange) {
  view->ReloadData(0.f);
  EXPECT_TRUE(view->JumpToIndex(50));
  EXPECT_FLOAT_EQ(view->ScrollPosition(), 5000.f);
  EXPECT_EQ(Visible(), Range(50, 59));
  EXPECT_TRUE(view->JumpToIndex(99));  // as far as the list reaches
  // Row 99 starts at 9900, but the last position that still fills the viewport is 9000.
  EXPECT_FLOAT_EQ(view->ScrollPosition(), 9000.f);
  EXPECT_FLOAT_EQ(view->NormalizedPosition(), 1.f);
  EXPECT_FALSE(view->JumpToIndex(100));
  EXPECT_FALSE(view->JumpToIndex(-1));
  EXPECT_FLOAT_EQ(view->ScrollPosition(), 9000.f) << "an index outside the list changes nothing";
}

TEST_F(ScrollViewTest, ReloadAsksAgainAndKeepsOrResetsThePosition) {
  view->ReloadData(0.f);
  view->SetScrollPosition(3000);
  source->filled.clear();
  // Without an argument the position is kept.
  view->ReloadData();
  EXPECT_FLOAT_EQ(view->ScrollPosition(), 3000.f);
  EXPECT_EQ(source->filled, Range(30, 39)) << "every visible cell is filled again";
  source->count = 5;  // fewer rows than the viewport holds
  view->ReloadData();
  // Five rows are 500 long, shorter than the viewport, so the kept 3000 has to fall back to 0.
  EXPECT_FLOAT_EQ(view->ScrollPosition(), 0.f);
  EXPECT_EQ(Visible(), Range(0, 4));
  EXPECT_EQ(ActiveChildren(), 5);
  // Ten cells were made and five are in use; the rest wait to be reused.
  EXPECT_EQ(view->RecycledCellCount(), 5);
  source->count = 0;
  view->ReloadData();
  EXPECT_TRUE(Visible().empty());
  EXPECT_EQ(ActiveChildren(), 0);
  source->count = 40;
  view->ReloadData(0.5f);
  // The argument is a share of the scroll range: (40 * 100 - 1000) * 0.5 = 1500. That lies on a
  // row edge, so ten cells are enough.
  EXPECT_FLOAT_EQ(view->ScrollPosition(), 1500.f);
  EXPECT_EQ(view->CreatedCellCount(), 10) << "old cells are reused after a reload";
}

TEST_F(ScrollViewTest, HorizontalListWithSpacingAndPadding) {
  view->direction = ScrollDirection::Horizontal;
  view->GetComponent<RectTransform>()->sizeDelta = {1000, 300};
  view->spacing = 20.f;
  view->paddingStart = 30.f;
  view->paddingEnd = 30.f;
  source->count = 15;  // e.g. 30 levels in cells of two
  source->size = 250.f;
  view->ReloadData(0.f);
  EXPECT_FLOAT_EQ(view->ContentLength(), 30 + 15 * 250 + 14 * 20 + 30);
  EXPECT_FLOAT_EQ(view->CellOffset(2), 30 + 2 * 270);
  // Cell 3 spans 840 to 1090 and is partly inside; cell 4 starts at 1110, beyond the 1000-wide
  // viewport.
  EXPECT_EQ(Visible(), Range(0, 3));
  EXPECT_TRUE(view->JumpToIndex(2));
  EXPECT_FLOAT_EQ(view->ScrollPosition(), 30 + 2 * 270 - 20);
  const Rect viewport = view->GetComponent<RectTransform>()->ScreenRect();
  const Rect cell = view->CellAt(2)->GetComponent<RectTransform>()->ScreenRect();
  EXPECT_NEAR(cell.x, viewport.x + 20.f, 0.01f) << "the gap before the cell is at the leading edge";
}

TEST_F(ScrollViewTest, DraggingScrollsAndTakesThePointerFromTheButton) {
  view->ReloadData(0.f);
  Button* row3 = view->CellAt(3)->GetComponent<Button>();
  int clicks = 0;
  row3->onClick.AddListener([&] { ++clicks; });
  // Read before the drag, because the row moves with the list. The later points are offsets from
  // it.
  const Vector2 start = row3->GetComponent<RectTransform>()->ScreenCenter();
  Ui().PointerDown(0, start);
  EXPECT_TRUE(row3->IsPressed());
  Ui().PointerMove(0, start + Vector2{0, -5});  // under the threshold: still a press
  EXPECT_FLOAT_EQ(view->ScrollPosition(), 0.f);
  EXPECT_TRUE(row3->IsPressed());
  Ui().PointerMove(0, start + Vector2{0, -200});  // upwards: the list follows
  EXPECT_FALSE(row3->IsPressed());
  // The full 200 counts, including the part of the movement below the threshold.
  EXPECT_FLOAT_EQ(view->ScrollPosition(), 200.f);
  Ui().PointerUp(0, start + Vector2{0, -200});
  EXPECT_EQ(clicks, 0);

  // A short tap still clicks.
  Button* row5 = view->CellAt(5)->GetComponent<Button>();
  int clicks5 = 0;
  row5->onClick.AddListener([&] { ++clicks5; });
  EXPECT_TRUE(Ui().Click(row5->gameObject()));
  EXPECT_EQ(clicks5, 1);
}

TEST_F(ScrollViewTest, AFlickRunsOnAndSlowsDown) {
  view->ReloadData(0.f);
  Step();
  const Vector2 at = Px({0, -300});
  Ui().PointerDown(0, at);
  for (int i = 1; i <= 6; ++i) {
    // 40 pixels in each frame of 1/60 second is about 2400 units per second, well above the 500
    // asked for below. The frame after each move gives the movement a duration.
    Ui().PointerMove(0, at + Vector2{0, -40.f * static_cast<float>(i)});
    Step();
  }
  Ui().PointerUp(0, at + Vector2{0, -240});
  const float released = view->ScrollPosition();
  const float speed = view->Velocity();
  EXPECT_GT(speed, 500.f);
  Step(10);
  EXPECT_GT(view->ScrollPosition(), released + 50.f);
  EXPECT_LT(view->Velocity(), speed);
  Step(600);
  // Ten seconds of frames must bring the speed to exactly zero, not just near it, or the list
  // would keep creeping.
  EXPECT_FLOAT_EQ(view->Velocity(), 0.f);
  const float rest = view->ScrollPosition();
  Step(5);
  EXPECT_FLOAT_EQ(view->ScrollPosition(), rest);
}

TEST_F(ScrollViewTest, DestroyedCellsAndBadSizesAreSurvived) {
  source->size = -5.f;
  LogCapture log;
  view->ReloadData(0.f);
  EXPECT_TRUE(log.Contains("myScroller", LogLevel::Error));
  source->size = 100.f;
  view->ReloadData(0.f);
  Destroy(view->CellAt(1));
  Step();
  // Row 1's cell was destroyed from outside the view. Scrolling away and back forces the view to
  // retire its cells and fill rows 0 to 9 again despite the loss.
  view->SetScrollPosition(2000);
  view->SetScrollPosition(0);
  EXPECT_EQ(Visible(), Range(0, 9));
}

}  // namespace
