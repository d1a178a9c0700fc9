#pragma once
// A gun that fires at a fixed target, for ever, whether or not the ball is near: the fire
// animation plays (the recoil); when it has played, a bullet leaves the fire point for the
// target and the gun idles; `timeNextTurn` seconds later it clicks (`audioSource`) and fires
// again. One round takes the fire animation's length plus `timeNextTurn`, in real time.
//
// Switched off, the gun stops where it is in its round; back on, it starts a new round.
#include <string>

#include "engine/content/ComponentType.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

class AnimationController;
class BulletCS;
class GameObject;

class GunCS : public Component {
  RQ_COMPONENT(GunCS)

 public:
  // The bullet's prefab (it must carry a BulletCS).
  PrefabRef prefBullet;
  // Seconds (real time) of idling between a shot and the next fire animation.
  float timeNextTurn = 1.f;
  // Where bullets appear, and the point they fly to.
  Ref<GameObject> firePoint;
  Ref<GameObject> fireTarget;
  Ref<AnimationController> anim;
  std::string Anim_Idel = "Idle";
  std::string Anim_Fire = "Fire";
  // The clip played before each new round (played only when sounds are on).
  std::string audioSource;
  // The last bullet fired.
  Ref<BulletCS> bullet;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("prefBullet", &GunCS::prefBullet);
    f.Add("timeNextTurn", &GunCS::timeNextTurn);
    f.Add("firePoint", &GunCS::firePoint);
    f.Add("fireTarget", &GunCS::fireTarget);
    f.Add("anim", &GunCS::anim);
    f.Add("Anim_Idel", &GunCS::Anim_Idel);
    f.Add("Anim_Fire", &GunCS::Anim_Fire);
    f.Add("audioSource", &GunCS::audioSource);
  }

  // Shots fired since the gun started.
  int Shots() const { return shots; }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Fire();
  void Shoot();

  TweenHandle tween;
  int shots = 0;
};
