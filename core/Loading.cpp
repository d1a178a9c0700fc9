/*
 * Runs the start-up page as one coroutine. Start seeds the generator, shows the ball and empties
 * the bar; Progress then adds random steps until the total reaches kDoneAt and asks for the home
 * scene. The total lives in the coroutine and the bar only mirrors it, so loading finishes even
 * without a bar.
 */
#include "core/Loading.h"

#include <string>

#include "core/SceneGame.h"
#include "core/IAdverts.h"
#include "core/IPlayerRecord.h"
#include "engine/core/Log.h"
#include "engine/core/RunSeed.h"
#include "engine/core/World.h"

RQ_REGISTER_COMPONENT(Loading)

void Loading::Start() {
  // Must come before Progress starts: its waits and steps are all drawn from this generator.
  random.seed(RunSeed::For(randomSeed));
  ShowBallInUse();
  SetBar(0.f);
  StartCoroutine(Progress());
}

void Loading::ShowBallInUse() {
  SkeletonRenderer* view = _skeletonGraphic.Get();
  if (!view) return;
  IPlayerRecord* record = IPlayerRecord::Get();
  if (!record) return;
  const ItemID ball = record->BallInUse();
  const std::optional<int32_t> skin = record->BallSkinOf(ball);
  if (!skin) {
    Log::ErrorF("Loading: the ball in use ({}) is not in the catalog; its skin is not shown",
                static_cast<int32_t>(ball));
    return;
  }
  view->initialSkinName = std::to_string(*skin);
  view->Initialize(true);
}

void Loading::SetBar(float fill) {
  if (Image* bar = barPercent.Get()) bar->SetFillAmount(fill);
}

float Loading::Range(float min, float max) {
  // Both ends can come out, as the step rules ask.
  const double share = static_cast<double>(random() - std::mt19937::min()) /
                       static_cast<double>(std::mt19937::max() - std::mt19937::min());
  // A share of 0 gives min and 1 gives max; halfway between 0.05 and 0.15 gives 0.1.
  return static_cast<float>(min + (max - min) * share);
}

Routine Loading::Progress() {
  co_await WaitSeconds(kFirstWaitSeconds);
  float progress = 0.f;
  while (true) {
    IAdverts* ads = World::Get().Services().Get<IAdverts>();
    // Tested after the previous step's wait, so the last fill stays visible for that long.
    if (progress >= kDoneAt) {
      Log::InfoF("LOADING: {}", progress);
      SetBar(1.f);
      done = true;
      if (SceneGame* scenes = SceneGame::Instance()) {
        scenes->LoadScene(SceneGame::TypeScene::Home, true);
      } else {
        // Without the switcher there is no mask to close; the game must still start.
        World::Get().Scenes().LoadSceneAsync(static_cast<int>(SceneGame::TypeScene::Home));
      }
      co_await WaitFrame();
      co_return;
    }
    // Polls without advancing while an advert shows. The finish test comes first, so this pause
    // applies only below kDoneAt.
    if (ads && ads->IsShowingAppOpenAtLoading()) {
      co_await WaitSeconds(kAdvertWaitSeconds);
      continue;
    }
    // Drawn before the step; swapping the two draws would change the sequence a seed produces.
    const float wait = Range(kMinStepWait, kMaxStepWait);
    progress += Range(kMinStep, kMaxStep);
    if (!isShowADLoading && ads && ads->IsAdAvailable()) {
      ads->ShowAdIfAvailable();
      isShowADLoading = true;
      progress = kAdvertProgress;
    }
    SetBar(progress);
    Log::InfoF("LOADING 01: {}--------{}", progress, BarFill());
    co_await WaitSeconds(wait);
  }
}
