#pragma once
// Boss four, the flying one: its attack controller (a BossAttack4) drives the whole fight,
// and it replaces most of the common boss rules.
//  - It never walks: no landing wait, no turning at bounds.
//  - Any contact with the "Ground" is the crash that ends its dive and stuns it.
//  - It is hurt only by a ball falling onto it from above while it is stunned; that ball
//    springs off with `forceBall`, and half a second later it takes off again. A falling
//    ball on it at any other moment does nothing at all.
//  - Any other touch hurts the ball, except while it is coming in (Hello) or stunned
//    (Block); it never pushes the ball away.
//  - Beaten, it plays its death for 0.8 s (real time), goes, and scatters its coins.
// Its attack zone (an AttackTriger) reports the ball like a touch of its body; the ball and
// the zone reporting the same stomp in one step count once.
//
// Content: as BossBase; "bossAttack" must be a BossAttack4.
#include <cstdint>

#include "enemies/BossBase.h"

class Boss4Animation;
class BossAttack4;

class Boss4 : public BossBase {
  RQ_COMPONENT(Boss4)

 public:
  // Real-time seconds from a hurt to the take-off.
  static constexpr float kTakeOffAfterHit = 0.5f;

  template <class F>
  static void DeclareFields(F& f) {
    BossBase::DeclareFields(f);
  }

  BossAttack4* Attack4() const;

  void CollisionBall(Ball* ball) override;
  void OnStart() override;
  void OnContactBegin(const Collision2D& collision) override;
  void Die() override;
  void OnHit() override;

 protected:
  void OnPlayerLoser(const EventStruct::PlayerLoser& e) override;

 private:
  uint64_t stompFrame = ~uint64_t{0};
};
