#pragma once
// An ordinary enemy: patrols, chases the ball it sees (with a detector), can be stomped, and
// dies with a sound and a puff. Its skeleton shows what it is doing: walking, noticing the
// ball, chasing, being hurt, and cheering once the ball has lost.
//
// Content, besides EnemyBase's: "enemyFinePlayer" (optional detector), "anim" (the
// skeleton's controller), "look" (the object turned to face the walking direction; the art
// faces right), "soundDie" (clip), and the animation names "anim_Walk", "anim_Notice",
// "anim_Chase", "anim_Hurt", "anim_Happy" (an empty name plays nothing).
#include <string>

#include "core/AnimationController.h"
#include "enemies/EnemyBase.h"
#include "enemies/EnemyFinePlayer.h"
#include "engine/core/Transform.h"

class EnemyNormal : public EnemyBase {
  RQ_COMPONENT(EnemyNormal)

 public:
  Ref<EnemyFinePlayer> enemyFinePlayer;
  Ref<AnimationController> anim;
  Ref<Transform> look;
  std::string soundDie;
  std::string anim_Walk = "Walk";
  std::string anim_Notice = "Notice";
  std::string anim_Chase = "Chase";
  std::string anim_Hurt = "Hurt";
  std::string anim_Happy = "Happy";

  template <class F>
  static void DeclareFields(F& f) {
    EnemyBase::DeclareFields(f);
    f.Add("enemyFinePlayer", &EnemyNormal::enemyFinePlayer);
    f.Add("anim", &EnemyNormal::anim);
    f.Add("look", &EnemyNormal::look);
    f.Add("soundDie", &EnemyNormal::soundDie);
    f.Add("anim_Walk", &EnemyNormal::anim_Walk);
    f.Add("anim_Notice", &EnemyNormal::anim_Notice);
    f.Add("anim_Chase", &EnemyNormal::anim_Chase);
    f.Add("anim_Hurt", &EnemyNormal::anim_Hurt);
    f.Add("anim_Happy", &EnemyNormal::anim_Happy);
  }

  void CollisionBall(Ball* ball) override;
  void OnCreate() override;
  void Die() override;

  void Update() override;

 protected:
  // Plays the status's looping animation when the status changed since the last frame.
  void ShowStatus();
  // Plays a one-off animation, then goes back to the status's loop.
  void PlayOnce(const std::string& name);
  void PlaySoundDie() const;
  // Where the enemy is shown dying (its puff) and the sound of it.
  void ShowDeath() const;

  EnemyStatus shownStatus = EnemyStatus::Hello;
  bool oneShotPlaying = false;
};
