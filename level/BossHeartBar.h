#pragma once
// The HUD's boss health bar: the boss's portrait and a fill scaled across by the hearts it
// has left. The HUD shows it in a boss level and calls Show at set-up and on every
// BossChange.
//
// Content: "IconBoss" (the portrait), "objPercent" (the fill, scaled horizontally from its
// left end).
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "level/IBossHeartBar.h"
#include "level/IconBoss.h"

class BossBase;
class Transform;

class BossHeartBar : public Component, public IBossHeartBar {
  RQ_COMPONENT(BossHeartBar)

 public:
  Ref<::IconBoss> IconBoss;
  Ref<Transform> objPercent;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("IconBoss", &BossHeartBar::IconBoss);
    f.Add("objPercent", &BossHeartBar::objPercent);
  }

  BossBase* Boss() const { return boss.Get(); }

  void Init(IBoss* newBoss) override;
  void Show() override;

 private:
  Ref<BossBase> boss;
};
