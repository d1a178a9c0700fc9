/*
 * Drives a particle emitter frame by frame through the shared render scene and checks what it
 * emits, moves, ends and draws. Each test starts from the same silent emitter, switches on a burst
 * or a rate, calls Play and advances frames of 1/60 s, so expected counts and positions follow
 * from frame arithmetic. The time scale is shared beyond one test, so the test that changes it
 * also puts it back.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "tests/render/RenderTestScene.h"

namespace {

class ParticleSystemTest : public RenderTestScene {
 protected:
  // Burst and rate are left for the test to choose; zero spread and a fixed speed make each path
  // predictable.
  ParticleSystem* MakeEmitter() {
    GameObject* go = GameObject::Create("Dust");
    auto* p = go->AddComponent<ParticleSystem>();
    p->playOnAwake = false;
    p->looping = false;
    p->rateOverTime = 0.f;
    p->startLifetime = 0.5f;
    p->startSpeed = 2.f;
    p->spreadAngle = 0.f;
    p->startColor = p->endColor = Color(1, 0, 0);
    p->fadeOut = false;
    p->startSize = 0.5f;
    return p;
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
};

TEST_F(ParticleSystemTest, BurstMovesLivesAndDies) {
  ParticleSystem* p = MakeEmitter();
  p->burstCount = 12;
  p->duration = 0.3f;
  Frames(1);
  p->Play();
  EXPECT_TRUE(p->isPlaying());
  EXPECT_EQ(p->particleCount(), 12);
  Frames(15);  // 0.25 s at 2 units/s straight up
  for (const auto& q : p->Particles()) {
    EXPECT_NEAR(q.position.x, 0.f, 1e-4f);
    EXPECT_NEAR(q.position.y, 0.5f, 0.05f);
  }
  // 35 frames since Play are about 0.58 s, past both the 0.5 s lifetime and the 0.3 s duration.
  Frames(20);
  EXPECT_EQ(p->particleCount(), 0) << "lifetime over";
  EXPECT_FALSE(p->IsAlive());
}

TEST_F(ParticleSystemTest, RateCapDurationAndStop) {
  ParticleSystem* p = MakeEmitter();
  p->rateOverTime = 60.f;
  p->startLifetime = 10.f;
  p->maxParticles = 25;
  p->duration = 1.f;
  p->Play();
  Frames(10);
  // 60 a second over 10 frames of 1/60 s gives 10; the margin of 1 allows for rounding at a frame
  // border.
  EXPECT_NEAR(p->particleCount(), 10, 1);
  // 40 frames would emit 40, and none die within their 10 s, so only the cap can hold the count at
  // 25.
  Frames(30);
  EXPECT_EQ(p->particleCount(), 25) << "never more than maxParticles";
  Frames(30);
  EXPECT_FALSE(p->isPlaying()) << "a one-shot stops after its duration";
  EXPECT_TRUE(p->IsAlive());
  p->Play();
  p->Stop(true);
  EXPECT_EQ(p->particleCount(), 0);

  // Game time stops with the time scale; real time does not.
  p->Play();
  // Empties the emitter but leaves it playing, so the counts below come only from new emission.
  p->Clear();
  Time::SetTimeScale(0.f);
  Frames(10);
  EXPECT_EQ(p->particleCount(), 0);
  p->useUnscaledTime = true;
  Frames(10);
  EXPECT_GT(p->particleCount(), 0);
  Time::SetTimeScale(1.f);
}

TEST_F(ParticleSystemTest, GravityAndDrawing) {
  Camera* cam = MakeCamera();
  ParticleSystem* p = MakeEmitter();
  p->startSpeed = 0.f;
  p->gravity = {0.f, -10.f};
  p->burstCount = 1;
  p->startLifetime = 5.f;
  p->Play();
  Frames(30);
  ASSERT_EQ(p->particleCount(), 1);
  const Vector2 pos = p->Particles()[0].position;
  EXPECT_NEAR(pos.y, -0.5f * 10.f * 0.25f, 0.1f);  // fell about 1.25 units in half a second
  EXPECT_TRUE(Near(PixelAt(cam->WorldToScreenPoint(pos)), 255, 0, 0));
  EXPECT_TRUE(Near(PixelAt(cam->WorldToScreenPoint(Vector2{0, 0})), 255, 255, 255));
  p->sprite = "blue";
  p->startColor = p->endColor = Color::white();  // the tint multiplies the picture
  Frames(1);
  const Rgba drawn = PixelAt(cam->WorldToScreenPoint(p->Particles()[0].position));
  EXPECT_TRUE(Near(drawn, 0, 0, 255)) << ShowRgba(drawn);
}

}  // namespace
