#pragma once
// The game's services, owned by the World: one typed slot per service, found by its type.
// A manager puts itself in its slots when it wakes and takes itself out when it goes; code
// anywhere asks the world for the slot it needs, so nothing is reached through a global hook
// and World::Reset empties every slot at once.
//
//   world.Services().Provide<ILevelAudio>(this);          // the sound manager, on waking
//   if (auto* audio = World::Get().Services().Get<ILevelAudio>()) audio->PlaySound(clip);
//   world.Services().Withdraw<ILevelAudio>(this);         // on its removal
//
// The key may be an interface declared low (core/) and implemented high (sound/, level/, ads/),
// or the class of a single-instance manager. A provider that is a scene object is held weakly:
// its slot reads empty once the object is destroyed, even if it never withdrew.
// Lookups allocate nothing: each key type gets a small number once, and the slots are a vector.
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

class ServiceContext {
 public:
  // Puts `service` in the slot of I, replacing whatever was there; nullptr empties it.
  template <class I>
  void Provide(std::type_identity_t<I>* service) {
    Slot& slot = SlotOf(Key<I>());
    slot.ptr = service;
    const Object* owner = nullptr;
    if constexpr (std::is_base_of_v<Object, I>) {
      owner = service;
    } else if constexpr (std::is_polymorphic_v<I>) {
      owner = dynamic_cast<const Object*>(service);
    }
    slot.tracked = owner != nullptr;
    slot.life = owner ? std::weak_ptr<const void>(owner->LifeToken()) : std::weak_ptr<const void>();
  }

  // Empties the slot of I only when it still holds `service`: a second manager that was
  // refused never takes the first one's slot away.
  template <class I>
  void Withdraw(const std::type_identity_t<I>* service) {
    const size_t key = Key<I>();
    if (key >= slots.size()) return;
    Slot& slot = slots[key];
    if (slot.ptr == service) slot = Slot{};
  }

  // The service of I, or nullptr when none is provided (callers skip what they cannot reach).
  template <class I>
  I* Get() const {
    const size_t key = Key<I>();
    if (key >= slots.size()) return nullptr;
    const Slot& slot = slots[key];
    if (!slot.ptr || (slot.tracked && slot.life.expired())) return nullptr;
    return static_cast<I*>(slot.ptr);
  }

  // State of the running game that belongs to no one object (the analytics log, the adverts
  // asked for, the tester switches waiting for the root configuration): made on first use,
  // dropped with everything else by World::Reset.
  template <class T>
  T& State() {
    const size_t key = Key<T>();
    while (key >= held.size()) held.emplace_back(nullptr, [](void*) {});
    Held& entry = held[key];
    if (!entry) entry = Held(new T(), [](void* p) { delete static_cast<T*>(p); });
    return *static_cast<T*>(entry.get());
  }

  void Clear() {
    slots.clear();
    held.clear();
  }

 private:
  struct Slot {
    void* ptr = nullptr;
    std::weak_ptr<const void> life;
    bool tracked = false;
  };

  static size_t NextKey();
  template <class I>
  static size_t Key() {
    static const size_t key = NextKey();
    return key;
  }
  Slot& SlotOf(size_t key) {
    if (key >= slots.size()) slots.resize(key + 1);
    return slots[key];
  }

  using Held = std::unique_ptr<void, void (*)(void*)>;

  std::vector<Slot> slots;
  std::vector<Held> held;
};
