#pragma once
// Boss three's clips: those of every boss and the loop it rolls with.
//
// Content, besides BossSound's: "soundMove" (looped while the boss rolls), "soundCall" (its
// horn, as it calls down a creep).
#include <string>

#include "enemies/BossSound.h"

class BossSound3 : public BossSound {
  RQ_COMPONENT(BossSound3)

 public:
  std::string soundMove;
  std::string soundCall;

  template <class F>
  static void DeclareFields(F& f) {
    BossSound::DeclareFields(f);
    f.Add("soundMove", &BossSound3::soundMove);
    f.Add("soundCall", &BossSound3::soundCall);
  }

  const std::string& SoundMove() const { return soundMove; }
  const std::string& SoundCall() const { return soundCall; }
};
