#pragma once
// A body of the 2D physics world. The object's Transform is the body's origin; every
// Collider2D on this object and on children without a Rigidbody2D of their own becomes a
// part of this body.
//
// Units: metres, seconds, kilograms, degrees for angles (Box2D itself works in radians).
//
// How the body and its Transform stay in step (see PhysicsSystem for the full frame):
//  - After each physics step the body's pose is written to the Transform.
//  - Moving the Transform from outside (scripts, tweens, parenting) is picked up before the
//    next step: a static or dynamic body jumps there; a kinematic body travels there during
//    the step with the velocity that takes it there, so what stands on it is carried.
//  - A body whose parent moves rides along: when the parent's Transform moved, its
//    displacement is added to the body as velocity for one step (so it still collides on the
//    way) and taken off again; when the parent is itself a moving body, the parent's velocity
//    at the child's position is added for the step in the same way. Jumps of more than a metre
//    in a step are treated as teleports instead. velocity() reads the body's own velocity,
//    relative to what carries it.
//
// Traps:
//  - Setters act at once on a live body; before the body exists (e.g. in another component's
//    Awake) they are remembered and applied when it is created.
//  - Moving a kinematic platform by its Transform gives it velocity only for the steps in
//    which it moved; velocity() still reads what scripts set. Moved every frame (60 Hz) it
//    advances in uneven physics steps (50 Hz), and friction carries a rider a little slower
//    than the platform (about 3/4 of its speed at 2 m/s); move it in FixedUpdate, with
//    MovePosition, or by velocity for exact carrying.
//  - A riding body stopped by something on the way (a wall) keeps no backward velocity
//    relative to its parent: the obstacle stops the ride, it does not fling the body.
//  - Bodies fall asleep after resting for half a second; any setter that moves them, a force
//    or an impulse wakes them.
#include <vector>

#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;
class Collider2D;
class PhysicsSystem;

enum class RigidbodyType2D {
  Dynamic = 0,  // moved by forces, gravity and contacts
  Kinematic = 1,  // moved only by its velocity or its Transform; pushes dynamic bodies, is never pushed
  Static = 2,  // does not move in the simulation; cheapest
};
RQ_ENUM_NAMES(RigidbodyType2D, {"Dynamic", 0}, {"Kinematic", 1}, {"Static", 2})

enum class ForceMode2D {
  Force = 0,  // newtons, applied over the next step
  Impulse = 1,  // newton-seconds, changes the velocity at once
};
RQ_ENUM_NAMES(ForceMode2D, {"Force", 0}, {"Impulse", 1})

class Rigidbody2D final : public Component {
  RQ_COMPONENT(Rigidbody2D)

 public:
  Rigidbody2D() = default;
  ~Rigidbody2D() override;

