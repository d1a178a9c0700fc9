#pragma once
// The small "mm:ss" label next to the heart counter: the time until the next heart comes
// back. It shows only while the player holds fewer hearts than the refill cap.
//
// Content: { "type": "TextHeartCountDown", "txtCountDown": "Hearts/Timer/Text",
//            "CountDown": "Hearts/Timer" }
#include <chrono>

#include "core/EventStruct.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

class CountHeartTime;
class GameObject;
class Text;

class TextHeartCountDown : public Component {
  RQ_COMPONENT(TextHeartCountDown)

 public:
  Ref<Text> txtCountDown;
  Ref<GameObject> CountDown;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("txtCountDown", &TextHeartCountDown::txtCountDown);
    f.Add("CountDown", &TextHeartCountDown::CountDown);
  }

  // Shows the label exactly while hearts are below the cap.
  void Hanlder();
  void Hanlder(const EventStruct::EventItemChange& record);
  void ActionUpdateText(std::chrono::seconds time);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  TweenHandle tween;
  Ref<CountHeartTime> registeredWith;
};
