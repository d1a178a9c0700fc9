#pragma once
// A sound player on an object: a clip by name (content/audio/<clip>.json or .wav), its
// volume, pitch and loop flag. It borrows a voice of the AudioSystem while it plays and
// gives it back when the clip ends or it stops; with `music` it plays on the music channel
// instead (one tune for the whole game: starting it replaces the tune).
//
//   { "type": "AudioSource", "clip": "roll", "loop": true, "volume": 0.6 }
//   source->Play();  source->isPlaying();  source->Stop();
//   source->PlayOneShot("coin");           // an extra sound; Stop() ends those too
//
// Disabling the component or its object stops it; `playOnAwake` starts it whenever it
// becomes enabled. Change volume, pitch and loop through the setters so a playing sound
// follows (pitch applies from the next Play).
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioHandle.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"

class AudioSource : public Component {
  RQ_COMPONENT(AudioSource)
 public:
  std::string clip;
  float volume = 1.f;
  float pitch = 1.f;
  bool loop = false;
  bool playOnAwake = false;
  bool mute = false;
  bool music = false;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("clip", &AudioSource::clip);
    f.Add("volume", &AudioSource::volume);
    f.Add("pitch", &AudioSource::pitch);
    f.Add("loop", &AudioSource::loop);
    f.Add("playOnAwake", &AudioSource::playOnAwake);
    f.Add("mute", &AudioSource::mute);
    f.Add("music", &AudioSource::music);
  }

  // Starts the clip from its beginning (restarting it if it plays).
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  void PlayOneShot(std::string_view clipName, float volumeScale = 1.f);
  bool isPlaying() const;
  // Seconds into the clip.
  float time() const;
  // Seconds of the clip at pitch 1 (0 when it cannot be loaded).
  float clipLength() const;

  // A different clip stops the one playing.
  void SetClip(std::string_view clipName);
  void SetVolume(float v);
  void SetPitch(float p) { pitch = p; }
  void SetLoop(bool on);
  void SetMute(bool on);

  void OnEnable() override;
  void OnDisable() override;

 private:
  float EffectiveVolume() const { return mute ? 0.f : volume; }
  AudioHandle handle;  // its sound, or its tune on the music channel
  std::vector<AudioHandle> oneShots;
};
