#pragma once
// Frame time as game code reads it. Inside FixedUpdate, deltaTime() is the fixed step.
#include "engine/core/Scene.h"
#include "engine/core/World.h"

class Time {
 public:
  static float deltaTime() {
    auto& t = World::Get().Time();
    return t.inFixedStep ? t.fixedDeltaTime * (t.timeScale > 0 ? 1.f : 0.f) : t.deltaTime;
  }
  static float unscaledDeltaTime() { return World::Get().Time().unscaledDeltaTime; }
  // Real time as an object of a scene sees it: it stands still while the scene is held (see
  // TimeState::held); objects that outlive scenes see it run on.
  static float unscaledDeltaTimeFor(const GameObject* object) {
    const auto& t = World::Get().Time();
    return t.heldThisFrame && object && object->scene() != kPersistentScene ? 0.f : t.unscaledDeltaTime;
  }
  static float fixedDeltaTime() { return World::Get().Time().fixedDeltaTime; }
  static void SetFixedDeltaTime(float dt) { World::Get().Time().fixedDeltaTime = dt; }
  static float time() { return static_cast<float>(World::Get().Time().time); }
  static double timeAsDouble() { return World::Get().Time().time; }
  static float unscaledTime() { return static_cast<float>(World::Get().Time().unscaledTime); }
  static float realtimeSinceStartup() { return static_cast<float>(World::Get().Time().unscaledTime); }
  static float fixedTime() { return static_cast<float>(World::Get().Time().fixedTime); }
  static float timeScale() { return World::Get().Time().timeScale; }
  // 0 stops game time, fixed steps, game-time tweens and waits; real-time ones go on.
  static void SetTimeScale(float scale) { World::Get().Time().timeScale = scale < 0.f ? 0.f : scale; }
  // Holds game time (as a time scale of 0 does) without touching the time scale. A hold stops
  // the fixed steps and routines still to come in this frame at once (a map built at the start
  // of a frame takes no step before the hold ends, as one built late in a frame does not);
  // what this frame has already handed out (its times, its tween step) stays as it is. The end
  // of a hold counts from the next frame, so the frame it is lifted in stays held throughout.
  static void SetHeld(bool held) {
    auto& t = World::Get().Time();
    t.held = held;
    if (held) {
      t.heldThisFrame = true;
      t.deltaTime = 0.f;
    }
  }
  static bool held() { return World::Get().Time().held; }
  static uint64_t frameCount() { return World::Get().Time().frameCount; }
  static int targetFrameRate() { return World::Get().Time().targetFrameRate; }
  static void SetTargetFrameRate(int fps) { World::Get().Time().targetFrameRate = fps; }
};
