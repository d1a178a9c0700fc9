#include "ui/ItemEffect.h"

#include "core/Extentions.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "sound/SoundManager.h"

RQ_REGISTER_COMPONENT(ItemEffect)

void ItemEffect::Show(const ItemStack& item) {
  if (ItemStackShow* show = itemShow.Get()) show->Show(item);
  ShowEffect();
}

void ItemEffect::Show(const Pack& pack) {
  if (ItemStackShow* show = itemShow.Get()) show->Show(pack);
  ShowEffect();
}

void ItemEffect::ShowEffect() {
  Extentions::KillTween(tween);
  Extentions::SetActive(itemShow.Get(), false);
  float duration = 0.f;
  if (SkeletonGraphic* skeleton = skletonGraphic.Get()) {
    // Shown first: a skeleton that was never active has not been built yet.
    Extentions::SetActive(skeleton, true);
    if (!skeleton->IsValid()) skeleton->Initialize();
    if (AnimationState* state = skeleton->GetAnimationState())
      if (const auto entry = state->SetAnimation(0, anim_Open, false)) duration = entry->Duration();
  }
  if (duration <= 0.f) {
    // Nothing to watch (no skeleton, or the animation is missing and has been reported):
    // the reward must still reach the player.
    Reveal();
    return;
  }
  tween = Tween::DelayedCall(duration, [this] { Reveal(); }, true).SetLink(this);
}

void ItemEffect::SetupBeforActive() {
  Extentions::KillTween(tween);
  Extentions::SetActive(itemShow.Get(), false);
  Extentions::SetActive(skletonGraphic.Get(), false);
}

void ItemEffect::OnDisable() { Extentions::KillTween(tween); }

void ItemEffect::Reveal() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(SoundManager::SoundTag::OnOpen);
  Extentions::SetActive(itemShow.Get(), true);
  Extentions::SetActive(skletonGraphic.Get(), false);
}
