#include "sound/SoundDetect.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "sound/SoundManager.h"

RQ_REGISTER_COMPONENT(SoundDetect)

void SoundDetect::Awake() {
  if (!audioSource) audioSource = GetComponent<AudioSource>();
}

void SoundDetect::OnTriggerEnter2D(Collider2D* other) {
  if (!other || other->gameObject()->name != kSensorName) return;
  AudioSource* source = audioSource.Get();
  if (!source) return;
  if (SoundManager::SoundIsOn()) source->Play();
}
