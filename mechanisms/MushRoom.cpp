/*
 * Throws a touching ball upward through its own BallMove, then plays the sound, counts the bounce
 * and shakes the cap.
 */
#include "mechanisms/MushRoom.h"

#include "ball/Ball.h"
#include "ball/BallMove.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "engine/tween/Tween.h"
#include "core/LevelAudio.h"

RQ_REGISTER_COMPONENT(MushRoom)

void MushRoom::OnCollisionEnter2D(const Collision2D& collision) {
  if (!collision.gameObject) return;
  Ball* ball = collision.gameObject->GetComponent<Ball>();
  if (!ball) return;
  ::BallMove* move = ball->BallMove();
  // Checked before any effect, so a ball that cannot be thrown makes no sound and is not counted.
  if (!move) return;
  LevelAudio::PlaySound(soundBound);
  move->JumpAddForce(GetMutileJump());
  ++bounces;
  Shake();
}

void MushRoom::Shake() {
  tween.Kill();
  Transform* cap = tranfNam.Get();
  if (!cap) return;
  // A shake cut short can leave the cap deformed, so the next one starts from full scale.
  cap->SetLocalScale({1.f, 1.f, 1.f});
  tween = Tween::ShakeScale(cap, kShakeSeconds, Vector3{0.f, 1.f, 0.f}, kShakeVibrato, kShakeRandomness, true);
}

void MushRoom::OnDisable() {
  tween.Kill();
  if (Transform* cap = tranfNam.Get()) cap->SetLocalScale({1.f, 1.f, 1.f});
}
