#pragma once
// The ball's "SoundDetect" sensor: a wide trigger on the ball that pass-by sound zones
// (SoundDetect) hear coming. It sits on its own layer, which meets only the zones' layer,
// so it touches nothing else in a level.
//
// Content: a child of the ball named "SoundDetect", layer 30, with a trigger
// CircleCollider2D and { "type": "SoundSensor" }.
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"

class SoundSensor : public Component {
  RQ_COMPONENT(SoundSensor)

 public:
  template <class F>
  static void DeclareFields(F&) {}

  void Awake() override;
};
