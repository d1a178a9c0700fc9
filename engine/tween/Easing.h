#pragma once
// Ease curves: each maps the share of a tween's time that has passed (0..1) to the share of
// the way it has gone. Every curve starts at 0 and ends at exactly 1; Back and Elastic
// overshoot on the way, Bounce stays inside 0..1.
#include <string_view>

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

class Easing {
 public:
  // How far a Back curve swings past its ends (the customary 1.70158 gives about 10 %).
  static constexpr float kDefaultOvershoot = 1.70158f;

  // `t` outside 0..1 is clamped. For Back, `overshoot` is the swing (0 = kDefaultOvershoot);
  // for Elastic, `overshoot` is the amplitude (below 1 reads as 1) and `period` the length
  // of one wobble as a share of the tween (0 = 0.3, or 0.45 for InOutElastic).
  static float Evaluate(Ease ease, float t, float overshoot = 0.f, float period = 0.f);
  static std::string_view Name(Ease ease);
  static constexpr int kCount = static_cast<int>(Ease::InOutBounce) + 1;
};
