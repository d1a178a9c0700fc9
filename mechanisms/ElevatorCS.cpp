/*
 * Moves a lift with a single linear tween, started and replaced by `OnOff`. Every switch kills the
 * running tween first, so two moves never pull at the lift together. `Start` records the place
 * that `CanBack` returns to.
 */
#include "mechanisms/ElevatorCS.h"

#include "core/Extentions.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "sound/SoundManager.h"

RQ_REGISTER_COMPONENT(ElevatorCS)

void ElevatorCS::Start() {
  status = false;
  pointStart = transform()->position();
  if (GameObject* end = endPoint.Get()) pointTarget = end->transform()->position();
  StopSound();
}

void ElevatorCS::OnOff(bool On) {
  KillTween();
  if (On) {
    status = true;
    PlaySound();
    const GameObject* end = endPoint.Get();
    // The end point is read anew at each switch-on, so a moved one is followed; the stored target
    // serves if it is gone.
    MoveTo(end ? end->transform()->position() : pointTarget);
    return;
  }
  if (!CanBack || !status) {
    status = false;
    StopSound();
    return;
  }
  PlaySound();
  MoveTo(pointStart);
}

void ElevatorCS::MoveTo(Vector3 point) {
  pointTarget = point;
  const Vector3 from = transform()->position();
  const float distance = Vector2::Distance(from.xy(), point.xy());
  // Six units at speed 2 take 3 seconds. Depth is left out of the distance, and the lift keeps its
  // own z.
  const float seconds = speed > 0.f ? distance / speed : 0.f;
  tween = Tween::Move(transform(), {point.x, point.y, from.z}, seconds)
              .SetEase(Ease::Linear)
              .SetLink(gameObject())
              .OnComplete([this] { StopSound(); });
}

void ElevatorCS::KillTween() { Extentions::KillTween(tween); }

void ElevatorCS::PlaySound() {
  if (!SoundManager::SoundIsOn()) return;
  if (AudioSource* source = audioSource.Get()) source->Play();
}

void ElevatorCS::StopSound() {
  if (AudioSource* source = audioSource.Get()) source->Stop();
}

void ElevatorCS::OnDisable() { KillTween(); }
void ElevatorCS::OnDestroy() { KillTween(); }
