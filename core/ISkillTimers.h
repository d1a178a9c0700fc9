#pragma once
// The HUD's countdown bars of the ball's skills, as the skills see them: turning a skill on
// shows its bar, and the bar ends the skill when it runs out (CountdownTimer). The level's
// HUD implements it; the skills find it among the live objects.
#include "core/SkillType.h"

class ISkillTimers {
 public:
  virtual ~ISkillTimers() = default;
  virtual void ShowSkillTimer(SkillType type, float time) = 0;
};
