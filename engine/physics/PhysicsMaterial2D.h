#pragma once
// Surface of a collider: how much it grips and how much it bounces.
// When two colliders touch, Box2D mixes their values: friction is the square root of the
// product (a zero on either side makes the contact frictionless), bounciness is the larger.

struct PhysicsMaterial2D {
  // Coulomb friction, usually 0..1 (0 = ice). Default 0.4.
  float friction = 0.4f;
  // Restitution 0..1: 0 = no bounce, 1 = a perfect bounce. Contacts slower than 1 m/s never
  // bounce (Box2D's restitution threshold), so a ball with bounciness 1 still comes to rest.
  float bounciness = 0.f;

  constexpr bool operator==(const PhysicsMaterial2D&) const = default;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("friction", &PhysicsMaterial2D::friction);
    f.Add("bounciness", &PhysicsMaterial2D::bounciness);
  }
};
