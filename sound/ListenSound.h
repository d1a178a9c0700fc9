#pragma once
// An object sound that follows the sound switch: the object's AudioSource (a waterfall, a
// machine) plays from the start while sound is on, and stops and starts again as the pause
// or settings page flips the switch (the ChangeSound event).
#include "core/EventStruct.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "core/EventDispatcher.h"

class ListenSound : public Component {
  RQ_COMPONENT(ListenSound)

 public:
  // Found on this object when empty.
  Ref<AudioSource> audioSource;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("audioSource", &ListenSound::audioSource);
  }

  void OnChangeSound(const EventStruct::ChangeSound& record);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void Follow(bool on);
  EventConnection changeSound;
};
