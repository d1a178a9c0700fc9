/*
 * Start decides whether the cage stays in the level and dresses the caged ball in its skin;
 * TriggerBall frees it when a playing ball lands on top. UnLock keeps a second landing from
 * repeating the rescue.
 */
#include "ball/BoxHelp.h"

#include "ball/Ball.h"
#include "ball/BallMove.h"
#include "core/Direct.h"
#include "core/Extentions.h"
#include "core/ILevelFlow.h"
#include "core/IPlayerRecord.h"
#include "core/LevelAudio.h"
#include "data/ItemData.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"

RQ_REGISTER_COMPONENT(BoxHelp)

void BoxHelp::Start() {
  const ItemStack* held = Extentions::GetItemSaveByItemID(idBall);
  // An id that is not a ball removes the cage as well. A saved stack with amount 0 counts as not
  // owned.
  if (!Extentions::IsBall(idBall) || (held && held->Amount > 0)) {
    gameObject()->SetActive(false);
    return;
  }
  UnLock = false;
  if (SkeletonRenderer* view = anim.Get()) {
    if (const ItemData* ball = Extentions::GetItemDataByItemID(idBall)) {
      // A BallID of 7 selects the skin named "7". It is set before Initialize so that the rebuild
      // picks it up.
      view->initialSkinName = std::to_string(ball->BallID);
      view->Initialize(true);
    }
  }
}

void BoxHelp::TriggerBall(Ball* ball) {
  if (!ball || UnLock || !ball->IsPlaying()) return;
  const Direct side = Extentions::GetDirectionCollider(transform()->position(), ball->transform()->position(),
                                                       kTopDegrees, kSideDegrees);
  // A touch from the side or below changes nothing, so a later landing can still free the ball.
  if (side != Direct::Top) return;
  // The ball bounces off the cage with a full take-off, even when the jump control is not held.
  if (::BallMove* move = ball->BallMove()) move->JumpAddForce(1.f);
  LevelAudio::PlaySound(soundGiaiCuu);
  UnLock = true;
  Extentions::SetActive(col.Get(), false);
  Extentions::SetActive(background.Get(), false);
  if (SkeletonRenderer* view = anim.Get())
    if (AnimationState* state = view->GetAnimationState()) state->SetAnimation(0, "Win", true);
  if (ILevelFlow* flow = World::Get().Services().Get<ILevelFlow>()) flow->SetBallHelp(idBall);
  if (Trace::Enabled()) Trace::Event("cage", {{"ball", static_cast<int>(idBall)}, {"x", transform()->position().x}});
}
