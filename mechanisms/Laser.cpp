/*
 * Casts a ray every frame while the laser is on and turns the result into the line, the glow's
 * position and at most one hit on a ball. Update chooses between Fire and Dark from TurnOn alone,
 * so a change to that flag shows at the next frame. CanDame is the shared state: Fire clears it
 * when a ball is burnt.
 */
#include "mechanisms/Laser.h"

#include <array>

#include "ball/Ball.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"

RQ_REGISTER_COMPONENT(Laser)

namespace {
// Triggers in the way are skipped; past this many of them the beam just ends.
constexpr int kMaxHits = 8;
}  // namespace

void Laser::Start() { CanDame = true; }

void Laser::SetBeam(bool on) {
  // Only a change from off to on re-arms the hit; a repeated "on" does not. Writing TurnOn
  // directly, as LaserItem does, skips this.
  if (on && !TurnOn) CanDame = true;
  TurnOn = on;
}

void Laser::Update() {
  if (TurnOn) {
    Fire();
  } else {
    Dark();
  }
}

void Laser::Dark() {
  if (ParticleSystem* glow = prtSys.Get())
    if (glow->IsPlaying()) glow->Stop();
  if (LineRenderer* line = render.Get()) line->points.clear();
}

void Laser::Fire() {
  const Vector2 from = transform()->position().xy();
  const Vector2 up = transform()->up();
  std::array<RaycastHit2D, kMaxHits> hits;
  const int count = Physics2D::RaycastNonAlloc(from, up, hits, kRange, layerMask);
  const RaycastHit2D* hit = nullptr;
  for (int i = 0; i < count; ++i) {
    if (hits[static_cast<size_t>(i)].collider && !hits[static_cast<size_t>(i)].collider->isTrigger()) {
      hit = &hits[static_cast<size_t>(i)];
      // Taking the first solid hit relies on the hits being ordered nearest first.
      break;
    }
  }
  if (hit) {
    laserHit = hit->point;
    if (CanDame) {
      Ball* ball = hit->collider->gameObject()->GetComponent<Ball>();
      // The collider may sit on a child object while the Ball is on the object that owns the body.
      if (!ball)
        if (Rigidbody2D* body = hit->collider->attachedRigidbody()) ball = body->gameObject()->GetComponent<Ball>();
      if (ball && ball->status == Ball::BallStatus::Active) {
        CanDame = false;
        ball->GetAttack(1, true);
      }
    }
  } else {
    // With nothing solid in the way, a laser at (3, 1) pointing up ends at (3, 21).
    laserHit = Vector2{from.x + up.x * kRange, from.y + up.y * kRange};
  }
  if (LineRenderer* line = render.Get()) {
    // Two points, reused every frame.
    line->useWorldSpace = true;
    line->points.resize(2);
    line->points[0] = from;
    line->points[1] = laserHit;
  }
  if (ParticleSystem* glow = prtSys.Get()) {
    glow->transform()->SetPosition({laserHit.x, laserHit.y, 0.f});
    if (!glow->IsPlaying()) glow->Play();
  }
}
