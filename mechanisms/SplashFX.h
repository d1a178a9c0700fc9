#pragma once
// One splash: a burst of droplets and a sound, played at a strength (`scale`) that sizes the
// droplets and throws them higher. Water keeps a pool of these and reuses them in turn.
#include <string>

#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"

class AudioSource;
class ParticleSystem;

class SplashFX : public Component {
  RQ_COMPONENT(SplashFX)

 public:
  Ref<ParticleSystem> particles;  // default: the emitter on the same object
  Ref<AudioSource> audio;         // default: the sound source on the same object

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("particles", &SplashFX::particles);
    f.Add("audio", &SplashFX::audio);
  }

  void Play(float scale, const std::string& clip, float volume, float pitch);

  int Plays() const { return plays; }
  float LastScale() const { return lastScale; }
  float LastVolume() const { return lastVolume; }
  float LastPitch() const { return lastPitch; }

  void Awake() override;

 private:
  float baseSize = 0.f;
  float baseSpeed = 0.f;
  int plays = 0;
  float lastScale = 0.f;
  float lastVolume = 0.f;
  float lastPitch = 0.f;
};
