#pragma once
// Plays a fixed interface sound whenever the button on its object is clicked.
#include <functional>

#include "engine/content/ComponentType.h"

class Button;

class AudioButton : public Component {
  RQ_COMPONENT(AudioButton)
 public:
  // The sound manager's interface sound tag (0 OnClick, 1 OnBuy, 2 OnClaim, 3 OnOpen,
  // 4 GetCoin, 5 Win, 6 Loser).
  int soundType = 0;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("soundType", &AudioButton::soundType);
  }

  Button* GetButton() const { return button.Get(); }
  void Awake() override;

 private:
  Ref<Button> button;
};
