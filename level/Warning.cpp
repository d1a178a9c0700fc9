/*
 * Runs a single fade through one tween handle, started by OnEnable or by Show on a sign already
 * visible.
 */
#include "level/Warning.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

RQ_REGISTER_COMPONENT(Warning)

void Warning::Show() {
  if (gameObject()->activeInHierarchy()) {
    FadeIn();
  } else {
    // Activation leads to OnEnable, which starts the fade, so FadeIn is not called here as well.
    gameObject()->SetActive(true);
  }
}

void Warning::OnEnable() { FadeIn(); }
void Warning::OnDisable() { tween.Kill(); }
void Warning::OnDestroy() { tween.Kill(); }

void Warning::FadeIn() {
  // Stops the old fade first, so that two tweens never drive the same colour.
  tween.Kill();
  SpriteRenderer* target = sprite.Get();
  if (!target) return;
  target->color = Color(1.f, 1.f, 1.f, 0.f);
  tween = Tween::Color(static_cast<IColorTarget*>(target), Color::white(), timeLoopTurn).SetLink(this);
}
