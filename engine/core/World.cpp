/*
 * Owns the game objects, systems, services and running routines, and drives them through each
 * frame. Components pass through Awake, OnEnable and Start before their step calls, and through
 * OnDisable and OnDestroy on the way out; flags on each component keep these calls paired. Frame
 * runs starts, fixed steps, updates, routines, systems and late updates in that order, and only
 * then deletes what was queued and completes a scene load. Game callbacks can create or destroy
 * nearly anything, so loops here use weak Refs, copied lists or indices, and deleted entries stay
 * as null slots until Compact.
 */
#include "engine/core/World.h"

#include <cxxabi.h>

#include "engine/content/ComponentType.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"

namespace {
// Deliberately never destroyed by the exit handlers: other subsystems keep static tables
// that components unregister from, and the order of static destruction is unknown. The
// program tears the world down itself (World::Shutdown) while everything is still there.
World*& Slot() {
  static World* world = nullptr;
  return world;
}
constexpr int kMaxFixedStepsPerFrame = 5;
}  // namespace

World& World::Get() {
  auto& w = Slot();
  if (!w) w = new World();
  return *w;
}

void World::Reset() {
  auto& w = Slot();
  // Tear down while the slot still points at the old world, so OnDisable/OnDestroy code
  // that reaches World::Get() finds the world being torn down, not a fresh one.
  if (w) {
    w->TearDown();
    delete w;
  }
  w = new World();
}

void World::Shutdown() {
  auto& w = Slot();
  if (!w) return;
  w->TearDown();
  delete w;
  w = nullptr;
}

World::World() = default;

World::~World() { TearDown(); }

void World::TearDown() {
  // Reset and Shutdown tear down before deleting the world, and the destructor then calls this
  // again; the flag makes the second call do nothing.
  if (tearingDown) return;
  tearingDown = true;
  // Tear down scene objects while systems still exist, so components can unregister.
  std::vector<GameObject*> roots;
  // The roots are gathered first because DestroyNow runs component code and empties slots of this
  // list.
  for (auto& o : objects)
    if (o && !o->transform()->parent()) roots.push_back(o.get());
  for (GameObject* r : roots) DestroyNow(r);
  // Services are cleared after the components' OnDestroy, so a manager can still withdraw itself
  // there.
  services.Clear();
  for (auto& r : routines) Routine::DestroyChain(r.handle);
  routines.clear();
  objects.clear();
  components.clear();
  idleSteps.clear();
  systemOrder.clear();
  systems.clear();
}

void World::AddSystem(std::type_index key, std::unique_ptr<EngineSystem> system) {
  systemOrder.push_back(system.get());
  systems.emplace(key, std::move(system));
  // Systems with the same Order() keep the order in which they were added.
  std::stable_sort(systemOrder.begin(), systemOrder.end(),
                   [](EngineSystem* a, EngineSystem* b) { return a->Order() < b->Order(); });
}

std::vector<EngineSystem*> World::OrderedSystems() { return systemOrder; }

// ---- objects ----------------------------------------------------------------------------

GameObject* World::CreateObject(std::string name, Transform* parent, int sceneHandle) {
  auto owned = std::unique_ptr<GameObject>(new GameObject());
  GameObject* go = owned.get();
  go->name = std::move(name);
  // A parent's scene wins over the handle passed in, so a tree never spans two scenes.
  go->sceneHandle = parent ? parent->gameObject()->scene() : sceneHandle;
  go->registryIndex = objects.size();
  objects.push_back(std::move(owned));
  auto t = std::make_unique<Transform>();
  go->transformComponent = t.get();
  t->owner = go;
  go->components.push_back(std::move(t));
  // Entry i of idleSteps belongs to entry i of components, so whatever is added to one list must
  // be added to the other.
  go->transformComponent->registryIndex = components.size();
  components.push_back(go->transformComponent);
  idleSteps.push_back(kStepFixed | kStepFrame | kStepLate);  // a Transform has no steps
  // The Transform does not go through OnComponentAttached, so its flags are set by hand and it is
  // never queued for Start.
  go->transformComponent->awoken = true;
  go->transformComponent->started = true;
  if (parent) {
    go->transformComponent->parentTransform = parent;
    parent->children.push_back(go->transformComponent);
    go->activeHierarchy = parent->gameObject()->activeInHierarchy();
  }
  return go;
}

