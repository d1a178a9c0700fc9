#pragma once
// A switch thrown by marker objects that move past it: a collider whose object is named "On"
// turns it on, "Off" turns it off, "Sound" clicks. Leaving does nothing. The switch stays
// pinned to its parent (its local position is held at zero) however the markers push it.
#include <string>

#include "mechanisms/SwitchBase.h"

class SwitchDrag : public SwitchBase {
  RQ_COMPONENT(SwitchDrag)

 public:
  std::string clipSound;

  template <class F>
  static void DeclareFields(F& f) {
    SwitchBase::DeclareFields(f);
    f.Add("clipSound", &SwitchDrag::clipSound);
  }

  void Update() override;
  void OnTriggerEnter2D(Collider2D* other) override;
  void OnTriggerExit2D(Collider2D* other) override {}
};
