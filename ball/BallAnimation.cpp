#include "ball/BallAnimation.h"

#include <string>

#include "ball/BallMove.h"
#include "ball/BallUndie.h"
#include "data/DataManager.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/GameObject.h"

RQ_REGISTER_COMPONENT(BallAnimation)

void BallAnimation::Awake() {
  AnimationController::Awake();
  if (!ball) ball = GetComponent<::Ball>();
  undie = GetComponent<BallUndie>();
  if (::Ball* owner = ball.Get()) {
    // The ball has one cue hook; whatever was listening before keeps hearing it.
    auto previous = std::move(owner->onCue);
    Ref<BallAnimation> self(this);
    owner->onCue = [previous = std::move(previous), self](::Ball::Cue cue, Vector2 point) {
      if (previous) previous(cue, point);
      if (BallAnimation* a = self.Get()) a->OnCue(cue);
    };
  }
}

void BallAnimation::Start() {
  // The skeleton wears the ball in use: its skin is named by the ball's number.
  SkeletonRenderer* view = Skeleton();
  DataManager* data = DataManager::InstanceIfAny();
  if (!view || !data) return;
  if (const ItemData* item = data->GetItemDataByID(data->PlayerData().IndexBallUse())) {
    view->initialSkinName = std::to_string(item->BallID);
    view->Initialize(true);
    playing.clear();
  }
}

bool BallAnimation::Undying() const {
  const BallUndie* skill = undie.Get();
  return skill && skill->isSkillActive;
}

const std::string& BallAnimation::LoopFor(::Ball::Anim anim) const {
  static const std::string none;
  switch (anim) {
    case ::Ball::Anim::Idle_Play:
      return Idle_Play();
    case ::Ball::Anim::Run_Play:
      return Run_Play();
    case ::Ball::Anim::Hit_Play:
      return Hit_Play();
    case ::Ball::Anim::Lose_Play:
      return Lose_Play();
    case ::Ball::Anim::Win:
      return Win();
    case ::Ball::Anim::None:
      break;
  }
  return Idle_Play().empty() ? none : Idle_Play();
}

void BallAnimation::OnCue(::Ball::Cue cue) {
  const ::Ball* owner = ball.Get();
  if (!owner || !owner->IsPlaying()) return;
  switch (cue) {
    case ::Ball::Cue::SoundJump:
      PlayOnce(Undying() ? jump2 : jump);
      break;
    case ::Ball::Cue::JumpEffect:
      // The landing puff comes with a squash; the take-off puff already has the jump.
      if (owner->BallMove() && !owner->BallMove()->isJumping) PlayOnce(Undying() ? land2 : land);
      break;
    default:
      break;
  }
}

void BallAnimation::PlayOnce(const std::string& name) {
  if (name.empty()) return;
  oneShot = true;
  playing = name;
  Ref<BallAnimation> self(this);
  SetAnim(0, name, false, [self] {
    if (BallAnimation* a = self.Get()) {
      a->oneShot = false;
      a->playing.clear();
    }
  });
  if (!HasPending()) oneShot = false;
}

void BallAnimation::LateUpdate() {
  const ::Ball* owner = ball.Get();
  if (!owner) return;
  // The blink of protection is the wrapper's own FlashAnim on this skeleton (the ball asks for it).
  // A hit, a loss or a win cuts a squash short; rolling and resting wait for it.
  const bool urgent = owner->anim == ::Ball::Anim::Hit_Play || owner->anim == ::Ball::Anim::Lose_Play ||
                      owner->anim == ::Ball::Anim::Win;
  if (oneShot && !urgent) return;
  const std::string& next = LoopFor(owner->anim);
  if (next.empty() || next == playing) return;
  oneShot = false;
  tween.Kill();
  playing = next;
  SetAnim(0, next, true);
}
