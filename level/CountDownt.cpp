/*
 * Turns the time left to a target moment into an integer tween down to zero, whose steps feed the
 * update callback and whose completion calls the finish.
 */
#include "level/CountDownt.h"

#include <cmath>

#include "engine/tween/Tween.h"

RQ_REGISTER_COMPONENT(CountDownt)

void CountDownt::Run(DateTime target, UpdateFn update, FinishFn finish) {
  timeTarget = target;
  actionUpdate = std::move(update);
  actionFinish = std::move(finish);
  tween.Kill();
  // Fractions are dropped: a target 10.9 seconds away counts from 10, and one 0.9 away gives 0 and
  // finishes without a tween.
  const int start = static_cast<int>(std::trunc(target.SecondsSince(DateTime::Now())));
  if (start <= 0) {
    if (actionFinish) actionFinish();
    return;
  }
  Ref<CountDownt> self(this);
  tween = Tween::Int(start, 0, static_cast<float>(start),
                     [self](int left) {
                       if (CountDownt* count = self.Get())
                         if (count->actionUpdate) count->actionUpdate(std::chrono::seconds(left));
                     })
              .SetEase(Ease::Linear)
              .SetLink(this)
              .OnComplete([self] {
                if (CountDownt* count = self.Get())
                  if (count->actionFinish) count->actionFinish();
              });
}

void CountDownt::Stop(bool ActionFinish) { tween.Kill(ActionFinish); }

// Disabling drops the count without its finish, and enabling again doesn't resume it: Run has to
// be called anew.
void CountDownt::OnDisable() { tween.Kill(); }
