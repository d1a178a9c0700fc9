#pragma once
// One pooled sound player of the sound manager: an object with its own AudioSource that
// plays one sound at a time and goes back to the manager's free queue when it is done.
// A one-shot frees the player after the clip's length in real time (the pause page does not
// hold it up); a looped sound keeps it until Stop().
//
//   { "name": "AudioSoundPref", "active": false, "components": [
//       { "type": "AudioSource", "volume": 0.8 }, { "type": "AudioRecycle" } ] }
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

class SoundManager;

class AudioRecycle : public Component {
  RQ_COMPONENT(AudioRecycle)

 public:
  enum class State { Free, Once, Looping };

  // The player's own source; found (or made) on its object when empty.
  Ref<AudioSource> audioSource;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("audioSource", &AudioRecycle::audioSource);
  }

  // Sets the manager whose free queue this player returns to.
  void Init(SoundManager* soundManager);
  void Play(const std::string& clipName, bool isloop);
  // Stops the sound and frees the player. A player that is already free is left alone, so a
  // caller that stops a finished one-shot cannot put it in the queue twice.
  void Stop();

  State GetState() const { return state; }
  // The clip of the sound playing now, or of the last one.
  const std::string& Clip() const { return clip; }
  bool IsFree() const { return state == State::Free; }
  SoundManager* Owner() const { return soundManager.Get(); }
  // The pending return of a one-shot (inactive otherwise).
  const TweenHandle& Tween() const { return tween; }

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  AudioSource* Source();
  void BackToPool();

  TweenHandle tween;
  Ref<SoundManager> soundManager;
  State state = State::Free;
  std::string clip;
};
