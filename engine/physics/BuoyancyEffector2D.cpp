/*
 * Reports each enabled effector to the physics system once and takes it back once, on disable or
 * destruction, whichever finds the pointer still set.
 */
#include "engine/physics/BuoyancyEffector2D.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

RQ_REGISTER_COMPONENT(BuoyancyEffector2D)

void BuoyancyEffector2D::OnEnable() {
  system = &World::Get().System<PhysicsSystem>();
  system->EffectorAdded();
}

void BuoyancyEffector2D::OnDisable() {
  if (system) system->EffectorRemoved();
  system = nullptr;
}

BuoyancyEffector2D::~BuoyancyEffector2D() {
  if (system) system->EffectorRemoved();
}
