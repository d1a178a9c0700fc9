#pragma once
// Base of everything that lives in a scene (game objects and their components).
// Each object owns a life token; `Ref<T>` holds a weak view of that token, so a reference
// kept across frames reads empty once its object has been destroyed instead of dangling.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint64_t GetInstanceID() const { return instanceId; }
  // True from the moment destruction was requested (the object goes at the end of the frame).
  bool IsDestroyRequested() const { return destroyRequested; }
  const std::shared_ptr<const void>& LifeToken() const { return life; }

 protected:
  friend class World;
  bool destroyRequested = false;

 private:
  uint64_t instanceId;
  std::shared_ptr<const void> life;
};

// Weak reference to an object or component. Reads nullptr once the target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: lets `ref = nullptr` read naturally
  Ref(T* target) { Reset(target); }  // NOLINT: implicit so fields can be assigned from pointers

  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) {  // NOLINT
    Reset(other.Get());
  }

  // T may be an interface that components implement (e.g. a switch-driven device); the
  // life token then comes from the object behind it.
  void Reset(T* target = nullptr) {
    ptr = target;
    const Object* owner = nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
      owner = target;
    } else {
      owner = dynamic_cast<const Object*>(target);
    }
    life = owner ? std::weak_ptr<const void>(owner->LifeToken()) : std::weak_ptr<const void>();
    if (!owner) ptr = nullptr;
  }
  Ref& operator=(T* target) {
    Reset(target);
    return *this;
  }

  T* Get() const { return ptr && !life.expired() ? ptr : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* o) const { return Get() == o; }
  // True when it once pointed at something that is gone (as opposed to never set).
  bool IsDangling() const { return ptr && life.expired(); }

 private:
  T* ptr = nullptr;
  std::weak_ptr<const void> life;
};