GameObject* World::CreateTemplate(std::string name, Transform* parent) {
  return CreateObject(std::move(name), parent, kTemplateScene);
}

void World::SetSceneOfTree(GameObject* object, int sceneHandle) {
  object->sceneHandle = sceneHandle;
  for (Transform* c : object->transform()->Children()) SetSceneOfTree(c->gameObject(), sceneHandle);
}

void World::MarkPersistent(GameObject* object) {
  Transform* root = object->transform()->root();
  if (root != object->transform())
    Log::WarningF("DontDestroyOnLoad only works for root objects; keeping \"{}\" with its root", object->name);
  // Scenes are destroyed by their roots, so the whole tree has to carry the persistent handle for
  // any part of it to survive.
  SetSceneOfTree(root->gameObject(), kPersistentScene);
}

void World::OnComponentAttached(Component* c) {
  c->registryIndex = components.size();
  components.push_back(c);
  idleSteps.push_back(0);
  // Components of templates are registered but never woken.
  if (c->owner->IsTemplate()) return;
  if (lifecycleHold > 0) {
    heldComponents.push_back(c);
    return;
  }
  Wake(c);
  EnableIfActive(c);
}

void World::ReleaseLifecycle() {
  // Holds nest: only the release that brings the count to 0 wakes the waiting components.
  if (lifecycleHold == 0 || --lifecycleHold > 0) return;
  auto held = std::move(heldComponents);
  heldComponents.clear();
  // Weak references, since an Awake or OnEnable may destroy a component further down the list.
  std::vector<Ref<Component>> refs(held.begin(), held.end());
  // Every component wakes before any is enabled, so OnEnable may rely on the others' Awake.
  for (auto& r : refs)
    if (Component* c = r.Get()) Wake(c);
  for (auto& r : refs)
    if (Component* c = r.Get()) EnableIfActive(c);
}

// Awake runs at most once, the first time the component's object is active in the hierarchy. The
// flag is set before the call, so code in Awake that leads back here does not run it again.
void World::Wake(Component* c) {
  if (c->awoken || c->IsDestroyRequested() || !c->owner->activeInHierarchy() || c->owner->IsTemplate()) return;
  c->awoken = true;
  c->Awake();
}

void World::EnableIfActive(Component* c) {
  // A component whose object is already on its way out is not enabled any more.
  if (!c->awoken || c->enableCalled || c->IsDestroyRequested() || c->owner->IsDestroyRequested() ||
      !c->isActiveAndEnabled())
    return;
  // Remembers that OnEnable ran, so that DisableIfEnabled calls OnDisable exactly once for it. A
  // component may be enabled many times, but startQueued lets it into the start list only once.
  c->enableCalled = true;
  c->OnEnable();
  if (!c->started && !c->startQueued) {
    c->startQueued = true;
    pendingStart.emplace_back(c);
  }
}

void World::DisableIfEnabled(Component* c) {
  if (!c->enableCalled) return;
  // The flag is cleared and the routines are stopped before OnDisable, so a nested disable does
  // nothing.
  c->enableCalled = false;
  StopRoutinesOf(c);
  c->OnDisable();
}

void World::OnEnabledChanged(Component* c) {
  if (c->owner->IsTemplate() || lifecycleHold > 0) return;
  if (c->enabledSelf) {
    Wake(c);
    EnableIfActive(c);
  } else {
    DisableIfEnabled(c);
  }
}

void World::OnActiveChanged(GameObject* object, bool parentActive) {
  const bool nowActive = parentActive && object->activeSelfFlag;
  // If this object's effective state is unchanged, nothing below it can change either, so the walk
  // ends here. For example, switching on a child of an inactive parent only sets its own flag.
  if (nowActive == object->activeHierarchy) return;
  object->activeHierarchy = nowActive;
  // During a hold the active state still spreads down the tree, but the callbacks wait for
  // ReleaseLifecycle, which then sees the final state.
  const bool live = !object->IsTemplate() && lifecycleHold == 0;
  if (live) {
    // Awake and OnEnable may add or remove components on this object, so the loop runs over weak
    // references taken beforehand.
    std::vector<Ref<Component>> comps(object->components.size());
    for (size_t i = 0; i < object->components.size(); ++i) comps[i] = object->components[i].get();
    for (auto& r : comps) {
      Component* c = r.Get();
      if (!c) continue;
      if (nowActive) {
        Wake(c);
        EnableIfActive(c);
      } else {
        DisableIfEnabled(c);
      }
    }
  }
  // The children are listed after the callbacks have run; one that moves to another parent during
  // this loop is skipped by the parent check.
  std::vector<Ref<Transform>> kids(object->transform()->Children().begin(), object->transform()->Children().end());
  for (auto& k : kids)
    if (Transform* t = k.Get())
      if (t->parent() == object->transform()) OnActiveChanged(t->gameObject(), object->activeHierarchy);
}

