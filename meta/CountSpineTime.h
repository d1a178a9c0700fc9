#pragma once
// Counts the free spin's cooldown for whoever shows it outside the spin page (the home
// badge): listeners hear the time left every second, and when the cooldown ends
// GetFreeSpine is dispatched, so the badge comes back at that moment. It starts counting
// when it starts and after every GetFreeSpine (a free spin used).
//
// Content: { "type": "CountSpineTime", "countDownt": "SpinTimer" } next to a CountDownt.
#include <chrono>
#include <functional>
#include <utility>
#include <vector>

#include "core/EventDispatcher.h"
#include "core/Singleton.h"
#include "engine/content/ComponentType.h"

class CountDownt;

class CountSpineTime : public Singleton<CountSpineTime> {
  RQ_COMPONENT(CountSpineTime)

 public:
  using Listener = std::function<void(std::chrono::seconds left)>;

  Ref<CountDownt> countDownt;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("countDownt", &CountSpineTime::countDownt);
  }

  // Time left in the cooldown; zero while the free spin is ready.
  std::chrono::seconds TimeNeeded() const { return timeNeeded; }
  bool IsCounting() const;

  void Show();
  // One listener per owner: a second registration of the same owner replaces the first.
  void AddActionUpdate(const void* owner, Listener listener);
  void RemoveActionUpdate(const void* owner);
  void HanderFreeSpine(const EventStruct::GetFreeSpine& record);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Notify(std::chrono::seconds left);

  std::chrono::seconds timeNeeded{0};
  EventConnection freeSpine;
  std::vector<std::pair<const void*, Listener>> lstUpDateAcion;
};
