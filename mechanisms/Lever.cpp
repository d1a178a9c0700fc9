/*
 * Slides a target out or back when the lever strikes a tagged stop. onRight records the last
 * slide, so striking the same stop again does nothing.
 */
#include "mechanisms/Lever.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/tween/Tween.h"

RQ_REGISTER_COMPONENT(Lever)

void Lever::Start() {
  if (const Transform* target = ob.Get()) oldDir = target->position();
}

void Lever::OnDisable() { tween.Kill(); }

void Lever::OnCollisionEnter2D(const Collision2D& collision) {
  Transform* target = ob.Get();
  if (!target || !collision.gameObject) return;
  const GameObject* stop = collision.collider ? collision.collider->gameObject() : collision.gameObject;
  if (!onRight && stop->CompareTag("HoldLeft")) {
    onRight = true;
    tween.Kill();
    tween = Tween::Move(target, target->position() + dir, kSlideSeconds);
  } else if (onRight && stop->CompareTag("HoldRight")) {
    onRight = false;
    tween.Kill();
    // The way back aims at the stored start position, so it ends there even if the outward slide
    // was cut short.
    tween = Tween::Move(target, oldDir, kSlideSeconds);
  }
}
