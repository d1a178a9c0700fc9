#include "core/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Log.h"

RQ_REGISTER_COMPONENT(EventDispatcher)

namespace {
using ListenerTable = std::unordered_map<std::type_index, std::unique_ptr<EventDispatcher::Listener>>;

// Deliberately never destroyed: listeners that remove themselves while the program shuts down
// (after static destruction has begun) must still find a table.
ListenerTable& DicListener() {
  static ListenerTable* const dicListener = new ListenerTable();
  return *dicListener;
}
}  // namespace

EventDispatcher::Listener& EventDispatcher::ListenerFor(std::type_index type) {
  auto& slot = DicListener()[type];
  if (!slot) slot = std::make_unique<Listener>();
  return *slot;
}

EventDispatcher::Listener* EventDispatcher::FindListener(std::type_index type) {
  auto& table = DicListener();
  auto it = table.find(type);
  return it == table.end() ? nullptr : it->second.get();
}

bool EventDispatcher::Listener::Contains(const CallbackKey& key) const {
  return std::any_of(dicAction.begin(), dicAction.end(),
                     [&key](const std::optional<Entry>& e) { return e && e->key == key; });
}

bool EventDispatcher::Listener::AddAction(const CallbackKey& key, Action action, const char* eventName) {
  if (Contains(key)) {
    Log::ErrorF("[EventDispatcher] {}: this callback is already registered; the second registration is refused",
                eventName);
    return false;
  }
  Entry entry{key, action ? std::make_shared<const Action>(std::move(action)) : nullptr};
  if (!vacantPlaces.empty()) {
    dicAction[vacantPlaces.back()] = std::move(entry);
    vacantPlaces.pop_back();
  } else {
    dicAction.emplace_back(std::move(entry));
  }
  ++liveCount;
  return true;
}

void EventDispatcher::Listener::RemoveAction(const CallbackKey& key) {
  for (size_t place = 0; place < dicAction.size(); ++place) {
    if (dicAction[place] && dicAction[place]->key == key) {
      dicAction[place].reset();
      vacantPlaces.push_back(place);
      --liveCount;
      return;
    }
  }
}

void EventDispatcher::Listener::Dispatch(const IEventParams& record) {
  // Keys already called in this walk: the walk's own stretch at the end of `called`, which is
  // kept between dispatches so a dispatch allocates nothing once the table has warmed up. A
  // walk started from inside a callback of the same type works above this one's stretch and
  // gives it back before this walk goes on, so the two never mix.
  const size_t walkStart = called.size();

  // The walk goes by place, from the last place the table had when the dispatch began down to
  // the first. Removals made by a callback only empty places, so every callback still waiting
  // is reached; a registration appended meanwhile lies above the start and waits for the next
  // dispatch. Counting positions among live entries instead would go wrong when a callback
  // registers into a vacated place below the walk: everything above that place would shift
  // up by one and the next callback in line would never be called.
  size_t place = dicAction.size();
  while (place > 0) {
    --place;
    const std::optional<Entry>& slot = dicAction[place];
    if (!slot) continue;
    const auto walkBegin = called.begin() + static_cast<std::ptrdiff_t>(walkStart);
    if (std::find(walkBegin, called.end(), slot->key) != called.end()) continue;
    called.push_back(slot->key);
    // Held here: the callback may remove its own entry, or let a new one take its place.
    std::shared_ptr<const Action> action = slot->action;
    if (action && *action) (*action)(record);
  }
  called.erase(called.begin() + static_cast<std::ptrdiff_t>(walkStart), called.end());
}

EventConnection& EventConnection::operator=(EventConnection&& other) noexcept {
  if (this != &other) {
    Reset();
    type = other.type;
    key = other.key;
    other.type = nullptr;
  }
  return *this;
}

void EventConnection::Reset() {
  if (!type) return;
  if (EventDispatcher::Listener* listener = EventDispatcher::FindListener(*type)) listener->RemoveAction(*key);
  type = nullptr;
}
