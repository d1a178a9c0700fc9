#pragma once
// Hearts come back over time. While the player holds fewer than kMaxHeart hearts, one
// heart is added at the end of every interval of timeCountDown seconds; the interval that
// was running while the game was closed is settled when the game starts (every whole
// interval since the stored start gives a heart, the rest keeps counting).
//
// The start of the running interval is kept in PlayerData::Time_HeartStr, so it survives a
// restart. It lives on the run-long managers, so the catch-up happens once per start, not
// at every visit of the home scene. A CountDownt on the same object (or the one given)
// counts the interval in game time.
//
// Clock changes: a stored start later than now (the device clock was turned back) is
// settled as "now": nothing is credited and the running interval starts over, while the
// stored start stays, so turning the clock back and forth gains nothing. The catch-up never
// fills beyond kMaxHeart.
//
// Content: { "type": "CountHeartTime", "timeCountDown": 1200 } next to a CountDownt.
#include <chrono>
#include <functional>
#include <vector>

#include "core/EventStruct.h"
#include "core/Singleton.h"
#include "engine/content/ComponentType.h"
#include "engine/core/DateTime.h"

class CountDownt;

class CountHeartTime : public Singleton<CountHeartTime> {
  RQ_COMPONENT(CountHeartTime)

 public:
  using Listener = std::function<void(std::chrono::seconds left)>;

  // Regeneration stops at this many hearts.
  static constexpr int kMaxHeart = 6;

  // Seconds per regenerated heart.
  int timeCountDown = 10;
  Ref<CountDownt> countDownt;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("timeCountDown", &CountHeartTime::timeCountDown);
    f.Add("countDownt", &CountHeartTime::countDownt);
  }

  // Time left in the running interval; zero while no interval runs.
  std::chrono::seconds TimeNeeded() const { return timeNeeded; }
  // The stored start of the running interval (DateTime::MinValue() when never set or
  // unreadable).
  DateTime timeStart() const;
  int amoutHeart() const;
  bool IsCounting() const;

  // One listener per owner: a second registration of the same owner replaces the first.
  void AddActionUpdate(const void* owner, Listener listener);
  void RemoveActionUpdate(const void* owner);

  // Counts towards the end of the interval that began at timeStart().
  void RunCountDown();
  void HanderAction(const EventStruct::EventItemChange& record);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The start-up settling of the time that passed while the game was closed.
  void CatchUp();
  void SetTimeStart(const DateTime& time);
  void RunCountDownTo(const DateTime& end);
  void Notify(std::chrono::seconds left);

  std::chrono::seconds timeNeeded{0};
  DateTime intervalStart;
  // The catch-up adds its hearts itself and then starts the timer from the settled start,
  // not from now.
  bool settling = false;
  // Inside the finish of an interval: its heart's change starts the next interval.
  bool finishing = false;
  std::vector<std::pair<const void*, Listener>> dicActionUpdate;
};
