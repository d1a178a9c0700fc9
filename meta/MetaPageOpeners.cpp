/*
 * Opens the meta pages through the UI manager and chains the two ball offers that may follow a
 * level. The chain is built back to front: the suggestion step and `done` are wrapped in one
 * continuation, which is handed to the ball help offer as its `next`. Each step therefore has to
 * run its continuation, or the rest of the chain stops.
 */
#include "meta/MetaPageOpeners.h"

#include "core/Extentions.h"
#include "core/UIManager.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "meta/BallHelpPage.h"
#include "meta/BallPreview.h"
#include "meta/BallSuggest.h"
#include "meta/DailyRewardPage.h"
#include "meta/ShopCS.h"
#include "meta/SkinPage.h"
#include "meta/SpinPage.h"

void MetaPageOpeners::OpenSkin() {
  if (UIManager* ui = UIManager::Instance()) ui->Show<SkinPage>(true);
}

void MetaPageOpeners::OpenShop() {
  if (UIManager* ui = UIManager::Instance()) ui->Show<ShopCS>(true);
}

void MetaPageOpeners::OpenDailyReward() {
  if (UIManager* ui = UIManager::Instance()) ui->Show<DailyRewardPage>(true);
}

void MetaPageOpeners::OpenSpin() {
  if (UIManager* ui = UIManager::Instance()) ui->Show<SpinPage>(true);
}

void MetaPageOpeners::OfferBallHelp(ItemID ball, Action next) {
  UIManager* ui = UIManager::Instance();
  BallHelpPage* page = ui ? ui->GetPageByType<BallHelpPage>() : nullptr;
  if (!page) {
    if (next) next();
    return;
  }
  page->Show(ball, std::move(next));
}

void MetaPageOpeners::SuggestBall(ItemID ball, Action next) {
  UIManager* ui = UIManager::Instance();
  BallSuggest* page = ui ? ui->GetPageByType<BallSuggest>() : nullptr;
  if (!page) {
    if (next) next();
    return;
  }
  page->Init(ui);
  page->Show(ball, std::move(next));
}

void MetaPageOpeners::RunResultOffers(ItemID freedBall, ItemID triedBall, Action done) {
  const ItemData* tried = Extentions::GetItemDataByItemID(triedBall);
  // Worked out before any page opens and copied into the continuation. The null test on `tried`
  // must stand before the price is read.
  const bool suggest = Extentions::IsBall(triedBall) && !BallPreview::Holds(triedBall) && tried &&
                       tried->Price().Type() == Price::PriceType::Item;
  Action afterHelp = [triedBall, suggest, done = std::move(done)] {
    if (suggest)
      SuggestBall(triedBall, done);
    else if (done)
      done();
  };
  // With a freed ball already held and a tried ball that qualifies, the suggestion is the first
  // page to open. If neither ball qualifies, `done` runs before this method returns.
  if (Extentions::IsBall(freedBall) && !BallPreview::Holds(freedBall))
    OfferBallHelp(freedBall, std::move(afterHelp));
  else
    afterHelp();
}
