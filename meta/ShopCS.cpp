/*
 * Swaps the home page for the shop and back, and fills the pack views from the catalog. The first
 * Show after Init binds packs to views by position and sets IsRender; later calls skip the binding
 * but still refresh each view.
 */
#include "meta/ShopCS.h"

#include "core/UIManager.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

RQ_REGISTER_COMPONENT(ShopCS)

void ShopCS::Init() {
  if (Button* close = btn_Close.Get()) close->onClick.AddListener([this] { Close(); });
  IsRender = false;
}

void ShopCS::Close() {
  if (FadeInAnim* fade = fadeInAnim.Get())
    fade->FadeOut();
  else
    gameObject()->SetActive(false);
  if (UIManager* ui = UIManager::Instance())
    if (PageBase* home = ui->Home()) home->gameObject()->SetActive(true);
}

void ShopCS::Show() {
  if (UIManager* ui = UIManager::Instance())
    if (PageBase* home = ui->Home()) home->gameObject()->SetActive(false);
  if (!IsRender) {
    if (DataManager* data = DataManager::Instance()) {
      const auto packs = data->LstPackShop();
      if (packs.size() > lstPackView.size())
        Log::ErrorF("ShopCS {}: {} shop packs but {} pack views", transform()->Path(), packs.size(), lstPackView.size());
      // Stops at the shorter list: five packs with three views bind the first three, and spare
      // views stay unbound.
      for (size_t i = 0; i < packs.size() && i < lstPackView.size(); ++i)
        if (PackView* view = lstPackView[i].Get()) view->Init(packs[i], this);
    }
    IsRender = true;
  }
  // Runs on every opening, outside the IsRender check, so the views do not keep a stale state.
  for (const Ref<PackView>& view : lstPackView)
    if (PackView* v = view.Get()) {
      // A view with no pack of its own has nothing to sell.
      v->gameObject()->SetActive(v->IsBound());
      v->Show();
    }
}
