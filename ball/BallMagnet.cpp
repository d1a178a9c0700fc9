/*
 * Start lists the coins, TurnOn and TurnOff gate the scan, and FixedUpdate shortens the list by at
 * most one entry per step.
 */
#include "ball/BallMagnet.h"

#include <cmath>

#include "core/ICatchCoin.h"
#include "engine/core/World.h"

RQ_REGISTER_COMPONENT(BallMagnet)

void BallMagnet::Start() {
  coins.clear();
  for (const auto& object : World::Get().AllObjects())
    if (object && !object->IsTemplate() && !object->IsDestroyRequested() && object->activeInHierarchy() &&
        object->CompareTag("Coin"))
      coins.emplace_back(object.get());
  // A skill turned on before Start ran keeps its effect showing.
  if (GameObject* shown = effect.Get(); shown && !isSkillActive) shown->SetActive(false);
}

void BallMagnet::TurnOn() {
  if (GameObject* shown = effect.Get()) shown->SetActive(true);
  isSkillActive = true;
  ShowTimer(SkillType::MAGNET, time);
}

void BallMagnet::TurnOff() {
  if (!isSkillActive) return;
  if (GameObject* shown = effect.Get()) shown->SetActive(false);
  isSkillActive = false;
}

void BallMagnet::FixedUpdate() {
  if (!isSkillActive) return;
  const Vector3 here = transform()->position();
  const float halfW = catchRange.x * 0.5f;
  const float halfH = catchRange.y * 0.5f;
  for (auto it = coins.begin(); it != coins.end(); ++it) {
    GameObject* coin = it->Get();
    if (coin) {
      const Vector3 at = coin->transform()->position();
      // With the default 8 by 6 box, a coin must be less than 4 across and 3 up or down; one
      // exactly on the edge stays out.
      if (std::abs(at.x - here.x) >= halfW || std::abs(at.y - here.y) >= halfH) continue;
      if (ICatchCoin* catchable = coin->GetComponent<ICatchCoin>()) catchable->Catch();
    }
    // An entry whose coin is gone is erased too and uses up the step. Erasing invalidates the
    // iterator, so the loop must end here.
    coins.erase(it);
    return;
  }
}
