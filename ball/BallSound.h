#pragma once
// The ball's sound clips (names of content/audio/), played once each at the moments the
// ball reports: take-off, landing, a hit, a fall out of the level, and the won or lost
// level (the win and lose jingles). An empty clip stays silent; a fall with no clip of its
// own sounds like a hit.
#include <string>

#include "ball/Ball.h"
#include "engine/content/ComponentType.h"

class BallSound : public Component {
  RQ_COMPONENT(BallSound)
 public:
  std::string soundJump;
  std::string soundLand;
  std::string soundHit;
  std::string soundFall;
  std::string soundWin;
  std::string soundDie;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("soundJump", &BallSound::soundJump);
    f.Add("soundLand", &BallSound::soundLand);
    f.Add("soundHit", &BallSound::soundHit);
    f.Add("soundFall", &BallSound::soundFall);
    f.Add("soundWin", &BallSound::soundWin);
    f.Add("soundDie", &BallSound::soundDie);
  }

  const std::string& SoundJump() const { return soundJump; }
  const std::string& SoundHit() const { return soundHit; }
  const std::string& SoundWin() const { return soundWin; }
  const std::string& SoundDie() const { return soundDie; }

  // The clip a cue plays; empty for cues without a sound (the puff).
  const std::string& ClipOf(Ball::Cue cue) const;
  // Plays the cue's clip once through the sound manager (which applies the sound setting);
  // silent while there is none.
  void Play(Ball::Cue cue) const;
};
