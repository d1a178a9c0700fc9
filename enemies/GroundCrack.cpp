/*
 * Restarts the crack's opening and fade whenever the object is enabled, and stops both when it is
 * disabled.
 */
#include "enemies/GroundCrack.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

RQ_REGISTER_COMPONENT(GroundCrack)

void GroundCrack::Awake() {
  if (!crack) crack = GetComponentInChildren<SpriteRenderer>(true);
}

void GroundCrack::OnEnable() {
  // Old tweens must end before the reset, or they would go on writing over the fresh scale and
  // opacity.
  open.Kill();
  fade.Kill();
  SpriteRenderer* picture = crack.Get();
  if (!picture) return;
  Transform* t = picture->transform();
  picture->color.a = 1.f;
  t->SetLocalScale({0.3f, 1.f, 1.f});
  // Real time, like the pool's own timing, so a slowed game does not leave cracks lying about.
  open = Tween::Scale(t, Vector3{1.f, 1.f, 1.f}, openSeconds).SetEase(Ease::OutBack).SetUpdate(true);
  Ref<SpriteRenderer> ref(picture);
  // With the default times the crack is open at 0.12 s, starts fading at 0.5 s and is clear at 0.9
  // s.
  fade = Tween::To([ref] { return ref ? ref->color.a : 0.f; },
                   [ref](float a) {
                     if (SpriteRenderer* p = ref.Get()) p->color.a = a;
                   },
                   0.f, fadeSeconds)
             .SetDelay(fadeDelay)
             .SetUpdate(true)
             .SetLink(this);
}

void GroundCrack::OnDisable() {
  open.Kill();
  fade.Kill();
}
