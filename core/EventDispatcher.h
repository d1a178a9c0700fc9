#pragma once
// The game's publish/subscribe bus, keyed by event record type (see EventStruct).
//
// A receiver best holds its registration as an EventConnection field: the callback is removed
// when the field is reset (in OnDisable) or when the receiver is destroyed, whichever is first.
//
//   EventConnection itemChanged;                      // field of the receiver
//   itemChanged = EventDispatcher::Connect(EventCallback<EventStruct::EventItemChange>(this, &X::Show));
//   itemChanged.Reset();                              // in OnDisable; the destructor does it too
//
// The older pair of calls stays for code that registers and removes by hand:
//
//   // in OnEnable
//   EventDispatcher::AddListener(EventCallback<EventStruct::ChangeBall>(this, &UIHomeBall::OnChangeBall));
//   // in OnDisable: a freshly built callback for the same object and handler finds the same entry
//   EventDispatcher::RemoveListener(EventCallback<EventStruct::ChangeBall>(this, &UIHomeBall::OnChangeBall));
//   // anywhere
//   EventDispatcher::Dispatch(EventStruct::ChangeBall{});
//
// The table is process-wide and outlives every scene and every dispatcher object, so adding,
// removing and dispatching are static and safe at any time, teardown included.
//
// The table holds a raw pointer to the receiving object. It cannot tell when that object goes
// away: a receiver registering by hand removes its callback in the step that mirrors the one
// that added it (OnDisable for OnEnable, OnDestroy for Awake); a forgotten removal leaves a
// dangling entry. An EventConnection cannot be forgotten.
//
// A dispatch allocates nothing once its type has been dispatched before: records are copied on
// the stack and the walk's bookkeeping reuses its storage.
//
// Main thread only. A callback may dispatch other event types, and may add or remove
// callbacks of any type, its own included.
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/EventStruct.h"
#include "core/Singleton.h"
#include "engine/content/ComponentType.h"

template <class T>
concept EventRecord = std::derived_from<T, IEventParams> && std::copy_constructible<T>;

// Who a callback belongs to: the receiving object plus the handler. Two callbacks built
// separately for the same handler on the same object compare equal; the whole identity is
// compared, so two different handlers can never be mistaken for each other.
class CallbackKey {
 public:
  // Room for a member-function pointer of any class (16 bytes with the Itanium ABI, up to 24
  // elsewhere) or for the tag of a free callback.
  static constexpr size_t kHandlerBytes = 32;

  template <class Handler>
  static CallbackKey Of(const void* object, const Handler& handler) {
    static_assert(sizeof(Handler) <= kHandlerBytes, "handler identity does not fit in a callback key");
    static_assert(std::is_trivially_copyable_v<Handler>);
    CallbackKey key(object, typeid(Handler));
    std::memcpy(key.handler.data(), &handler, sizeof(Handler));
    return key;
  }

  const void* Object() const { return object; }
  bool operator==(const CallbackKey& other) const = default;

 private:
  CallbackKey(const void* obj, const std::type_info& type) : object(obj), handlerType(type) {}

  const void* object;
  std::type_index handlerType;  // a handler of another class or signature never matches
  std::array<unsigned char, kHandlerBytes> handler{};
};

// A handler of event record T, bound to the object that receives it.
template <class T>
class EventCallback {
 public:
  // A member handler that takes the record by value or by const reference. The handler may be
  // declared in a base class of the receiving object.
  template <class Obj, class Owner>
    requires std::derived_from<Obj, Owner>
  EventCallback(Obj* obj, void (Owner::*handler)(T))
      : key(CallbackKey::Of(IdentityOf(obj), handler)) {
    if (obj && handler) {
      Owner* receiver = obj;
      invoke = [receiver, handler](const T& record) { (receiver->*handler)(record); };
    }
  }
  template <class Obj, class Owner>
    requires std::derived_from<Obj, Owner>
  EventCallback(Obj* obj, void (Owner::*handler)(const T&))
      : key(CallbackKey::Of(IdentityOf(obj), handler)) {
    if (obj && handler) {
      Owner* receiver = obj;
      invoke = [receiver, handler](const T& record) { (receiver->*handler)(record); };
    }
  }
  // A free function or lambda. Its identity is (owner, tag), not the function: a callback
  // rebuilt with the same owner and tag names the same registration.
  EventCallback(const void* owner, std::function<void(const T&)> fn, uintptr_t tag = 0)
      : key(CallbackKey::Of(owner, tag)), invoke(std::move(fn)) {}

  const CallbackKey& Key() const { return key; }
  // False when built from a null object, handler or function: such an entry is kept in the
  // table like any other but never called.
  explicit operator bool() const { return static_cast<bool>(invoke); }
  void operator()(const T& record) const {
    if (invoke) invoke(record);
  }

