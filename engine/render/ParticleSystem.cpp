/*
 * Emits, ages and draws short-lived particles held in one unordered vector. Play restarts the
 * cycle and fires the burst through Emit; Update picks a clock and hands its step to Simulate,
 * which moves and retires particles before adding new ones; Render batches the survivors into one
 * triangle list. Stored positions are in the space chosen by simulateInWorldSpace, so switching
 * that flag while particles live reinterprets them.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Graphics.h"

RQ_REGISTER_COMPONENT(ParticleSystem)

namespace {
constexpr int kParticleLimit = 10000;
constexpr int kCircleSides = 10;
}  // namespace

void ParticleSystem::EnsureCapacity() {
  maxParticles = Mathf::Clamp(maxParticles, 0, kParticleLimit);
  // The buffer only grows: lowering maxParticles leaves live particles alone and blocks new ones
  // until enough have died.
  if (particles.capacity() < static_cast<size_t>(maxParticles)) particles.reserve(static_cast<size_t>(maxParticles));
  // Seeded once, so a replay continues the random sequence instead of repeating it, and a later
  // change of `seed` has no effect.
  if (!seeded) {
    random.seed(static_cast<unsigned>(seed != 0 ? seed : static_cast<int>(CreationIndex() * 2654435761u + 1u)));
    seeded = true;
  }
}

float ParticleSystem::Random01() { return std::uniform_real_distribution<float>(0.f, 1.f)(random); }

void ParticleSystem::Awake() { EnsureCapacity(); }

void ParticleSystem::Start() {
  started = true;
  if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  // An enable that comes before Start is skipped, or the burst would be fired here and again by
  // Start.
  if (started && playOnAwake) {
    particles.clear();
    Play();
  }
}

void ParticleSystem::OnDisable() {
  Renderer::OnDisable();
  Stop(true);
}

void ParticleSystem::Play() {
  EnsureCapacity();
  playing = true;
  cycleTime = 0.f;
  emitDebt = 0.f;
  Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
  playing = false;
  if (clear) particles.clear();
}

Vector2 ParticleSystem::ToWorld(Vector2 p) const {
  return simulateInWorldSpace ? p : transform()->World().Apply(p);
}

void ParticleSystem::Emit(int count) {
  EnsureCapacity();
  const Transform* t = transform();
  const Vector2 dirLocal = direction.SqrMagnitude() > 1e-8f ? direction.Normalized() : Vector2{0.f, 1.f};
  const Vector2 baseDir = simulateInWorldSpace ? t->TransformDirection(dirLocal).Normalized() : dirLocal;
  const Vector2 origin = simulateInWorldSpace ? t->position().xy() : Vector2{};
  // Particles past the cap are dropped, not queued: with 195 of 200 alive, a burst of 12 adds 5.
  for (int n = 0; n < count && static_cast<int>(particles.size()) < maxParticles; ++n) {
    Particle p{};
    const float angle = (Random01() - 0.5f) * spreadAngle * Mathf::Deg2Rad;
    const float c = std::cos(angle), s = std::sin(angle);
    const Vector2 dir{baseDir.x * c - baseDir.y * s, baseDir.x * s + baseDir.y * c};
    const float speed = startSpeed * (1.f - speedRandomness * Random01());
    p.velocity = dir * speed;
    p.position = origin;
    if (emitRadius > 0.f) {
      // The square root spreads the starts evenly over the disc. A plain random radius would crowd
      // the centre, since the inner half of the radius holds just a quarter of the area.
      const float a = Random01() * 2.f * Mathf::PI, r = emitRadius * std::sqrt(Random01());
      p.position += Vector2{std::cos(a) * r, std::sin(a) * r};
    }
    // The lower limit keeps the division by lifetime in Render valid.
    p.lifetime = std::max(0.01f, startLifetime * (1.f - Mathf::Clamp01(lifetimeRandomness) * Random01()));
    p.age = 0.f;
    particles.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.f) return;
  for (size_t i = 0; i < particles.size();) {
    Particle& p = particles[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap, so `i` stays put to process it next. Draw order therefore
      // changes as particles die.
      p = particles.back();
      particles.pop_back();
      continue;
    }
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    ++i;
  }
  if (!playing) return;
  cycleTime += dt;
  if (rateOverTime > 0.f) {
    // Fractions carry over between frames: at 10 per second and steps of 0.016 s each adds 0.16,
    // so the seventh reaches 1.12, emits one particle and keeps 0.12.
    emitDebt += rateOverTime * dt;
    const int due = static_cast<int>(emitDebt);
    emitDebt -= static_cast<float>(due);
    Emit(due);
  }
  if (duration > 0.f && cycleTime >= duration) {
    if (looping) {
      // The remainder keeps the overshoot, so cycles do not drift; a step spanning several
      // durations still gives one burst.
      cycleTime = std::fmod(cycleTime, duration);
      Emit(burstCount);
    } else {
      playing = false;
    }
  }
}

void ParticleSystem::Update() { Simulate(useUnscaledTime ? Time::unscaledDeltaTimeFor(gameObject()) : Time::deltaTime()); }

bool ParticleSystem::WorldBounds(Rect& out) const {
  if (particles.empty()) {
    // Returning false would switch culling off for this emitter, so a far-off box is reported
    // instead.
    out = {1e30f, 1e30f, 0.f, 0.f};  // nothing to draw: never in view
    return true;
  }
  Vector2 lo = ToWorld(particles[0].position), hi = lo;
  for (const Particle& p : particles) {
    const Vector2 w = ToWorld(p.position);
    lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
    hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
  }
  const float pad = startSize * std::max(1.f, endSizeFactor);
  out = {lo.x - pad, lo.y - pad, hi.x - lo.x + 2 * pad, hi.y - lo.y + 2 * pad};
  return true;
}

void ParticleSystem::Render(const RenderView& view) {
  if (particles.empty()) return;
  vertices.clear();
  indices.clear();
  const bool useSprite = !sprite.empty();
  if (useSprite) {
    const int step = ArtLibrary::SizeStep(static_cast<int>(std::ceil(startSize * std::max(1.f, endSizeFactor) *
                                                                      view.pixelsPerUnit)));
    // The step covers the largest size a particle reaches, so one texture serves them all; it is
    // fetched again when the step, the sprite or the renderer generation changes.
    if (step != textureStep || textureOf != sprite || textureGeneration != Graphics::RendererGeneration()) {
      texture = ArtLibrary::Get(sprite, step);
      textureStep = step;
      textureOf = sprite;
      textureGeneration = Graphics::RendererGeneration();
    }
  }
  for (const Particle& p : particles) {
    const float k = p.age / p.lifetime;
    Color c = Color::Lerp(startColor, endColor, k);
    if (fadeOut) c.a *= 1.f - k;
    const float radius = 0.5f * startSize * Mathf::LerpUnclamped(1.f, endSizeFactor, k) * view.pixelsPerUnit;
    if (radius < 0.25f || c.a <= 0.f) continue;
    const Vector2 center = view.ToScreen(ToWorld(p.position));
    const int base = static_cast<int>(vertices.size());
    if (useSprite) {
      vertices.push_back({{center.x - radius, center.y - radius}, {0.f, 0.f}, c});
      vertices.push_back({{center.x + radius, center.y - radius}, {1.f, 0.f}, c});
      vertices.push_back({{center.x + radius, center.y + radius}, {1.f, 1.f}, c});
      vertices.push_back({{center.x - radius, center.y + radius}, {0.f, 1.f}, c});
      indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    } else {
      vertices.push_back({center, {}, c});
      for (int i = 0; i < kCircleSides; ++i) {
        const float a = static_cast<float>(i) / kCircleSides * 2.f * Mathf::PI;
        vertices.push_back({{center.x + std::cos(a) * radius, center.y + std::sin(a) * radius}, {}, c});
      }
      // A fan around the centre vertex; the modulo joins the last rim point back to the first.
      for (int i = 0; i < kCircleSides; ++i)
        indices.insert(indices.end(), {base, base + 1 + i, base + 1 + (i + 1) % kCircleSides});
    }
  }
  Draw::TexturedTriangles(useSprite ? &texture : nullptr, vertices, indices);
}
