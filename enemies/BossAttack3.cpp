/*
 * Runs boss three as a cycle: StartBeforAttack1() stands and then rolls it, BeforAttack() stops it
 * for the call, Attack() drops a creep, and GetShock() stuns it and leads back to the start. The
 * status tells the phases apart: Hello while standing, Normal while rolling, Attack from the bound
 * on, Block while stunned. Delays sit in `tween`, but animation callbacks do not, so those check
 * the status before they go on. The rumble has its own reference and must be stopped on every way
 * out of the roll.
 */
#include "enemies/BossAttack3.h"

#include "ball/Ball.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "enemies/Boss3.h"
#include "enemies/Boss3Creep.h"
#include "enemies/EnemyMove.h"
#include "sound/AudioRecycle.h"
#include "sound/SoundManager.h"

RQ_REGISTER_COMPONENT(BossAttack3)

using Status = EnemyBase::EnemyStatus;

// Null when there is no boss or it is not a Boss3, so callers must test the result.
Boss3* BossAttack3::Owner() const { return dynamic_cast<Boss3*>(boss.Get()); }

bool BossAttack3::IsRumbling() const { return soundNormal.Get() != nullptr; }

void BossAttack3::StopRumble() {
  if (AudioRecycle* player = soundNormal.Get()) player->Stop();
  // Clearing the reference makes IsRumbling() false at once and a second StopRumble() harmless.
  soundNormal = nullptr;
}

void BossAttack3::OnDisable() {
  BossAttack::OnDisable();
  StopRumble();
}

// The loop plays on the sound manager's players, which outlive the level.
void BossAttack3::OnDestroy() {
  BossAttack::OnDestroy();
  StopRumble();
}

void BossAttack3::StartBeforAttack1() {
  BossBase* owner = boss.Get();
  if (!owner) return;
  // Drops whatever step was pending, such as the stun's timer, so that two chains never drive the
  // boss at once.
  tween.Kill();
  owner->status = Status::Hello;
  owner->PlayDefault(true);
  Ref<BossAttack3> self(this);
  tween = Tween::DelayedCall(
              kStandSeconds,
              [self] {
                BossAttack3* attack = self.Get();
                BossBase* b = attack ? attack->boss.Get() : nullptr;
                if (!b) return;
                auto roll = [self] {
                  BossAttack3* a = self.Get();
                  Boss3* bb = a ? a->Owner() : nullptr;
                  // The wind-up animation may finish after something else has taken over. Only a
                  // boss still in Hello may start to roll; a stunned or dying one keeps its state.
                  if (!bb || bb->status != Status::Hello) return;
                  bb->status = Status::Normal;
                  // A loop still held is stopped before its reference is overwritten, or nothing
                  // could stop it later. If there is no sound to play, the reference stays null
                  // and the boss rolls silently.
                  a->StopRumble();
                  if (const BossSound3* sounds = bb->bossSound3(); sounds && !sounds->soundMove.empty())
                    if (SoundManager* sound = SoundManager::InstanceIfAny())
                      a->soundNormal = sound->PlaySound(sounds->soundMove, true);
                  bb->FreezeRotation(false);
                  // The same animation that played once as the wind-up now loops for as long as
                  // the boss rolls.
                  if (BossAnimBase* anim = bb->BossAnim()) anim->SetAnim(0, anim->anim_ATK_Start, true);
                };
                BossAnimBase* anim = b->BossAnim();
                if (anim && !anim->anim_ATK_Start.empty())
                  anim->SetAnim(0, anim->anim_ATK_Start, false, roll);
                else
                  roll();
              },
              /*realTime=*/true)
              .SetLink(this);
}

