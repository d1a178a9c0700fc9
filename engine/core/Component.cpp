/*
 * Answers a component's queries through its owning object and passes enabling, routines and idle
 * marks on to the World. A component without an owner still answers, as nameless, untagged and
 * inactive.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

Component::~Component() = default;

Transform* Component::transform() const { return owner ? owner->transform() : nullptr; }

const std::string& Component::name() const {
  // The return is a reference, so the ownerless case needs a string that outlives the call.
  static const std::string kNone;
  return owner ? owner->name : kNone;
}

bool Component::CompareTag(const std::string& tag) const { return owner && owner->tag == tag; }

void Component::SetEnabled(bool on) {
  if (enabledSelf == on) return;
  // Stored before the World is told, so isActiveAndEnabled already gives the new answer during
  // that call.
  enabledSelf = on;
  World::Get().OnEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
  return enabledSelf && owner && owner->activeInHierarchy() && !owner->IsTemplate();
}

RoutineHandle Component::StartCoroutine(Routine routine) { return World::Get().StartRoutine(this, std::move(routine)); }

void Component::StopCoroutine(RoutineHandle handle) { World::Get().StopRoutine(handle); }

void Component::StopAllCoroutines() { World::Get().StopRoutinesOf(this); }

// An override that calls this version marks itself idle too.
void Component::FixedUpdate() { World::Get().MarkIdleStep(this, World::kStepFixed); }
void Component::Update() { World::Get().MarkIdleStep(this, World::kStepFrame); }
void Component::LateUpdate() { World::Get().MarkIdleStep(this, World::kStepLate); }

// Bits are only added, so each hook goes deaf separately.
void Component::OnCollisionEnter2D(const Collision2D&) { deafHooks |= kCollisionEnter; }
void Component::OnCollisionStay2D(const Collision2D&) { deafHooks |= kCollisionStay; }
void Component::OnCollisionExit2D(const Collision2D&) { deafHooks |= kCollisionExit; }
void Component::OnTriggerEnter2D(Collider2D*) { deafHooks |= kTriggerEnter; }
void Component::OnTriggerStay2D(Collider2D*) { deafHooks |= kTriggerStay; }
void Component::OnTriggerExit2D(Collider2D*) { deafHooks |= kTriggerExit; }
