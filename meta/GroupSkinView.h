#pragma once
// A recycled row of the skin page: three cells side by side.
//
// Content: "skillCell1", "skillCell2", "skillCell3": the row's SkinCells, left to right.
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "meta/SkinCell.h"

class GroupSkinView : public Component {
  RQ_COMPONENT(GroupSkinView)

 public:
  Ref<SkinCell> skillCell1;
  Ref<SkinCell> skillCell2;
  Ref<SkinCell> skillCell3;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("skillCell1", &GroupSkinView::skillCell1);
    f.Add("skillCell2", &GroupSkinView::skillCell2);
    f.Add("skillCell3", &GroupSkinView::skillCell3);
  }

  // A missing ball (past the end of the catalog) hides its cell.
  void SetData(SkinPage* page, const ItemData* ball1, const ItemData* ball2, const ItemData* ball3);
};
