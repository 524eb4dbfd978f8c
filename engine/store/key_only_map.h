#pragma once
// A map from text whose values carry nothing: only the keys mean something (owned
// theme ids, recorded words). Stored as a JSON object whose members are all null.
#include <cstddef>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>

namespace engine::store {

class KeyOnlyMap {
 public:
  using const_iterator = std::set<std::string, std::less<>>::const_iterator;

  KeyOnlyMap() = default;
  KeyOnlyMap(std::initializer_list<std::string> keys) : _keys(keys) {}

  // Adds the key; false when it was already there.
  bool Add(std::string key) { return _keys.insert(std::move(key)).second; }
  bool ContainsKey(std::string_view key) const { return _keys.find(key) != _keys.end(); }
  // Removes the key; false when it was not there.
  bool Remove(std::string_view key) {
    auto it = _keys.find(key);
    if (it == _keys.end()) return false;
    _keys.erase(it);
    return true;
  }
  void Clear() { _keys.clear(); }
  std::size_t Count() const { return _keys.size(); }
  bool Empty() const { return _keys.empty(); }

  // Keys in ordinal order.
  const_iterator begin() const { return _keys.begin(); }
  const_iterator end() const { return _keys.end(); }

  bool operator==(const KeyOnlyMap&) const = default;

 private:
  std::set<std::string, std::less<>> _keys;
};

}  // namespace engine::store
