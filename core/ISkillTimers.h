#pragma once
// The HUD's countdown bars of the ball's skills, as the skills see them: turning a skill on
// shows its bar, and the bar ends the skill when it runs out (CountdownTimer). The level's
// HUD implements it and stands in the world's services while it is shown.
#include "core/SkillType.h"

class ISkillTimers {
 public:
  virtual ~ISkillTimers() = default;
  virtual void ShowSkillTimer(SkillType type, float time) = 0;
};
