#pragma once
// A pass-by sound: the zone's own AudioSource plays when the ball's sound sensor (a trigger
// collider on an object named exactly "SoundDetect") enters this trigger.
//
// The sensor and the zones live on two layers of their own that meet only each other, so the
// ball's wide sensor never reaches a coin, a checkpoint or any other trigger, and a zone never
// touches the ball itself: sound never changes what happens in a level. A zone therefore sits
// on an object of its own (layer kZoneLayer) beside the thing that is heard.
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"

class Collider2D;

class SoundDetect : public Component {
  RQ_COMPONENT(SoundDetect)

 public:
  // The name of the sensor object the ball carries.
  static constexpr std::string_view kSensorName = "SoundDetect";
  // The layers of the ball's sensor and of the zones.
  static constexpr int kSensorLayer = 30;
  static constexpr int kZoneLayer = 31;
  // Makes the two layers meet only each other (idempotent; every sensor and zone calls it).
  static void KeepLayersApart();

  // Found on this object when empty.
  Ref<AudioSource> audioSource;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("audioSource", &SoundDetect::audioSource);
  }

  void Awake() override;
  void OnTriggerEnter2D(Collider2D* other) override;
};
