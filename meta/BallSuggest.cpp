/*
 * Offers a ball for sale: Show fills in skin, text and price and starts the countdown that reveals
 * the refusal button. A successful purchase or a refusal ends in Close, which runs the stored
 * continuation; a failed purchase leaves the page open.
 */
#include "meta/BallSuggest.h"

#include "core/Extentions.h"
#include "core/TextNotify.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"
#include "meta/BallPreview.h"
#include "meta/Countdown.h"

RQ_REGISTER_COMPONENT(BallSuggest)

void BallSuggest::Init() {
  if (Button* b = btn_Buy.Get()) b->onClick.AddListener([this] { BuyBall(); });
  if (Button* b = btn_NoThanks.Get()) b->onClick.AddListener([this] { OnClose(); });
}

void BallSuggest::OnDisable() { tween.Kill(); }

void BallSuggest::SetLast() { transform()->SetAsLastSibling(); }

void BallSuggest::Show(ItemID ball, std::function<void()> callBack_) {
  gameObject()->SetActive(true);
  SetLast();
  ballID = ball;
  callBack = std::move(callBack_);
  // May be null for an unknown ball; the page still opens, with the name and price left empty.
  const ItemData* data = Extentions::GetItemDataByItemID(ball);
  BallPreview::ShowSkin(animBall.Get(), data);
  std::string text = Localization::Get("do you want to buy ball");
  BallPreview::ReplaceAll(text, "{Ball_Name}", data ? data->ItemName() : std::string());
  Extentions::SetText(txtDescription.Get(), text);
  Extentions::SetText(txtPrice.Get(), data ? data->Price().GetTextPrice() : std::string());
  ShowNoThanks();
}

void BallSuggest::ShowNoThanks() {
  Extentions::SetActive(btn_NoThanks.Get(), false);
  tween.Kill();
  Ref<BallSuggest> self(this);
  tween = RunCountdown(backGroundCountDown.Get(), kCountdownSeconds, this, [self] {
    if (BallSuggest* page = self.Get()) Extentions::SetActive(page->btn_NoThanks.Get(), true);
  });
}

void BallSuggest::BuyBall() {
  DataManager* data = DataManager::Instance();
  const ItemData* ball = data ? data->GetItemDataByID(ballID) : nullptr;
  if (!ball) return;
  // The price type is tested first, so BuyItem is tried only for a price paid in items. On failure
  // the continuation is kept, and the player can try again or refuse.
  if (ball->Price().Type() != Price::PriceType::Item ||
      !data->PlayerData().BuyItem(ItemStack(ballID, 1), ball->Price().ItemStackPrice())) {
    if (TextNotify* notice = TextNotify::Instance()) notice->ShowNotEnough("Coin");
    return;
  }
  data->PlayerData().SetIndexBallUse(ballID);
  // Bought or not, the page is done: the queue of popups behind it goes on.
  Close();
}

void BallSuggest::OnClose() { Close(); }

void BallSuggest::Close() {
  // Hidden before the continuation runs; the other way round, a Show of this page made from inside
  // it would be hidden again at once.
  gameObject()->SetActive(false);
  std::function<void()> next = std::move(callBack);
  callBack = nullptr;
  if (next) next();
}
