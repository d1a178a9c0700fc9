#include "level/BossWarning.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

RQ_REGISTER_COMPONENT(BossWarning)

void BossWarning::Awake() { image = GetComponent<Image>(); }

// Not stopped by OnDisable: the warning hides itself at its end, and a HUD switched off for
// a moment (a page on top) should not cut it short.
void BossWarning::OnDestroy() { tween.Kill(); }

void BossWarning::RunWarning(bool hasBoss) {
  tween.Kill();
  if (!hasBoss) {
    gameObject()->SetActive(false);
    return;
  }
  gameObject()->SetActive(true);
  if (!image) image = GetComponent<Image>();
  Image* picture = image.Get();
  if (!picture) {
    gameObject()->SetActive(false);
    return;
  }
  picture->color = Color{1.f, 1.f, 1.f, 0.f};
  Ref<BossWarning> self(this);
  if (timeLoop <= 0) {
    FadeAway();
    return;
  }
  tween = Tween::Fade(picture, 1.f, timeLoopTurn)
              .SetLoops(timeLoop, LoopType::Yoyo)
              .SetUpdate(true)
              .SetLink(this)
              .OnComplete([self] {
                if (BossWarning* warning = self.Get()) warning->FadeAway();
              });
}

void BossWarning::FadeAway() {
  Image* picture = image.Get();
  if (!picture) return;
  Ref<BossWarning> self(this);
  tween = Tween::Fade(picture, 0.f, timeLoopTurn)
              .SetUpdate(true)
              .SetLink(this)
              .OnComplete([self] {
                if (BossWarning* warning = self.Get()) warning->gameObject()->SetActive(false);
              });
}
