#include "sound/AudioRecycle.h"

#include <algorithm>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "sound/SoundManager.h"

RQ_REGISTER_COMPONENT(AudioRecycle)

void AudioRecycle::Awake() { Source(); }

AudioSource* AudioRecycle::Source() {
  if (!audioSource) audioSource = GetComponent<AudioSource>();
  if (!audioSource) audioSource = gameObject()->AddComponent<AudioSource>();
  return audioSource.Get();
}

void AudioRecycle::Init(SoundManager* owner) { soundManager = owner; }

void AudioRecycle::Play(const std::string& clipName, bool isloop) {
  tween.Kill();
  AudioSource* source = Source();
  // One sound at a time: whatever it played before ends here.
  if (state != State::Free) source->Stop();
  clip = clipName;
  source->SetLoop(isloop);
  if (isloop) {
    state = State::Looping;
    source->SetClip(clip);
    source->Play();
    return;
  }
  state = State::Once;
  source->PlayOneShot(clip);
  const auto sound = AudioClipLibrary::Get(clip);
  // Pitch is resampled: at pitch 2 the clip is over in half its length.
  const float seconds = sound ? sound->Length() / std::max(source->pitch, 0.1f) : 0.f;
  Ref<AudioRecycle> self(this);
  tween = Tween::DelayedCall(
              seconds,
              [self] {
                if (AudioRecycle* player = self.Get(); player && player->state == State::Once) player->BackToPool();
              },
              /*realTime=*/true)
              .SetLink(this);
}

void AudioRecycle::Stop() {
  tween.Kill();
  if (state == State::Free) return;
  if (AudioSource* source = audioSource.Get()) source->Stop();
  BackToPool();
}

void AudioRecycle::BackToPool() {
  state = State::Free;
  if (SoundManager* owner = soundManager.Get()) owner->Recycle(this);
}

void AudioRecycle::OnDisable() {
  tween.Kill();
  // The source has gone quiet with its object; a one-shot has nothing left to wait for. A
  // looped sound stays with its caller, who frees it with Stop().
  if (state == State::Once) BackToPool();
}

void AudioRecycle::OnDestroy() { tween.Kill(); }
