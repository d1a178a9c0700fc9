#pragma once
// A behaviour attached to a GameObject. The engine calls the lifecycle hooks in this order:
//   Awake      once, when the object is first active (for content: after every field is set)
//   OnEnable   each time the component becomes active and enabled
//   Start      once, before the first fixed or frame step the component takes part in
//   FixedUpdate / Update / LateUpdate   every fixed step / frame while active and enabled
//   OnDisable  each time it stops being active and enabled (also just before destruction)
//   OnDestroy  once, when destroyed (only if Awake ran)
// Contact hooks are called after the physics step, never inside it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;
struct ComponentType;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject* gameObject() const { return owner; }
  Transform* transform() const;
  const std::string& name() const;
  bool CompareTag(const std::string& tag) const;

  bool enabled() const { return enabledSelf; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;

  // The registered content type of this component (name and fields); nullptr when the
  // class was never registered (then it cannot appear in content or be copied).
  virtual const ComponentType* Type() const { return nullptr; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;

  // Routines: run until their first wait now, then resume from the engine's frame.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // A class that does not override a step is not called for it again: the first call of
  // the empty version tells the World so (what keeps idle objects nearly free).
  virtual void FixedUpdate();
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Contact hooks, the same way: the first call of an empty version marks the component as
  // deaf to that hook, and physics skips it for that hook from then on (most components of a
  // touched object hear nothing, and a stay event comes every step). An override therefore
  // must not call Component's own version.
  virtual void OnCollisionEnter2D(const Collision2D& collision);
  virtual void OnCollisionStay2D(const Collision2D& collision);
  virtual void OnCollisionExit2D(const Collision2D& collision);
  virtual void OnTriggerEnter2D(Collider2D* other);
  virtual void OnTriggerStay2D(Collider2D* other);
  virtual void OnTriggerExit2D(Collider2D* other);

  // Engine bookkeeping; game code has no use for these.
  bool IsAwake() const { return awoken; }
  bool HasStarted() const { return started; }
  bool IsEnableCalled() const { return enableCalled; }
  // One bit per contact hook, for DeafTo.
  enum ContactHook : uint8_t {
    kCollisionEnter = 1,
    kCollisionStay = 2,
    kCollisionExit = 4,
    kTriggerEnter = 8,
    kTriggerStay = 16,
    kTriggerExit = 32,
  };
  // Whether the class has shown it does nothing with `hook` (an empty version ran).
  bool DeafTo(ContactHook hook) const { return (deafHooks & hook) != 0; }

 private:
  friend class World;
  friend class GameObject;
  GameObject* owner = nullptr;
  bool enabledSelf = true;
  bool awoken = false;
  bool started = false;
  bool enableCalled = false;  // OnEnable ran and OnDisable has not yet answered it
  bool startQueued = false;
  uint8_t deafHooks = 0;  // ContactHook bits
  size_t registryIndex = static_cast<size_t>(-1);
};
