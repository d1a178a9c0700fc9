/*
 * Steps the animator's "Status" integer through lstAnim for as long as the coroutine runs. Awake
 * turns the entries into waits, index for index, and Loop walks both lists together, so lstAnim
 * must keep its size after Awake.
 */
#include "meta/ControllerAnimWheel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

RQ_REGISTER_COMPONENT(ControllerAnimWheel)

namespace {
// An entry of no length would spin the loop within one frame for ever.
constexpr float kShortestStep = 1.f / 60.f;
}  // namespace

void ControllerAnimWheel::Awake() {
  if (!animator) animator = gameObject()->GetComponent<Animator>();
  lstTimeWait.clear();
  lstTimeWait.reserve(lstAnim.size());
  for (size_t i = 0; i < lstAnim.size(); ++i) {
    float time = lstAnim[i].time;
    // Written as a negated >= so that NaN fails the test too.
    if (!(time >= kShortestStep)) {
      Log::ErrorF("ControllerAnimWheel {}: lstAnim/{}/time is {}; it must be at least {} s", transform()->Path(), i,
                  time, kShortestStep);
      time = kShortestStep;
    }
    lstTimeWait.emplace_back(time);
  }
}

void ControllerAnimWheel::OnEnable() {
  // Loop reads entry 0 at once and takes a modulo by the size, so an empty list must not start it.
  if (!lstAnim.empty()) StartCoroutine(Loop());
}

Routine ControllerAnimWheel::Loop() {
  for (size_t i = 0;; i = (i + 1) % lstAnim.size()) {
    current = static_cast<int>(i);
    if (Animator* a = animator.Get()) a->SetInteger("Status", lstAnim[i].status);
    co_await lstTimeWait[i];
  }
}
