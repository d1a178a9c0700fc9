#pragma once
// The level's heads-up display: the three hold controls (left and right in the lower-left
// corner, jump in the lower right), the pause button, the lives bar, the level caption,
// the boss bar and warning, and the timers and offers of the ball's skills.
//
// Every control acts on the ball of the current map at the moment it is used, so the HUD
// outlives map reloads (retry) without being wired again.
#include <optional>
#include <string>
#include <string_view>

#include "ball/BallMove.h"
#include "core/EventStruct.h"
#include "core/ISkillTimers.h"
#include "core/PageBase.h"
#include "engine/content/ComponentType.h"
#include "engine/tween/TweenHandle.h"
#include "level/IBossHeartBar.h"
#include "level/IBossWarning.h"
#include "core/EventDispatcher.h"

class Button;
class ButtonKey;
class CountdownTimer;
class GameObject;
class Text;
class Transform;

class InGame : public PageBase, public ISkillTimers {
  RQ_COMPONENT(InGame)

 public:
  // The lives bar's horizontal scale per life (three lives fill it: 1.002).
  static constexpr float kLifeBarPerLife = 0.334f;
  static constexpr float kLifeBarSeconds = 0.2f;

  Ref<ButtonKey> btn_Right;
  Ref<ButtonKey> btn_Left;
  Ref<ButtonKey> btn_Jump;
  Ref<Button> btn_pause;
  // Its horizontal scale shows the lives.
  Ref<Transform> bar_Active;
  Ref<IBossHeartBar> bossHeartBar;
  Ref<Text> txtLevel;
  Ref<IBossWarning> bossWaring;
  Ref<CountdownTimer> magnetTimer;
  Ref<CountdownTimer> undieTimer;
  Ref<GameObject> magnetDialog;
  Ref<GameObject> undieDialog;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("btn_Right", &InGame::btn_Right);
    f.Add("btn_Left", &InGame::btn_Left);
    f.Add("btn_Jump", &InGame::btn_Jump);
    f.Add("btn_pause", &InGame::btn_pause);
    f.Add("bar_Active", &InGame::bar_Active);
    f.Add("bossHeartBar", &InGame::bossHeartBar);
    f.Add("txtLevel", &InGame::txtLevel);
    f.Add("bossWaring", &InGame::bossWaring);
    f.Add("magnetTimer", &InGame::magnetTimer);
    f.Add("undieTimer", &InGame::undieTimer);
    f.Add("magnetDialog", &InGame::magnetDialog);
    f.Add("undieDialog", &InGame::undieDialog);
  }

  // Wires the controls and the lives bar (once, when the HUD is created).
  void Init() override;
  void Show() override { UpdateHeart(); }

  // The controls drive this ball until the next map binds its own (the level flow binds each
  // map's ball when it sets the map up); nullptr leaves them idle.
  void BindControls(BallMove* move) { controlled = move; }
  BallMove* ControlledBall() const { return controlled.Get(); }

  // Animates the lives bar to the level flow's lives.
  void UpdateHeart();
  void ShowLives(int32_t lives);
  void ShowMagnetTimer(float time);
  void ShowUndieTimer(float time);
  // The skills show their bars through this.
  void ShowSkillTimer(SkillType type, float time) override {
    if (type == SkillType::UNDIE) ShowUndieTimer(time);
    else ShowMagnetTimer(time);
  }
  // Hiding a timer turns its skill off.
  void HideMagnetTimer();
  void HideUndieTimer();
  void ShowMagnetSkillDialog();
  void ShowUndieSkillDialog();
  // Level caption and boss display for the current map.
  void HanderUI();
  void UpdateUIBoss(const EventStruct::BossChange& record);

  // Placeholder answer for level texts: "{MAP_LEVEL}" is the current map's number within
  // its theme, once a map is known. Installed as the localisation's parameter callback
  // while the HUD is enabled.
  static std::optional<std::string> TrainLocalize(std::string_view name);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnLivesChange(const EventStruct::EventLivesChange& record) { ShowLives(record.Lives); }
  // Which direction the ball rolls while both are held: the one pressed last. Letting go
  // of it hands the roll back to the other at once.
  enum class Roll { None, Left, Right };
  void PressDirection(Roll dir);
  void HoldDirection(Roll dir);
  void ReleaseDirection(Roll dir);
  bool Held(Roll dir) const;
  Roll lastPressed = Roll::None;

  TweenHandle tween;
  EventConnection bossChange;
  // Held from Init to the HUD's removal: the bar follows the lives even while the HUD is hidden.
  EventConnection livesChange;
  Ref<BallMove> controlled;
};
