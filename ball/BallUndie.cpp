/*
 * Starts the ball's protection and the HUD countdown together, both for the same time.
 */
#include "ball/BallUndie.h"

#include "ball/Ball.h"

RQ_REGISTER_COMPONENT(BallUndie)

void BallUndie::Awake() {
  // The override hides the base Awake, which installs the countdown's hook.
  BallSkill::Awake();
  if (!ball) ball = GetComponent<::Ball>();
}

void BallUndie::TurnOn() {
  isSkillActive = true;
  if (::Ball* owner = ball.Get()) {
    owner->GetProtect(time);
    owner->SetAnim(::Ball::Anim::Run_Play);
  }
  ShowTimer(SkillType::UNDIE, time);
}

void BallUndie::TurnOff() { isSkillActive = false; }
