#include "ball/AudioButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

void AudioButton::Awake() {
  button = GetComponent<Button>();
  if (Button* b = button.Get()) {
    // The button may outlive this component.
    b->onClick.AddListener([self = Ref<AudioButton>(this)] {
      if (AudioButton* a = self.Get(); a && playUiSound) playUiSound(a->soundType);
    });
  }
}

RQ_REGISTER_COMPONENT(AudioButton)
