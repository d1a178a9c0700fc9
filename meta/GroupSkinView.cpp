/*
 * Hands three balls and their page to the row's cells, left to right, skipping a cell not set.
 */
#include "meta/GroupSkinView.h"

RQ_REGISTER_COMPONENT(GroupSkinView)

void GroupSkinView::SetData(SkinPage* page, const ItemData* ball1, const ItemData* ball2, const ItemData* ball3) {
  if (SkinCell* cell = skillCell1.Get()) cell->Show(ball1, page);
  if (SkinCell* cell = skillCell2.Get()) cell->Show(ball2, page);
  if (SkinCell* cell = skillCell3.Get()) cell->Show(ball3, page);
}
