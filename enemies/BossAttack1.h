#pragma once
// Boss one's attack: at a bound it stands upright, winds up and leaps; at the crash of its
// landing it plays the end of the attack, fires one bullet from each fire point (in list
// order, along each point's up direction) and is stunned for `timeBlock` s. It walks again
// at the stun's end only if nothing else (a stomp) has happened meanwhile.
//
// Content, besides BossAttack's: "lstFirePoint" (points on the boss, turned to aim),
// "bulletPref" (the bullet's prefab; anything that can be fired along a direction).
#include <vector>

#include "engine/content/ContentLoader.h"
#include "engine/core/Transform.h"
#include "enemies/BossAttack.h"

class BossAttack1 : public BossAttack {
  RQ_COMPONENT(BossAttack1)

 public:
  std::vector<Ref<Transform>> lstFirePoint;
  PrefabRef bulletPref;

  template <class F>
  static void DeclareFields(F& f) {
    BossAttack::DeclareFields(f);
    f.Add("lstFirePoint", &BossAttack1::lstFirePoint);
    f.Add("bulletPref", &BossAttack1::bulletPref);
  }

  void BeforAttack() override;
  void Attack(Action callback) override;
  // Fires the volley: one bullet per fire point, in list order.
  void fireBullet();
  // The bullets of the last volley, in the order they were fired.
  const std::vector<Ref<GameObject>>& LastVolley() const { return volley; }

 private:
  void Block(Action callback);

  std::vector<Ref<GameObject>> volley;
};
