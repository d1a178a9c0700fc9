#pragma once
// A simple particle emitter: dust, sparks, coin glitter, splashes. Particles leave the
// object with a speed in a cone around `direction`, fall with `gravity`, and fade and shrink
// over their lifetime. Each is drawn as `sprite` or, without one, as a filled circle.
// The simulation runs in game time (stopped while paused) unless useUnscaledTime is set,
// and never allocates after the first Play: at most maxParticles live at once.
//
//   auto* dust = obj->AddComponent<ParticleSystem>();
//   dust->playOnAwake = false; dust->looping = false; dust->burstCount = 12;
//   dust->Play();   // 12 at once, then whatever rateOverTime adds for `duration` seconds
#include <random>
#include <string>
#include <vector>

#include "engine/content/ComponentType.h"
#include "engine/render/Draw.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

class ParticleSystem : public Renderer {
  RQ_COMPONENT(ParticleSystem)
 public:
  bool playOnAwake = true;
  bool looping = true;
  float duration = 5.f;          // seconds of emission per cycle
  float rateOverTime = 10.f;     // particles per second while emitting
  int burstCount = 0;            // particles emitted at once on Play (and each new cycle)
  int maxParticles = 200;
  float startLifetime = 1.f;     // seconds
  float lifetimeRandomness = 0.f;  // 0..1: lifetime varies down to (1 - r) of startLifetime
  float startSpeed = 2.f;        // world units per second
  float speedRandomness = 0.f;   // 0..1
  float startSize = 0.2f;        // world units (diameter)
  float endSizeFactor = 1.f;     // size at the end of life, as a share of startSize
  Color startColor = Color::white();
  Color endColor = Color::white();  // colour at the end of life
  bool fadeOut = true;           // alpha falls to 0 over the lifetime
  Vector2 direction{0.f, 1.f};   // emission direction (object space when not in world space)
  float spreadAngle = 30.f;      // full cone angle in degrees
  Vector2 gravity;               // world units per second squared
  float emitRadius = 0.f;        // particles start anywhere within this distance
  bool simulateInWorldSpace = true;  // false: particles move with the object
  bool useUnscaledTime = false;
  std::string sprite;            // art name; empty: circles
  int seed = 0;                  // 0: from the emitter's creation order

  template <class F>
  static void DeclareFields(F& f) {
    Renderer::DeclareFields(f);
    f.Add("playOnAwake", &ParticleSystem::playOnAwake);
    f.Add("looping", &ParticleSystem::looping);
    f.Add("duration", &ParticleSystem::duration);
    f.Add("rateOverTime", &ParticleSystem::rateOverTime);
    f.Add("burstCount", &ParticleSystem::burstCount);
    f.Add("maxParticles", &ParticleSystem::maxParticles);
    f.Add("startLifetime", &ParticleSystem::startLifetime);
    f.Add("lifetimeRandomness", &ParticleSystem::lifetimeRandomness);
    f.Add("startSpeed", &ParticleSystem::startSpeed);
    f.Add("speedRandomness", &ParticleSystem::speedRandomness);
    f.Add("startSize", &ParticleSystem::startSize);
    f.Add("endSizeFactor", &ParticleSystem::endSizeFactor);
    f.Add("startColor", &ParticleSystem::startColor);
    f.Add("endColor", &ParticleSystem::endColor);
    f.Add("fadeOut", &ParticleSystem::fadeOut);
    f.Add("direction", &ParticleSystem::direction);
    f.Add("spreadAngle", &ParticleSystem::spreadAngle);
    f.Add("gravity", &ParticleSystem::gravity);
    f.Add("emitRadius", &ParticleSystem::emitRadius).NonNegative();
    f.Add("simulateInWorldSpace", &ParticleSystem::simulateInWorldSpace);
    f.Add("useUnscaledTime", &ParticleSystem::useUnscaledTime);
    f.Add("sprite", &ParticleSystem::sprite);
    f.Add("seed", &ParticleSystem::seed);
  }

  struct Particle {
    Vector2 position;  // world, or object space when not simulating in world space
    Vector2 velocity;
    float age;
    float lifetime;
  };

  // Starts (or restarts) emitting; the burst comes at once.
  void Play();
  // Stops emitting; live particles finish their lives unless `clear`.
  void Stop(bool clear = false);
  void Clear() { particles.clear(); }
  // Emits n particles now (up to maxParticles alive).
  void Emit(int count);
  bool isPlaying() const { return playing; }
  bool IsPlaying() const { return playing; }
  // Emitting or still showing particles.
  bool IsAlive() const { return playing || !particles.empty(); }
  int particleCount() const { return static_cast<int>(particles.size()); }
  const std::vector<Particle>& Particles() const { return particles; }
  // Advances the simulation by dt seconds (Update does it with the chosen clock).
  void Simulate(float dt);

  void Awake() override;
  void Start() override;
  // A pooled effect shown again plays again from the start (playOnAwake).
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Render(const RenderView& view) override;
  bool WorldBounds(Rect& out) const override;

 private:
  void EnsureCapacity();
  float Random01();
  Vector2 ToWorld(Vector2 p) const;

  std::vector<Particle> particles;
  bool playing = false;
  bool seeded = false;
  bool started = false;
  float cycleTime = 0.f;
  float emitDebt = 0.f;
  std::minstd_rand random;
  Texture texture;
  int textureStep = 0;
  std::string textureOf;
  unsigned textureGeneration = 0;
  std::vector<Draw::Vertex> vertices;  // reused every frame
  std::vector<int> indices;
};
