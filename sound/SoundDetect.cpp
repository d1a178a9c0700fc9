/*
 * Plays the zone's sound when the ball's sensor enters it while sound is on, and keeps the sensor
 * and zone layers away from all others.
 */
#include "sound/SoundDetect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "sound/SoundManager.h"

RQ_REGISTER_COMPONENT(SoundDetect)

void SoundDetect::KeepLayersApart() {
  // Each of the two layers is also cut off from itself, so two zones or two sensors never meet.
  for (int layer = 0; layer < 32; ++layer) {
    if (layer != kZoneLayer) Physics2D::IgnoreLayerCollision(kSensorLayer, layer);
    if (layer != kSensorLayer) Physics2D::IgnoreLayerCollision(kZoneLayer, layer);
  }
  // Clears the pair explicitly, in case it was being ignored before.
  Physics2D::IgnoreLayerCollision(kSensorLayer, kZoneLayer, false);
}

void SoundDetect::Awake() {
  if (!audioSource) audioSource = GetComponent<AudioSource>();
  KeepLayersApart();
  if (gameObject()->layer != kZoneLayer)
    Log::WarningF("SoundDetect {}: the zone is on layer {}, not {}; the ball's sensor may not reach it",
                  transform()->Path(), gameObject()->layer, kZoneLayer);
}

void SoundDetect::OnTriggerEnter2D(Collider2D* other) {
  if (!other || other->gameObject()->name != kSensorName) return;
  AudioSource* source = audioSource.Get();
  if (!source) return;
  if (SoundManager::SoundIsOn()) source->Play();
}
