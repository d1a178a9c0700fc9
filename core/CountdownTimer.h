#pragma once
// The shrinking bar of a running ball skill on the level HUD. Showing it starts the count
// from `time` (game time: it stops under the pause page); when the count runs out, or when
// the bar is hidden earlier, the skill is turned off and the bar hides.
//
// The skill components live with the ball; they tell the timer how to reach them through
// `turnOffSkill` (given the ball object, which may be nullptr when the ball is already gone,
// and the skill type), set once at start-up.
//
// Content: "image": the bar, "skillType": "MAGNET" or "UNDIE", "time": seconds.
#include <functional>

#include "core/SkillType.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class CountdownTimer : public Component {
  RQ_COMPONENT(CountdownTimer)

 public:
  using TurnOffSkillFn = std::function<void(GameObject* ball, SkillType type)>;
  static inline TurnOffSkillFn turnOffSkill;

  // The bar whose horizontal scale shows the share of time left.
  Ref<Transform> image;
  SkillType type = SkillType::MAGNET;
  // The full duration in seconds; set before the timer is shown.
  float time = 10.f;
  float timeRemaining = 0.f;
  bool timerIsRunning = false;
  Ref<GameObject> ball;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("image", &CountdownTimer::image);
    // "type" in content names the component.
    f.Add("skillType", &CountdownTimer::type);
    f.Add("time", &CountdownTimer::time);
  }

  // Shows (and starts) or hides (and ends the skill of) the timer.
  void SetActive(bool b);
  void TurnOffSkill();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
};
