/*
 * Counts down the wait for the next free spin and relays each tick to the registered listeners.
 * Start and each GetFreeSpine event lead to Show, which asks SpinPage whether a spin is ready and
 * either zeroes the time left or starts the count. The end of the count dispatches GetFreeSpine
 * itself, which brings control back to Show.
 */
#include "meta/CountSpineTime.h"

#include "engine/core/GameObject.h"
#include "level/CountDownt.h"
#include "meta/SpinPage.h"

RQ_REGISTER_COMPONENT(CountSpineTime)

void CountSpineTime::Awake() {
  Singleton::Awake();
  if (!enabled()) return;  // a duplicate on its way out
  // A CountDownt set by the content wins, then one on the same object; a new one is added only
  // when both are missing.
  if (!countDownt) countDownt = gameObject()->GetComponent<CountDownt>();
  if (!countDownt) countDownt = gameObject()->AddComponent<CountDownt>();
}

void CountSpineTime::Start() { Show(); }

void CountSpineTime::OnEnable() {
  freeSpine = EventDispatcher::Connect(EventCallback<EventStruct::GetFreeSpine>(this, &CountSpineTime::HanderFreeSpine));
}

void CountSpineTime::OnDisable() { freeSpine.Reset(); }

void CountSpineTime::HanderFreeSpine(const EventStruct::GetFreeSpine&) { Show(); }

bool CountSpineTime::IsCounting() const {
  const CountDownt* count = countDownt.Get();
  return count && count->Runing();
}

void CountSpineTime::Show() {
  if (SpinPage::FreeSpinAvailable()) {
    timeNeeded = std::chrono::seconds(0);
    return;
  }
  CountDownt* count = countDownt.Get();
  if (!count) return;
  timeNeeded = SpinPage::FreeSpinWait();
  // The callbacks hold a Ref instead of this, so a tick that comes after the timer is gone finds
  // null.
  Ref<CountSpineTime> self(this);
  // The count runs on the device clock for the game's wait (see SpinPage::HanderBtnFree).
  count->Run(
      DateTime::Now().AddSeconds(static_cast<double>(timeNeeded.count())),
      [self](std::chrono::seconds left) {
        if (CountSpineTime* timer = self.Get()) timer->Notify(left);
      },
      [self] {
        // Zeroed before the dispatch, so listeners of the event already read no time left.
        if (CountSpineTime* timer = self.Get()) timer->timeNeeded = std::chrono::seconds(0);
        EventDispatcher::Dispatch(EventStruct::GetFreeSpine{});
      });
}

void CountSpineTime::Notify(std::chrono::seconds left) {
  timeNeeded = left;
  // Copied: a listener may remove itself while it is told.
  const auto listeners = lstUpDateAcion;
  for (const auto& [owner, listener] : listeners)
    if (listener) listener(left);
}

void CountSpineTime::AddActionUpdate(const void* owner, Listener listener) {
  for (auto& [key, held] : lstUpDateAcion)
    if (key == owner) {
      held = std::move(listener);
      return;
    }
  lstUpDateAcion.emplace_back(owner, std::move(listener));
}

void CountSpineTime::RemoveActionUpdate(const void* owner) {
  std::erase_if(lstUpDateAcion, [owner](const auto& entry) { return entry.first == owner; });
}
