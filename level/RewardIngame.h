#pragma once
// A skill pickup in a level: when the ball rolls into it, the HUD offers the skill (the
// magnet or the undying shield) and the pickup goes.
#include "core/SkillType.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"

class RewardIngame : public Component {
  RQ_COMPONENT(RewardIngame)

 public:
  SkillType skillType = SkillType::MAGNET;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("skillType", &RewardIngame::skillType);
  }

  void OnTriggerEnter2D(Collider2D* other) override;
};
