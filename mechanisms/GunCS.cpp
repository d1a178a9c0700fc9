/*
 * Alternates `Fire` and `Shoot` through delayed calls that share one `tween` handle, so at most
 * one step of the round is pending. `Fire` waits for the animation and `Shoot` waits out the idle
 * time. A 0.5 second animation with the default pause gives a round of 1.5 seconds.
 */
#include "mechanisms/GunCS.h"

#include "core/AnimationController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "core/LevelAudio.h"
#include "mechanisms/BulletCS.h"

RQ_REGISTER_COMPONENT(GunCS)

void GunCS::Start() { Fire(); }

void GunCS::OnEnable() {
  // Before `Start` has run this does nothing, so the first round is not begun twice.
  if (HasStarted() && !tween.IsActive()) Fire();
}

void GunCS::OnDisable() { tween.Kill(); }

void GunCS::Fire() {
  AnimationController* look = anim.Get();
  // Without an animation the wait is zero.
  const float seconds = look ? look->SetAnim(0, Anim_Fire, false) : 0.f;
  tween.Kill();
  tween = Tween::DelayedCall(seconds, [this] { Shoot(); }, true).SetLink(this);
}

void GunCS::Shoot() {
  GameObject* from = firePoint.Get();
  GameObject* to = fireTarget.Get();
  if (from && to && prefBullet) {
    const Vector3 at = from->transform()->position();
    if (GameObject* made = PrefabLibrary::Instantiate(prefBullet.name, transform()->parent(), {at.x, at.y, 0.f})) {
      made->transform()->SetEulerAngles({0.f, 0.f, 0.f});
      BulletCS* shot = made->GetComponent<BulletCS>();
      if (shot) {
        bullet = shot;
        shot->FireTarget(to->transform()->position().xy());
        ++shots;
      } else {
        Log::ErrorF("GunCS on \"{}\": prefab \"{}\" has no BulletCS", gameObject()->name, prefBullet.name);
        ::Destroy(made);
      }
    }
  }
  if (AnimationController* look = anim.Get()) look->SetAnim(0, Anim_Idel, true);
  // Scheduled even if no bullet was made, so the rounds go on.
  tween = Tween::DelayedCall(timeNextTurn, [this] {
            LevelAudio::PlaySound(audioSource);
            Fire();
          }, true).SetLink(this);
}
