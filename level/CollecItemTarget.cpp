/*
 * Each landing is counted, plays the tagged sound and restarts a single scale tween, whose
 * completion snaps the counter back to normal size.
 */
#include "level/CollecItemTarget.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "core/LevelAudio.h"

RQ_REGISTER_COMPONENT(CollecItemTarget)

void CollecItemTarget::GetItemCollection() {
  ++collected;
  LevelAudio::PlaySoundTag(soundType);
  tween.Kill();
  Ref<Transform> counter(transform());
  tween = Tween::Scale(transform(), kBumpScale, kBumpSeconds).OnComplete([counter] {
    if (Transform* t = counter.Get()) t->SetLocalScale(Vector3::one());
  });
}

void CollecItemTarget::OnDisable() {
  // A counter hidden mid-bump comes back at its own size.
  if (tween.IsActive()) transform()->SetLocalScale(Vector3::one());
  // Killed last, since the IsActive check above must still see the running bump.
  tween.Kill();
}
