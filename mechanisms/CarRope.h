#pragma once
// A car hung on a rope whose wheels are held fast until a switch releases them: on, the
// wheels roll free and the run sound loops; off, they lock again and the sound stops.
#include <string>

#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "mechanisms/IOnOffSwitch.h"

class AudioRecycle;
class Rigidbody2D;

class CarRope : public Component, public IOnOffSwitch {
  RQ_COMPONENT(CarRope)

 public:
  Ref<Rigidbody2D> wheelR;
  Ref<Rigidbody2D> wheelL;
  std::string soundMove;
  bool status = false;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("wheelR", &CarRope::wheelR);
    f.Add("wheelL", &CarRope::wheelL);
    f.Add("soundMove", &CarRope::soundMove);
  }

  // The run sound now playing, if any.
  AudioRecycle* CurAudio() const { return curAudio.Get(); }

  void OnOff(bool On) override;

  void Start() override;
  void OnDisable() override;

 private:
  void SetWheels(bool free);
  void StopSound();

  Ref<AudioRecycle> curAudio;
};
