#pragma once
// A car hung on a rope whose wheels are held fast until a switch releases them: on, the
// wheels roll free and the run sound loops; off, they lock again and the sound stops.
//
// The wheels are the pulleys riding the cable; the `cabin` (a kinematic body, optional)
// hangs under the middle of the two, upright, as far below it as it was at the start, so
// the ball riding the cabin travels with the pulleys down the cable.
#include <string>

#include "core/EventDispatcher.h"
#include "core/EventStruct.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "mechanisms/IOnOffSwitch.h"
#include "mechanisms/VehicleHome.h"

class AudioRecycle;
class Rigidbody2D;

class CarRope : public Component, public IOnOffSwitch {
  RQ_COMPONENT(CarRope)

 public:
  Ref<Rigidbody2D> wheelR;
  Ref<Rigidbody2D> wheelL;
  Ref<Rigidbody2D> cabin;
  std::string soundMove;
  bool status = false;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("wheelR", &CarRope::wheelR);
    f.Add("wheelL", &CarRope::wheelL);
    f.Add("cabin", &CarRope::cabin);
    f.Add("soundMove", &CarRope::soundMove);
  }

  // The run sound now playing, if any.
  AudioRecycle* CurAudio() const { return curAudio.Get(); }

  void OnOff(bool On) override;

  void Start() override;
  void FixedUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The ball revived at a checkpoint finds the car locked at the top of its cable.
  void BackHome(const EventStruct::ReLife& record);
  bool WheelsMiddle(Vector2& out) const;

  void SetWheels(bool free);
  void StopSound();

  Ref<AudioRecycle> curAudio;
  Vector2 hang{};  // the cabin's place from the wheels' middle
  bool hung = false;
  VehicleHome home;
  EventConnection reLife;
};
