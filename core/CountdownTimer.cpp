/*
 * Counts down while the object is enabled and ends the skill either from Update or from OnDisable,
 * with `timerIsRunning` deciding which. On expiry Update clears the flag before TurnOffSkill hides
 * the object, so the OnDisable this causes returns early.
 */
#include "core/CountdownTimer.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

RQ_REGISTER_COMPONENT(CountdownTimer)

namespace {
GameObject* FindPlayer() {
  for (const auto& object : World::Get().AllObjects())
    if (object && !object->IsDestroyRequested() && object->activeInHierarchy() && object->CompareTag("Player") &&
        !object->IsTemplate())
      return object.get();
  return nullptr;
}
}  // namespace

void CountdownTimer::SetActive(bool b) { gameObject()->SetActive(b); }

void CountdownTimer::OnEnable() {
  timerIsRunning = true;
  timeRemaining = time;
  ball = FindPlayer();
}

void CountdownTimer::OnDisable() {
  // An expired timer has already turned its skill off.
  if (!timerIsRunning) return;
  timerIsRunning = false;
  TurnOffSkill();
}

void CountdownTimer::Update() {
  if (!timerIsRunning) return;
  // The update that uses up the time only draws the empty bar; the next one takes the expiry path
  // below.
  if (timeRemaining > 0.f) {
    timeRemaining -= Time::deltaTime();
    if (Transform* bar = image.Get()) {
      const Vector3 s = bar->localScale();
      // With `time` = 10 and 2.5 s left the share is 0.25; the clamp keeps a last step past zero
      // from giving a negative scale.
      const float share = time > 0.f ? Mathf::Clamp01(timeRemaining / time) : 0.f;
      bar->SetLocalScale({share, s.y, s.z});
    }
    return;
  }
  timeRemaining = 0.f;
  timerIsRunning = false;
  if (Transform* bar = image.Get()) bar->SetLocalScale(Vector3::one());
  TurnOffSkill();
}

void CountdownTimer::TurnOffSkill() {
  if (turnOffSkill) {
    turnOffSkill(ball.Get(), type);
  } else {
    Log::ErrorF("CountdownTimer {}: no way to reach the ball's skills is set; the skill stays on",
                transform()->Path());
  }
  gameObject()->SetActive(false);
}
