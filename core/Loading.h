#pragma once
// The start-up page: a progress bar that advances in random steps (game time) and then
// asks for the home scene. On the way it may show an app-open advert: the first step that
// finds one available shows it and jumps the bar to 0.99, so the home scene follows after
// that step's wait; only one advert is asked for per loading.
//
// Content: "barPercent": the bar (a filled Image), "_skeletonGraphic": the ball's skeleton
// view (any skeleton component; optional), "randomSeed": the step sequence (fixed, so a
// headless start is the same every run).
#include <cstdint>
#include <random>

#include "engine/anim/SkeletonRenderer.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"

class Loading : public Component {
  RQ_COMPONENT(Loading)

 public:
  static constexpr double kFirstWaitSeconds = 0.5;
  static constexpr double kAdvertWaitSeconds = 0.02;
  static constexpr float kMinStepWait = 0.08f;
  static constexpr float kMaxStepWait = 1.2f;
  static constexpr float kMinStep = 0.05f;
  static constexpr float kMaxStep = 0.15f;
  static constexpr float kDoneAt = 0.9f;
  static constexpr float kAdvertProgress = 0.99f;

  Ref<Image> barPercent;
  Ref<SkeletonRenderer> _skeletonGraphic;
  // An app-open advert has been asked for during this loading.
  bool isShowADLoading = false;
  int randomSeed = 1;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("barPercent", &Loading::barPercent);
    f.Add("_skeletonGraphic", &Loading::_skeletonGraphic);
    f.Add("randomSeed", &Loading::randomSeed);
  }

  // The bar's fill (0 without a bar).
  float BarFill() const { return barPercent ? barPercent->fillAmount : 0.f; }
  // The home scene has been asked for.
  bool IsDone() const { return done; }

  void Start() override;

 private:
  Routine Progress();
  void SetBar(float fill);
  void ShowBallInUse();
  float Range(float min, float max);

  std::mt19937 random;
  bool done = false;
};
