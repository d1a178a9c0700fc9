#pragma once
// A boss's clips: the crash of a hard landing, being hurt, being stunned, dying. An empty
// name plays nothing.
//
// Content: "soundAttack", "soundGetHit", "soundShock", "soundDie".
#include <string>

#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"

class BossSound : public Component {
  RQ_COMPONENT(BossSound)

 public:
  std::string soundAttack;
  std::string soundGetHit;
  std::string soundShock;
  std::string soundDie;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("soundAttack", &BossSound::soundAttack);
    f.Add("soundGetHit", &BossSound::soundGetHit);
    f.Add("soundShock", &BossSound::soundShock);
    f.Add("soundDie", &BossSound::soundDie);
  }

  const std::string& SoundAttack() const { return soundAttack; }
  const std::string& SoundGetHit() const { return soundGetHit; }
  const std::string& SoundShock() const { return soundShock; }
  const std::string& SoundDie() const { return soundDie; }
};
