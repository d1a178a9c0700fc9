#pragma once
// The crack a boss's crash leaves in the ground: shown by the effect pool for a moment, it
// bursts open across, holds, and fades before the pool takes it back. Every showing starts
// afresh, so a reused copy never keeps the fade of its last one.
//
// Content: "crack" (the sprite; default: the one on this object), "openSeconds",
// "fadeDelay" and "fadeSeconds" (s).
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

class SpriteRenderer;

class GroundCrack : public Component {
  RQ_COMPONENT(GroundCrack)

 public:
  Ref<SpriteRenderer> crack;
  float openSeconds = 0.12f;
  float fadeDelay = 0.5f;
  float fadeSeconds = 0.4f;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("crack", &GroundCrack::crack);
    f.Add("openSeconds", &GroundCrack::openSeconds).NonNegative();
    f.Add("fadeDelay", &GroundCrack::fadeDelay).NonNegative();
    f.Add("fadeSeconds", &GroundCrack::fadeSeconds).NonNegative();
  }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  TweenHandle open;
  TweenHandle fade;
};
