/*
 * Runs a two-stage exit from ball contacts: TriggerBall opens the gate on one contact and finishes
 * the level on a later one. No separate state is stored, because the enabled flag of `col_Finish`
 * is the state: Awake clears it, Open sets it and IsOpen reads it. Finish draws the ball in, and a
 * delayed call then takes it out of the physics, shrinks it and dispatches the win. FadeInAppear
 * is a separate path that only shows the gate and does not open it.
 */
#include "level/GateCS.h"

#include <cmath>
#include "data/DataManager.h"
#include "engine/core/Trace.h"

#include "ball/Ball.h"
#include "core/AnimationController.h"
#include "core/EventDispatcher.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "core/LevelAudio.h"

RQ_REGISTER_COMPONENT(GateCS)

void GateCS::Awake() {
  if (AnimationController* a = anim.Get()) a->TurnOn(false);
  // The two triggers take turns: the circle is live while the gate is closed, and Open swaps it
  // for the box.
  if (CircleCollider2D* open = col_Open.Get()) open->SetEnabled(true);
  if (BoxCollider2D* finish = col_Finish.Get()) finish->SetEnabled(false);
}

void GateCS::OnDisable() { fade.Kill(); }

// A missing finish box reads as closed, so TriggerBall then never gets as far as Finish.
bool GateCS::IsOpen() const {
  const BoxCollider2D* finish = col_Finish.Get();
  return finish && finish->enabled();
}

namespace {
// A ball whose place is not a number is nowhere, so not in the gate either.
bool HasFinitePlace(const Ball& ball) {
  const Vector3 p = ball.transform()->position();
  // Rejects infinities as well as NaN. The body's position is tested too, since it is held apart
  // from the transform's.
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  if (const Rigidbody2D* rb = ball.Body()) {
    const Vector2 b = rb->position();
    return std::isfinite(b.x) && std::isfinite(b.y);
  }
  return true;
}
}  // namespace

void GateCS::TriggerBall(Ball* ball) {
  if (Trace::Enabled()) Trace::Text("gate", IsOpen() ? "finish" : "open");
  if (!IsOpen()) {
    // Opening does not use the ball, so even a null one opens the gate. A single call does one
    // stage only, so finishing takes another contact.
    Open();
  } else if (ball && HasFinitePlace(*ball)) {
    Finish(ball);
  }
}

void GateCS::Open() {
  Log::Info("1");
  if (CircleCollider2D* open = col_Open.Get()) open->SetEnabled(false);
  if (BoxCollider2D* finish = col_Finish.Get()) finish->SetEnabled(true);
  if (AnimationController* a = anim.Get()) a->TurnOn(true);
  LevelAudio::PlaySound(soundOpen);
  if (DataManager* data = DataManager::Instance()) {
    // The effect appears at the animation's object when one is wired, otherwise at the gate
    // itself. Finish picks its target the same way.
    const Transform* doorway = anim ? anim->transform() : transform();
    data->ShowEffect(fx_Open, doorway->position());
  }
  // The doors turn by opposite angles about the y axis, +70 and -70 degrees in 2 s, which is a
  // steady 35 degrees a second.
  if (Transform* left = obj_Left.Get())
    Tween::LocalRotate(left, {0.f, kDoorDegrees, 0.f}, kDoorSeconds).SetEase(Ease::Linear);
  if (Transform* right = obj_Right.Get())
    Tween::LocalRotate(right, {0.f, -kDoorDegrees, 0.f}, kDoorSeconds).SetEase(Ease::Linear);
}

void GateCS::Finish(Ball* ball) {
  Log::Info("2");
  ball->SetUpBallWin();
  Transform* b = ball->transform();
  const Transform* inside = anim ? anim->transform() : transform();
  // Turning and moving last 3 s. The shrink starts after 2 s and takes 1 s, so at normal game
  // speed all of them end together.
  Tween::Rotate(b, Vector3::zero(), kDrawInSeconds, RotateMode::Fast);
  Tween::Move(b, inside->position(), kDrawInSeconds);
  // Finishing again during the delay replaces the pending shrink, so the win is not queued twice.
  tween.Kill();
  Ref<Ball> held(ball);
  tween = Tween::DelayedCall(
              kShrinkDelay,
              [held] {
                Ball* winner = held.Get();
                if (!winner) return;
                // A shape scaled to nothing is no shape: the ball leaves the physics first,
                // colliders included (a collider is rebuilt whenever its scale changes).
                if (Rigidbody2D* body = winner->Body()) body->SetSimulated(false);
                std::vector<Collider2D*> shapes;
                winner->gameObject()->GetComponentsInChildren(shapes, true);  // the sound sensor too
                for (Collider2D* c : shapes) c->SetEnabled(false);
                // The win waits for the shrink to complete. Its callback captures nothing, so it
                // needs neither the gate nor the ball.
                Tween::Scale(winner->transform(), 0.f, kShrinkSeconds).OnComplete([] {
                  EventDispatcher::Dispatch(EventStruct::EventInGame(StatusInGame::WinGame, 1));
                });
              },
              /*realTime=*/true)
              .SetLink(this);
}

void GateCS::SetFade(float alpha) {
  for (const Ref<SpriteRenderer>& sprite : sprites)
    if (SpriteRenderer* s = sprite.Get()) s->color = Color(1.f, 1.f, 1.f, alpha);
  if (SkeletonRenderer* hint = bossTutorialAnim.Get()) hint->SetAlpha(alpha);
}

void GateCS::FadeInAppear() {
  // Made transparent before it is activated, so the gate does not flash at full opacity before the
  // fade begins.
  SetFade(0.f);
  gameObject()->SetActive(true);
  fade.Kill();
  Ref<GateCS> self(this);
  fade = Tween::Float(0.f, 1.f, kFadeInSeconds,
                      [self](float alpha) {
                        if (GateCS* gate = self.Get()) gate->SetFade(alpha);
                      })
             .SetEase(Ease::Linear)
             .SetLink(this);
}
