#pragma once
// Values by key within a budget of bytes, least recently used first out:
//   BoundedCache<Key, Image, KeyHash> cache(16 << 20);
//   const Image* hit = cache.Find(key);                       // now the most recent
//   if (!hit) hit = cache.Insert(key, Make(), bytes);          // may evict older values
// After an Insert the total stays within the budget, except that the value just inserted
// is always kept, even alone over it. A pointer from Find or Insert stays valid until a
// later Insert or Clear.
#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace engine {

template <class Key, class Value, class Hash = std::hash<Key>>
class BoundedCache {
 public:
  explicit BoundedCache(size_t budgetBytes) : _budget(budgetBytes) {}
  BoundedCache(const BoundedCache&) = delete;
  BoundedCache& operator=(const BoundedCache&) = delete;

  const Value* Find(const Key& key) {
    auto it = _index.find(key);
    if (it == _index.end()) return nullptr;
    _order.splice(_order.begin(), _order, it->second);
    return &it->second->value;
  }

  // Stores value (bytes: its size), replacing what key held.
  const Value* Insert(const Key& key, Value value, size_t bytes) {
    Erase(key);
    _order.push_front(Slot{key, std::move(value), bytes});
    _index.emplace(key, _order.begin());
    _bytes += bytes;
    while (_bytes > _budget && _order.size() > 1) {
      const Slot& last = _order.back();
      _bytes -= last.bytes;
      _index.erase(last.key);
      _order.pop_back();
      ++_evictions;
    }
    return &_order.front().value;
  }

  bool Contains(const Key& key) const { return _index.count(key) > 0; }
  void Clear() {
    _index.clear();
    _order.clear();
    _bytes = 0;
  }
  size_t Bytes() const { return _bytes; }
  size_t Budget() const { return _budget; }
  size_t Count() const { return _order.size(); }
  // Values dropped to stay within the budget, since the cache was made.
  size_t Evictions() const { return _evictions; }

 private:
  struct Slot {
    Key key;
    Value value;
    size_t bytes;
  };
  void Erase(const Key& key) {
    auto it = _index.find(key);
    if (it == _index.end()) return;
    _bytes -= it->second->bytes;
    _order.erase(it->second);
    _index.erase(it);
  }

  size_t _budget;
  size_t _bytes = 0;
  size_t _evictions = 0;
  std::list<Slot> _order;  // most recently used first
  std::unordered_map<Key, typename std::list<Slot>::iterator, Hash> _index;
};

}  // namespace engine
