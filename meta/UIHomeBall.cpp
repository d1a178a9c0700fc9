/*
 * Lets the player step through the balls on the home page and buy, try or use the one on show. The
 * arrows move curItemBall, and Show(ItemID) draws its skin and picks one of three button states. A
 * successful purchase, try or use stores the ball as the one in use and then calls Show(), which
 * rereads that stored choice. A ball-change event received while enabled does the same, so a ball
 * that was only being browsed gives way to the one in use.
 */
#include "meta/UIHomeBall.h"

#include <algorithm>
#include <cctype>

#include "ads/AdsBridge.h"
#include "ads/HandleAnalytics.h"
#include "core/DisplayObjects.h"
#include "core/EventDispatcher.h"
#include "core/Extentions.h"
#include "core/TextNotify.h"
#include "data/DataManager.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/HomeCS.h"

RQ_REGISTER_COMPONENT(UIHomeBall)

namespace {

// Used for both adding and removing the listener, so the two calls describe the same object and
// method.
EventCallback<EventStruct::ChangeBall> Callback(UIHomeBall* self) {
  return EventCallback<EventStruct::ChangeBall>(self, &UIHomeBall::HanderChangeBall);
}

}  // namespace

void UIHomeBall::Init(HomeCS* owner) { home = owner; }

void UIHomeBall::Awake() {
  // Part of the page: the listeners go with it.
  if (Button* b = btn_Left.Get()) b->onClick.AddListener([this] { NextIDBall(-1); });
  if (Button* b = btn_right.Get()) b->onClick.AddListener([this] { NextIDBall(1); });
  if (Button* b = btn_Buy.Get()) b->onClick.AddListener([this] { BuyBall(); });
  if (Button* b = btn_Try.Get()) b->onClick.AddListener([this] { TryBall(); });
  if (Button* b = btn_Use.Get()) b->onClick.AddListener([this] { UseBall(); });
}

void UIHomeBall::Start() {
  // Sets only the starting point for browsing; nothing is drawn until Show is called.
  if (DataManager* data = DataManager::Instance()) curItemBall = data->PlayerData().IndexBallUse();
}

void UIHomeBall::OnEnable() { EventDispatcher::AddListener(Callback(this)); }

void UIHomeBall::OnDisable() { EventDispatcher::RemoveListener(Callback(this)); }

void UIHomeBall::HanderChangeBall(const EventStruct::ChangeBall&) { Show(); }

void UIHomeBall::Show() {
  if (DataManager* data = DataManager::Instance()) curItemBall = data->PlayerData().IndexBallUse();
  Show(curItemBall);
}

// The argument is used only for the in-use test. Skin, held count and price come from curItemBall,
// so callers set that to the same ball first.
void UIHomeBall::Show(ItemID idBall) {
  DataManager* data = DataManager::Instance();
  if (!data) return;
  ::PlayerData& player = data->PlayerData();
  const int held = player.GetItemStackByID(curItemBall).Amount;
  const ItemData* entry = data->GetItemDataByID(curItemBall);
  // Leaving here keeps the former skin and buttons on screen.
  if (!entry) {
    Log::ErrorF("UIHomeBall: the ball {} has no catalog entry", static_cast<int>(curItemBall));
    return;
  }
  if (SkeletonGraphic* view = _skeletonGraphic.Get()) {
    // Skins are named by the BallID in decimal, so a BallID of 7 selects skin "7". The name has to
    // be set before Initialize rebuilds the view with it.
    view->initialSkinName = std::to_string(entry->BallID);
    view->Initialize(true);
  }
  DisplayObjects* state = managerBtn.Get();
  if (!state) return;
  // Entry 2 is for the ball in use, entry 1 for a ball that is held or covered by a Free_Skin, and
  // entry 0 for one still to be bought. Being in use wins over being held, and only entry 0 needs
  // the price text.
  if (idBall == player.IndexBallUse()) {
    state->Active({2});
  } else if (held != 0 || player.EnoughItem(ItemStack(ItemID::Free_Skin, 1))) {
    state->Active({1});
  } else {
    state->Active({0});
    if (Text* price = priceShow.Get()) price->SetText(entry->Price().GetTextPrice());
  }
}

