#pragma once
// The wheel's rim lights: an animator whose integer parameter "Status" picks a light
// pattern, stepped through lstAnim for ever (each entry held for its time, then the next,
// after the last the first again). Runs whenever the page shows.
//
// Content: { "type": "ControllerAnimWheel", "animator": "Lights",
//            "lstAnim": [ { "status": 0, "time": 0.4 }, { "status": 1, "time": 0.4 } ] }
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "meta/AnimatorIntTime.h"

class ControllerAnimWheel : public Component {
  RQ_COMPONENT(ControllerAnimWheel)

 public:
  Ref<Animator> animator;
  std::vector<AnimatorIntTime> lstAnim;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("animator", &ControllerAnimWheel::animator);
    f.Add("lstAnim", &ControllerAnimWheel::lstAnim);
  }

  // The entry showing now (-1 before the first).
  int CurrentEntry() const { return current; }

  void Awake() override;
  void OnEnable() override;

 private:
  Routine Loop();

  std::vector<WaitSeconds> lstTimeWait;
  int current = -1;
};
