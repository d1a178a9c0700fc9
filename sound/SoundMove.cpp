/*
 * Turns collision callbacks into Play and Stop calls on the object's own AudioSource: enter and
 * stay both go through Follow, which judges the body's speed, while exit stops the sound whatever
 * the speed.
 */
#include "sound/SoundMove.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "sound/SoundManager.h"

RQ_REGISTER_COMPONENT(SoundMove)

void SoundMove::Awake() {
  audioSource = GetComponent<AudioSource>();
  rg2d = GetComponent<Rigidbody2D>();
}

// The first step of a contact counts as touching too.
void SoundMove::OnCollisionEnter2D(const Collision2D&) { Follow(); }

void SoundMove::OnCollisionStay2D(const Collision2D&) { Follow(); }

void SoundMove::OnCollisionExit2D(const Collision2D&) {
  if (AudioSource* source = audioSource.Get()) source->Stop();
}

void SoundMove::Follow() {
  AudioSource* source = audioSource.Get();
  const Rigidbody2D* body = rg2d.Get();
  if (!source || !body) return;
  if (body->velocity().Magnitude() <= kMinSpeed) {
    source->Stop();
    return;
  }
  // Without this return, a long contact would call Play again on each stay step.
  if (source->isPlaying()) return;
  if (SoundManager::SoundIsOn()) source->Play();
}
