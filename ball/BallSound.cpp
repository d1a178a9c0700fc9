/*
 * Maps each cue the ball raises to a clip name and passes that name to the level audio.
 */
#include "ball/BallSound.h"

#include "core/LevelAudio.h"

RQ_REGISTER_COMPONENT(BallSound)

const std::string& BallSound::ClipOf(Ball::Cue cue) const {
  // Static because the function returns a reference, which has to stay valid after the call.
  static const std::string none;
  switch (cue) {
    case Ball::Cue::SoundJump: return soundJump;
    case Ball::Cue::SoundLand: return soundLand;
    case Ball::Cue::SoundHit: return soundHit;
    case Ball::Cue::SoundFall: return soundFall.empty() ? soundHit : soundFall;
    case Ball::Cue::SoundWin: return soundWin;
    case Ball::Cue::SoundDie: return soundDie;
    case Ball::Cue::JumpEffect: return none;
  }
  return none;
}

void BallSound::Play(Ball::Cue cue) const {
  LevelAudio::PlaySound(ClipOf(cue));
}
