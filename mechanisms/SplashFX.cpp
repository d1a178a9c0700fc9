/*
 * Plays droplets and sound together, scaling the emitter from the values it had at Awake, which
 * must therefore run before Play.
 */
#include "mechanisms/SplashFX.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

RQ_REGISTER_COMPONENT(SplashFX)

void SplashFX::Awake() {
  if (!particles) particles = GetComponent<ParticleSystem>();
  if (!audio) audio = GetComponent<AudioSource>();
  if (ParticleSystem* ps = particles.Get()) {
    // Kept because Play overwrites the emitter: scaling its current values would compound from
    // splash to splash.
    baseSize = ps->startSize;
    baseSpeed = ps->startSpeed;
  }
}

void SplashFX::Play(float scale, const std::string& clip, float volume, float pitch) {
  ++plays;
  lastScale = scale;
  lastVolume = volume;
  lastPitch = pitch;
  if (ParticleSystem* ps = particles.Get()) {
    // A hard hit throws bigger drops higher; kept within what still reads as a splash.
    const float s = std::clamp(scale, 0.2f, 3.f);
    ps->startSize = baseSize * s;
    // Height goes with the square of speed, so at s = 2.25 drops fly 1.5 times as fast and 2.25
    // times as high.
    ps->startSpeed = baseSpeed * std::sqrt(s);
    ps->Play();
  }
  if (AudioSource* source = audio.Get(); source && !clip.empty()) {
    source->SetClip(clip);
    source->SetVolume(std::clamp(volume, 0.f, 1.f));
    source->SetPitch(std::clamp(pitch, 0.5f, 2.f));
    source->Play();
  }
}
