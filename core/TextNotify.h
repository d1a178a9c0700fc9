#pragma once
// The game's one kind of toast: a short text that rises from its resting place and
// disappears ("Dont Enough Heart", "Coin not enough"). A new notice during a rise starts
// over from the resting place with the new text.
//
// Content: "txt_Notify": "Canvas/Notify/Text", "y": 260 (the height, in canvas units above
// its anchor, the text rises to). The rise runs on real time, so a notice shown while the
// game is paused still goes away.
#include <string>

#include "core/Singleton.h"
#include "engine/content/ComponentType.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Text.h"

class TextNotify : public Singleton<TextNotify> {
  RQ_COMPONENT(TextNotify)

 public:
  static constexpr float kRiseSeconds = 1.f;

  Ref<Text> txt_Notify;
  float y = 250.f;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("txt_Notify", &TextNotify::txt_Notify);
    f.Add("y", &TextNotify::y);
  }

  void Show(const std::string& text);
  // Shows `text` on the scene's notice, if it has one (a page without a notice stays quiet).
  static void ShowIfAny(const std::string& text);
  // "<addStart> <not enough in the player's language>".
  void ShowNotEnough(const std::string& addStart);

  void Start() override;
  void OnDisable() override;

 private:
  TweenHandle tween;
};
