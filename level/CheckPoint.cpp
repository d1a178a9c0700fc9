/*
 * A touch stores this position in GameManager, plays the sound and effect, and starts a spin whose
 * end activates img. That object's active flag is the only record of being reached, so touches
 * before the spin ends run everything again.
 */
#include "level/CheckPoint.h"

#include "data/DataManager.h"
#include "engine/core/Trace.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "level/GameManager.h"
#include "core/LevelAudio.h"

RQ_REGISTER_COMPONENT(CheckPoint)

void CheckPoint::Awake() {
  if (GameObject* reached = img.Get()) reached->SetActive(false);
}

void CheckPoint::OnDisable() { tween.Kill(); }

bool CheckPoint::IsReached() const {
  // Without an img this stays false, so every touch is handled like the first.
  const GameObject* reached = img.Get();
  return reached && reached->activeSelf();
}

void CheckPoint::TriggerBall(Ball* ball) {
  if (IsReached()) return;
  // Stored before the spin starts, so the revival point does not wait for the reached look.
  if (GameManager* flow = GameManager::Instance()) flow->CheckPoint = transform()->position();
  if (Trace::Enabled()) Trace::Event("checkpoint", {{"x", transform()->position().x}, {"y", transform()->position().y}});
  LevelAudio::PlaySound(soundCheckPoint);
  if (DataManager* data = DataManager::Instance()) data->ShowEffect(fx_CheckPoint, transform()->position());
  // A touch during the spin starts it again.
  tween.Kill();
  Ref<GameObject> reached(img.Get());
  Transform* spinning = flag ? flag.Get() : transform();
  tween = Tween::LocalRotate(spinning, {0.f, kSpinDegrees, 0.f}, kSpinSeconds, RotateMode::FastBeyond360)
              .SetEase(Ease::InOutQuint)
              .OnComplete([reached] {
                if (GameObject* look = reached.Get()) look->SetActive(true);
              });
}
