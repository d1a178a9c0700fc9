#pragma once
// The ball's sounds: take-off, a hit (and falling out), the won and the lost level.
//
// Content: "soundJump", "soundHit", "soundWin", "soundDie": clip names (empty: silent).
#include <string>

#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"

class BallSound : public Component {
  RQ_COMPONENT(BallSound)

 public:
  std::string soundJump;
  std::string soundHit;
  std::string soundWin;
  std::string soundDie;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("soundJump", &BallSound::soundJump);
    f.Add("soundHit", &BallSound::soundHit);
    f.Add("soundWin", &BallSound::soundWin);
    f.Add("soundDie", &BallSound::soundDie);
  }

  const std::string& SoundJump() const { return soundJump; }
  const std::string& SoundHit() const { return soundHit; }
  const std::string& SoundWin() const { return soundWin; }
  const std::string& SoundDie() const { return soundDie; }

  // Plays a clip once; nothing without a sound manager.
  static void Play(const std::string& clip);

  void Awake() override;
};
