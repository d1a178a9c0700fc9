/*
 * Turns the ball's touch into one HUD dialog, chosen by skillType, and then switches its own
 * object off.
 */
#include "level/RewardIngame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "level/InGame.h"
#include "level/InGameManager.h"

RQ_REGISTER_COMPONENT(RewardIngame)

void RewardIngame::OnTriggerEnter2D(Collider2D* other) {
  // Other colliders leave the pickup in place for the ball.
  if (!other || !other->gameObject()->CompareTag("Player")) return;
  if (Trace::Enabled())
    Trace::Event("skill_offer", {{"skill", skillType == SkillType::UNDIE ? "UNDIE" : "MAGNET"},
                                 {"step", World::Get().Time().fixedStepCount}});
  InGameManager* level = InGameManager::Instance();
  if (InGame* hud = level ? level->UIInGame() : nullptr) {
    switch (skillType) {
      case SkillType::UNDIE:
        hud->ShowUndieSkillDialog();
        break;
      case SkillType::MAGNET:
        hud->ShowMagnetSkillDialog();
        break;
    }
  }
  // Runs outside the HUD check, so the pickup is spent even when no HUD is there to show the
  // offer.
  gameObject()->SetActive(false);
}
