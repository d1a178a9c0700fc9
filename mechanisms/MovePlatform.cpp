#include "mechanisms/MovePlatform.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"

void MovePlatform::Awake() {
  if (!rb.Get()) rb = GetComponent<Rigidbody2D>();
}

void MovePlatform::OnDisable() { StopSound(); }

void MovePlatform::PlaySound() {
  // One loop per platform: a second command while moving keeps the sound going.
  if (!sound.IsPlaying()) sound.Play(audioSource, true);
}

void MovePlatform::StopSound() { sound.Stop(); }
