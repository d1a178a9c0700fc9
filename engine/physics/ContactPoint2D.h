#pragma once
// One point of a solid contact, as seen by the component that receives the event.
#include "engine/core/Math.h"

struct ContactPoint2D {
  // World position of the contact (metres), midway between the two surfaces.
  Vector2 point;
  // Unit vector pointing from the other collider towards the receiving one: a ball resting on
  // the ground reads (0, 1) in its own events and the ground reads (0, -1) in its events.
  Vector2 normal;
  // Signed distance between the surfaces along the normal (metres); negative = overlap.
  // Box2D keeps resting bodies about 0.005 m inside each other's 0.01 m polygon skin.
  float separation = 0.f;
  // Impulse the solver applied along the normal / along the surface in the last step (N·s).
  // Zero in the event of the step the contact began if it began in the time-of-impact pass.
  float normalImpulse = 0.f;
  float tangentImpulse = 0.f;
};
