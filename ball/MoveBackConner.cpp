/*
 * Drives a block by replacing its body's whole velocity, so whatever speed it had before is lost.
 */
#include "ball/MoveBackConner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"

void MoveBackConner::Awake() {
  rigi2D = GetComponent<Rigidbody2D>();
  if (!rigi2D) Log::ErrorF("MoveBackConner on \"{}\" has no Rigidbody2D to move", transform()->Path());
}

void MoveBackConner::MoveBack(Vector2 vectorBack) {
  // Only the direction of vectorBack counts: {3, 4} at percent 0.5 gives {0.3, 0.4}.
  if (Rigidbody2D* rb = rigi2D.Get()) rb->SetVelocity(vectorBack.Normalized() * percent);
}

RQ_REGISTER_COMPONENT(MoveBackConner)
