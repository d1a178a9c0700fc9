#pragma once
// The HUD's offer of a ball skill for a video, shown when the ball rolls into a skill pickup.
// Half a second (real time) after it shows, the level freezes behind it (time scale 0) until
// it closes: with the close button, or once the video's result is in (a watched video turns
// the skill on; a failed or skipped one only closes the offer).
//
// Content: "fadeInAnim" (the dialog's fade), "skillType" ("MAGNET" or "UNDIE"), "btn_Watch"
// and "btn_Close" (its buttons).
#include "core/FadeInAnim.h"
#include "core/SkillType.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"

class BallSkillDialog : public Component {
  RQ_COMPONENT(BallSkillDialog)

 public:
  // Real seconds between showing the offer and freezing the level behind it.
  static constexpr float kFreezeDelay = 0.5f;

  Ref<FadeInAnim> fadeInAnim;
  SkillType skillType = SkillType::MAGNET;
  Ref<Button> btn_Watch;
  Ref<Button> btn_Close;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("fadeInAnim", &BallSkillDialog::fadeInAnim);
    f.Add("skillType", &BallSkillDialog::skillType);
    f.Add("btn_Watch", &BallSkillDialog::btn_Watch);
    f.Add("btn_Close", &BallSkillDialog::btn_Close);
  }

  // The watch button: asks for the video (or grants the skill at once without an advert
  // controller).
  void ShowADS();
  void HanderShowAD(bool result);
  // The close button.
  void CloseDialog();
  bool WaitingForVideo() const { return waitingVideo; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The level's time scale, 0 while the offer or its video is up.
  static void Freeze(bool on);
  void FadeOut();
  TweenHandle tween;
  bool waitingVideo = false;
};
