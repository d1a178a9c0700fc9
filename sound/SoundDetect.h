#pragma once
// A pass-by sound: the zone's own AudioSource plays when the ball's sound sensor (a trigger
// collider on an object named exactly "SoundDetect") enters this trigger.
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

  // Found on this object when empty.
  Ref<AudioSource> audioSource;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("audioSource", &SoundDetect::audioSource);
  }

  void Awake() override;
  void OnTriggerEnter2D(Collider2D* other) override;
};
