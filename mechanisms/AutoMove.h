#pragma once
// A platform gliding back and forth for ever between where it starts and an end point.
// Something under it (a ball it would crush) sends it back at once; on a lift (`ElevatorCS`
// on the same object, not driven through `useSwitch`) that hit switches the lift off instead.
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"
#include "mechanisms/TweenEnumNames.h"

class ElevatorCS;
class SupportAngle;

class AutoMove : public Component {
  RQ_COMPONENT(AutoMove)

 public:
  Ref<GameObject> endPoint;
  float speed = 2.f;
  Ease easeType = Ease::Linear;
  Ref<SupportAngle> spAngle;
  bool MoveStart = true;
  bool useSwitch = false;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("endPoint", &AutoMove::endPoint);
    f.Add("speed", &AutoMove::speed);
    f.Add("easeType", &AutoMove::easeType);
    f.Add("spAngle", &AutoMove::spAngle);
    f.Add("MoveStart", &AutoMove::MoveStart);
    f.Add("useSwitch", &AutoMove::useSwitch);
  }

  Vector3 PointStart() const { return pointStart; }
  Vector3 PointTarget() const { return pointTarget; }

  // Starts (or restarts) the glide toward the current target.
  void Moving();
  // The next target: the start when the current one is exactly the end point, else the end point.
  void FlipTarget();

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;

 private:
  Vector3 EndPosition() const;

  Vector3 pointStart;
  Vector3 pointTarget;
  TweenHandle tween;
  Ref<ElevatorCS> elevatorCS;
};
