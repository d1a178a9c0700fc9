#pragma once
// Plugs the skin page, the shop, the daily reward, the lucky spin and the two ball offers
// into the home page on the same object: its skin, shop, daily and spin buttons open them,
// and after a level its popup queue offers the ball freed from a cage and the ball that was
// tried.
//
// Content: { "type": "HomeMetaPages" } next to the HomeCS.
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"

class HomeMetaPages : public Component {
  RQ_COMPONENT(HomeMetaPages)

 public:
  template <class F>
  static void DeclareFields(F&) {}

  void Awake() override;
};
