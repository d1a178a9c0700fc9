/*
 * Runs one endless back-and-forth scale tween while the component is enabled, and kills the held
 * handle before each new start so that tweens do not pile up.
 */
#include "mechanisms/AutoScaleTween.h"

#include "core/Extentions.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

RQ_REGISTER_COMPONENT(AutoScaleTween)

void AutoScaleTween::OnEnable() {
  Extentions::KillTween(tween);
  tween = Tween::Scale(transform(), target, kHalfPulseSeconds).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
}

void AutoScaleTween::OnDisable() { Extentions::KillTween(tween); }
void AutoScaleTween::OnDestroy() { Extentions::KillTween(tween); }
