/*
 * Runs the ambience as a chain of single delayed calls: PlaySound chooses the theme entry, and
 * PlayNext plays one sound and books the next wait. The one tween handle holds the pending link,
 * so killing it ends the chain.
 */
#include "sound/SupportSoundInGame.h"

#include "core/ILevelFlow.h"
#include "data/Map.h"
#include "engine/tween/Tween.h"
#include "engine/core/RunSeed.h"
#include "engine/core/World.h"
#include "sound/SoundManager.h"

RQ_REGISTER_COMPONENT(SupportSoundInGame)

void SupportSoundInGame::Awake() { random.seed(RunSeed::For(randomSeed)); }

void SupportSoundInGame::PlaySound() {
  tween.Kill();
  soundTheme.reset();
  const ILevelFlow* flow = World::Get().Services().Get<ILevelFlow>();
  if (flow && !flow->CurrentMap()) {
    // The map is still being loaded behind the mask: its theme and boss are known by the
    // time the first sound is due.
    Ref<SupportSoundInGame> self(this);
    // ChooseTheme runs when the delay ends, and PlayNext follows at once because the first wait is
    // already over.
    tween = Tween::DelayedCall(
                kFirstDelay,
                [self] {
                  if (SupportSoundInGame* ambient = self.Get(); ambient && ambient->ChooseTheme()) ambient->PlayNext();
                },
                /*realTime=*/true)
                .SetLink(this);
    return;
  }
  if (ChooseTheme()) WaitThenPlay(kFirstDelay);
}

bool SupportSoundInGame::ChooseTheme() {
  soundTheme.reset();
  const ILevelFlow* flow = World::Get().Services().Get<ILevelFlow>();
  const Map* map = flow ? flow->CurrentMap() : nullptr;
  if (map && map->Boss()) return false;
  const SoundManager* sounds = SoundManager::Instance();
  const SoundTheme* entry = sounds ? sounds->CurSoundTheme() : nullptr;
  if (!entry || entry->lstSound.empty()) return false;
  // A copy, so the running loop does not depend on the manager's current entry staying the same.
  soundTheme = *entry;
  return true;
}

void SupportSoundInGame::WaitThenPlay(float seconds) {
  // The callback holds a Ref and checks it, so a component that is gone by then is skipped.
  Ref<SupportSoundInGame> self(this);
  tween = Tween::DelayedCall(
              seconds,
              [self] {
                if (SupportSoundInGame* ambient = self.Get()) ambient->PlayNext();
              },
              /*realTime=*/true)
              .SetLink(this);
}

void SupportSoundInGame::PlayNext() {
  if (!soundTheme) return;
  if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySound(soundTheme->GetRandomSoundTheme(random), false);
  // The next wait is booked even when nothing could be played, which keeps the chain going.
  std::uniform_real_distribution<float> gap(kMinGap, kMaxGap);
  WaitThenPlay(gap(random));
}

void SupportSoundInGame::OnDisable() { tween.Kill(); }

void SupportSoundInGame::OnDestroy() { tween.Kill(); }
