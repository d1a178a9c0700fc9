/*
 * Counts colliders on the plate and ties driving the devices to the end of the knob's travel. The
 * base class's trigger handlers are replaced, not called, so nothing is driven early.
 */
#include "mechanisms/SwitchCS.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "mechanisms/DeviceSound.h"

RQ_REGISTER_COMPONENT(SwitchCS)

void SwitchCS::Start() { amountObjPress = 0; }

void SwitchCS::OnDisable() { tween.Kill(); }

// Reads this plate's list only, so plates meant to act as one must list each other.
bool SwitchCS::AnyLinkedPressed() const {
  for (const Ref<SwitchCS>& link : others)
    if (const SwitchCS* plate = link.Get(); plate && plate != this && plate->amountObjPress > 0) return true;
  return false;
}

// With A down, pressing B passes `drive` false. A leaving first also drives nothing, and B leaving
// last turns the devices off.
void SwitchCS::MoveKnob(float height, bool drive, bool On) {
  tween.Kill();
  Transform* knob = knot.Get();
  if (!knob) {
    if (drive) TurnOn(On);
    return;
  }
  tween = Tween::LocalMoveY(knob, height, kKnobSeconds).SetLink(this).OnComplete([this, drive, On] {
    if (drive) TurnOn(On);
  });
}

void SwitchCS::OnTriggerEnter2D(Collider2D* other) {
  const bool linkedDown = AnyLinkedPressed();
  ++amountObjPress;
  if (status) return;
  status = true;
  DeviceSound::PlayOnce(clipSound);
  MoveKnob(kKnobDown, !linkedDown, true);
}

void SwitchCS::OnTriggerExit2D(Collider2D* other) {
  const bool linkedDown = AnyLinkedPressed();
  const int before = amountObjPress;
  amountObjPress = before > 0 ? before - 1 : 0;
  if (before != 1) return;
  status = false;
  MoveKnob(0.f, !linkedDown, false);
}
