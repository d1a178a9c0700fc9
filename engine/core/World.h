#pragma once
// The running game: every object, the frame in its fixed order, time, scenes, routines and
// the engine systems. There is one World per process (tests reset it between cases).
//
// One frame:
//   1. components waiting for Start get it
//   2. fixed steps, as many as the scaled time owes (none while the time scale is 0):
//      every FixedUpdate, then each system's FixedStep (physics step and contact delivery)
//   3. Update of every component; routines resume; systems' Frame (tweens, delayed calls)
//   4. LateUpdate; systems' LateFrame (camera); systems' Draw
//   5. deferred destruction; a pending scene load completes; the scene-loaded notice
#include <algorithm>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/ServiceContext.h"

struct TimeState {
  double time = 0.0;  // scaled seconds since start
  double unscaledTime = 0.0;
  double fixedTime = 0.0;
  float deltaTime = 0.f;
  float unscaledDeltaTime = 0.f;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1.f;
  // Game time stands still while held, whatever the time scale (which the pause page and the
  // dialogs own), and so do the real-time tweens and routines of the scene's own objects: a
  // level built behind the scene cover waits there, all of it, until the cover opens. What
  // outlives scenes (the cover itself, the managers) runs on.
  // See Time::SetHeld: a hold stops the fixed steps and routines still to come in the frame
  // at once (heldThisFrame); the frame's times and tween step, handed out at its start, stay
  // as they are (heldAtFrameStart). Its end counts from the next frame.
  bool held = false;
  bool heldThisFrame = false;
  bool heldAtFrameStart = false;
  float maximumDeltaTime = 0.1f;  // a long frame owes at most 5 fixed steps
  double fixedAccumulator = 0.0;
  uint64_t frameCount = 0;
  uint64_t fixedStepCount = 0;  // fixed steps taken so far; replays count in these
  int targetFrameRate = 60;
  bool inFixedStep = false;

  float EffectiveScale() const { return heldThisFrame ? 0.f : timeScale; }
};

class World {
 public:
  static World& Get();
  // Destroys every object and system and starts again from time zero (tests).
  static void Reset();
  // Destroys every object and system for good (program end); a later Get() starts afresh.
  static void Shutdown();

  // Runs one frame of `realDeltaSeconds` of real time.
  void Frame(double realDeltaSeconds);

  TimeState& Time() { return time; }
  SceneManager& Scenes() { return scenes; }
  // The game's services (level flow, audio, adverts, items...): emptied by Reset with the rest.
  ServiceContext& Services() { return services; }

  // Systems are made on first request and live until Reset.
  template <class T>
  T& System() {
    auto it = systems.find(std::type_index(typeid(T)));
    if (it != systems.end()) return static_cast<T&>(*it->second);
    auto owned = std::make_unique<T>();
    T& ref = *owned;
    AddSystem(std::type_index(typeid(T)), std::move(owned));
    return ref;
  }
  template <class T>
  T* FindSystem() {
    auto it = systems.find(std::type_index(typeid(T)));
    return it == systems.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // Objects -------------------------------------------------------------------------
  GameObject* CreateObject(std::string name, Transform* parent, int sceneHandle);
  // Template objects are built with their lifecycle held back; Instantiate copies them.
  GameObject* CreateTemplate(std::string name, Transform* parent);
  void DestroyLater(GameObject* object);
  void DestroyLater(Component* component);
  void DestroyNow(GameObject* object);
  void MarkPersistent(GameObject* object);
  void SetSceneOfTree(GameObject* object, int sceneHandle);
  GameObject* Copy(const GameObject* original, Transform* parent, int sceneHandle,
                   const Vector3* worldPosition = nullptr);
  int ActiveSceneHandle() const { return scenes.GetActiveScene().handle; }

  // While held, new objects and components wait with Awake/OnEnable until the hold ends;
  // the loader uses it so every field is set before a component wakes.
  void HoldLifecycle() { ++lifecycleHold; }
  void ReleaseLifecycle();

  // All live components (creation order); entries may be nullptr.
  const std::vector<Component*>& AllComponents() const { return components; }
  const std::vector<std::unique_ptr<GameObject>>& AllObjects() const { return objects; }

  template <class T>
  T* FindObjectOfType() const {
    for (Component* c : components)
      if (c && !c->IsDestroyRequested() && c->isActiveAndEnabled())
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    for (Component* c : components)
      if (c && !c->IsDestroyRequested() && c->isActiveAndEnabled())
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
  }
  GameObject* FindObjectByName(std::string_view name) const;
  // Finds an active object by its path from a root ("Canvas/Home/btn_Start").
  GameObject* FindObjectByPath(std::string_view path) const;

  // The steps a component is called for; a class without its own version of a step is left
  // out of it from its first call on.
  static constexpr uint8_t kStepFixed = 1, kStepFrame = 2, kStepLate = 4;
  void MarkIdleStep(const Component* c, uint8_t step) {
    if (c->registryIndex < components.size() && components[c->registryIndex] == c) idleSteps[c->registryIndex] |= step;
  }
  // Components each step calls (for tests and the profile).
  size_t StepCallCount(uint8_t step) const;

  // Lifecycle plumbing used by GameObject and Component.
  void OnComponentAttached(Component* c);
  void OnActiveChanged(GameObject* object, bool parentActive);
  // Destroys every object of a scene at once (scene switch).
  void DestroyScene(int sceneHandle);
  void OnEnabledChanged(Component* c);

  // Routines.
  RoutineHandle StartRoutine(Component* owner, Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopRoutinesOf(const Component* owner);
  size_t RunningRoutineCount() const { return routines.size(); }

  ~World();

 private:
  void TearDown();
  World();
  void AddSystem(std::type_index key, std::unique_ptr<EngineSystem> system);
  void WakeTree(GameObject* object);
  void Wake(Component* c);
  void EnableIfActive(Component* c);
  void DisableIfEnabled(Component* c);
  void RunPendingStarts();
  void FixedSteps(double scaledDelta);
  void RunRoutines();
  void ProcessDestroyQueue();
  void DeleteObjectTree(GameObject* object);
  void DeleteComponent(Component* c);
  void Compact();
  std::vector<EngineSystem*> OrderedSystems();

  struct RoutineEntry {
    uint64_t id;
    const Component* owner;
    Ref<Component> ownerRef;
    Routine::Handle handle;
    uint64_t waitFrame;  // frame in which its current wait began (that frame does not count)
    bool running;
    bool stopRequested;
  };

  TimeState time;
  SceneManager scenes;
  ServiceContext services;
  std::vector<std::unique_ptr<GameObject>> objects;
  std::vector<Component*> components;
  std::vector<uint8_t> idleSteps;  // per component (same index): steps it has nothing to do in
  std::vector<Ref<Component>> pendingStart;
  std::vector<Ref<Object>> destroyQueue;
  std::vector<GameObject*> heldObjects;
  std::vector<Component*> heldComponents;
  int lifecycleHold = 0;
  bool needsCompact = false;
  std::vector<RoutineEntry> routines;
  std::vector<uint64_t> routineIds;  // kept between frames so resuming allocates nothing
  uint64_t nextRoutineId = 1;
  std::unordered_map<std::type_index, std::unique_ptr<EngineSystem>> systems;
  std::vector<EngineSystem*> systemOrder;
  bool tearingDown = false;
};

template <class T>
T* FindObjectOfType() {
  return World::Get().FindObjectOfType<T>();
}
template <class T>
std::vector<T*> FindObjectsOfType() {
  return World::Get().FindObjectsOfType<T>();
}
