/*
 * Each run restarts one linear drain of the overlay, which is hidden again once the fill reaches
 * zero.
 */
#include "level/Btn_Retry.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

RQ_REGISTER_COMPONENT(Btn_Retry)

void Btn_Retry::RunCountDownt() {
  Image* overlay = objDisable.Get();
  if (!overlay) return;
  tween.Kill();
  overlay->gameObject()->SetActive(true);
  overlay->SetFillAmount(1.f);
  // The callbacks hold a Ref and check it, because the overlay may be gone when they run.
  Ref<Image> ref(overlay);
  // With 5 seconds from 1 to 0, the fill stands at 0.6 after 2 seconds.
  tween = Tween::Float(1.f, 0.f, kDrainSeconds,
                       [ref](float fill) {
                         if (Image* image = ref.Get()) image->SetFillAmount(fill);
                       })
              .SetEase(Ease::Linear)
              .SetLink(overlay)
              .OnComplete([ref] {
                if (Image* image = ref.Get()) image->gameObject()->SetActive(false);
              });
}

void Btn_Retry::OnDisable() { tween.Kill(); }
