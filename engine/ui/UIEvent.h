#pragma once
// A list of callbacks a widget calls (a button's onClick, a slider's onValueChanged).
// Listeners added or removed while the list is being called take effect from the next call.
//
//   int id = button->onClick.AddListener([] { ... });
//   button->onClick.RemoveListener(id);
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  int AddListener(Listener listener) {
    listeners.emplace_back(nextId, std::move(listener));
    return nextId++;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
  }
  void RemoveAllListeners() { listeners.clear(); }
  size_t Count() const { return listeners.size(); }
  bool Empty() const { return listeners.empty(); }

  void Invoke(Args... args) const {
    const auto snapshot = listeners;  // a listener may change the list
    for (const auto& [id, fn] : snapshot)
      if (fn) fn(args...);
  }

 private:
  std::vector<std::pair<int, Listener>> listeners;
  int nextId = 1;
};