void World::DestroyLater(GameObject* object) {
  if (object->destroyRequested) return;
  // Searches and step calls pass the object over from now on, while its memory lives until the
  // queue is processed. The flag also keeps it from being queued twice.
  object->destroyRequested = true;
  destroyQueue.emplace_back(object);
}

void World::DestroyLater(Component* component) {
  if (component->destroyRequested) return;
  if (dynamic_cast<Transform*>(component)) {
    Log::ErrorF("The Transform of \"{}\" cannot be destroyed; destroy the object instead", component->name());
    return;
  }
  component->destroyRequested = true;
  destroyQueue.emplace_back(component);
}

namespace {
void CollectTree(GameObject* object, std::vector<GameObject*>& out) {
  out.push_back(object);
  for (Transform* c : object->transform()->Children()) CollectTree(c->gameObject(), out);
}
}  // namespace

// Destroys a whole tree at once. All objects are flagged first, so that callbacks see each of them
// as going away, and nothing is freed until every OnDisable and OnDestroy has been called.
void World::DestroyNow(GameObject* object) {
  std::vector<GameObject*> tree;
  CollectTree(object, tree);
  std::vector<Ref<GameObject>> refs(tree.begin(), tree.end());
  for (auto& r : refs)
    if (GameObject* o = r.Get()) o->destroyRequested = true;
  // OnDisable for the whole tree, then OnDestroy, like a scene unloading.
  for (auto& r : refs)
    if (GameObject* o = r.Get())
      for (size_t i = 0; i < o->components.size(); ++i) DisableIfEnabled(o->components[i].get());
  for (auto& r : refs)
    if (GameObject* o = r.Get())
      for (size_t i = 0; i < o->components.size(); ++i) {
        Component* c = o->components[i].get();
        // Components that never woke get no OnDestroy. The flag is cleared before the call, so a
        // nested destroy of the same tree does not call it twice.
        if (c->awoken && !dynamic_cast<Transform*>(c)) {
          c->awoken = false;
          c->OnDestroy();
        }
      }
  // CollectTree puts the root first; if a callback has already destroyed it, the pointer passed in
  // must not be used any more.
  if (!refs[0]) return;
  // Unlinked before deletion, or the parent's child list would keep a dangling pointer.
  if (Transform* p = object->transform()->parent()) p->RemoveChild(object->transform());
  object->transform()->parentTransform = nullptr;
  DeleteObjectTree(object);
}

void World::DeleteObjectTree(GameObject* object) {
  // Children first; their Transform pointers live in this object's child list.
  auto kids = object->transform()->Children();
  for (Transform* k : kids) DeleteObjectTree(k->gameObject());
  // Systems are told while the object and its components still exist.
  for (size_t si = 0; si < systemOrder.size(); ++si) systemOrder[si]->OnObjectDeleted(object);
  for (auto& c : object->components) DeleteComponent(c.get());
  const size_t idx = object->registryIndex;
  object->transform()->children.clear();
  // Frees the object but leaves a null slot, so that loops running over the list by index neither
  // skip nor repeat an entry.
  if (idx < objects.size() && objects[idx].get() == object) objects[idx].reset();
  needsCompact = true;
}

void World::DeleteComponent(Component* c) {
  StopRoutinesOf(c);
  if (c->registryIndex < components.size() && components[c->registryIndex] == c) components[c->registryIndex] = nullptr;
  needsCompact = true;
}

void World::ProcessDestroyQueue() {
  // OnDestroy may queue further objects, so whole batches are taken until none is left.
  while (!destroyQueue.empty()) {
    auto queue = std::move(destroyQueue);
    destroyQueue.clear();
    for (auto& r : queue) {
      Object* o = r.Get();
      // Empty when an earlier entry already took it along, as when an object and one of its
      // components were both queued.
      if (!o) continue;
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        DestroyNow(go);
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        DisableIfEnabled(c);
        if (c->awoken) {
          c->awoken = false;
          c->OnDestroy();
        }
        GameObject* owner = c->owner;
        DeleteComponent(c);
        auto& list = owner->components;
        for (auto it = list.begin(); it != list.end(); ++it)
          if (it->get() == c) {
            list.erase(it);
            break;
          }
      }
    }
  }
}

