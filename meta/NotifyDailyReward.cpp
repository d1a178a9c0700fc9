/*
 * Shows or hides the daily reward badge by asking DailyRewardPage whether a claim is open, and
 * arranges its own next check. Enabling, a claim event and the timer all end in Refresh, which
 * drops the pending timer before it may set another, so no two waits run side by side.
 */
#include "meta/NotifyDailyReward.h"

#include "data/DataManager.h"
#include "engine/tween/Tween.h"
#include "meta/DailyRewardPage.h"

RQ_REGISTER_COMPONENT(NotifyDailyReward)

void NotifyDailyReward::Start() { Refresh(); }

void NotifyDailyReward::OnEnable() {
  claimed = EventDispatcher::Connect(EventCallback<EventStruct::GetRewarDaily>(this, &NotifyDailyReward::UpdateNotify));
  Refresh();
}

void NotifyDailyReward::OnDisable() {
  claimed.Reset();
  tween.Kill();
}

void NotifyDailyReward::UpdateNotify(const EventStruct::GetRewarDaily&) { Refresh(); }

void NotifyDailyReward::Refresh() {
  const bool open = DailyRewardPage::ClaimAvailable();
  if (GameObject* badge = display.Get()) badge->SetActive(open);
  tween.Kill();
  DataManager* data = DataManager::Instance();
  if (open || !data) return;
  // Nothing to claim until the next calendar day of the game's clock.
  const DateTime now = data->PlayerData().SeenClock.Now();
  // At 22:00 this gives 7200 seconds; the extra 0.05 puts the wake-up just past the date change,
  // not on its edge.
  const double wait = now.Date().AddDays(1).SecondsSince(now);
  Ref<NotifyDailyReward> self(this);
  tween = Tween::DelayedCall(static_cast<float>(wait) + 0.05f, [self] {
            if (NotifyDailyReward* notify = self.Get()) notify->Refresh();
          }, true).SetLink(this);
}
