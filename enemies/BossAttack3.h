#pragma once
// Boss three's attack. It stands 2 s, then rolls (the rumbling loop on) until a bound; there
// it stops the rumble, stands upright, plays its call (1 s of the loop) and a creep drops in
// at height 5, one unit to the ball's side of it. The boss stays standing until that creep
// dies, then it is stunned for `timeBlock` s and starts over.
//
// Content, besides BossAttack's: "enemyPref" (the creep's prefab, a Boss3Creep), "Speed"
// (the creep's walking speed, m/s).
#include "engine/content/ContentLoader.h"
#include "enemies/BossAttack.h"

class AudioRecycle;
class Boss3;
class Boss3Creep;

class BossAttack3 : public BossAttack {
  RQ_COMPONENT(BossAttack3)

 public:
  // Seconds it stands after a stun or a hurt before it rolls.
  static constexpr float kStandSeconds = 2.f;
  // Seconds of the call's loop.
  static constexpr float kCallSeconds = 1.f;
  // Seconds it takes to stand upright at a bound.
  static constexpr float kStandUpSeconds = 0.5f;
  // Where the creep drops in: this far to the side, at this world height.
  static constexpr float kCreepSide = 1.f;
  static constexpr float kCreepHeight = 5.f;

  PrefabRef enemyPref;
  float Speed = 1.5f;

  template <class F>
  static void DeclareFields(F& f) {
    BossAttack::DeclareFields(f);
    f.Add("enemyPref", &BossAttack3::enemyPref);
    f.Add("Speed", &BossAttack3::Speed);
  }

  void BeforAttack() override;
  void Attack(Action callback) override;
  // The wait-then-roll start.
  void StartBeforAttack1();
  // The creep died: stunned.
  void GetShock();
  void SpawnerEnemy();
  Boss3Creep* Creep() const { return _creep.Get(); }
  bool IsRumbling() const;
  // Stops the rolling loop (the boss stopped, died, or the ball lost).
  void StopRumble();

  void OnDisable() override;
  void OnDestroy() override;

 private:
  Boss3* Owner() const;

  Ref<AudioRecycle> soundNormal;
  Ref<Boss3Creep> _creep;
};
