/*
 * Remembers whether it is on, so a repeated order starts no second turn or sound. An accepted
 * order replaces the tween and stops the clip left from the turn before.
 */
#include "mechanisms/WoolSwivel2.h"

#include "core/Extentions.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "sound/AudioRecycle.h"
#include "sound/SoundManager.h"

RQ_REGISTER_COMPONENT(WoolSwivel2)

void WoolSwivel2::OnOff(bool On) {
  if (On) {
    if (statusOn) return;
    statusOn = true;
    Turn(endPoint);
    return;
  }
  // Without `moveBack` the state stays on after the first turn, so later orders do nothing.
  if (!moveBack || !statusOn) return;
  statusOn = false;
  Turn(Vector3{});
}

void WoolSwivel2::Turn(Vector3 angles) {
  Extentions::KillTween(tween);
  tween = Tween::LocalRotate(transform(), angles, kTurnSeconds, mode);
  if (AudioRecycle* playing = audioRecycle.Get(); playing && !playing->IsFree()) playing->Stop();
  audioRecycle = nullptr;
  if (SoundManager* sounds = SoundManager::Instance()) audioRecycle = sounds->PlaySound(soundMove, false);
}

void WoolSwivel2::OnDisable() { Extentions::KillTween(tween); }
void WoolSwivel2::OnDestroy() { Extentions::KillTween(tween); }
