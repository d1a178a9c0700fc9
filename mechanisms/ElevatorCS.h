#pragma once
// A lift that glides to its end point at a constant speed when a switch turns it on. Turned
// off on the way, it stops where it is, or with `CanBack` heads back to where it started
// from wherever it is, at the same speed.
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"
#include "mechanisms/IOnOffSwitch.h"

class AudioSource;

class ElevatorCS : public Component, public IOnOffSwitch {
  RQ_COMPONENT(ElevatorCS)

 public:
  Ref<GameObject> endPoint;
  float speed = 2.f;  // units per second
  bool CanBack = false;
  Ref<AudioSource> audioSource;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("endPoint", &ElevatorCS::endPoint);
    f.Add("speed", &ElevatorCS::speed);
    f.Add("CanBack", &ElevatorCS::CanBack);
    f.Add("audioSource", &ElevatorCS::audioSource);
  }

  bool Status() const { return status; }
  Vector3 PointStart() const { return pointStart; }
  Vector3 PointTarget() const { return pointTarget; }
  bool IsMoving() const { return tween.IsActive(); }

  void OnOff(bool On) override;
  void KillTween();

  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void MoveTo(Vector3 point);
  void PlaySound();
  void StopSound();

  TweenHandle tween;
  bool status = false;
  Vector3 pointStart;
  Vector3 pointTarget;
};
