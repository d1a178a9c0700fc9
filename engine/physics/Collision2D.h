#pragma once
// A solid contact as delivered to OnCollisionEnter2D / Stay / Exit of one side.
// The names follow the engines game code is written against: `collider`, `rigidbody`,
// `gameObject` and `transform` describe the OTHER side (the thing that was touched);
// `otherCollider` and `otherRigidbody` are the receiving side's own.
//
// Traps:
//  - Pointers are valid during the call only. Keep Ref<> if needed later.
//  - In an exit event the other side may have been destroyed since the contact ended
//    (Destroy, scene change): then `collider`, `rigidbody`, `gameObject` and `transform`
//    are nullptr. Check them before use.
//  - Exit events carry no contact points (contactCount = 0).
#include <array>
#include <span>

#include "engine/physics/ContactPoint2D.h"

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct Collision2D {
  static constexpr int kMaxContacts = 4;

  Collider2D* collider = nullptr;  // the other side's collider
  Collider2D* otherCollider = nullptr;  // the receiving side's collider
  Rigidbody2D* rigidbody = nullptr;  // the other side's body (nullptr: static collider)
  Rigidbody2D* otherRigidbody = nullptr;  // the receiving side's body
  // The other side's object: the object of its Rigidbody2D when it has one (so a compound
  // body answers as one object), else the object of its collider.
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;  // transform of `gameObject`
  // Linear velocity of the other body minus that of the receiving body (m/s). In an enter
  // event it is taken before the solver resolved the impact, so a ball falling at 5 m/s
  // onto the ground reads (0, 5) for the ball. Later events read the velocities after the
  // step. Point velocities of spinning bodies are not included.
  Vector2 relativeVelocity;
  int contactCount = 0;
  std::array<ContactPoint2D, kMaxContacts> points{};

  std::span<const ContactPoint2D> contacts() const {
    return {points.data(), static_cast<size_t>(contactCount)};
  }
  const ContactPoint2D& GetContact(int index) const { return points[static_cast<size_t>(index)]; }
};
