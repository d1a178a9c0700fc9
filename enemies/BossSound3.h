#pragma once
// Boss three's clips: those of every boss and the loop it rolls with.
//
// Content, besides BossSound's: "soundMove" (looped while the boss rolls).
#include <string>

#include "enemies/BossSound.h"

class BossSound3 : public BossSound {
  RQ_COMPONENT(BossSound3)

 public:
  std::string soundMove;

  template <class F>
  static void DeclareFields(F& f) {
    BossSound::DeclareFields(f);
    f.Add("soundMove", &BossSound3::soundMove);
  }

  const std::string& SoundMove() const { return soundMove; }
};
