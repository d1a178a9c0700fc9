#pragma once
// The HUD's flashing boss warning: while a boss is on its way the picture fades in and out,
// `timeLoop` halves of a flash, each `timeLoopTurn` seconds, then fades away and hides. The
// HUD adds the boss's appear delay (rounded) to timeLoop at every set-up before it runs the
// warning, so each retry of a boss level flashes longer.
//
// Content: "timeLoop", "timeLoopTurn".
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"
#include "level/IBossWarning.h"

class Image;

class BossWarning : public Component, public IBossWarning {
  RQ_COMPONENT(BossWarning)

 public:
  int timeLoop = 0;
  float timeLoopTurn = 0.5f;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("timeLoop", &BossWarning::timeLoop);
    f.Add("timeLoopTurn", &BossWarning::timeLoopTurn);
  }

  void RunWarning(bool hasBoss) override;
  int TimeLoop() const override { return timeLoop; }
  void SetTimeLoop(int halfCycles) override { timeLoop = halfCycles; }
  bool IsRunning() const { return tween.IsActive(); }

  void Awake() override;
  void OnDestroy() override;

 private:
  void FadeAway();

  Ref<Image> image;
  TweenHandle tween;
};
