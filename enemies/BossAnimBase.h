#pragma once
// A boss's skeleton player with the names of its animations: walking, stunned, hurt, death,
// the attack's start (also played looped as the attack's middle) and its end.
//
// Content, besides AnimationController's: "anim_defaul", "anim_Shock", "anim_Hit",
// "anim_Die", "anim_ATK_Start", "anim_ATK_End", and "anim_Appear" (played once as the boss
// shows up; empty: none).
#include <string>

#include "core/AnimationController.h"

class BossAnimBase : public AnimationController {
  RQ_COMPONENT(BossAnimBase)

 public:
  std::string anim_defaul = "Walk";
  std::string anim_Shock = "Stunned";
  std::string anim_Hit = "Hit";
  std::string anim_Die = "Die";
  std::string anim_ATK_Start = "AttackStart";
  std::string anim_ATK_End = "AttackEnd";
  std::string anim_Appear = "Appear";

  template <class F>
  static void DeclareFields(F& f) {
    AnimationController::DeclareFields(f);
    f.Add("anim_defaul", &BossAnimBase::anim_defaul);
    f.Add("anim_Shock", &BossAnimBase::anim_Shock);
    f.Add("anim_Hit", &BossAnimBase::anim_Hit);
    f.Add("anim_Die", &BossAnimBase::anim_Die);
    f.Add("anim_ATK_Start", &BossAnimBase::anim_ATK_Start);
    f.Add("anim_ATK_End", &BossAnimBase::anim_ATK_End);
    f.Add("anim_Appear", &BossAnimBase::anim_Appear);
  }

  const std::string& Anim_Idel() const { return anim_defaul; }
  const std::string& Anim_Shock() const { return anim_Shock; }
  const std::string& Anim_Hit() const { return anim_Hit; }
  const std::string& Anim_Die() const { return anim_Die; }
  const std::string& Anim_ATK_Start() const { return anim_ATK_Start; }
  const std::string& Anim_ATK() const { return anim_ATK_Start; }
  const std::string& Anim_ATK_End() const { return anim_ATK_End; }
};
