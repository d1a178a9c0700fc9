/*
 * Finds the ball's component for a skill type, and gives the HUD countdown a hook through which it
 * can end that skill knowing only the ball object and the type.
 */
#include "ball/BallSkill.h"

#include "ball/BallMagnet.h"
#include "ball/BallUndie.h"
#include "core/CountdownTimer.h"
#include "core/ISkillTimers.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

BallSkill* BallSkill::Of(GameObject* ball, SkillType type) {
  if (!ball) return nullptr;
  switch (type) {
    case SkillType::MAGNET:
      return ball->GetComponent<BallMagnet>();
    case SkillType::UNDIE:
      return ball->GetComponent<BallUndie>();
  }
  return nullptr;
}

void BallSkill::TurnOffSkill(GameObject* ball, SkillType type) {
  if (BallSkill* skill = Of(ball, type)) skill->TurnOff();
}

void BallSkill::Awake() {
  // The hook is shared by all skills, so it is filled only while empty. A subclass that overrides
  // Awake must call this one.
  if (!CountdownTimer::turnOffSkill) CountdownTimer::turnOffSkill = &BallSkill::TurnOffSkill;
}

void BallSkill::ShowTimer(SkillType type, float time) {
  if (ISkillTimers* hud = World::Get().Services().Get<ISkillTimers>()) hud->ShowSkillTimer(type, time);
}
