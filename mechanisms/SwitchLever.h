#pragma once
// A lever that drives platforms, thrown by the marker objects "On" and "Off" on its handle
// coming into its trigger. Either marker sends each platform toward its other end ("On"
// lets `keepMove` platforms run, "Off" stops them) and has the camera show
// `targetCinematic` for `cinematicMoveSeconds` first, so the player sees what the lever did.
// It clicks for whatever comes in. Its first entry after it is built is the handle's own
// resting overlap and is swallowed.
#include "mechanisms/Switch.h"

class SwitchLever : public Switch {
  RQ_COMPONENT(SwitchLever)

 public:
  Ref<Transform> targetCinematic;
  float cinematicMoveSeconds = 1.f;
  bool init = false;

  template <class F>
  static void DeclareFields(F& f) {
    Switch::DeclareFields(f);
    f.Add("targetCinematic", &SwitchLever::targetCinematic);
    f.Add("cinematicMoveSeconds", &SwitchLever::cinematicMoveSeconds);
  }

  void OnTriggerEnter2D(Collider2D* other) override;

 private:
  void ShowTarget() const;
};
