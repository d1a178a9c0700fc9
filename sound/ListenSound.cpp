/*
 * Starts and stops the object's sound with the sound switch: Start reads the current setting, and
 * ChangeSound events carry later changes while the component is enabled.
 */
#include "sound/ListenSound.h"

#include "core/EventDispatcher.h"
#include "engine/core/GameObject.h"
#include "sound/SoundManager.h"

RQ_REGISTER_COMPONENT(ListenSound)

void ListenSound::Awake() {
  // A source set in the content wins over the one on the object.
  if (!audioSource) audioSource = GetComponent<AudioSource>();
}

void ListenSound::OnEnable() {
  changeSound = EventDispatcher::Connect(EventCallback<EventStruct::ChangeSound>(this, &ListenSound::OnChangeSound));
}

void ListenSound::OnDisable() {
  changeSound.Reset();
}

void ListenSound::Start() { Follow(SoundManager::SoundIsOn()); }

void ListenSound::OnChangeSound(const EventStruct::ChangeSound& record) { Follow(record.On); }

void ListenSound::Follow(bool on) {
  AudioSource* source = audioSource.Get();
  if (!source) return;
  if (!on) source->Stop();
  // Switching on twice must not restart a sound that already plays.
  else if (!source->isPlaying()) source->Play();
}
