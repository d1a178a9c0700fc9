#pragma once
// A vertical lift driven by velocity (a kinematic body). It carries what stands on it
// (objects with an ElevatorPassenger touching its top; something touching it from below is
// not carried), keeps its decorative parts (cable, counterweight) at their height above it,
// and, going down, turns back up when a solid collider comes into its trigger area under
// it, so that it never crushes the ball: objects listed in `withow` never turn it.
#include <vector>

#include "mechanisms/HorizAndVertiPlatform.h"

class ElevatorPassenger;

class Elevator : public HorizAndVertiPlatform {
  RQ_COMPONENT(Elevator)

 public:
  enum class CollisionDirection : int { TOP = 0, BOTTOM = 1 };

  std::vector<Ref<GameObject>> withow;
  // Riders now.
  std::vector<Ref<ElevatorPassenger>> listMoveObstacle;
  std::vector<Ref<Transform>> moveSprites;
  // Each part's vertical distance from the lift at creation, as a positive number.
  std::vector<float> listDistanceY;

  template <class F>
  static void DeclareFields(F& f) {
    HorizAndVertiPlatform::DeclareFields(f);
    f.Add("withow", &Elevator::withow);
    f.Add("moveSprites", &Elevator::moveSprites);
  }

  // Which face of the lift a contact is on, from the first contact normal as the lift gets it.
  static CollisionDirection CollisionAt(const Collision2D& collision);

  void Move() override;
  void MoveToEnd() override;
  void MoveToStart() override;

  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnCollisionExit2D(const Collision2D& collision) override;
  void OnTriggerEnter2D(Collider2D* other) override;

 private:
  void StopRiders();
  void Head(MovePlatformDirection d);
};
