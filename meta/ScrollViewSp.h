#pragma once
// A paging scroller: its content holds equal pages side by side (the first child gives the
// page width); a drag moves the content, and letting go snaps to a page: one page back or
// forward when the drag went further than rangeChange, else the page it started on.
//
// Content: { "type": "ScrollViewSp", "content": "Pages", "rangeChange": 120 }; the object is
// the viewport and needs a RectTransform, as does the content.
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"

class RectTransform;

class ScrollViewSp : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
  RQ_COMPONENT(ScrollViewSp)

 public:
  static constexpr float kPageSeconds = 0.5f;

  Ref<RectTransform> content;
  // Screen pixels a drag must cover to turn the page.
  float rangeChange = 100.f;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("content", &ScrollViewSp::content);
    f.Add("rangeChange", &ScrollViewSp::rangeChange);
  }

  Vector2 startPoint;
  Vector2 endPoint;
  Vector2 vectorChange;
  Vector2 curLocalPos;
  Rect rectContent;
  Rect rectChild;
  int amountPage = 0;
  int curPage = 0;

  void UpdateInfo();
  void MovePage(int page);

  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnDisable() override;

 private:
  TweenHandle tween;
};
