/*
 * Brings a boss in through a chain of timed steps: Show parks it and starts the delay, Appear
 * plays the opening, and Grow scales the boss up and then frees its body. Each step schedules the
 * next through a delayed call or an animation callback, so nothing here runs per frame. The boss
 * is kept in `boss` and read again at each step, and a step that finds it gone ends the chain.
 */
#include "level/GateBoss.h"

#include "core/AnimationController.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"
#include "level/IBoss.h"
#include "core/LevelAudio.h"

RQ_REGISTER_COMPONENT(GateBoss)

namespace {
// The cast crosses from the boss interface to the component side of the same object. A null boss
// gives a null transform, so callers need only one check.
Transform* TransformOf(IBoss* boss) {
  auto* component = dynamic_cast<Component*>(boss);
  return component ? component->transform() : nullptr;
}
}  // namespace

void GateBoss::Awake() {
  if (AnimationController* a = animCtr.Get()) a->TurnOn(false);
}

void GateBoss::OnDisable() { Stop(); }
void GateBoss::OnDestroy() { Stop(); }

void GateBoss::Stop() {
  tween.Kill();
  grow.Kill();
}

void GateBoss::Show(IBoss* newBoss) {
  // Both handles are reused below, so a delay or growth still running from an earlier call is
  // cancelled first.
  Stop();
  boss = newBoss;
  Transform* bossTransform = TransformOf(newBoss);
  if (!bossTransform) return;
  bossTransform->SetLocalScale(Vector3::zero());
  // Held where it is until it has grown in: it neither falls nor moves. A shape scaled to
  // nothing is no shape, so the body also stays out of the physics until it is full size.
  if (Rigidbody2D* body = newBoss->MoveBody()) {
    body->SetBodyType(RigidbodyType2D::Static);
    body->SetSimulated(false);
  }
  const Vector2 at = newBoss->AppearPosition();
  bossTransform->SetPosition({at.x, at.y, 0.f});
  transform()->SetPosition({at.x, at.y, 0.f});
  Ref<GateBoss> self(this);
  tween = Tween::DelayedCall(
              newBoss->DelayAppearTime(),
              [self] {
                if (GateBoss* entrance = self.Get()) entrance->Appear();
              },
              /*realTime=*/true)
              .SetLink(this);
}

void GateBoss::Appear() {
  IBoss* current = boss.Get();
  if (!current) return;
  current->HideTutorial();
  AnimationController* a = animCtr.Get();
  if (a) a->TurnOn(true);
  LevelAudio::PlaySound(soundDisplay);
  // With no controller or no opening animation there is no end callback to wait for, so growth
  // starts at once.
  if (!a || anim_Start.empty()) {
    Grow();
    return;
  }
  Ref<GateBoss> self(this);
  a->SetAnim(0, anim_Start, false, [self] {
    if (GateBoss* entrance = self.Get()) entrance->Grow();
  });
}

void GateBoss::Grow() {
  IBoss* current = boss.Get();
  Transform* bossTransform = TransformOf(current);
  if (!bossTransform) return;
  if (AnimationController* a = animCtr.Get()) a->SetAnim(0, anim_Loop, true);
  grow = Tween::Scale(bossTransform, 1.f, timeDisPlay);
  Ref<GateBoss> self(this);
  // The start delay held in `tween` has fired by now, so the handle is free for the end of the
  // growth, and Stop can cancel that as well.
  tween = Tween::DelayedCall(
              timeDisPlay,
              [self] {
                GateBoss* entrance = self.Get();
                IBoss* grown = entrance ? entrance->boss.Get() : nullptr;
                if (!grown) return;
                // Full size: the boss starts to act.
                if (Rigidbody2D* body = grown->MoveBody()) {
                  // Undoes both settings made in Show. The body becomes dynamic whatever type it
                  // had before, as Show keeps no record of it.
                  body->SetBodyType(RigidbodyType2D::Dynamic);
                  body->SetSimulated(true);
                }
                if (AnimationController* a = entrance->animCtr.Get()) a->SetAnim(0, entrance->anim_End, false);
              },
              /*realTime=*/true)
              .SetLink(this);
}
