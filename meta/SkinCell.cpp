/*
 * Shows one ball in the skin grid and reports its selection to the page. The two-argument Show
 * binds the cell to an item and redraws badge, animation and frame; the other Show redraws only
 * badge and frame for the item already bound. The page's curItemID decides which cell wears the
 * frame.
 */
#include "meta/SkinCell.h"

#include <random>

#include "core/Extentions.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "meta/BallPreview.h"
#include "meta/SkinPage.h"

RQ_REGISTER_COMPONENT(SkinCell)

void SkinCell::Awake() {
  if (Button* button = btn_Select.Get()) button->onClick.AddListener([this] { OnSelect(true); });
  Extentions::SetActive(objSelect.Get(), false);
}

ItemID SkinCell::IDCurBall() {
  DataManager* data = DataManager::Instance();
  return data ? data->PlayerData().IndexBallUse() : ItemID::None;
}

void SkinCell::Show(const ItemData* ball, SkinPage* page) {
  // Only the pointer is kept, so the item has to stay in place for as long as the cell shows it.
  model = ball;
  skinPage = page;
  if (!ball) {
    gameObject()->SetActive(false);
    return;
  }
  gameObject()->SetActive(true);
  SetUpStatus();
  SetUpAnim();
  Extentions::SetActive(objSelect.Get(), false);
  if (page && ball->ItemID() == page->curItemID) OnSelect(true);
}

void SkinCell::Show() {
  if (!model) return;
  SetUpStatus();
  SkinPage* page = skinPage.Get();
  Extentions::SetActive(objSelect.Get(), page && model->ItemID() == page->curItemID);
}

void SkinCell::SetUpStatus() {
  DisplayObjects* status = objStatus.Get();
  if (!status || !model) return;
  // A held Free_Skin counts for every ball, so entry 1 appears only when neither the ball nor a
  // Free_Skin is held.
  if (model->ItemID() == IDCurBall())
    status->Active({0});
  else if (!BallPreview::Holds(model->ItemID()) && !BallPreview::Holds(ItemID::Free_Skin))
    status->Active({1});
  else
    status->ActiveAll(false);
}

void SkinCell::SetUpAnim() {
  SkeletonGraphic* view = anim.Get();
  if (!view || !model) return;
  BallPreview::ShowSkin(view, model);
  // The cells wave out of step: half of them greet one way, half the other.
  static thread_local std::minstd_rand pick{0x5eed};
  BallPreview::Play(view, (pick() & 1) ? anim_Hello_I : anim_Hello_II);
}

void SkinCell::OnSelect(bool select) {
  // Only a selection goes to the page. The page calls back OnSelect(false) on the previous cell,
  // which skips this branch and just drops its frame.
  if (select)
    if (SkinPage* page = skinPage.Get()) page->OnSelect(this);
  Extentions::SetActive(objSelect.Get(), select);
}
