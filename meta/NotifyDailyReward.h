#pragma once
// The badge on the home page's daily-reward button: it shows while a claim is open. It is
// recomputed when it shows, after every claim (GetRewarDaily) and at the next local
// midnight, so a player who stays on the home page sees the new day's badge appear.
//
// Content: { "type": "NotifyDailyReward", "display": "Badge" } on the button.
#include "core/EventDispatcher.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenHandle.h"

class NotifyDailyReward : public Component {
  RQ_COMPONENT(NotifyDailyReward)

 public:
  Ref<GameObject> display;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("display", &NotifyDailyReward::display);
  }

  void UpdateNotify(const EventStruct::GetRewarDaily& record);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Refresh();

  EventConnection claimed;
  // Wakes the badge at the next midnight.
  TweenHandle tween;
};
