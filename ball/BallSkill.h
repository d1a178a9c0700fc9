#pragma once
// A timed skill of the ball (the magnet, undying), turned on for a watched video and ended
// by its HUD countdown, by hiding that countdown (a revival does) or by TurnOff.
#include "core/SkillType.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"

class GameObject;

class BallSkill : public Component {
 public:
  bool isSkillActive = false;

  virtual void TurnOn() = 0;
  virtual void TurnOff() = 0;

  // The skill of `type` on the ball object, or nullptr.
  static BallSkill* Of(GameObject* ball, SkillType type);
  // What the HUD countdowns call when they end a skill; installed by the first skill made.
  static void TurnOffSkill(GameObject* ball, SkillType type);

  void Awake() override;

 protected:
  // Shows the HUD countdown of the skill, when there is a HUD.
  static void ShowTimer(SkillType type, float time);
};
