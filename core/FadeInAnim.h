#pragma once
// How a meta page opens and closes: its panel fades in (and, with useScaleAnim, its box
// pops from nothing to its authored scale) each time the page is shown; FadeOut, called by
// the page's close button, fades it away and hides the page. The fades run on real time,
// so a page opened while the game is paused still appears.
//
// Content: "canvasGroup": the panel, "doAnimTime": 0.2, "useScaleAnim": true,
// "scaleObject": "Box".
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/CanvasGroup.h"

class FadeInAnim : public Component {
  RQ_COMPONENT(FadeInAnim)

 public:
  Ref<CanvasGroup> canvasGroup;
  float doAnimTime = 0.2f;
  bool useScaleAnim = false;
  Ref<Transform> scaleObject;
  Vector3 rootScale{1.f, 1.f, 1.f};
  bool haveSetRootScale = false;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("canvasGroup", &FadeInAnim::canvasGroup);
    f.Add("doAnimTime", &FadeInAnim::doAnimTime);
    f.Add("useScaleAnim", &FadeInAnim::useScaleAnim);
    f.Add("scaleObject", &FadeInAnim::scaleObject);
  }

  float DoAnimTime() const { return doAnimTime; }

  void FadeIn();
  void FadeOut();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void StopTweens();

  TweenHandle fadeTween;
  TweenHandle scaleTween;
};