// Closes the gaps that deletions left: A, null, C becomes A, C, and C's registryIndex goes from 2
// to 1. It must not run while a loop walks these lists by index, as entries would move under it.
void World::Compact() {
  if (!needsCompact) return;
  needsCompact = false;
  size_t j = 0;
  for (size_t i = 0; i < components.size(); ++i)
    if (components[i]) {
      components[i]->registryIndex = j;
      idleSteps[j] = idleSteps[i];
      components[j++] = components[i];
    }
  components.resize(j);
  idleSteps.resize(j);
  j = 0;
  for (size_t i = 0; i < objects.size(); ++i)
    if (objects[i]) {
      objects[i]->registryIndex = j;
      // Before the first gap i equals j; a unique_ptr moved onto itself keeps its object.
      objects[j++] = std::move(objects[i]);
    }
  objects.resize(j);
}

GameObject* World::FindObjectByName(std::string_view name) const {
  for (const auto& o : objects)
    if (o && !o->IsTemplate() && !o->IsDestroyRequested() && o->activeInHierarchy() && o->name == name) return o.get();
  return nullptr;
}

GameObject* World::FindObjectByPath(std::string_view path) const {
  // "Level/Gate" looks for roots named "Level" and then for "Gate" below them; without a slash the
  // rest is empty and Find returns the root itself. When several roots share the name, each is
  // tried until one has the path.
  size_t slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  for (const auto& o : objects) {
    if (!o || o->IsTemplate() || o->IsDestroyRequested() || !o->activeInHierarchy()) continue;
    if (o->transform()->parent() || o->name != rootName) continue;
    Transform* t = o->transform()->Find(rest);
    if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
  }
  return nullptr;
}

// ---- copies -----------------------------------------------------------------------------

namespace {
struct CopyPair {
  const Component* original;
  Component* copy;
  const ComponentType* type;
};

// Builds the copied objects and components and records which copy stands for which original.
// Fields are not copied yet, because they may refer to parts of the tree that do not exist at this
// point.
GameObject* CopyTree(World& w, const GameObject* original, Transform* parent, int sceneHandle, CopyRemap& remap,
                     std::vector<CopyPair>& pairs) {
  GameObject* go = w.CreateObject(original->name, parent, sceneHandle);
  go->tag = original->tag;
  go->layer = original->layer;
  go->SetOrigin(original->OriginFile(), original->OriginPath());
  Transform* t = go->transform();
  const Transform* ot = original->transform();
  t->SetLocalPosition(ot->localPosition());
  t->SetLocalEulerAngles(ot->localEulerAngles());
  t->SetLocalScale(ot->localScale());
  remap[original] = go;
  remap[ot] = t;
  for (const auto& c : original->Components()) {
    if (c.get() == ot || c->IsDestroyRequested()) continue;
    const ComponentType* type = c->Type();
    if (!type) {
      Log::ErrorF("Cannot copy a component of \"{}\": its class is not registered for content", original->name);
      // The copy goes on without this component.
      continue;
    }
    auto copy = type->create();
    Component* raw = copy.get();
    go->AttachComponent(std::move(copy));
    if (!c->enabled()) raw->SetEnabled(false);
    remap[c.get()] = raw;
    pairs.push_back({c.get(), raw, type});
  }
  for (Transform* child : ot->Children()) {
    if (child->gameObject()->IsDestroyRequested()) continue;
    GameObject* childCopy = CopyTree(w, child->gameObject(), t, sceneHandle, remap, pairs);
    if (!child->gameObject()->activeSelf()) childCopy->SetActive(false);
  }
  return go;
}
}  // namespace

