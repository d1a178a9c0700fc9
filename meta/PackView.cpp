/*
 * Shows one shop pack and carries its purchase from the press to the handing over of the rewards.
 * Init stores the pack and Show draws it; until Init has run, Show, SetBtnActive and Buy return
 * without effect. Buy branches on the price type, and a watched video and a paid price both end in
 * BuyComplate. While enabled, the view also listens for item changes, so the button follows what
 * the player owns.
 */
#include "meta/PackView.h"

#include "ads/AdsBridge.h"
#include "core/Extentions.h"
#include "core/UIManager.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"
#include "meta/BallPreview.h"
#include "meta/RewardPage.h"

RQ_REGISTER_COMPONENT(PackView)

namespace {

bool IsOneTime(ItemID id) { return id == ItemID::Free_Skin || id == ItemID::Free_Heart; }

}  // namespace

void PackView::Awake() {
  if (Button* b = btn_Buy.Get()) b->onClick.AddListener([this] { Buy(); });
}

void PackView::OnEnable() {
  itemChanged = EventDispatcher::Connect(EventCallback<EventStruct::EventItemChange>(this, &PackView::EventItemChanger));
}

void PackView::OnDisable() { itemChanged.Reset(); }

void PackView::Init(const Pack& pack, ShopCS* shop) {
  model = pack;
  shopCS = shop;
  bound = true;
}

void PackView::Show() {
  if (!bound) return;
  Extentions::SetText(txt_Name.Get(), Localization::Get(model.NamePack()));
  Extentions::SetSprite(icon.Get(), model.Icon());
  Extentions::SetText(txt_Descript.Get(), Localization::Get(model.Description()));
  Extentions::SetActive(obj_ADS.Get(), model.Price().Type() == Price::PriceType::ADS);
  Extentions::SetText(txt_Price.Get(), model.Price().GetTextPrice());
  SetBtnActive();
}

void PackView::SetBtnActive() {
  if (!bound) return;
  bool enable = true;
  // The button goes off only when the pack has a one-time item and the player holds every one of
  // them. With Free_Skin held and Free_Heart not, the first sets enable to false, then the second
  // sets it back to true and ends the loop. A pack without one-time items skips every pass and
  // stays enabled.
  for (const ItemStack& reward : model.LstReward()) {
    if (!IsOneTime(reward.ItemID)) continue;
    if (BallPreview::Holds(reward.ItemID)) {
      enable = false;
    } else {
      enable = true;
      break;
    }
  }
  if (Button* b = btn_Buy.Get()) b->SetInteractable(enable);
  Extentions::SetActive(bg_btn_disable.Get(), !enable);
}

void PackView::EventItemChanger(const EventStruct::EventItemChange& e) {
  if (IsOneTime(e.ItemID)) SetBtnActive();
}

void PackView::Buy() {
  if (!bound) return;
  // Tested here as well because Buy is public and can be called without a press on the button.
  if (Button* b = btn_Buy.Get(); b && !b->interactable) return;
  // The result can arrive after this view is gone, so the callbacks hold a Ref and test it instead
  // of capturing `this`.
  Ref<PackView> self(this);
  switch (model.Price().Type()) {
    case Price::PriceType::ADS:
      AdsBridge::ShowVideoReward([self](bool watched) {
        if (PackView* view = self.Get(); view && watched) view->BuyComplate();
      });
      break;
    case Price::PriceType::Item:
      if (DataManager* data = DataManager::Instance())
        model.Price().Buy(
            data->PlayerData(),
            [self] {
              if (PackView* view = self.Get()) view->BuyComplate();
            },
            [self] {
              if (PackView* view = self.Get()) view->BuyFail();
            });
      break;
    case Price::PriceType::Spin:
    case Price::PriceType::Daily:
      // Won on the wheel or given by the calendar: the shop does not sell these.
      break;
  }
}

void PackView::BuyComplate() {
  UIManager* ui = UIManager::Instance();
  RewardPage* page = ui ? ui->RewardPage<::RewardPage>() : nullptr;
  if (!page) {
    // Never take the player's coins for nothing: without the page the rewards go in at once.
    if (DataManager* data = DataManager::Instance()) data->PlayerData().AddItem(model.LstReward());
    return;
  }
  page->Show(model.LstReward(), false);
}
