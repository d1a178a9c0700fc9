#pragma once
// A sign that fades in every time it is shown and then stays fully visible until it is
// hidden. The fade runs in game time.
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

class SpriteRenderer;

class Warning : public Component {
  RQ_COMPONENT(Warning)

 public:
  Ref<SpriteRenderer> sprite;
  // Seconds of the fade in.
  float timeLoopTurn = 0.5f;
  // Read by whoever shows the warning; the warning itself does not use it.
  int timeLoop = 0;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("sprite", &Warning::sprite);
    f.Add("timeLoopTurn", &Warning::timeLoopTurn);
    f.Add("timeLoop", &Warning::timeLoop);
  }

  // Shows the warning (fading in again when it already shows).
  void Show();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void FadeIn();

  TweenHandle tween;
};
