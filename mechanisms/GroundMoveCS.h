#pragma once
// A body that shuttles along one axis and turns back whenever it meets a trigger tagged
// "Ground"; the ball riding it is carried as its child.
#include "ball/ICarrier.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Rigidbody2D;

class GroundMoveCS : public Component, public ICarrier {
  RQ_COMPONENT(GroundMoveCS)

 public:
  Ref<Rigidbody2D> rg;  // default: the body on the same object
  float speed = 2.f;
  bool axisX = true;
  bool rightAndUp = true;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("rg", &GroundMoveCS::rg);
    f.Add("speed", &GroundMoveCS::speed);
    f.Add("axisX", &GroundMoveCS::axisX);
    f.Add("rightAndUp", &GroundMoveCS::rightAndUp);
  }

  float CurSpeed() const { return curSpeed; }

  void Start() override;
  void OnTriggerEnter2D(Collider2D* other) override;
  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnCollisionExit2D(const Collision2D& collision) override;

 private:
  void Drive();

  float curSpeed = 0.f;
  Vector2 curDirection{1.f, 0.f};
};