void BossAttack3::BeforAttack() {
  Boss3* owner = Owner();
  if (!owner) return;
  // The rumble belongs to the roll, so it ends before the boss starts to straighten up.
  StopRumble();
  owner->status = Status::Attack;
  Ref<BossAttack3> self(this);
  owner->TurnUpright(kStandUpSeconds, [self] {
    BossAttack3* attack = self.Get();
    Boss3* b = attack ? attack->Owner() : nullptr;
    if (!b || b->status != Status::Attack) return;
    b->FreezeRotation(true);
    Boss3Animation* anim = b->Boss3Anim();
    // The steps are written in reverse: `callEnd` is defined first because `loop` captures it.
    // They run as start animation, loop for kCallSeconds, end animation, then callEnd. A missing
    // animation is skipped by calling the next step directly, so the creep still comes.
    auto callEnd = [self] {
      BossAttack3* a = self.Get();
      Boss3* bb = a ? a->Owner() : nullptr;
      if (!bb || bb->status != Status::Attack) return;
      bb->PlayDefault(true);
      // The empty callback is fine here, since this class's Attack() ignores its argument; the
      // creep's death carries the cycle on instead.
      a->Attack({});
    };
    auto loop = [self, callEnd] {
      BossAttack3* a = self.Get();
      Boss3* bb = a ? a->Owner() : nullptr;
      if (!bb || bb->status != Status::Attack) return;
      Boss3Animation* an = bb->Boss3Anim();
      if (an) an->SetAnim(0, an->anim_ATK_II, true);
      if (const BossSound3* sounds = bb->bossSound3()) bb->PlaySound(sounds->soundCall);
      // Stored in `tween` so that disabling the controller or KillTween() ends the call before the
      // creep appears.
      a->tween = Tween::DelayedCall(
                     kCallSeconds,
                     [self, callEnd] {
                       BossAttack3* a2 = self.Get();
                       Boss3* b2 = a2 ? a2->Owner() : nullptr;
                       Boss3Animation* an2 = b2 ? b2->Boss3Anim() : nullptr;
                       if (an2 && !an2->anim_ATK_End_II.empty())
                         an2->SetAnim(0, an2->anim_ATK_End_II, false, callEnd);
                       else
                         callEnd();
                     },
                     /*realTime=*/true)
                     .SetLink(a);
    };
    if (anim && !anim->anim_ATK_Start_II.empty())
      anim->SetAnim(0, anim->anim_ATK_Start_II, false, loop);
    else
      loop();
  }, tween, transform());
}

void BossAttack3::Attack(Action) { SpawnerEnemy(); }

void BossAttack3::SpawnerEnemy() {
  Boss3* owner = Owner();
  if (!owner) return;
  if (!enemyPref) {
    Log::ErrorF("BossAttack3 on \"{}\" has no enemyPref; no creep, so the boss is never stunned", gameObject()->name);
    return;
  }
  const Vector3 at = transform()->position();
  const Ball* ball = Ball::Instance();
  // With the boss at x = 3 and the ball at x = 1 the creep drops at x = 2, height 5. Without a
  // ball the test is false and it drops on the right, at x = 4.
  const bool ballLeft = ball && ball->transform()->position().x < at.x;
  const Vector3 drop{at.x + (ballLeft ? -kCreepSide : kCreepSide), kCreepHeight, at.z};
  GameObject* creep = PrefabLibrary::Instantiate(enemyPref.name, owner->transform()->parent(), drop);
  if (!creep) return;
  creep->transform()->SetEulerAngles(Vector3::zero());
  Boss3Creep* minion = creep->GetComponent<Boss3Creep>();
  if (!minion) {
    Log::ErrorF("BossAttack3: \"{}\" is no Boss3Creep; its death will not stun the boss", enemyPref.name);
    return;
  }
  // Kept before Init() so that Creep() already returns the new creep; the reference to an earlier
  // one is replaced.
  _creep = minion;
  minion->Init(owner);
  // It sets off toward the ball (its chase takes over once it sees it).
  if (::EnemyMove* move = minion->EnemyMove()) {
    move->SetSpeed(Speed);
    if (ballLeft) move->ChangeDirection(-1);
  }
}

void BossAttack3::GetShock() {
  BossBase* owner = boss.Get();
  if (!owner || owner->status == Status::Die) return;
  owner->status = Status::Block;
  if (const ::BossSound* sounds = owner->BossSound()) owner->PlaySound(sounds->soundShock);
  if (BossAnimBase* anim = owner->BossAnim()) anim->SetAnim(0, anim->anim_Shock, true);
  tween.Kill();
  Ref<BossAttack3> self(this);
  // The stun's end goes straight to StartBeforAttack1(), which sets Hello without looking at the
  // old status. Anything that ends the stun early must therefore kill `tween`.
  tween = Tween::DelayedCall(
              timeBlock,
              [self] {
                if (BossAttack3* attack = self.Get()) attack->StartBeforAttack1();
              },
              /*realTime=*/true)
              .SetLink(this);
}
