#pragma once
// A lift on a velocity mover that rises for `time` seconds, rests, drops under gravity for
// `timeDrop` seconds and rests again, for ever. The cycle runs in real time so that it keeps
// its rhythm whatever the game's time scale. The bodies in `lstRg2D` (its cargo) are held
// still at each rest.
#include <vector>

#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"

class MoveVelocity;
class Rigidbody2D;

class ElevatorVelocity : public Component {
  RQ_COMPONENT(ElevatorVelocity)

 public:
  static constexpr float kRestSeconds = 2.f;

  Ref<MoveVelocity> moveVelocity;  // default: the one on the same object
  float time = 2.f;
  float timeDrop = 2.f;
  std::vector<Ref<Rigidbody2D>> lstRg2D;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("moveVelocity", &ElevatorVelocity::moveVelocity);
    f.Add("time", &ElevatorVelocity::time);
    f.Add("timeDrop", &ElevatorVelocity::timeDrop);
    f.Add("lstRg2D", &ElevatorVelocity::lstRg2D);
  }

  void Start() override;

 private:
  Routine Cycle();
  void HoldCargo();
};
