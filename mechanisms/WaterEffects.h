#pragma once
// A body of water: its buoyancy area floats what falls in, its surface bobs up and down, and
// it throws splashes where things drop in hard enough and at the bow of anything that moves
// fast through it. Splashes come from a pool made once when the water is created; with the
// player's sound setting off, none play.
#include <random>
#include <string>
#include <vector>

#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class BuoyancyEffector2D;
class Rigidbody2D;
class SplashFX;

class WaterEffects : public Component {
  RQ_COMPONENT(WaterEffects)

 public:
  // A body moving slower than this across the water throws no bow wave.
  static constexpr float kBowWaveSpeed = 2.f;
  // The bow wave's hull trim on a boat, units off its overall width.
  static constexpr float kBoatTrim = 2.f;

  Ref<GameObject> SplashFXPrefab;  // template with a SplashFX (an inactive child is fine)
  int SplashFXPrecache = 30;
  float SplashFXPowerScale = 0.1f;
  float SplashFXPowerThreshold = 0.1f;
  float SplashFXOffset = 0.2f;
  std::vector<std::string> SplashFXSounds;
  float SplashFXPowerToVolume = 1.f;
  float SplashFXPowerToPitch = 1.f;
  float FloatingSpeed = 1.f;  // bobs per second
  float FloatingRange = 1.f;  // units the surface sinks at the bottom of a bob
  Ref<BuoyancyEffector2D> buoyancy;  // default: the one on the same object
  Ref<GameObject> surface;  // the surface art, kept at the bobbing level (optional)

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("SplashFXPrefab", &WaterEffects::SplashFXPrefab);
    f.Add("SplashFXPrecache", &WaterEffects::SplashFXPrecache);
    f.Add("SplashFXPowerScale", &WaterEffects::SplashFXPowerScale);
    f.Add("SplashFXPowerThreshold", &WaterEffects::SplashFXPowerThreshold);
    f.Add("SplashFXOffset", &WaterEffects::SplashFXOffset);
    f.Add("SplashFXSounds", &WaterEffects::SplashFXSounds);
    f.Add("SplashFXPowerToVolume", &WaterEffects::SplashFXPowerToVolume);
    f.Add("SplashFXPowerToPitch", &WaterEffects::SplashFXPowerToPitch);
    f.Add("FloatingSpeed", &WaterEffects::FloatingSpeed);
    f.Add("FloatingRange", &WaterEffects::FloatingRange);
    f.Add("buoyancy", &WaterEffects::buoyancy);
    f.Add("surface", &WaterEffects::surface);
  }

  float SurfaceLevel() const { return _surfaceLevel; }
  const std::vector<Ref<SplashFX>>& SplashCache() const { return _splashCache; }
  // Splashes thrown so far (sound setting permitting, each also played).
  int SplashCount() const { return splashCount; }
  SplashFX* LastSplash() const;

  void Awake() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(Collider2D* other) override;
  void OnTriggerStay2D(Collider2D* other) override;

 private:
  static Rigidbody2D* BodyOf(Collider2D* collider);
  void Splash(Vector2 at, float scale);

  float _surfaceLevel = 0.f;
  // The water's own clock (see FixedUpdate); it starts kWaveStartSteps into its bob.
  static constexpr int kWaveStartSteps = 100;
  double waveTime = 0.0;
  bool waveStarted = false;
  std::vector<Ref<SplashFX>> _splashCache;
  int _splash = 0;
  int last = -1;
  int splashCount = 0;
  std::minstd_rand random{16};
};
