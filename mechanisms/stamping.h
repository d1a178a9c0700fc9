#pragma once
// A crusher: the heavy block drops under gravity, lies where it landed for kRestSeconds of
// real time (so the rest runs on even while the game is paused), then climbs back to
// `topPoint` in `timeMoveTop` seconds and drops again, for ever. What it does to the ball is
// up to what it carries (the crusher prefab's teeth are a Spear).
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

class GameObject;
class Rigidbody2D;

class stamping : public Component {
  RQ_COMPONENT(stamping)

 public:
  // Seconds (real time) from the start of the drop to the start of the climb.
  static constexpr float kRestSeconds = 2.f;

  // The crusher's body.
  Ref<Rigidbody2D> rg2DTop;
  // Where the climb ends (keep it outside the moving block).
  Ref<GameObject> topPoint;
  // Seconds the climb takes.
  float timeMoveTop = 1.f;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("rg2DTop", &stamping::rg2DTop);
    f.Add("topPoint", &stamping::topPoint);
    f.Add("timeMoveTop", &stamping::timeMoveTop);
  }

  enum class Phase { Falling, Climbing };
  Phase CurrentPhase() const { return phase; }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Drop();
  void Climb();

  TweenHandle tween;
  Phase phase = Phase::Falling;
};
