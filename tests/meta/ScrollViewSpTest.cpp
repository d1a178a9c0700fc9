/*
 * Drags a pager of three 600-unit pages and checks which page it settles on. Each drag runs begin,
 * move and end in that order and then waits for the page to slide into place. Page n rests at x =
 * -600 * n, so page 2 lies at -1200.
 */
#include "meta/ScrollViewSp.h"

#include <gtest/gtest.h>

#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "tests/core/CoreTestSupport.h"

namespace {

// A 600-unit viewport over three 600-unit pages (the test canvas is one unit per pixel).
class ScrollViewSpTest : public coretest::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* view = GameObject::Create("Pages", canvas->transform());
    coretest::AddRect(view, {0.5f, 0.5f}, {0.5f, 0.5f}, {600.f, 400.f});
    GameObject* box = GameObject::Create("Content", view->transform());
    content = coretest::AddRect(box, {0.5f, 0.5f}, {0.5f, 0.5f}, {1800.f, 400.f});
    for (int i = 0; i < 3; ++i)
      coretest::AddRect(GameObject::Create("Page" + std::to_string(i), box->transform()), {0.5f, 0.5f}, {0.5f, 0.5f},
                        {600.f, 400.f});
    pager = view->AddComponent<ScrollViewSp>();
    pager->content = content;
    // The drag length that separates a turn from a snap back: 250 is beyond it, 60 is not.
    pager->rangeChange = 100.f;
    // Runs a frame after content and range are set, so the pager is ready before the first drag.
    coretest::Step();
  }
  // A drag of `dx` screen pixels, let go at once.
  void Drag(float dx) {
    PointerEventData e;
    e.position = {960.f, 540.f};
    pager->OnBeginDrag(e);
    e.delta = {dx, 0.f};
    e.position = {960.f + dx, 540.f};
    pager->OnDrag(e);
    pager->OnEndDrag(e);
    coretest::StepSeconds(ScrollViewSp::kPageSeconds + 0.05);
  }
  float X() const { return content->transform()->localPosition().x; }

  RectTransform* content = nullptr;
  ScrollViewSp* pager = nullptr;
};

TEST_F(ScrollViewSpTest, ALongDragTurnsOnePageAShortOneSnapsBack) {
  Drag(-250.f);
  EXPECT_EQ(pager->amountPage, 3);
  EXPECT_EQ(pager->curPage, 1);
  EXPECT_FLOAT_EQ(X(), -600.f);
  Drag(-60.f);
  EXPECT_EQ(pager->curPage, 1) << "too short to turn";
  EXPECT_FLOAT_EQ(X(), -600.f);
  // However long the drag, it turns one page, so the second of these two meets the end.
  Drag(-400.f);
  Drag(-400.f);
  EXPECT_EQ(pager->curPage, 2) << "never past the last page";
  EXPECT_FLOAT_EQ(X(), -1200.f);
  Drag(300.f);
  Drag(300.f);
  Drag(300.f);
  EXPECT_EQ(pager->curPage, 0) << "never before the first";
  EXPECT_FLOAT_EQ(X(), 0.f);
}

}  // namespace
