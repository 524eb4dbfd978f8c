#pragma once
// A pool of reusable objects: Spawn lends one out (making a new one when none is free),
// Despawn takes it back. The pool owns every item for its whole life; callers hold plain
// pointers between Spawn and Despawn.
//
// Hooks, overridden by a subclass, in the order they run for one item:
//   CreateItem -> OnCreated (once) -> [OnSpawned(item, params...) -> OnDespawned]* -> OnDestroyed
// OnDestroyed runs from Resize and Clear only; the destructor frees items without hooks,
// so a pool whose items need it calls Clear() in its own destructor.
//
// Bound in a container (`container.BindMemoryPool<ItemPool>().WithInitialSize(16)`), the
// pool is filled to its initial size right after it is created and injected, and the
// default CreateItem makes items with that container's Instantiate (so they are injected).
#include <algorithm>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/di/memory_pool_base.h"
#include "engine/di/type_id.h"

namespace engine {

template <class T, class... Params>
class MemoryPool : public MemoryPoolBase {
 public:
  MemoryPool() = default;
  ~MemoryPool() override = default;
  MemoryPool(const MemoryPool&) = delete;
  MemoryPool& operator=(const MemoryPool&) = delete;

  // A free item (a new one when none is free), after OnSpawned. Null (logged) only when
  // no item can be made.
  T* Spawn(Params... params) {
    T* item = nullptr;
    if (!_inactive.empty()) {
      item = _inactive.back();
      _inactive.pop_back();
    } else {
      item = MakeItem();
      if (!item) return nullptr;
    }
    _active.insert(item);
    OnSpawned(*item, params...);
    return item;
  }

  // Gives a spawned item back (after OnDespawned). An item that is not out of this pool is
  // refused with an error line.
  void Despawn(T* item) {
    if (!item || _active.erase(item) == 0) {
      LogError("MemoryPool<" + std::string(TypeName<T>()) + ">: Despawn of an item that is not spawned from it");
      return;
    }
    OnDespawned(*item);
    _inactive.push_back(item);
  }

  bool IsSpawned(const T* item) const { return _active.count(const_cast<T*>(item)) != 0; }

  int NumTotal() const override { return static_cast<int>(_items.size()); }
  int NumActive() const override { return static_cast<int>(_active.size()); }
  int NumInactive() const override { return static_cast<int>(_inactive.size()); }

  void Resize(int size) override {
    if (size < 0) size = 0;
    while (NumTotal() < size) {
      T* item = MakeItem();
      if (!item) return;
      _inactive.push_back(item);
    }
    while (NumTotal() > size && !_inactive.empty()) DestroyInactive();
  }

  void Clear() override {
    while (!_inactive.empty()) DestroyInactive();
  }

 protected:
  // Makes one item. The default instantiates T through the pool's container (injected), or
  // default-constructs it for a pool made by hand.
  virtual std::unique_ptr<T> CreateItem() {
    if (Container* container = PoolContainer()) return container->Instantiate<T>();
    if constexpr (std::is_default_constructible_v<T>) {
      return std::make_unique<T>();
    } else {
      return nullptr;
    }
  }
  virtual void OnCreated(T& /*item*/) {}
  virtual void OnSpawned(T& /*item*/, Params... /*params*/) {}
  virtual void OnDespawned(T& /*item*/) {}
  virtual void OnDestroyed(T& /*item*/) {}

 private:
  T* MakeItem() {
    std::unique_ptr<T> owned = CreateItem();
    if (!owned) {
      LogError("MemoryPool<" + std::string(TypeName<T>()) + ">: could not create an item");
      return nullptr;
    }
    T* item = owned.get();
    _items.push_back(std::move(owned));
    OnCreated(*item);
    return item;
  }

  void DestroyInactive() {
    T* item = _inactive.back();
    _inactive.pop_back();
    OnDestroyed(*item);
    auto it = std::find_if(_items.begin(), _items.end(), [item](const std::unique_ptr<T>& p) { return p.get() == item; });
    if (it != _items.end()) _items.erase(it);
  }

  std::vector<std::unique_ptr<T>> _items;
  std::vector<T*> _inactive;  // the most recently despawned is spawned first
  std::unordered_set<T*> _active;
};

}  // namespace engine
