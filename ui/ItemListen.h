#pragma once
// A live counter of one item, such as the coin counter or the heart counter of the home
// page: the item's catalog icon, the amount the player holds and an optional "+" button
// that opens the shop. While enabled it follows the inventory through EventItemChange. A
// heart counter shows the infinity picture while the player holds Free_Heart, since hearts
// are then never spent.
//
//   { "type": "ItemListen", "txt_Amount": "Coins/Amount", "icon": "Coins/Icon",
//     "IdItem": "Coin", "btn_Plus": "Coins/Plus", "textAfter": "" }
//
// The shop page lives in the home scene and registers how it is opened (SetShopOpener);
// until it does, the "+" button only reports that there is no shop to open.
#include <functional>
#include <string>

#include "core/EventDispatcher.h"
#include "core/EventStruct.h"
#include "core/ItemID.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ItemListen : public Component {
  RQ_COMPONENT(ItemListen)

 public:
  // What a heart counter reads while hearts are endless.
  static constexpr const char* kInfinityText = "<sprite=\"infinity\" name=\"infinity\">";

  Ref<Text> txt_Amount;
  Ref<Image> icon;
  // The item counted.
  ItemID IdItem = ItemID::None;
  // Optional.
  Ref<Button> btn_Plus;
  // Put after the amount (a unit, or "/6" under a full heart bar).
  std::string textAfter;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("txt_Amount", &ItemListen::txt_Amount);
    f.Add("icon", &ItemListen::icon);
    f.Add("IdItem", &ItemListen::IdItem);
    f.Add("btn_Plus", &ItemListen::btn_Plus);
    f.Add("textAfter", &ItemListen::textAfter);
  }

  // Rewrites the amount from the player's record (nothing without a data manager).
  void UpdateText();
  // The bus listener: refreshes for a change of its own item or of Free_Heart.
  void Show(const EventStruct::EventItemChange& record);

  // How every "+" button reaches the shop page; an empty function withdraws it. The shop
  // page sets it when it comes and withdraws it when it goes.
  static void SetShopOpener(std::function<void()> open);
  static bool HasShopOpener();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  EventCallback<EventStruct::EventItemChange> Callback();
  void OpenShop();

  // The "+" button's listener, removed when the counter goes (the button may outlive it).
  int plusListener = 0;
  bool started = false;
  EventConnection itemChanged;
};
