#pragma once
// The exploding enemy. Touched from the side it hurts the ball and lights its fuse; stomped
// to its last hit point it lights the fuse too. When the fuse animation ends it bursts: its
// skeleton goes, the blast zone opens and hurts a ball inside it (one more hit, if the ball
// is no longer protected), and 0.2 s later (real time) the enemy is gone. The undying skill
// does not save it from exploding.
//
// Content, besides EnemyNormal's: "effectData" (the burst effect), "Anim_Attack" (the fuse
// animation's name), "triggerBoom" (the blast zone: a trigger circle on a child that
// carries a BoomZone, shut until the burst).
#include <string>

#include "ball/ITriggerBall.h"
#include "core/EffectData.h"
#include "enemies/EnemyNormal.h"
#include "engine/physics/Collider2D.h"

class EnemyBoom : public EnemyNormal, public ITriggerBall {
  RQ_COMPONENT(EnemyBoom)

 public:
  // Seconds (real time) from the burst until the enemy is removed: the blast zone's life.
  static constexpr float kBlastSeconds = 0.2f;
  // Force (N, one physics step) that pushes the enemy away from the ball's touch.
  static constexpr float kRecoilForce = 100.f;

  EffectData effectData;
  std::string Anim_Attack = "Fuse";
  Ref<Collider2D> triggerBoom;

  template <class F>
  static void DeclareFields(F& f) {
    EnemyNormal::DeclareFields(f);
    f.Add("effectData", &EnemyBoom::effectData);
    f.Add("Anim_Attack", &EnemyBoom::Anim_Attack);
    f.Add("triggerBoom", &EnemyBoom::triggerBoom);
  }

  bool FuseLit() const { return fuseLit; }
  bool BlastOpen() const;

  void CollisionBall(Ball* ball) override;
  void OnCreate() override;
  void TriggerBall(Ball* ball) override;
  // Lights the fuse (again: the fuse animation starts over).
  void BoomDestroy();

 private:
  void Burst();
  bool fuseLit = false;
};