  // ---- settings (content fields) ------------------------------------------------------
  RigidbodyType2D bodyType() const { return type; }
  // Switching type keeps the contacts' events continuous: a touching pair that still
  // touches after the switch stays in Stay. Switching to Static stops the body.
  void SetBodyType(RigidbodyType2D newType);
  bool isKinematic() const { return type == RigidbodyType2D::Kinematic; }
  // true = Kinematic, false = Dynamic.
  void SetIsKinematic(bool kinematic) { SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

  // Kilograms. With useAutoMass off (default) this is the body's mass whatever its colliders'
  // sizes; their densities only spread it. With useAutoMass on it reads the mass computed
  // from the colliders' areas (m²) times their densities (kg/m²). Kinematic and static
  // bodies report the setting but behave as infinitely heavy.
  float mass() const;
  void SetMass(float kilograms);
  bool useAutoMass() const { return autoMass; }
  void SetUseAutoMass(bool on);

  // Multiplies world gravity for this body; 0 = floats. Default 1.
  float gravityScale() const { return gravity; }
  void SetGravityScale(float scale);
  // Linear damping (1/s): velocity loses about drag × dt of itself each step. Default 0.
  float drag() const { return linearDrag; }
  void SetDrag(float damping);
  // Angular damping (1/s). Default 0.05.
  float angularDrag() const { return angularDamping; }
  void SetAngularDrag(float damping);
  // Locks the rotation: contacts and torques no longer turn the body.
  bool freezeRotation() const { return fixedRotation; }
  void SetFreezeRotation(bool locked);
  // Off = the body and its colliders leave the simulation (no contacts, not found by
  // queries); its pose and velocity are kept for when it comes back. Contacts it had end
  // with exit events after the next step.
  bool simulated() const { return isSimulated; }
  void SetSimulated(bool on);
  // Allows Box2D to put the body to sleep when it rests. Default on.
  bool sleepingAllowed() const { return canSleep; }
  void SetSleepingAllowed(bool on);

  // ---- state ----------------------------------------------------------------------------
  // Linear velocity of the body's origin in m/s.
  Vector2 velocity() const;
  void SetVelocity(Vector2 metresPerSecond);
  // Degrees per second, counter-clockwise positive.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  // World position of the body's origin (its Transform) in metres, as of the last step.
  Vector2 position() const;
  // Teleports body and Transform at once (no velocity is derived from the jump).
  void SetPosition(Vector2 worldPosition);
  // World rotation in degrees.
  float rotation() const;
  void SetRotation(float degrees);
  // World centre of mass in metres.
  Vector2 worldCenterOfMass() const;
  // Rotational inertia about the centre of mass (kg·m²).
  float inertia() const;
  // Velocity of a world point fixed to the body (m/s), spin included.
  Vector2 GetPointVelocity(Vector2 worldPoint) const;
  bool IsAwake() const;
  bool IsSleeping() const { return !IsAwake(); }
  void WakeUp();
  void Sleep();

  // ---- forces ---------------------------------------------------------------------------
  // At the centre of mass. Force: newtons over the next step; Impulse: N·s, at once.
  // Ignored by kinematic and static bodies.
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  // At a world point, which also turns the body.
  void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  // Newton-metres (Force) or N·m·s (Impulse), counter-clockwise positive.
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  // Moves the body to a world position during the next step, with the velocity that gets it
  // there, so a kinematic platform moved this way carries what stands on it. Meant for
  // kinematic bodies; a dynamic body gets that velocity for one step and may be stopped by
  // what it meets. The velocity scripts set is restored after the step.
  void MovePosition(Vector2 worldPosition);
  // The same for the rotation, in degrees.
  void MoveRotation(float degrees);

  // Colliders that are parts of this body right now.
  const std::vector<Collider2D*>& attachedColliders() const { return colliders; }
  // The Box2D body (nullptr while not enabled). For tools and benchmarks.
  b2Body* Box2DBody() const { return body; }

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("bodyType", &Rigidbody2D::type);
    f.Add("mass", &Rigidbody2D::massSetting);
    f.Add("useAutoMass", &Rigidbody2D::autoMass);
    f.Add("gravityScale", &Rigidbody2D::gravity);
    f.Add("drag", &Rigidbody2D::linearDrag);
    f.Add("angularDrag", &Rigidbody2D::angularDamping);
    f.Add("freezeRotation", &Rigidbody2D::fixedRotation);
    f.Add("simulated", &Rigidbody2D::isSimulated);
    f.Add("sleepingAllowed", &Rigidbody2D::canSleep);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem;

  // Per-step plan for moving the body towards its Transform or a MovePosition target.
  enum class StepMove { None, ToTarget, Ride };

  // Settings.
  RigidbodyType2D type = RigidbodyType2D::Dynamic;
  float massSetting = 1.f;
  bool autoMass = false;
  float gravity = 1.f;
  float linearDrag = 0.f;
  float angularDamping = 0.05f;
  bool fixedRotation = false;
  bool isSimulated = true;
  bool canSleep = true;

  // Remembered while no body exists.
  Vector2 savedVelocity;
  float savedAngularVelocity = 0.f;  // degrees/s
  Vector2 pendingForce;
  float pendingTorque = 0.f;

  // Runtime, owned by PhysicsSystem.
  PhysicsSystem* system = nullptr;
  b2Body* body = nullptr;
  std::vector<Collider2D*> colliders;
  size_t registryIndex = 0;
  uint64_t syncedVersion = 0;  // Transform version the body last agreed with
  float syncedX = 0.f, syncedY = 0.f, syncedAngle = 0.f;  // pose (radians) matching the Transform
  Vector3 writtenLocalPosition;
  Vector3 writtenLocalEuler;
  bool hasMovePosition = false;
  bool hasMoveRotation = false;
  float moveX = 0.f, moveY = 0.f, moveAngle = 0.f;
  StepMove stepMove = StepMove::None;
  bool targetFromTransform = false;
  float targetX = 0.f, targetY = 0.f, targetAngle = 0.f;
  float keptVx = 0.f, keptVy = 0.f, keptW = 0.f;  // velocity scripts set, restored after the step
  float offsetVx = 0.f, offsetVy = 0.f, offsetW = 0.f;  // ride velocity taken off after the step
  int depth = 0;  // transform depth, for writing parents before children
  Rigidbody2D* bodyAbove = nullptr;  // the nearest body on a parent object (with writeOrder)
  // Its own motion in the current step (velocity at the centre of mass), for riding children.
  bool hasMotion = false;
  float motionVx = 0.f, motionVy = 0.f, motionW = 0.f, motionCx = 0.f, motionCy = 0.f;
};
