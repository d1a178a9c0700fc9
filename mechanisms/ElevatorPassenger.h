#pragma once
// Put on anything that rides lifts: the ball, pushable boxes. While it stands on a lift the
// lift sets the vertical velocity of its bodies every step, so it neither bounces on a lift
// going up nor floats off one going down. The ball lets go when it takes off.
#include <vector>

#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"

#include "engine/physics/Rigidbody2D.h"

class ElevatorPassenger : public Component {
  RQ_COMPONENT(ElevatorPassenger)

 public:
  // Bodies that ride together; the object's own body when left empty.
  std::vector<Ref<Rigidbody2D>> listRB;
  // A lift sets their vertical velocity now.
  bool dependVelocity = false;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("listRB", &ElevatorPassenger::listRB);
  }

  void StopByVelocity();
  void SetVelocity(float y);
  void ReturnVelocity() { dependVelocity = false; }

  void Awake() override;
};
