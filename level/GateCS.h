#pragma once
// The level's exit gate. The ball's first touch of the wide area around it opens it (the
// doors swing open); entering the finish area inside then holds the ball, draws it into
// the gate and shrinks it away, and 3 s after it entered the win is announced on the bus.
// A boss level's gate starts hidden and fades in once the boss is dead.
//
// Content: both trigger areas sit on the gate's own object, so the ball's contact sensing
// reaches this component whichever one it enters.
#include <string>
#include <vector>

#include "ball/ITriggerBall.h"
#include "engine/anim/SkeletonRenderer.h"
#include "core/EffectData.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

class AnimationController;
class BoxCollider2D;
class CircleCollider2D;
class SpriteRenderer;
class Transform;

class GateCS : public Component, public ITriggerBall {
  RQ_COMPONENT(GateCS)

 public:
  static constexpr float kDoorDegrees = 70.f;
  static constexpr float kDoorSeconds = 2.f;
  // The ball is drawn into the gate over this long (game time)...
  static constexpr float kDrawInSeconds = 3.f;
  // ...starts shrinking this long after it entered (real time)...
  static constexpr float kShrinkDelay = 2.f;
  // ...and is gone this long later (game time), when the win is announced.
  static constexpr float kShrinkSeconds = 1.f;
  static constexpr float kFadeInSeconds = 0.4f;

  Ref<AnimationController> anim;
  Ref<Transform> obj_Left;
  Ref<Transform> obj_Right;
  // The wide circle around the gate (its first touch opens it).
  Ref<CircleCollider2D> col_Open;
  // The box inside the gate (entering it wins).
  Ref<BoxCollider2D> col_Finish;
  std::string soundOpen;
  EffectData fx_Open;  // the sparkle in the doorway as the gate opens
  // Faded in together when a boss level's gate appears.
  std::vector<Ref<SpriteRenderer>> sprites;
  Ref<SkeletonRenderer> bossTutorialAnim;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("anim", &GateCS::anim);
    f.Add("obj_Left", &GateCS::obj_Left);
    f.Add("obj_Right", &GateCS::obj_Right);
    f.Add("col_Open", &GateCS::col_Open);
    f.Add("col_Finish", &GateCS::col_Finish);
    f.Add("soundOpen", &GateCS::soundOpen);
    f.Add("fx_Open", &GateCS::fx_Open);
    f.Add("sprites", &GateCS::sprites);
    f.Add("bossTutorialAnim", &GateCS::bossTutorialAnim);
  }

  // The doors are open (the finish area is live).
  bool IsOpen() const;

  void TriggerBall(Ball* ball) override;
  void FadeInAppear();

  void Awake() override;
  void OnDisable() override;

 private:
  void Open();
  void Finish(Ball* ball);
  void SetFade(float alpha);

  TweenHandle tween;
  TweenHandle fade;
};
