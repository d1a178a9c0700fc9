#include "meta/CountHeartTime.h"

#include <algorithm>
#include <cstdint>

#include "core/EventDispatcher.h"
#include "data/DataManager.h"
#include "data/SaveTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "level/CountDownt.h"

RQ_REGISTER_COMPONENT(CountHeartTime)

namespace {
EventCallback<EventStruct::EventItemChange> HeartCallback(CountHeartTime* self) {
  return EventCallback<EventStruct::EventItemChange>(self, &CountHeartTime::HanderAction);
}
}  // namespace

void CountHeartTime::Awake() {
  Singleton::Awake();
  if (!enabled()) return;  // a duplicate on its way out
  if (timeCountDown <= 0) {
    Log::ErrorF("CountHeartTime on \"{}\": timeCountDown must be at least 1 second, got {}; using 1",
                gameObject()->name, timeCountDown);
    timeCountDown = 1;
  }
  if (!countDownt) countDownt = gameObject()->GetComponent<CountDownt>();
  if (!countDownt) countDownt = gameObject()->AddComponent<CountDownt>();
}

void CountHeartTime::OnEnable() { EventDispatcher::AddListener(HeartCallback(this)); }

void CountHeartTime::OnDisable() { EventDispatcher::RemoveListener(HeartCallback(this)); }

void CountHeartTime::Start() { CatchUp(); }

DateTime CountHeartTime::timeStart() const {
  DataManager* data = DataManager::Instance();
  if (!data) return DateTime::MinValue();
  return SaveTime::Parse(data->PlayerData().Time_HeartStr).value_or(DateTime::MinValue());
}

int CountHeartTime::amoutHeart() const {
  DataManager* data = DataManager::Instance();
  return data ? data->PlayerData().GetItemStackByID(ItemID::Heart).Amount : kMaxHeart;
}

bool CountHeartTime::IsCounting() const {
  const CountDownt* count = countDownt.Get();
  return !finishing && count && count->Runing();
}

void CountHeartTime::SetTimeStart(const DateTime& time) {
  intervalStart = time;
  if (DataManager* data = DataManager::Instance()) data->PlayerData().Time_HeartStr = SaveTime::Format(time);
}

void CountHeartTime::CatchUp() {
  DataManager* data = DataManager::Instance();
  if (!data) return;
  const int held = amoutHeart();
  if (held >= kMaxHeart) {
    timeNeeded = std::chrono::seconds(0);
    return;
  }
  const DateTime now = DateTime::Now();
  const std::string& stored = data->PlayerData().Time_HeartStr;
  const std::optional<DateTime> parsed = SaveTime::Parse(stored);
  if (!parsed) {
    Log::WarningF("CountHeartTime: the heart timer's start \"{}\" cannot be read; it starts over now", stored);
    SetTimeStart(now);
    if (!IsCounting()) RunCountDown();
    return;
  }
  if (*parsed > now) {
    // The clock was turned back since the interval began. It is settled as starting now:
    // nothing is credited (the elapsed time would be negative), and the stored start is
    // kept, so turning the clock forward again pays only for time that really passed.
    Log::WarningF("CountHeartTime: the heart timer started at {}, later than now ({}); the interval starts over now",
                  stored, SaveTime::Format(now));
    if (!IsCounting()) RunCountDownTo(now.AddSeconds(timeCountDown));
    return;
  }
  const int64_t elapsed = now.ToSeconds() - parsed->ToSeconds();
  const int64_t intervals = elapsed / timeCountDown;
  // Never more than the cap: a record with hearts below it and a start long ago (or the
  // "never" mark) would otherwise fill far past it.
  const int gain = static_cast<int>(std::min<int64_t>(intervals, kMaxHeart - held));
  SetTimeStart(parsed->AddSeconds(static_cast<double>(intervals) * timeCountDown));
  if (gain > 0) {
    settling = true;
    data->PlayerData().AddItem(ItemStack(ItemID::Heart, gain));
    settling = false;
  }
  if (amoutHeart() < kMaxHeart && !IsCounting()) RunCountDown();
}

void CountHeartTime::RunCountDown() {
  // The stored text has whole seconds; the interval that began this run keeps its exact start.
  const DateTime stored = timeStart();
  const DateTime start = SaveTime::Format(intervalStart) == SaveTime::Format(stored) ? intervalStart : stored;
  RunCountDownTo(start.AddSeconds(timeCountDown));
}

void CountHeartTime::RunCountDownTo(const DateTime& end) {
  CountDownt* count = countDownt.Get();
  if (!count) return;
  Ref<CountHeartTime> self(this);
  count->Run(
      end,
      [self](std::chrono::seconds left) {
        if (CountHeartTime* heart = self.Get()) heart->Notify(left);
      },
      [self] {
        CountHeartTime* heart = self.Get();
        if (!heart) return;
        heart->timeNeeded = std::chrono::seconds(0);
        if (heart->amoutHeart() >= kMaxHeart) return;
        if (DataManager* data = DataManager::Instance()) {
          heart->finishing = true;
          data->PlayerData().AddItem(ItemStack(ItemID::Heart, 1));
          heart->finishing = false;
        }
      });
}

void CountHeartTime::Notify(std::chrono::seconds left) {
  timeNeeded = left;
  // Copied: a listener may remove itself while it is told.
  const auto listeners = dicActionUpdate;
  for (const auto& [owner, listener] : listeners)
    if (listener) listener(left);
}

void CountHeartTime::HanderAction(const EventStruct::EventItemChange& record) {
  if (record.ItemID != ItemID::Heart || record.Change == 0 || settling) return;
  if (amoutHeart() >= kMaxHeart) {
    timeNeeded = std::chrono::seconds(0);
    if (CountDownt* count = countDownt.Get()) count->Stop(false);
    return;
  }
  // The interval in progress keeps running; only a stopped timer starts a new one.
  if (IsCounting()) return;
  SetTimeStart(DateTime::Now());
  RunCountDown();
}

void CountHeartTime::AddActionUpdate(const void* owner, Listener listener) {
  for (auto& [key, held] : dicActionUpdate)
    if (key == owner) {
      held = std::move(listener);
      return;
    }
  dicActionUpdate.emplace_back(owner, std::move(listener));
}

void CountHeartTime::RemoveActionUpdate(const void* owner) {
  std::erase_if(dicActionUpdate, [owner](const auto& entry) { return entry.first == owner; });
}