GameObject* World::Copy(const GameObject* original, Transform* parent, int sceneHandle, const Vector3* worldPosition) {
  if (!original) return nullptr;
  // Keeps Awake and OnEnable from running on the copies until their fields, active state and
  // position are in place.
  HoldLifecycle();
  CopyRemap remap;
  std::vector<CopyPair> pairs;
  GameObject* root = CopyTree(*this, original, parent, sceneHandle, remap, pairs);
  if (!original->activeSelf()) root->SetActive(false);
  // By now remap knows every object and component of the tree, so a reference inside the original
  // can be pointed at its counterpart in the copy.
  for (const auto& p : pairs) CopyFieldList(p.type->fields, p.type->Declared(p.copy), p.type->Declared(p.original), remap);
  if (worldPosition) root->transform()->SetPosition(*worldPosition);
  ReleaseLifecycle();
  return root;
}

// ---- routines ---------------------------------------------------------------------------

namespace {
Routine::Handle Innermost(Routine::Handle h) {
  while (h.promise().child) h = h.promise().child;
  return h;
}
// Promises link only from parent to child, so the parent is found by walking down from the root.
Routine::Handle ParentOf(Routine::Handle root, Routine::Handle h) {
  Routine::Handle p = root;
  while (p && p.promise().child != h) p = p.promise().child;
  return p;
}

// Resumes the innermost routine of a chain and carries on into parents as children end.
// Returns true when the whole chain has finished.
bool Advance(Routine::Handle root) {
  // When A awaits B, resuming A links B as its child and the loop runs B at once. When B ends, it
  // is unlinked and destroyed and A is resumed, all in the same call, until some routine waits or
  // the root ends.
  for (;;) {
    Routine::Handle h = Innermost(root);
    h.promise().wait = Routine::WaitKind::None;
    h.resume();
    // An exception in a nested routine ends the whole chain and is not passed on to the parent
    // routine.
    if (h.promise().failed) {
      Log::Error("A routine stopped because it threw an exception");
      return true;
    }
    if (!h.done()) {
      if (h.promise().child) continue;  // it started awaiting a nested routine: run that now
      return false;
    }
    // The root's frame is left for the caller to destroy, as its handle is still in the routine
    // list.
    if (h == root) return true;
    Routine::Handle parent = ParentOf(root, h);
    // Unlinked before it is destroyed, or Innermost would step into a freed frame.
    parent.promise().child = {};
    h.destroy();
  }
}
}  // namespace

RoutineHandle World::StartRoutine(Component* owner, Routine routine) {
  if (!routine.Valid()) return {};
  if (!owner || !owner->isActiveAndEnabled() || owner->IsDestroyRequested()) {
    Log::WarningF("A routine could not be started because \"{}\" is not active", owner ? owner->name() : "?");
    return {};
  }
  Routine::Handle h = routine.Release();
  const uint64_t id = nextRoutineId++;
  routines.push_back({id, owner, Ref<Component>(owner), h, time.frameCount, false, false});
  const size_t index = routines.size() - 1;
  // While this is set, StopRoutine and StopRoutinesOf only note the request: a coroutine frame
  // must not be destroyed while its own code is running. The stop is carried out after Advance
  // returns.
  routines[index].running = true;
  const bool finished = Advance(h);
  // The vector may have grown while the routine ran; find the entry again by id.
  for (size_t i = 0; i < routines.size(); ++i)
    if (routines[i].id == id) {
      routines[i].running = false;
      if (finished || routines[i].stopRequested) {
        Routine::DestroyChain(routines[i].handle);
        routines.erase(routines.begin() + static_cast<long>(i));
      } else {
        // RunRoutines passes over an entry whose wait began in the current frame, so the time of
        // this frame does not count towards the wait.
        routines[i].waitFrame = time.frameCount;
      }
      break;
    }
  // The id is returned even if the routine has already finished; stopping it then finds no entry
  // and does nothing.
  return RoutineHandle{id};
}

void World::StopRoutine(RoutineHandle handle) {
  if (!handle) return;
  for (size_t i = 0; i < routines.size(); ++i)
    if (routines[i].id == handle.id) {
      if (routines[i].running) {
        routines[i].stopRequested = true;
      } else {
        Routine::DestroyChain(routines[i].handle);
        routines.erase(routines.begin() + static_cast<long>(i));
      }
      return;
    }
}

void World::StopRoutinesOf(const Component* owner) {
  // The index moves on only when nothing was erased, since an erase brings the next entry to the
  // same place.
  for (size_t i = 0; i < routines.size();) {
    if (routines[i].owner == owner) {
      if (routines[i].running) {
        routines[i].stopRequested = true;
        ++i;
      } else {
        Routine::DestroyChain(routines[i].handle);
        routines.erase(routines.begin() + static_cast<long>(i));
      }
    } else {
      ++i;
    }
  }
}

