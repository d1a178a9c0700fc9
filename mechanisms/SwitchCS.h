#pragma once
// A pressure plate with a knob. The devices go on when the first collider lands on it (once
// the knob is down) and off when the last one leaves (once the knob is up again), so a ball
// and a box on one plate keep it down until both are gone.
//
// Plates listed in `others` act as one switch with this one: a plate pressed while a linked
// plate is down still moves its knob and clicks, but drives nothing again; only the last
// plate released turns the devices off.
#include <string>
#include <vector>

#include "engine/tween/TweenHandle.h"
#include "mechanisms/SwitchBase.h"

class SwitchCS : public SwitchBase {
  RQ_COMPONENT(SwitchCS)

 public:
  // Local height of the knob when pressed (its rest height is 0), and its travel time (s).
  static constexpr float kKnobDown = -0.2f;
  static constexpr float kKnobSeconds = 0.1f;

  Ref<Transform> knot;
  std::string clipSound;
  // Colliders on the plate now.
  int amountObjPress = 0;
  std::vector<Ref<SwitchCS>> others;

  template <class F>
  static void DeclareFields(F& f) {
    SwitchBase::DeclareFields(f);
    f.Add("knot", &SwitchCS::knot);
    f.Add("clipSound", &SwitchCS::clipSound);
    f.Add("others", &SwitchCS::others);
  }

  void Start() override;
  void OnDisable() override;
  void OnTriggerEnter2D(Collider2D* other) override;
  void OnTriggerExit2D(Collider2D* other) override;

 private:
  bool AnyLinkedPressed() const;
  void MoveKnob(float height, bool drive, bool On);

  TweenHandle tween;
};
