#pragma once
// One ball in the skin page's grid: the ball in its skin playing one of two idle
// animations, a badge (entry 0 in use, entry 1 not owned) and a selection frame.
//
// Content: "anim": SkeletonGraphic, "btn_Select": Button, "objStatus": DisplayObjects,
// "objSelect": the frame object, "anim_Hello_I", "anim_Hello_II": idle animation names.
#include <string>

#include "core/DisplayObjects.h"
#include "core/ItemID.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"

class ItemData;
class SkinPage;

class SkinCell : public Component {
  RQ_COMPONENT(SkinCell)

 public:
  Ref<SkeletonGraphic> anim;
  Ref<Button> btn_Select;
  Ref<DisplayObjects> objStatus;
  Ref<GameObject> objSelect;
  std::string anim_Hello_I = "Idle_Home";
  std::string anim_Hello_II = "Idle_Home";

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("anim", &SkinCell::anim);
    f.Add("btn_Select", &SkinCell::btn_Select);
    f.Add("objStatus", &SkinCell::objStatus);
    f.Add("objSelect", &SkinCell::objSelect);
    f.Add("anim_Hello_I", &SkinCell::anim_Hello_I);
    f.Add("anim_Hello_II", &SkinCell::anim_Hello_II);
  }

  void Awake() override;
  // Shows `ball` (none hides the cell); the cell of the page's chosen ball selects itself.
  void Show(const ItemData* ball, SkinPage* skinPage);
  // Redraws the badge and the frame of the ball shown.
  void Show();
  void SetUpStatus();
  void SetUpAnim();
  void OnSelect(bool select);

  const ItemData* Model() const { return model; }
  static ItemID IDCurBall();

 private:
  const ItemData* model = nullptr;
  Ref<SkinPage> skinPage;
};