void World::RunRoutines() {
  const float dt = time.deltaTime;
  const float udt = time.unscaledDeltaTime;
  // The ids are taken first: routines started or stopped meanwhile change the list.
  routineIds.clear();
  for (const auto& r : routines) routineIds.push_back(r.id);
  for (uint64_t id : routineIds) {
    size_t i = 0;
    while (i < routines.size() && routines[i].id != id) ++i;
    if (i == routines.size()) continue;  // stopped meanwhile
    RoutineEntry& e = routines[i];
    if (e.waitFrame == time.frameCount) continue;  // its wait began this frame
    Component* owner = e.ownerRef.Get();
    // Stops the routine if its owner is gone or no longer active.
    if (!owner || !owner->isActiveAndEnabled()) {
      Routine::DestroyChain(e.handle);
      routines.erase(routines.begin() + static_cast<long>(i));
      continue;
    }
    // A held scene's routines wait with it, real-time waits too (see TimeState::held).
    if (time.heldThisFrame && owner->gameObject()->scene() != kPersistentScene) continue;
    // Only the innermost routine's wait counts; the routines above it are waiting for it to end.
    auto& p = Innermost(e.handle).promise();
    bool ready = false;
    switch (p.wait) {
      case Routine::WaitKind::None:
      case Routine::WaitKind::Frame: ready = true; break;
      case Routine::WaitKind::GameSeconds:
        // A wait of 0.05 s at 0.02 s a frame ends on the third frame counted, after 0.06 s; the
        // excess is not carried into the next wait.
        p.remaining -= dt;
        // The small tolerance keeps a rounding remainder from costing one more frame.
        ready = p.remaining <= 1e-6;
        break;
      case Routine::WaitKind::RealSeconds:
        p.remaining -= udt;
        ready = p.remaining <= 1e-6;
        break;
    }
    if (!ready) continue;
    e.running = true;
    const bool finished = Advance(e.handle);
    // The entry is looked up again by id, because the routine may have started or stopped others
    // and moved the list; the reference e must not be used from here on.
    size_t j = 0;
    while (j < routines.size() && routines[j].id != id) ++j;
    if (j == routines.size()) continue;
    routines[j].running = false;
    if (finished || routines[j].stopRequested) {
      Routine::DestroyChain(routines[j].handle);
      routines.erase(routines.begin() + static_cast<long>(j));
    } else {
      routines[j].waitFrame = time.frameCount;
    }
  }
}

// ---- the frame --------------------------------------------------------------------------

void World::RunPendingStarts() {
  if (pendingStart.empty()) return;
  // The list is taken out first: a component enabled by one of these Start calls goes into the new
  // list and starts at the next call.
  auto list = std::move(pendingStart);
  pendingStart.clear();
  // A component put back here still has startQueued set, so enabling it again does not queue it
  // twice.
  std::vector<Ref<Component>> keep;
  for (auto& r : list) {
    Component* c = r.Get();
    if (!c || c->started || c->IsDestroyRequested()) continue;
    if (!c->isActiveAndEnabled()) {
      keep.push_back(r);  // starts when it is next active
      continue;
    }
    c->started = true;
    c->Start();
  }
  for (auto& r : keep) pendingStart.push_back(r);
}

// Runs as many whole steps as the gathered time allows and keeps the rest. With a step of 0.02, a
// frame of 0.05 runs two steps and leaves 0.01, so another frame of 0.05 has 0.06 and runs three.
void World::FixedSteps(double scaledDelta) {
  if (time.EffectiveScale() <= 0.f) return;
  time.fixedAccumulator += scaledDelta;
  int steps = 0;
  const double step = time.fixedDeltaTime;
  while (time.fixedAccumulator + 1e-9 >= step && steps < kMaxFixedStepsPerFrame) {
    time.inFixedStep = true;
    for (size_t si = 0; si < systemOrder.size(); ++si) systemOrder[si]->BeforeFixedStep(time.fixedDeltaTime);
    // Components that appeared since the last step get their Start before their first FixedUpdate.
    RunPendingStarts();
    for (size_t i = 0; i < components.size(); ++i) {
      if (idleSteps[i] & kStepFixed) continue;
      Component* c = components[i];
      if (c && c->started && c->enableCalled && !c->IsDestroyRequested()) c->FixedUpdate();
    }
    for (size_t si = 0; si < systemOrder.size(); ++si) systemOrder[si]->FixedStep(time.fixedDeltaTime);
    time.inFixedStep = false;
    time.fixedTime += step;
    time.fixedAccumulator -= step;
    ++time.fixedStepCount;
    ++steps;
  }
  // After a long frame the backlog is cut to one step. With a step of 0.02 and 0.3 gathered, five
  // steps use 0.1 and the 0.2 left becomes 0.02, so slow frames do not pile up work for later
  // ones.
  if (steps == kMaxFixedStepsPerFrame && time.fixedAccumulator > step) time.fixedAccumulator = step;
}

