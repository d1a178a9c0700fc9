#pragma once
// A bouncy mushroom: a ball that touches it, from any side, is thrown up as by a jump of
// `mutiJump` times the ball's own, with a boing and a wobble of the cap. The jump control
// cannot add a jump of its own from a mushroom (it carries the Ijump marker), so a held jump
// does not stack on the bounce.
#include <string>

#include "ball/Ijump.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

class Transform;

class MushRoom : public Component, public Ijump {
  RQ_COMPONENT(MushRoom)

 public:
  // The wobble of the cap: seconds, scale strength per axis, shakes, randomness (degrees).
  static constexpr float kShakeSeconds = 0.5f;
  static constexpr int kShakeVibrato = 10;
  static constexpr float kShakeRandomness = 90.f;

  // Take-off as a share of the ball's own jump.
  float mutiJump = 1.f;
  std::string soundBound;
  // The cap that wobbles (optional).
  Ref<Transform> tranfNam;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("mutiJump", &MushRoom::mutiJump);
    f.Add("soundBound", &MushRoom::soundBound);
    f.Add("tranfNam", &MushRoom::tranfNam);
  }

  float GetMutileJump() const { return mutiJump; }
  // Bounces so far.
  int Bounces() const { return bounces; }

  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnDisable() override;

 private:
  void Shake();
  TweenHandle tween;
  int bounces = 0;
};
