#include "ball/AudioButton.h"

#include "core/LevelAudio.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

void AudioButton::Awake() {
  button = GetComponent<Button>();
  if (Button* b = button.Get()) {
    // The button may outlive this component.
    b->onClick.AddListener([self = Ref<AudioButton>(this)] {
      // Silent until the sound manager is up.
      if (AudioButton* a = self.Get()) LevelAudio::PlayUiSound(a->soundType);
    });
  }
}

RQ_REGISTER_COMPONENT(AudioButton)
