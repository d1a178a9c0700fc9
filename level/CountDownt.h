#pragma once
// A countdown towards a moment of the local clock: every frame it reports the whole
// seconds left, and at zero it calls its finish. It counts in game time, so it stands still
// under the pause page. Used by the result screen and the heart timer.
//
//   countDown->Run(DateTime::Now().AddSeconds(10),
//                  [](std::chrono::seconds left) { label->SetText(...); },
//                  [] { ... });
#include <chrono>
#include <functional>

#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/tween/TweenHandle.h"

class CountDownt : public Component {
  RQ_COMPONENT(CountDownt)

 public:
  using UpdateFn = std::function<void(std::chrono::seconds left)>;
  using FinishFn = std::function<void()>;

  DateTime timeTarget;
  UpdateFn actionUpdate;
  FinishFn actionFinish;

  // Starts over towards `target` (a running count is dropped without its finish). A target
  // that is not in the future finishes at once. Either callback may be empty.
  void Run(DateTime target, UpdateFn update, FinishFn finish);
  // Stops the count; with ActionFinish it reaches its end first, so the finish runs.
  void Stop(bool ActionFinish);
  bool Runing() const { return tween.IsPlaying(); }

  void OnDisable() override;

 private:
  TweenHandle tween;
};
