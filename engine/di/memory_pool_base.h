#pragma once
// The part of every MemoryPool that the container sees: when a pool is created by a
// binding, the container attaches itself (so the pool can make injected items) and fills
// the pool to the binding's initial size.

namespace engine {

class Container;

class MemoryPoolBase {
 public:
  virtual ~MemoryPoolBase() = default;

  virtual int NumTotal() const = 0;
  virtual int NumActive() const = 0;
  virtual int NumInactive() const = 0;
  // Creates or destroys inactive items until the pool holds `size` items in all; active
  // items are never destroyed, so the result is at least NumActive().
  virtual void Resize(int size) = 0;
  // Destroys every inactive item.
  virtual void Clear() = 0;

 protected:
  // The container the pool was bound in, or null for a pool made by hand.
  Container* PoolContainer() const { return _container; }

 private:
  friend class Container;
  Container* _container = nullptr;
};

}  // namespace engine