void World::Frame(double realDeltaSeconds) {
  if (realDeltaSeconds < 0) realDeltaSeconds = 0;
  ++time.frameCount;
  // Only game time is limited; unscaled time takes the full length of the frame.
  const double clamped = std::min<double>(realDeltaSeconds, time.maximumDeltaTime);
  time.unscaledDeltaTime = static_cast<float>(realDeltaSeconds);
  // A hold that ended starts the scene's steps afresh, one whole step after its first frame:
  // however far into a step the hold began, its scene then steps in time with its frames as it
  // would have from a fresh start (a level built at the start of a frame or at its end).
  if (time.heldAtFrameStart && !time.held) time.fixedAccumulator = 0.0;
  // Time::SetHeld may still turn heldThisFrame on later in this frame, while heldAtFrameStart
  // keeps the value from here, so the next frame can tell that a hold has ended.
  time.heldThisFrame = time.heldAtFrameStart = time.held;
  const float scale = time.EffectiveScale();
  time.deltaTime = static_cast<float>(clamped * scale);
  time.unscaledTime += realDeltaSeconds;
  time.time += time.deltaTime;
  LocalClock::Advance(realDeltaSeconds);

  RunPendingStarts();
  FixedSteps(clamped * scale);
  RunPendingStarts();
  // The size is read anew on each turn, since an Update may attach components; those are passed
  // over until RunPendingStarts has started them.
  for (size_t i = 0; i < components.size(); ++i) {
    if (idleSteps[i] & kStepFrame) continue;
    Component* c = components[i];
    if (c && c->started && c->enableCalled && !c->IsDestroyRequested()) c->Update();
  }
  RunRoutines();
  for (size_t si = 0; si < systemOrder.size(); ++si) systemOrder[si]->Frame(time.deltaTime, time.unscaledDeltaTime);
  for (size_t i = 0; i < components.size(); ++i) {
    if (idleSteps[i] & kStepLate) continue;
    Component* c = components[i];
    if (c && c->started && c->enableCalled && !c->IsDestroyRequested()) c->LateUpdate();
  }
  for (size_t si = 0; si < systemOrder.size(); ++si) systemOrder[si]->LateFrame(time.deltaTime, time.unscaledDeltaTime);
  for (size_t si = 0; si < systemOrder.size(); ++si) systemOrder[si]->Draw();
  // Clears what this frame asked to destroy before a new scene is built; the second call takes
  // what the switch itself queued.
  ProcessDestroyQueue();
  scenes.CompletePendingLoad(time.frameCount);
  ProcessDestroyQueue();
  // Safe for the indices only here, after the last component loop of the frame.
  Compact();
  for (size_t si = 0; si < systemOrder.size(); ++si) systemOrder[si]->EndOfFrame();
}

// Counts the components that have started, are enabled and are not marked idle for the given step
// bit.
size_t World::StepCallCount(uint8_t step) const {
  size_t n = 0;
  for (size_t i = 0; i < components.size(); ++i)
    if (!(idleSteps[i] & step) && components[i] && components[i]->started && components[i]->enableCalled)
      ++n;
  return n;
}

void World::DestroyScene(int sceneHandle) {
  // Children share their root's scene, so the roots are enough. They are held weakly, because
  // destroying one may destroy another through its callbacks.
  std::vector<Ref<GameObject>> roots;
  for (auto& o : objects)
    if (o && !o->transform()->parent() && o->scene() == sceneHandle) roots.emplace_back(o.get());
  for (auto& r : roots)
    if (GameObject* g = r.Get()) DestroyNow(g);
}
