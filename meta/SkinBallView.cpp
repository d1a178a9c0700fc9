/*
 * Shows one ball and carries out what its buttons ask. Show stores the ball's id, and UpdateView
 * works out the button state from the catalog and the player's data. Buying, trying and using all
 * change the ball in use and then call UpdateView again, so the panel follows the data.
 */
#include "meta/SkinBallView.h"

#include "ads/AdsBridge.h"
#include "ads/HandleAnalytics.h"
#include "core/Extentions.h"
#include "core/TextNotify.h"
#include "core/UIManager.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"
#include "meta/BallPreview.h"
#include "meta/MetaPageOpeners.h"
#include "meta/SkinPage.h"

RQ_REGISTER_COMPONENT(SkinBallView)

void SkinBallView::Awake() {
  if (Button* b = btn_Use.Get()) b->onClick.AddListener([this] { UseBall(); });
  if (Button* b = btn_Try.Get()) b->onClick.AddListener([this] { TryBall(); });
  if (Button* b = btn_Buy.Get()) b->onClick.AddListener([this] { BuyBall(); });
}

// The page is needed only to refresh its selected cell after a purchase; without it that step is
// skipped.
void SkinBallView::Init(SkinPage* page) { skinPage = page; }

void SkinBallView::Show(ItemID ball) {
  idBall = ball;
  UpdateView();
}

void SkinBallView::UpdateView() {
  DataManager* data = DataManager::Instance();
  const ItemData* ball = data ? data->GetItemDataByID(idBall) : nullptr;
  // A ball missing from the catalog leaves the panel as it was, though idBall has already changed.
  if (!ball) return;
  BallPreview::ShowSkin(anim.Get(), ball);
  Extentions::SetText(txt_Name.Get(), ball->ItemName());
  ::PlayerData& player = data->PlayerData();
  DisplayObjects* buttons = objButton.Get();
  // The order of the tests matters: the ball in use is usually owned as well, and would show the
  // select button if ownership came first. Holding one Free_Skin makes any other ball selectable.
  if (idBall == player.IndexBallUse()) {
    if (buttons) buttons->Active({2});
  } else if (player.EnoughItem({idBall, 1}) || player.EnoughItem({ItemID::Free_Skin, 1})) {
    if (buttons) buttons->Active({1});
  } else {
    if (buttons) buttons->Active({0});
    Extentions::SetText(txt_Price.Get(), ball->Price().GetTextPrice());
    if (DisplayObjects* look = bgButtonBuy.Get()) look->Active({player.EnoughItem(ball->Price().ItemStackPrice()) ? 0 : 1});
  }
}

void SkinBallView::BuyBall() {
  DataManager* data = DataManager::Instance();
  const ItemData* ball = data ? data->GetItemDataByID(idBall) : nullptr;
  if (!ball) return;
  // Only an Item price is paid here. Spin and Daily balls lead to the page for that kind of
  // reward, and an ADS ball just gets a notice.
  switch (ball->Price().Type()) {
    case Price::PriceType::Item: {
      ::PlayerData& player = data->PlayerData();
      if (player.BuyItem(ItemStack(idBall, 1), ball->Price().ItemStackPrice())) {
        // The ball must be in use before UpdateView runs, or the panel would offer the select
        // button instead of the in-use state.
        player.SetIndexBallUse(idBall);
        UpdateView();
        // UpdateView touches only this panel, so the selected cell in the page has to be redrawn
        // separately.
        if (SkinPage* page = skinPage.Get())
          if (SkinCell* cell = page->CurSkinCellSelect()) cell->Show();
        HandleAnalytics::LogEventWithString(BallPreview::EventName("BUY_", ball->ItemName()));
      } else if (TextNotify* notice = TextNotify::Instance()) {
        notice->ShowNotEnough("Coin");
      }
      break;
    }
    case Price::PriceType::Spin:
      MetaPageOpeners::OpenSpin();
      break;
    case Price::PriceType::Daily:
      MetaPageOpeners::OpenDailyReward();
      break;
    case Price::PriceType::ADS:
      TextNotify::ShowIfAny(Localization::Get("can't buy"));
      break;
  }
}

void SkinBallView::TryBall() {
  if (!AdsBridge::HasController()) return;
  // The panel may be gone when the video ends, so the callback holds a Ref and checks it.
  Ref<SkinBallView> self(this);
  AdsBridge::ShowVideoReward([self](bool result) {
    if (SkinBallView* view = self.Get()) view->HanderTryBall(result);
  });
}

void SkinBallView::HanderTryBall(bool result) {
  // A video that was not completed changes nothing. Otherwise the ball is put in use without this
  // method adding it to the inventory.
  if (!result) return;
  DataManager* data = DataManager::Instance();
  const ItemData* ball = data ? data->GetItemDataByID(idBall) : nullptr;
  if (!ball) return;
  data->PlayerData().SetIndexBallUse(idBall);
  UpdateView();
  HandleAnalytics::LogEventWithString(BallPreview::EventName("TRY_", ball->ItemName()));
}

void SkinBallView::UseBall() {
  if (DataManager* data = DataManager::Instance()) data->PlayerData().SetIndexBallUse(idBall);
  UpdateView();
}
