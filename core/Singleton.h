#pragma once
// Base of the managers that exist once in the running game. The manager is an ordinary
// component placed on an object of a scene; Singleton makes that one live instance reachable
// through T::Instance() and removes any second copy.
//
//   class GameManager : public Singleton<GameManager> {
//     void Awake() override {
//       Singleton::Awake();            // registers this instance (or removes this duplicate)
//       ...                            // own set-up
//     }
//   };
//
// The instance is kept in the world's services under T, so World::Reset forgets it with
// everything else and code may also reach it as World::Get().Services().Get<T>().
//
// A duplicate comes back from the base step disabled and marked for removal at the end of the
// frame: it never gets OnEnable, so it cannot register listeners as a second manager.
//
// Subclasses that override OnDestroy call Singleton::OnDestroy() too, or the slot keeps
// pointing at nothing (harmless: it is a weak reference) until the next lookup.
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

// The name of a type as written in the code, without namespaces or enclosing classes
// ("DataManager", "EventItemChange"); template arguments are kept as they are.
std::string PlainTypeName(const std::type_info& type);

template <class T>
class Singleton : public Component {
 public:
  // The live instance, or nullptr (with a warning in the log) when none is active in the
  // loaded scenes. Never creates one.
  static T* Instance() {
    ServiceContext& services = World::Get().Services();
    if (T* live = services.Get<T>()) return live;
    T* found = ::FindObjectOfType<T>();
    services.Provide<T>(found);
    if (!found) Log::WarningF("[SINGLETON] The class {0} could not be found in the scene!", TypeName());
    return found;
  }

  // The registered instance, or nullptr, without searching or warning: for callers to whom
  // the manager is optional (a sound that is simply not played without one).
  static T* InstanceIfAny() { return World::Get().Services().Get<T>(); }

  // Called once per instance, right after it has become the registered one.
  virtual void Init() {}

  // Registers this object, or destroys its whole object when another instance is already
  // registered. Runs before a subclass's own creation step.
  void Awake() override {
    ServiceContext& services = World::Get().Services();
    T* self = static_cast<T*>(this);
    T* current = services.Get<T>();
    if (!current) {
      services.Provide<T>(self);
      RunInit();
    } else if (current != self) {
      Log::WarningF("[SINGLETON] There is more than one instance of class {0} in the scene!", TypeName());
      // The object only goes at the end of the frame; until then this copy must not wake up
      // as a second manager (register listeners, run its frame steps).
      SetEnabled(false);
      ::Destroy(gameObject());
    } else {
      // A lookup found this object before it woke: it is registered but not yet set up.
      RunInit();
    }
  }

  void OnDestroy() override {
    // Only the registered instance empties the slot; a removed duplicate leaves the survivor
    // in place, so a third copy arriving later is still recognised as a duplicate.
    World::Get().Services().Withdraw<T>(static_cast<T*>(this));
  }

  static const std::string& TypeName() {
    static const std::string name = PlainTypeName(typeid(T));
    return name;
  }

 protected:
  Singleton() = default;

 private:
  void RunInit() {
    if (initDone) return;
    initDone = true;
    Init();
  }

  bool initDone = false;
};
