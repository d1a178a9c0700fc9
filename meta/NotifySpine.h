#pragma once
// The badge on the home page's spin button: it shows while the free spin is ready, and is
// recomputed when it shows and on every GetFreeSpine (a free spin used, a cooldown ended).
//
// Content: { "type": "NotifySpine", "display": "Badge" } on the button.
#include "core/EventDispatcher.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class NotifySpine : public Component {
  RQ_COMPONENT(NotifySpine)

 public:
  Ref<GameObject> display;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("display", &NotifySpine::display);
  }

  void UpdateNotify(const EventStruct::GetFreeSpine& record);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Refresh();

  EventConnection freeSpine;
};
