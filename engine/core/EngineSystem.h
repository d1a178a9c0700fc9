#pragma once
// A part of the engine that takes part in the frame next to the components: physics,
// tweens, the camera, drawing, audio. Systems live in the World and are made on first use.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Before every component's FixedUpdate, once per fixed step (recorded input is fed here).
  virtual void BeforeFixedStep(float fixedDeltaTime) {}
  // After every component's FixedUpdate, once per fixed step (physics steps here).
  virtual void FixedStep(float fixedDeltaTime) {}
  // After every component's Update and the routines (tweens advance here).
  virtual void Frame(float deltaTime, float unscaledDeltaTime) {}
  // After every component's LateUpdate (camera follow, parallax).
  virtual void LateFrame(float deltaTime, float unscaledDeltaTime) {}
  // Drawing, after the late step.
  virtual void Draw() {}
  // End of frame, after deferred destruction.
  virtual void EndOfFrame() {}
  // An object is about to be deleted (after OnDestroy); drop anything that points at it.
  virtual void OnObjectDeleted(const class GameObject* object) {}
  // Lower runs first within each stage.
  virtual int Order() const { return 0; }
};