 private:
  // The same object seen through different base classes must give one identity.
  template <class Obj>
  static const void* IdentityOf(Obj* obj) {
    if constexpr (std::is_polymorphic_v<Obj>) {
      return obj ? dynamic_cast<const void*>(obj) : nullptr;
    } else {
      return static_cast<const void*>(obj);
    }
  }

  CallbackKey key;
  std::function<void(const T&)> invoke;
};

// One registration on the bus, ended when reset, replaced, or destroyed with its holder.
class EventConnection {
 public:
  EventConnection() = default;
  EventConnection(const EventConnection&) = delete;
  EventConnection& operator=(const EventConnection&) = delete;
  EventConnection(EventConnection&& other) noexcept : type(other.type), key(other.key) { other.type = nullptr; }
  EventConnection& operator=(EventConnection&& other) noexcept;
  ~EventConnection() { Reset(); }

  // Removes the callback (nothing when already ended).
  void Reset();
  bool Connected() const { return type != nullptr; }

 private:
  friend class EventDispatcher;
  EventConnection(const std::type_info& eventType, const CallbackKey& callbackKey)
      : type(&eventType), key(callbackKey) {}

  const std::type_info* type = nullptr;
  std::optional<CallbackKey> key;
};

class EventDispatcher : public Singleton<EventDispatcher> {
  RQ_COMPONENT(EventDispatcher)
  friend class EventConnection;

 public:
  // The registrations of one event record type.
  class Listener {
   public:
    using Action = std::function<void(const IEventParams&)>;

    // False (and an error in the log) when the key is already present; the existing entry stays.
    bool AddAction(const CallbackKey& key, Action action, const char* eventName);
    // An absent key is ignored.
    void RemoveAction(const CallbackKey& key);
    // Calls every entry once, from the last place to the first. An entry removed before its
    // turn is skipped; one registered during the walk is reached only if it took a vacated
    // place the walk has not passed yet.
    void Dispatch(const IEventParams& record);
    size_t Count() const { return liveCount; }

   private:
    struct Entry {
      CallbackKey key;
      // Shared so that a callback removing itself while it runs stays alive until it returns.
      std::shared_ptr<const Action> action;
    };
    bool Contains(const CallbackKey& key) const;

    // Places in table order; a removal leaves its place empty for the next registration.
    std::vector<std::optional<Entry>> dicAction;
    std::vector<size_t> vacantPlaces;  // most recently vacated last
    std::vector<CallbackKey> called;   // keys called by the walks under way (see Dispatch)
    size_t liveCount = 0;
  };

  // Registers the callback and hands back the connection that ends it. An empty connection
  // when the registration is refused (the same callback is already registered).
  template <EventRecord T>
  [[nodiscard]] static EventConnection Connect(const EventCallback<T>& callback) {
    if (!AddListener(callback)) return {};
    return EventConnection(typeid(T), callback.Key());
  }

  // Registers the callback for its record type. Refused, with an error in the log, when a
  // callback with the same identity is already registered for that type.
  template <EventRecord T>
  static bool AddListener(const EventCallback<T>& callback) {
    return ListenerFor(typeid(T)).AddAction(callback.Key(), ConvertTo(callback), EventName<T>());
  }

  // Removes the registration with the callback's identity, if there is one.
  template <EventRecord T>
  static void RemoveListener(const EventCallback<T>& callback) {
    if (Listener* listener = FindListener(typeid(T))) listener->RemoveAction(callback.Key());
  }

  // Calls every callback registered for T, each with its own copy of the record.
  template <EventRecord T>
  static void Dispatch(const T& record) {
    Listener* listener = FindListener(typeid(T));
    if (!listener) return;
    // A copy: the record may be a field of an object that one of the callbacks changes.
    const T copy(record);
    listener->Dispatch(copy);
  }

  // Number of callbacks registered for T (0 when T never had one).
  template <EventRecord T>
  static size_t ListenerCount() {
    const Listener* listener = FindListener(typeid(T));
    return listener ? listener->Count() : 0;
  }

  template <EventRecord T>
  static Listener::Action ConvertTo(const EventCallback<T>& callback) {
    if (!callback) return {};
    return [callback](const IEventParams& record) {
      const T copy(static_cast<const T&>(record));
      callback(copy);
    };
  }

 private:
  template <class T>
  static const char* EventName() {
    static const std::string name = PlainTypeName(typeid(T));
    return name.c_str();
  }
  static Listener& ListenerFor(std::type_index type);
  static Listener* FindListener(std::type_index type);
};
