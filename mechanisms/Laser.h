#pragma once
// A laser: while on, a beam runs from the laser along its own up direction until it meets a
// solid collider of `layerMask`, or for kRange units. The beam is a two-point line with a
// glowing particle effect where it ends.
//
// A laser burns a ball once in its life, and only a ball in normal play: a protected ball
// passes through the beam without using up that one hit.
//
// Trigger zones (coins, checkpoints, the fall-out zone) do not stop the beam: nothing there
// for the light to land on.
#include "core/ILaserBeam.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class LineRenderer;
class ParticleSystem;

class Laser : public Component, public ILaserBeam {
  RQ_COMPONENT(Laser)

 public:
  // Length of the beam when it meets nothing, world units.
  static constexpr float kRange = 20.f;

  Ref<LineRenderer> render;
  // Layers the beam stops at (default: every layer but 2, "seen by no ray").
  int layerMask = ~(1 << 2);
  // The glow at the beam's end.
  Ref<ParticleSystem> prtSys;
  bool TurnOn = true;
  // Where the beam ended in its last frame (world).
  Vector2 laserHit;
  // The one hit is still to come.
  bool CanDame = true;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("render", &Laser::render);
    f.Add("layerMask", &Laser::layerMask);
    f.Add("prtSys", &Laser::prtSys);
    f.Add("TurnOn", &Laser::TurnOn);
  }

  // --- ILaserBeam (a boss's laser) ---
  bool IsBeamOn() const override { return TurnOn; }
  void SetBeam(bool on) override;

  void Start() override;
  void Update() override;

 private:
  void Fire();
  void Dark();
};
