#pragma once
// A cage in a level holding a ball skin the player does not own. A ball landing on top of
// it frees the caged ball (once); the level flow remembers it, and the home screen offers
// it after the level, won or lost. A cage whose ball the player owns is not in the level.
//
// Content: "idBall": "Ball_7", "col": the cage sprite object, "background": its backdrop,
// "anim": the caged ball's SkeletonRenderer, "soundGiaiCuu": the rescue sound.
#include <string>

#include "ball/ICollisionBall.h"
#include "ball/ITriggerBall.h"
#include "core/ItemID.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"

class GameObject;

class BoxHelp : public Component, public ITriggerBall {
  RQ_COMPONENT(BoxHelp)

 public:
  // Half-widths (degrees) of the cone above the cage that counts as landing on it.
  static constexpr float kTopDegrees = 45.f;
  static constexpr float kSideDegrees = 45.f;

  ItemID idBall = ItemID::None;
  Ref<GameObject> col;
  Ref<GameObject> background;
  Ref<SkeletonRenderer> anim;
  std::string soundGiaiCuu;
  bool UnLock = false;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("idBall", &BoxHelp::idBall);
    f.Add("col", &BoxHelp::col);
    f.Add("background", &BoxHelp::background);
    f.Add("anim", &BoxHelp::anim);
    f.Add("soundGiaiCuu", &BoxHelp::soundGiaiCuu);
  }

  void Start() override;
  void TriggerBall(Ball* ball) override;
};
