#include "ball/BallSound.h"

#include "ball/Ball.h"
#include "engine/core/GameObject.h"
#include "sound/SoundManager.h"

RQ_REGISTER_COMPONENT(BallSound)

void BallSound::Play(const std::string& clip) {
  if (clip.empty()) return;
  if (SoundManager* sound = SoundManager::InstanceIfAny()) sound->PlaySound(clip, false);
}

void BallSound::Awake() {
  ::Ball* owner = GetComponent<::Ball>();
  if (!owner) return;
  auto previous = std::move(owner->onCue);
  Ref<BallSound> self(this);
  owner->onCue = [previous = std::move(previous), self](::Ball::Cue cue, Vector2 point) {
    if (previous) previous(cue, point);
    const BallSound* s = self.Get();
    if (!s) return;
    switch (cue) {
      case ::Ball::Cue::SoundJump:
        Play(s->soundJump);
        break;
      case ::Ball::Cue::SoundHit:
        Play(s->soundHit);
        break;
      case ::Ball::Cue::SoundWin:
        Play(s->soundWin);
        break;
      case ::Ball::Cue::SoundDie:
        Play(s->soundDie);
        break;
      case ::Ball::Cue::JumpEffect:
        break;
    }
  };
}
