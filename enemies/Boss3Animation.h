#pragma once
// Boss three's animation names: the common boss's, and those of its second attack (the
// stand-and-call that brings down a creep).
//
// Content, besides BossAnimBase's: "anim_ATK_Start_II", "anim_ATK_II", "anim_ATK_End_II".
#include <string>

#include "enemies/BossAnimBase.h"

class Boss3Animation : public BossAnimBase {
  RQ_COMPONENT(Boss3Animation)

 public:
  std::string anim_ATK_Start_II = "CallStart";
  std::string anim_ATK_II = "Call";
  std::string anim_ATK_End_II = "CallEnd";

  template <class F>
  static void DeclareFields(F& f) {
    BossAnimBase::DeclareFields(f);
    f.Add("anim_ATK_Start_II", &Boss3Animation::anim_ATK_Start_II);
    f.Add("anim_ATK_II", &Boss3Animation::anim_ATK_II);
    f.Add("anim_ATK_End_II", &Boss3Animation::anim_ATK_End_II);
  }

  const std::string& Anim_ATK_Start_II() const { return anim_ATK_Start_II; }
  const std::string& Anim_ATK_II() const { return anim_ATK_II; }
  const std::string& Anim_ATK_End_II() const { return anim_ATK_End_II; }
};
