/*
 * Counts colliders to move the button and uses `status` to send the platforms once per press. The
 * first arrival sends them off, and the last departure sends them back.
 */
#include "mechanisms/SwitchButton.h"

#include "engine/tween/Tween.h"
#include "mechanisms/MovePlatform.h"

RQ_REGISTER_COMPONENT(SwitchButton)

using Direction = MovePlatform::MovePlatformDirection;

void SwitchButton::OnDisable() {
  tween.Kill();
  Switch::OnDisable();
}

void SwitchButton::MoveButton(float height) {
  tween.Kill();
  if (Transform* button = buttonTrans.Get()) tween = Tween::LocalMoveY(button, height, kButtonSeconds);
}

void SwitchButton::OnTriggerEnter2D(Collider2D* other) {
  if (turnOnByOther()) return;
  if (colliderNumber == 0) {
    PlaySound();
    MoveButton(kButtonDown);
  }
  ++colliderNumber;
  // Later colliders are only counted; the platforms are already on their way.
  if (status) return;
  status = true;
  for (const Ref<MovePlatform>& ref : movePlatforms) {
    MovePlatform* platform = ref.Get();
    // A platform that already runs by itself is left alone unless this switch is the one that
    // controls such running.
    if (!platform || !(keepMove || !platform->autoMove)) continue;
    ToggleOn();
    if (platform->direction == Direction::START) {
      platform->MoveToEnd();
    } else {
      platform->MoveToStart();
    }
  }
}

void SwitchButton::OnTriggerExit2D(Collider2D* other) {
  if (turnOnByOther()) return;
  // A collider that came on while another switch held the platforms was never counted:
  // its leaving must not take the count below zero (the button would stop moving for good).
  const int before = colliderNumber;
  if (colliderNumber > 0) --colliderNumber;
  if (before == 1) MoveButton(0.f);
  // RotateWood clears `status` when something solid hits it; the button still rises then, but the
  // platforms are not sent again.
  if (!status) return;
  for (const Ref<MovePlatform>& ref : movePlatforms) {
    MovePlatform* platform = ref.Get();
    if (colliderNumber > 0 || !platform || !(keepMove || !platform->autoMove)) continue;
    status = false;
    ToggleOff();
    // The press changed the direction: a RotateWood resting at START now has END, so this takes it
    // back.
    if (platform->direction == Direction::END) {
      platform->MoveToStart();
    } else {
      platform->MoveToEnd();
    }
  }
}
