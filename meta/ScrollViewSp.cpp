/*
 * Turns a horizontal drag into a move by at most one page. OnBeginDrag stops a running snap and
 * calls UpdateInfo to measure the pages and find the starting one; OnDrag moves the content along,
 * and OnEndDrag picks the target and lets MovePage tween to it. MovePage relies on the sizes
 * UpdateInfo stored.
 */
#include "meta/ScrollViewSp.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

RQ_REGISTER_COMPONENT(ScrollViewSp)

void ScrollViewSp::UpdateInfo() {
  RectTransform* box = content.Get();
  if (!box) return;
  rectContent = box->rect();
  Transform* first = box->transform()->childCount() > 0 ? box->transform()->GetChild(0) : nullptr;
  RectTransform* page = first ? first->gameObject()->GetComponent<RectTransform>() : nullptr;
  rectChild = page ? page->rect() : Rect{};
  // Without a child of positive width there is nothing to divide by, so the page count becomes
  // zero.
  if (rectChild.width <= 0.f) {
    amountPage = 0;
    curPage = 0;
    return;
  }
  // A partly filled last page counts: content 2500 wide with pages of 1000 gives 3. Content
  // standing at x = -1400 is nearest to page 1 and is put at -1000.
  amountPage = static_cast<int>(std::ceil(rectContent.width / rectChild.width));
  const Vector3 at = box->transform()->localPosition();
  curPage = static_cast<int>(std::lround(-at.x / rectChild.width));
  curPage = std::clamp(curPage, 0, std::max(0, amountPage - 1));
  curLocalPos = curPage == 0 ? Vector2{0.f, 0.f} : Vector2{-rectChild.width * curPage, 0.f};
  box->transform()->SetLocalPosition({curLocalPos.x, curLocalPos.y, at.z});
}

void ScrollViewSp::OnBeginDrag(PointerEventData& eventData) {
  tween.Kill();
  startPoint = eventData.position;
  UpdateInfo();
}

void ScrollViewSp::OnDrag(PointerEventData& eventData) {
  RectTransform* box = content.Get();
  RectTransform* view = gameObject()->GetComponent<RectTransform>();
  if (!box || !view) return;
  // Screen pixels to the content's units.
  const float screenWidth = view->ScreenRect().width;
  // A view 500 units wide drawn over 1000 pixels gives 0.5, so a 20 pixel move shifts the content
  // by 10 units.
  const float scale = screenWidth > 0.f ? view->rect().width / screenWidth : 1.f;
  Vector3 at = box->transform()->localPosition();
  at.x += eventData.delta.x * scale;
  box->transform()->SetLocalPosition(at);
}

void ScrollViewSp::OnEndDrag(PointerEventData& eventData) {
  endPoint = eventData.position;
  vectorChange = endPoint - startPoint;
  // A drag to the right goes back a page, one to the left goes forward. A distance of exactly
  // rangeChange does not turn the page.
  if (vectorChange.x > rangeChange) curPage = std::max(0, curPage - 1);
  else if (vectorChange.x < -rangeChange) curPage = std::min(std::max(0, amountPage - 1), curPage + 1);
  MovePage(curPage);
}

// The page number is neither clamped nor stored in curPage here; OnEndDrag limits it beforehand.
void ScrollViewSp::MovePage(int page) {
  RectTransform* box = content.Get();
  if (!box) return;
  curLocalPos = amountPage == 0 ? Vector2{0.f, 0.f} : Vector2{-rectChild.width * page, 0.f};
  tween.Kill();
  const Vector3 at = box->transform()->localPosition();
  tween = Tween::LocalMove(box->transform(), {curLocalPos.x, curLocalPos.y, at.z}, kPageSeconds).SetUpdate(true).SetLink(this);
}

void ScrollViewSp::OnDisable() { tween.Kill(); }
