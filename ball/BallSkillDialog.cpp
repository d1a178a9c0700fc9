#include "ball/BallSkillDialog.h"

#include "ads/AdsBridge.h"
#include "ball/Ball.h"
#include "ball/BallSkill.h"
#include "core/UtilGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

RQ_REGISTER_COMPONENT(BallSkillDialog)

void BallSkillDialog::Awake() {
  if (!fadeInAnim) fadeInAnim = GetComponent<FadeInAnim>();
  Ref<BallSkillDialog> self(this);
  if (Button* watch = btn_Watch.Get())
    watch->onClick.AddListener([self] {
      if (BallSkillDialog* d = self.Get()) d->ShowADS();
    });
  if (Button* close = btn_Close.Get())
    close->onClick.AddListener([self] {
      if (BallSkillDialog* d = self.Get()) d->CloseDialog();
    });
}

void BallSkillDialog::OnEnable() {
  waitingVideo = false;
  tween.Kill();
  tween = Tween::DelayedCall(kFreezeDelay, [] { Freeze(true); }, /*realTime=*/true).SetLink(this);
}

void BallSkillDialog::OnDisable() {
  // An offer closed before the freeze must not freeze the level afterwards.
  tween.Kill();
}

void BallSkillDialog::ShowADS() {
  if (waitingVideo) return;
  if (!AdsBridge::HasController()) {
    HanderShowAD(true);
    return;
  }
  if (!UtilGame::IsConnectionNetwork()) {
    // Offline no video comes, and no answer either: the offer closes and the level goes on
    // (it stood frozen for good when the offer was taken after its own freeze).
    HanderShowAD(false);
    return;
  }
  waitingVideo = true;
  // The level stands still under the video, however soon the offer was taken: a tap before
  // the offer's own freeze used to leave the ball rolling unseen behind the video for its
  // whole length. The freeze stays until the result is in; only the picture goes.
  tween.Kill();
  Freeze(true);
  Ref<BallSkillDialog> self(this);
  AdsBridge::ShowVideoReward([self](bool result) {
    if (BallSkillDialog* d = self.Get()) d->HanderShowAD(result);
  });
  if (FadeInAnim* fade = fadeInAnim.Get()) fade->FadeOut();
}

void BallSkillDialog::HanderShowAD(bool result) {
  waitingVideo = false;
  if (result)
    if (Ball* ball = Ball::Instance())
      if (BallSkill* skill = BallSkill::Of(ball->gameObject(), skillType)) skill->TurnOn();
  CloseDialog();
}

void BallSkillDialog::CloseDialog() {
  tween.Kill();
  Freeze(false);
  FadeOut();
}

void BallSkillDialog::Freeze(bool on) {
  Time::SetTimeScale(on ? 0.f : 1.f);
  // A scripted player keeps its keys off the steps the freeze stands still on.
  if (Trace::Enabled()) Trace::Text("freeze", on ? "on" : "off");
}

void BallSkillDialog::FadeOut() {
  if (FadeInAnim* fade = fadeInAnim.Get(); fade && gameObject()->activeInHierarchy()) {
    fade->FadeOut();
  } else {
    gameObject()->SetActive(false);
  }
}
