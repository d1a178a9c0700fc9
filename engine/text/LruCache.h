#pragma once
// A map that forgets what was used longest ago once its cost budget is spent. Text
// textures weigh their bytes; font handles weigh one each.
//
//   LruCache<Key, Texture> cache(32 << 20);
//   if (Texture* t = cache.Find(key)) return *t;        // marks it as just used
//   cache.Insert(key, Render(), bytes);                 // may evict the oldest entries
//
// The entry just inserted is never evicted by its own insertion, so one oversized value
// still works (it goes first on the next insertion).
#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

template <class Key, class Value, class Hash = std::hash<Key>>
class LruCache {
 public:
  explicit LruCache(size_t capacityCost) : capacity(capacityCost) {}

  Value* Find(const Key& key) {
    auto it = index.find(key);
    if (it == index.end()) return nullptr;
    order.splice(order.begin(), order, it->second);
    return &it->second->value;
  }
  bool Contains(const Key& key) const { return index.count(key) != 0; }

  Value& Insert(const Key& key, Value value, size_t cost = 1) {
    Erase(key);
    order.push_front(Entry{key, std::move(value), cost});
    index.emplace(key, order.begin());
    total += cost;
    Trim(1);
    return order.front().value;
  }
  void Erase(const Key& key) {
    auto it = index.find(key);
    if (it == index.end()) return;
    total -= it->second->cost;
    order.erase(it->second);
    index.erase(it);
  }
  void Clear() {
    order.clear();
    index.clear();
    total = 0;
  }
  void SetCapacity(size_t cost) {
    capacity = cost;
    Trim(0);
  }

  size_t Size() const { return index.size(); }
  size_t TotalCost() const { return total; }
  size_t Capacity() const { return capacity; }

 private:
  struct Entry {
    Key key;
    Value value;
    size_t cost;
  };
  // Evicts from the old end while over budget, keeping at least `keep` newest entries.
  void Trim(size_t keep) {
    while (total > capacity && order.size() > keep) {
      Entry& last = order.back();
      total -= last.cost;
      index.erase(last.key);
      order.pop_back();
    }
  }

  size_t capacity;
  size_t total = 0;
  std::list<Entry> order;  // most recently used first
  std::unordered_map<Key, typename std::list<Entry>::iterator, Hash> index;
};