void UIHomeBall::ChangeAnimation(const std::string& animationName) {
  SkeletonGraphic* view = _skeletonGraphic.Get();
  if (!view) return;
  view->startingAnimation = animationName;
  view->startingLoop = true;
  view->Initialize(true);
}

void UIHomeBall::NextIDBall(int nextID) {
  DataManager* data = DataManager::Instance();
  if (!data || data->LstBall().empty()) return;
  // Steps by ID rather than by list position, so the catalog must be sorted with consecutive IDs;
  // a gap would lead Show to an ID without an entry. With IDs 10 to 14, a step right from 14 gives
  // 15 and wraps to 10, and a step left from 10 wraps to 14.
  const int first = static_cast<int>(data->LstBall().front().ItemID());
  const int last = static_cast<int>(data->LstBall().back().ItemID());
  int id = static_cast<int>(curItemBall) + nextID;
  if (id < first) id = last;
  if (id > last) id = first;
  curItemBall = static_cast<ItemID>(id);
  Show(curItemBall);
}

void UIHomeBall::BuyBall() {
  DataManager* data = DataManager::Instance();
  if (!data) return;
  const ItemData* entry = data->GetItemDataByID(curItemBall);
  if (!entry) return;
  const Price& price = entry->Price();
  // Only an Item price can be paid here. Spin and Daily open the page where the ball is earned,
  // and ADS just shows a notice.
  switch (price.Type()) {
    case Price::PriceType::Item:
      if (data->PlayerData().BuyItem(ItemStack(curItemBall, 1), price.ItemStackPrice())) {
        // A bought ball goes into use at once. This must come before Show(), which would otherwise
        // return to the ball used before.
        data->PlayerData().SetIndexBallUse(curItemBall);
        Show();
      } else if (TextNotify* notice = TextNotify::Instance()) {
        notice->ShowNotEnough("Coin");
      }
      break;
    case Price::PriceType::Spin:
      if (HomeCS* page = home.Get()) page->OpenPage(page->pages.spin);
      break;
    case Price::PriceType::Daily:
      if (HomeCS* page = home.Get()) page->OpenPage(page->pages.dailyReward);
      break;
    case Price::PriceType::ADS:
      TextNotify::ShowIfAny(Localization::Get("can't buy"));
      break;
  }
}

void UIHomeBall::TryBall() {
  if (!AdsBridge::HasController() || videoPending) return;
  videoPending = true;
  Ref<UIHomeBall> self(this);
  const ItemID ball = curItemBall;
  AdsBridge::ShowVideoReward([self, ball](bool watched) {
    UIHomeBall* preview = self.Get();
    if (!preview) return;
    // Cleared before the result is looked at, so a video that was not watched to the end does not
    // block the next try.
    preview->videoPending = false;
    if (!watched) return;
    // The ball on show may have changed while the video played; the one asked for is tried.
    preview->curItemBall = ball;
    preview->HanderTryBall(true);
    std::string name;
    if (const ItemData* entry = Extentions::GetItemDataByItemID(ball)) name = entry->ItemName();
    // The character is taken as unsigned because std::toupper is undefined for negative values
    // other than EOF. Without a catalog entry the name stays empty and only the prefix is logged.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    HandleAnalytics::LogEventWithString(std::string(HandleAnalytics::TRY) + name);
  });
}

void UIHomeBall::HanderTryBall(bool result) {
  if (!result) return;
  // A try changes just the ball in use; no item is added to the player here.
  if (DataManager* data = DataManager::Instance()) data->PlayerData().SetIndexBallUse(curItemBall);
  Show();
}

void UIHomeBall::UseBall() {
  if (DataManager* data = DataManager::Instance()) data->PlayerData().SetIndexBallUse(curItemBall);
  Show();
}
