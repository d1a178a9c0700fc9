#pragma once
// A plank that falls shortly after the ball lands on it: only the ball, only from above. It
// blinks for `timeDrop` seconds to warn the player, then drops under gravity. It acts once.
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

class Rigidbody2D;
class SpriteRenderer;
class SupportAngle;

class DropWooden : public Component {
  RQ_COMPONENT(DropWooden)

 public:
  static constexpr float kBlinkHalfCycleSeconds = 0.05f;
  static constexpr float kBlinkAlpha = 0.4f;

  Ref<Rigidbody2D> body;  // default: the body on the same object
  float timeDrop = 0.6f;
  Ref<SupportAngle> supperAngle;  // default: the one on the same object
  Ref<SpriteRenderer> img;  // default: the sprite on this object or below it
  // Seconds after the fall until the plank is back in its place, ready again (0: never).
  // A path of planks that stays gone would strand a ball sent back to a checkpoint before it.
  float respawnSeconds = 0.f;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("body", &DropWooden::body);
    f.Add("timeDrop", &DropWooden::timeDrop);
    f.Add("supperAngle", &DropWooden::supperAngle);
    f.Add("img", &DropWooden::img);
    f.Add("respawnSeconds", &DropWooden::respawnSeconds);
  }

  bool IsDrop() const { return isDrop; }
  bool IsFalling() const;

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;

 private:
  void Fall();
  void Respawn();

  bool isDrop = false;
  Vector3 home;
  Vector3 homeAngles;
  TweenHandle tween;
};
