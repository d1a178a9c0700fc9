#pragma once
// The level's ambience: while an ordinary level is played, one of its theme's ambient
// sounds every 5 to 10 seconds (real time), the first one 2 seconds after the level starts.
// Boss levels have none: the boss tune fills the room. With sound off the loop goes on
// silently, so switching sound on brings the ambience back at its next turn.
//
// It sits in the level scene: { "type": "SupportSoundInGame" }.
#include <optional>
#include <random>

#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"
#include "sound/SoundTheme.h"

class SupportSoundInGame : public Component {
  RQ_COMPONENT(SupportSoundInGame)

 public:
  // Real-time seconds from PlaySound() to the first ambient sound.
  static constexpr float kFirstDelay = 2.f;
  // Real-time seconds between two ambient sounds, drawn uniformly in this range.
  static constexpr float kMinGap = 5.f;
  static constexpr float kMaxGap = 10.f;

  // Seeds the choice of sounds and gaps, so a replay hears the same ambience.
  int randomSeed = 1;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("randomSeed", &SupportSoundInGame::randomSeed);
  }

  // Starts the ambience of the level just set up (once its music is chosen). Calling it
  // again starts over instead of running two loops.
  void PlaySound();

  // The theme entry in use; nullopt before PlaySound, in a boss level or a theme without one.
  const std::optional<SoundTheme>& SoundThemeInUse() const { return soundTheme; }
  const TweenHandle& Tween() const { return tween; }

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Takes the theme entry of the level in play; false when there is no ambience to play.
  bool ChooseTheme();
  void PlayNext();
  void WaitThenPlay(float seconds);

  std::optional<SoundTheme> soundTheme;
  TweenHandle tween;
  std::mt19937 random;
};
