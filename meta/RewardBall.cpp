/*
 * Presents a ball in a popup and, on claim, adds it to the player's items and makes it the ball in
 * use. Show only stores the item and the continuation; nothing is credited until Claim, which
 * hides the popup before it runs the continuation.
 */
#include "meta/RewardBall.h"

#include <string>

#include "core/Extentions.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/i18n/Localization.h"
#include "meta/BallPreview.h"

RQ_REGISTER_COMPONENT(RewardBall)

void RewardBall::Init() {
  if (Button* button = btn_Claim.Get())
    button->onClick.AddListener([this] { Claim(); });
  else
    Log::ErrorF("RewardBall {}: btn_Claim is not set", transform()->Path());
}

void RewardBall::Show(const ItemStack& stack, std::function<void()> callBack_) {
  gameObject()->SetActive(true);
  transform()->SetAsLastSibling();
  item = stack;
  callBack = std::move(callBack_);
  const ItemData* ball = Extentions::GetItemDataByItemID(item.ItemID);
  BallPreview::ShowSkin(animBall.Get(), ball);
  std::string text = Localization::Get("congratulations ball");
  // When the item has no data, the placeholder gives way to empty text, so the raw mark does not
  // reach the player.
  BallPreview::ReplaceAll(text, "{Ball_Name}", ball ? ball->ItemName() : std::string());
  Extentions::SetText(txt_Description.Get(), text);
}

void RewardBall::Claim() {
  if (DataManager* data = DataManager::Instance()) {
    ::PlayerData& player = data->PlayerData();
    // Added before it is selected, so the ball put in use is one the player already has.
    player.AddItem(item);
    player.SetIndexBallUse(item.ItemID);
  }
  gameObject()->SetActive(false);
  // The continuation may open the next popup, which may be this one again: take it first.
  std::function<void()> next = std::move(callBack);
  callBack = nullptr;
  if (next) next();
}
