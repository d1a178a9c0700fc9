/*
 * Shows the ball, holds back the refusal button until a countdown ends, and then waits for one of
 * two buttons. Both paths hide the page and pass on the continuation stored by Show.
 */
#include "meta/BallHelpPage.h"

#include "ads/AdsBridge.h"
#include "core/Extentions.h"
#include "core/UIManager.h"
#include "engine/core/GameObject.h"
#include "meta/BallPreview.h"
#include "meta/Countdown.h"
#include "meta/RewardBall.h"

RQ_REGISTER_COMPONENT(BallHelpPage)

void BallHelpPage::Init() {
  if (Button* b = btn_get.Get()) b->onClick.AddListener([this] { GetSkin(); });
  if (Button* b = btn_NoThanks.Get()) b->onClick.AddListener([this] { NoThansk(); });
}

void BallHelpPage::OnDisable() { tween.Kill(); }

void BallHelpPage::Show(ItemID ball, std::function<void()> callback_) {
  gameObject()->SetActive(true);
  transform()->SetAsLastSibling();
  itemID = ball;
  callback = std::move(callback_);
  BallPreview::ShowSkin(anim.Get(), Extentions::GetItemDataByItemID(ball));
  ShowButton();
}

void BallHelpPage::ShowButton() {
  Extentions::SetActive(btn_NoThanks.Get(), false);
  tween.Kill();
  // The countdown and the video hold a Ref instead of `this`, so a late callback finds null if the
  // page is gone.
  Ref<BallHelpPage> self(this);
  tween = RunCountdown(background.Get(), kCountdownSeconds, this, [self] {
    if (BallHelpPage* page = self.Get()) Extentions::SetActive(page->btn_NoThanks.Get(), true);
  });
}

void BallHelpPage::RunCallback() {
  // Emptied before the call, so it runs once and a Show made from inside it can store a new one.
  std::function<void()> next = std::move(callback);
  callback = nullptr;
  if (next) next();
}

void BallHelpPage::GetSkin() {
  Ref<BallHelpPage> self(this);
  AdsBridge::ShowVideoReward([self](bool watched) {
    BallHelpPage* page = self.Get();
    if (!page) return;
    page->gameObject()->SetActive(false);
    UIManager* ui = UIManager::Instance();
    RewardBall* popup = ui ? ui->RewardBall<::RewardBall>() : nullptr;
    // The popup takes over the continuation along with the ball. An unwatched video or a missing
    // popup runs it here instead, so the queue does not stall.
    if (watched && popup) {
      std::function<void()> next = std::move(page->callback);
      page->callback = nullptr;
      popup->Show(ItemStack(page->itemID, 1), std::move(next));
    } else {
      page->RunCallback();
    }
  });
}

void BallHelpPage::NoThansk() {
  gameObject()->SetActive(false);
  RunCallback();
}
