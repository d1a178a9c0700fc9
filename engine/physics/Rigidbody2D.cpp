/*
 * Puts a component's settings and motion onto its Box2D body and reads them back. Most setters
 * store the value in the component and then, if a body exists, hand it to Box2D; with no body,
 * velocity and forces go into the saved and pending fields instead. OnEnable registers the
 * component with PhysicsSystem, and OnDisable or the destructor takes it out. Angles are degrees
 * at this interface and radians in Box2D and the synced fields. Calls that make Box2D recompute
 * mass are followed by ApplyMass, which has to come last.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

RQ_REGISTER_COMPONENT(Rigidbody2D)

namespace {
b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Dynamic: return b2_dynamicBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
  }
  // Reached only by a value outside the enumerators; it counts as dynamic.
  return b2_dynamicBody;
}
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

Rigidbody2D::~Rigidbody2D() {
  // A non-null `system` marks a component that is still registered, so one that never got a body
  // skips this.
  if (system) system->RemoveBody(this);
}

void Rigidbody2D::OnEnable() {
  // Content may carry values Box2D asserts on; mend them with a word in the log.
  auto mend = [this](float& v, float fallback, const char* field, bool nonNegative) {
    // NaN and infinities fail for every field; a negative number fails only where `nonNegative` is
    // set. A mass of -2 becomes 1, while a gravity scale of -2 stays and pulls the body upwards.
    if (std::isfinite(v) && (!nonNegative || v >= 0.f)) return;
    Log::ErrorF("Rigidbody2D on {}: {} = {} is not allowed; using {}", gameObject()->Describe(), field, v, fallback);
    v = fallback;
  };
  mend(massSetting, 1.f, "mass", true);
  mend(gravity, 1.f, "gravityScale", false);
  mend(linearDrag, 0.f, "drag", true);
  mend(angularDamping, 0.05f, "angularDrag", true);
  // Comes after the mending, so that PhysicsSystem is handed only finite settings.
  World::Get().System<PhysicsSystem>().AddBody(this);
}

void Rigidbody2D::OnDisable() {
  if (system) system->RemoveBody(this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D newType) {
  if (newType == type) return;
  type = newType;
  if (!body) return;
  // The switch rebuilds the body's contacts; sleeping neighbours must wake to take part.
  system->WakeTouching(body);
  // SetType destroys the body's contacts, which is why the neighbours are woken before it. It also
  // recomputes the mass from the fixtures, so ApplyMass must follow.
  body->SetType(ToB2(newType));
  system->ApplyMass(this);
  system->FindNewContacts();
}

float Rigidbody2D::mass() const {
  // The computed mass exists only on a live dynamic body; in all other cases, auto mass without a
  // body included, the setting is reported.
  if (autoMass && body && body->GetType() == b2_dynamicBody) return body->GetMass();
  return massSetting;
}

void Rigidbody2D::SetMass(float kilograms) {
  if (!std::isfinite(kilograms)) {
    Log::ErrorF("Rigidbody2D on {}: mass must be a number; kept {}", gameObject()->Describe(), massSetting);
    return;
  }
  // Keeps the mass above zero: both 0 and -5 are stored as 0.0001 kg.
  massSetting = std::max(kilograms, 1e-4f);
  if (body) system->ApplyMass(this);
}

void Rigidbody2D::SetUseAutoMass(bool on) {
  autoMass = on;
  if (body) system->ApplyMass(this);
}

void Rigidbody2D::SetGravityScale(float scale) {
  if (!std::isfinite(scale)) return;
  gravity = scale;
  if (body) {
    body->SetGravityScale(scale);
    // Box2D does not wake a body for a new gravity scale. Without this, a body asleep at scale 0
    // would go on hanging in the air after a change to 1.
    body->SetAwake(true);
  }
}

void Rigidbody2D::SetDrag(float damping) {
  if (!std::isfinite(damping)) return;
  linearDrag = std::max(0.f, damping);
  if (body) body->SetLinearDamping(linearDrag);
}

void Rigidbody2D::SetAngularDrag(float damping) {
  if (!std::isfinite(damping)) return;
  angularDamping = std::max(0.f, damping);
  if (body) body->SetAngularDamping(angularDamping);
}

void Rigidbody2D::SetFreezeRotation(bool locked) {
  fixedRotation = locked;
  if (!body) return;
  body->SetFixedRotation(locked);  // resets the mass data
  // Needed because the reset leaves the mass that follows from the densities, not `massSetting`.
  system->ApplyMass(this);
}

void Rigidbody2D::SetSimulated(bool on) {
  if (on == isSimulated) return;
  isSimulated = on;
  if (!body) return;
  // Must run before SetEnabled: disabling destroys the contacts, and afterwards the neighbours
  // that rested on this body could no longer be found through them.
  system->WakeTouching(body);
  body->SetEnabled(on);
  if (!on)
    for (Collider2D* c : colliders) system->ColliderLeaves(c);
}

void Rigidbody2D::SetSleepingAllowed(bool on) {
  canSleep = on;
  // Box2D also wakes the body when sleeping is turned off.
  if (body) body->SetSleepingAllowed(on);
}

Vector2 Rigidbody2D::velocity() const {
  if (!body) return savedVelocity;
  const b2Vec2 v = body->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 v) {
  if (!Finite(v)) return;
  if (!body) {
    savedVelocity = v;
    return;
  }
  // Box2D ignores this on a static body, and wakes a sleeping one only if the velocity is not
  // zero.
  body->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const {
  // The saved value is already in degrees, so only Box2D's is converted: π rad/s reads as 180.
  return body ? body->GetAngularVelocity() * Mathf::Rad2Deg : savedAngularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (!std::isfinite(degreesPerSecond)) return;
  if (!body) {
    savedAngularVelocity = degreesPerSecond;
    return;
  }
  body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

Vector2 Rigidbody2D::position() const {
  if (body) {
    const b2Vec2 p = body->GetPosition();
    return {p.x, p.y};
  }
  return transform()->position().xy();
}

float Rigidbody2D::rotation() const { return body ? body->GetAngle() * Mathf::Rad2Deg : transform()->rotationZ(); }

void Rigidbody2D::SetPosition(Vector2 p) {
  if (!Finite(p)) return;
  Transform* t = transform();
  // The body has no z, so the object's own depth is kept.
  t->SetPosition({p.x, p.y, t->position().z});
  if (!body) return;
  body->SetTransform({p.x, p.y}, body->GetAngle());
  body->SetAwake(true);
  // Records the pose both sides now share. These lines must come after the Transform was written,
  // since that changes its version; with an old version the jump would look like a move from
  // outside.
  syncedVersion = t->Version();
  syncedX = p.x;
  syncedY = p.y;
  syncedAngle = body->GetAngle();
  writtenLocalPosition = t->localPosition();
  writtenLocalEuler = t->localEulerAngles();
}

void Rigidbody2D::SetRotation(float degrees) {
  if (!std::isfinite(degrees)) return;
  Transform* t = transform();
  // The x and y angles are carried over because the body only turns about z.
  const Vector3 e = t->eulerAngles();
  t->SetEulerAngles({e.x, e.y, degrees});
  if (!body) return;
  body->SetTransform(body->GetPosition(), degrees * Mathf::Deg2Rad);
  body->SetAwake(true);
  syncedVersion = t->Version();
  // syncedX and syncedY stay as they are, since the body turns about its origin and does not
  // shift.
  syncedAngle = body->GetAngle();
  writtenLocalPosition = t->localPosition();
  writtenLocalEuler = t->localEulerAngles();
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
  if (!body) return position();
  const b2Vec2 c = body->GetWorldCenter();
  return {c.x, c.y};
}

float Rigidbody2D::inertia() const {
  if (!body) return 0.f;
  const b2Vec2 lc = body->GetLocalCenter();
  // GetInertia is about the body's origin, so the parallel axis theorem moves it to the centre of
  // mass. With mass 2, a centre 0.5 from the origin and GetInertia 3, the result is 3 - 2 × 0.25 =
  // 2.5.
  return body->GetInertia() - body->GetMass() * b2Dot(lc, lc);
}

Vector2 Rigidbody2D::GetPointVelocity(Vector2 worldPoint) const {
  if (!body) return savedVelocity;
  const b2Vec2 v = body->GetLinearVelocityFromWorldPoint({worldPoint.x, worldPoint.y});
  return {v.x, v.y};
}

bool Rigidbody2D::IsAwake() const { return body && body->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (body) body->SetAwake(true);
}

void Rigidbody2D::Sleep() {
  if (body) body->SetAwake(false);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  if (!Finite(force) || type != RigidbodyType2D::Dynamic) return;
  if (!body) {
    if (mode == ForceMode2D::Impulse) {
      // With no body to push, the impulse becomes a velocity straight away: 6 N·s at 2 kg adds 3
      // m/s. The lower bound avoids a division by zero when content set the mass to 0.
      savedVelocity += force / std::max(massSetting, 1e-4f);
    } else {
      pendingForce += force;
    }
    return;
  }
  if (mode == ForceMode2D::Impulse) {
    body->ApplyLinearImpulseToCenter({force.x, force.y}, true);
  } else {
    body->ApplyForceToCenter({force.x, force.y}, true);
  }
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
  if (!Finite(force) || !Finite(worldPoint) || type != RigidbodyType2D::Dynamic) return;
  if (!body) {
    // Without a body there is no centre of mass to give a lever arm, so only the linear part is
    // kept.
    AddForce(force, mode);
    return;
  }
  if (mode == ForceMode2D::Impulse) {
    body->ApplyLinearImpulse({force.x, force.y}, {worldPoint.x, worldPoint.y}, true);
  } else {
    body->ApplyForce({force.x, force.y}, {worldPoint.x, worldPoint.y}, true);
  }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!std::isfinite(torque) || type != RigidbodyType2D::Dynamic) return;
  if (!body) {
    if (mode == ForceMode2D::Force) pendingTorque += torque;
    return;
  }
  if (mode == ForceMode2D::Impulse) {
    body->ApplyAngularImpulse(torque, true);
  } else {
    body->ApplyTorque(torque, true);
  }
}

void Rigidbody2D::MovePosition(Vector2 worldPosition) {
  if (!Finite(worldPosition)) return;
  // Only notes the target; nothing moves here. A second call before the step replaces the first.
  hasMovePosition = true;
  moveX = worldPosition.x;
  moveY = worldPosition.y;
}

void Rigidbody2D::MoveRotation(float degrees) {
  if (!std::isfinite(degrees)) return;
  hasMoveRotation = true;
  // Kept in radians, unlike the parameter: 90 is stored as about 1.571.
  moveAngle = degrees * Mathf::Deg2Rad;
}
