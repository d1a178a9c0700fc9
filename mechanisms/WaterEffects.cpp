/*
 * Moves the buoyancy area's level along a sine wave on each fixed step and turns trigger contacts
 * into splashes. Entry is judged by downward momentum, staying by sideways speed; both end in
 * Splash, which takes the pooled effects in turn. Awake must run first, as it stores the rest
 * level the wave is measured from and fills the pool.
 */
#include "mechanisms/WaterEffects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BuoyancyEffector2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "mechanisms/BoatCS.h"
#include "mechanisms/SplashFX.h"
#include "sound/SoundManager.h"

RQ_REGISTER_COMPONENT(WaterEffects)

void WaterEffects::Awake() {
  if (!buoyancy) buoyancy = GetComponent<BuoyancyEffector2D>();
  // Read once, because FixedUpdate overwrites the area's own value; working from the stored level
  // keeps the bob from drifting.
  if (const BuoyancyEffector2D* area = buoyancy.Get()) _surfaceLevel = area->surfaceLevel;
  _splashCache.clear();
  const GameObject* templ = SplashFXPrefab.Get();
  if (!templ) return;
  _splashCache.reserve(static_cast<size_t>(std::max(0, SplashFXPrecache)));
  for (int i = 0; i < SplashFXPrecache; ++i) {
    GameObject* copy = Instantiate(templ, transform());
    copy->SetActive(true);
    if (SplashFX* fx = copy->GetComponent<SplashFX>()) _splashCache.emplace_back(fx);
  }
}

void WaterEffects::FixedUpdate() {
  BuoyancyEffector2D* area = buoyancy.Get();
  if (!area) return;
  // The water keeps its own clock, so its surface bobs the same in a level however long the
  // game ran before it (the home page, the map, other levels). It starts where the wave stood
  // when a level's first step came two seconds into the run (the game's clock used to drive
  // it), so the levels' recorded plays keep their timing.
  if (!waveStarted) {
    waveStarted = true;
    waveTime = kWaveStartSteps * static_cast<double>(Time::fixedDeltaTime());
  }
  const double t = waveTime;
  waveTime += Time::fixedDeltaTime();
  const float wave = static_cast<float>(std::sin(FloatingSpeed * 2.0 * std::numbers::pi * t));
  // The wave runs from -1 to 1, so the surface only sinks from its rest level: with a level of 3
  // and a range of 1 it moves between 3 and 2.
  area->surfaceLevel = _surfaceLevel - FloatingRange * 0.5f * (wave + 1.f);
  if (GameObject* art = surface.Get()) {
    Vector3 p = art->transform()->position();
    p.y = area->surfaceLevel;
    art->transform()->SetPosition(p);
  }
}

Rigidbody2D* WaterEffects::BodyOf(Collider2D* collider) {
  if (!collider) return nullptr;
  // A body on the direct parent wins over the collider's own, so a part hung under a vehicle
  // counts with the vehicle's mass and speed.
  if (const Transform* parent = collider->transform()->parent())
    if (Rigidbody2D* rb = parent->gameObject()->GetComponent<Rigidbody2D>()) return rb;
  return collider->gameObject()->GetComponent<Rigidbody2D>();
}

void WaterEffects::OnTriggerEnter2D(Collider2D* other) {
  const Rigidbody2D* rb = BodyOf(other);
  if (!rb) return;
  const float down = -rb->velocity().y;
  // Mass 2 falling at 5 gives 2 * 0.1 * 5 = 1 with the default scale. A rising body gives a
  // negative power and stays under a positive threshold.
  const float power = rb->mass() * SplashFXPowerScale * down;
  if (power < SplashFXPowerThreshold) return;
  const Bounds2D b = other->bounds();
  Splash({b.center().x, b.min.y - SplashFXOffset}, power);
}

void WaterEffects::OnTriggerStay2D(Collider2D* other) {
  const Rigidbody2D* rb = BodyOf(other);
  if (!rb) return;
  const float vx = rb->velocity().x;
  if (std::fabs(vx) < kBowWaveSpeed) return;
  // Slower bodies have already returned, so the scale starts at 0.4 for a speed of 2 and levels
  // off at 0.5 from 2.5 up.
  const float scale = std::clamp(std::fabs(vx) / 5.f, 0.1f, 0.5f);
  Bounds2D b = other->bounds();
  if (other->gameObject()->GetComponent<BoatCS>()) {
    b.min.x += kBoatTrim * 0.5f;
    b.max.x -= kBoatTrim * 0.5f;
  }
  Splash({vx > 0.f ? b.max.x : b.min.x, b.min.y - SplashFXOffset}, scale);
}

void WaterEffects::Splash(Vector2 at, float scale) {
  if (_splashCache.empty()) return;
  // The pool is a ring: with 30 effects the 31st splash takes the first one again, even if it is
  // still playing. The index moves on even when nothing was played.
  const size_t index = static_cast<size_t>(_splash) % _splashCache.size();
  SplashFX* fx = _splashCache[index].Get();
  if (fx) {
    fx->transform()->SetPosition({at.x, at.y, 0.f});
    if (SoundManager::SoundIsOn()) {
      std::string clip;
      if (!SplashFXSounds.empty()) {
        std::uniform_int_distribution<size_t> pick(0, SplashFXSounds.size() - 1);
        clip = SplashFXSounds[pick(random)];
      }
      // A larger splash is louder and lower: with both factors at 1, a scale of 0.5 gives volume
      // 0.5 and pitch 2.
      fx->Play(scale, clip, scale * SplashFXPowerToVolume, SplashFXPowerToPitch / scale);
      ++splashCount;
      last = static_cast<int>(index);
    }
  }
  _splash = static_cast<int>((index + 1) % _splashCache.size());
}

SplashFX* WaterEffects::LastSplash() const {
  return last >= 0 ? _splashCache[static_cast<size_t>(last)].Get() : nullptr;
}
