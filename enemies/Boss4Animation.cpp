/*
 * Moves the animator on through triggers and flags, and times the follow-up callbacks with fixed
 * lengths instead of listening for an animation's end. Delayed callbacks go through After and
 * share one tween, which is killed when the component is disabled or destroyed.
 */
#include "enemies/Boss4Animation.h"

#include "engine/tween/Tween.h"

RQ_REGISTER_COMPONENT(Boss4Animation)

void Boss4Animation::After(float seconds, Action callback, bool realTime) {
  // This return comes before the Kill, so a move played without a callback leaves an earlier
  // pending one in place.
  if (!callback) return;
  tween.Kill();
  tween = Tween::DelayedCall(seconds, std::move(callback), realTime).SetLink(this);
}

void Boss4Animation::PlayFirstSkillAnimation(Action callback) {
  SetTrigger("Skill_1");
  After(kFirstSkillSeconds, std::move(callback), false);
}

void Boss4Animation::PlayEndFirstSkillAnimation(Action callback) {
  SetTrigger("EndSkill_1");
  After(kEndFirstSkillSeconds, std::move(callback), false);
}

void Boss4Animation::PlaySecondSkillAnimation(Action callback) {
  SetTrigger("Skill_2");
  After(kSecondSkillSeconds, std::move(callback), false);
}

void Boss4Animation::PlayEndSecondSkillAnimation(Action callback) {
  SetTrigger("EndSkill_2");
  // The flag outlasts the 2.133 s of the move; it stays on until StopAnimationShock or
  // PlayDeadAnimation clears it.
  SetBool("isWaitShockTime", true);
  After(kEndSecondSkillSeconds, std::move(callback), false);
}

void Boss4Animation::StopAnimationShock() { SetBool("isWaitShockTime", false); }

void Boss4Animation::PlayShockAnimation(Action callback) {
  SetTrigger("Shock");
  // Runs inside this call and bypasses After, so a pending callback is not replaced.
  if (callback) callback();
}

void Boss4Animation::PlayDeadAnimation(Action callback) {
  SetBool("isWaitShockTime", false);
  SetBool("Dead", true);
  After(kDeadSeconds, std::move(callback), /*realTime=*/true);
}

void Boss4Animation::PlayOnGroundAnimation() { SetBool("Dead", false); }
void Boss4Animation::PlayIdleAnimation() { SetTrigger("Idle"); }
void Boss4Animation::PlayHitAnimation() { SetTrigger("Hit"); }

void Boss4Animation::OnDisable() { tween.Kill(); }
void Boss4Animation::OnDestroy() { tween.Kill(); }
