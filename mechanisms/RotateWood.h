#pragma once
// A board that swings by `rotateAngle` degrees away from its rest angle and back. Its rest
// end (`tempDirection`) is the `direction` it starts with: resting at START it turns the
// positive way, resting at END the negative way. With `changeDirWhenCol`, something solid
// coming into its trigger area releases all its switches and sends it to its start end.
#include "mechanisms/RotatePlatform.h"

class RotateWood : public RotatePlatform {
  RQ_COMPONENT(RotateWood)

 public:
  // Degrees; its sign is set at start from the rest end.
  float rotateAngle = 90.f;
  bool changeDirWhenCol = false;
  // Not turning.
  bool stop = true;
  // Turning back to the rest angle.
  bool turnBack = false;
  MovePlatformDirection tempDirection = MovePlatformDirection::START;

  template <class F>
  static void DeclareFields(F& f) {
    RotatePlatform::DeclareFields(f);
    f.Add("rotateAngle", &RotateWood::rotateAngle);
    f.Add("changeDirWhenCol", &RotateWood::changeDirWhenCol);
  }

  void MoveToEnd() override;
  void MoveToStart() override;

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(Collider2D* other) override;

 private:
  void TurnOn();
  void TurnOff();
  void Halt(float angle);
};
