#pragma once
// A pool of scene objects made from a template, each carrying a behaviour T: the tiles, the
// column shadows and the flying letters. Items live under a group node of the scene (made on
// first use) and are referred to by generation-counted handles, so an item whose node went
// with its scene is dropped instead of followed.
//
// Hooks, in the order they run for one item (a subclass overrides what it needs):
//   made (OnCreated, then deactivated) -> [lent (activated, OnSpawned) -> taken back
//   (OnDespawned, then deactivated)]*
// The subclass's Spawn(params...) calls SpawnItem() and then sets its item up.
//
// It reads from the container (Inject): the asset-bundle system (the template is loaded once,
// through it) and the scene manager whose world it instantiates into. A missing template is
// logged once with its path; the pool then lends nothing.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/scene_assets.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/di/memory_pool_base.h"
#include "engine/scene/node.h"
#include "engine/scene/node_handle.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"

namespace tessary {

template <class T>
class NodePool : public engine::MemoryPoolBase {
 public:
  NodePool(std::string templatePath, std::string groupName)
      : _templatePath(std::move(templatePath)), _groupName(std::move(groupName)) {}
  ~NodePool() override = default;
  NodePool(const NodePool&) = delete;
  NodePool& operator=(const NodePool&) = delete;

  void Inject(engine::Container& container) {
    _container = &container;
    _template = LoadSceneTemplate(container, _templatePath, _groupName);
  }

  int NumTotal() const override { return NumActive() + NumInactive(); }
  int NumActive() const override { return Count(_active); }
  int NumInactive() const override { return Count(_inactive); }
  void Resize(int size) override {
    Prune();
    while (NumTotal() < size) {
      T* item = CreateItem();
      if (!item) return;
      _inactive.push_back(MakeHandle(item));
    }
  }
  void Clear() override {
    for (const Handle& h : _inactive)
      if (T* item = h.Get()) item->GetNode().Destroy();
    _inactive.clear();
  }

  // Items lent out, in the order they were lent.
  std::vector<T*> ActiveItems() const {
    std::vector<T*> out;
    for (const Handle& h : _active)
      if (T* item = h.Get()) out.push_back(item);
    return out;
  }
  bool IsSpawned(const T* item) const {
    return std::any_of(_active.begin(), _active.end(), [item](const Handle& h) { return h.Get() == item; });
  }
  engine::Node* Group() const { return _group.Get(); }
  bool HasTemplate() const { return _template != nullptr; }

  // Takes an item back; one not lent by this pool is refused (logged).
  void Despawn(T* item) {
    auto it = std::find_if(_active.begin(), _active.end(), [item](const Handle& h) { return h.Get() == item; });
    if (!item || it == _active.end()) {
      engine::LogError("Despawn of an item that is not out of this pool", _groupName);
      return;
    }
    _active.erase(it);
    OnDespawned(*item);
    item->GetNode().SetActive(false);
    _inactive.push_back(MakeHandle(item));
  }

 protected:
  // A free item (a new one when none is free), activated, after OnSpawned; null when none can
  // be made.
  T* SpawnItem() {
    Prune();
    T* item = nullptr;
    if (!_inactive.empty()) {
      item = _inactive.back().Get();
      _inactive.pop_back();
    } else {
      item = CreateItem();
      if (!item) return nullptr;
    }
    _active.push_back(MakeHandle(item));
    item->GetNode().SetActive(true);
    OnSpawned(*item);
    return item;
  }

  virtual void OnCreated(T&) {}
  virtual void OnSpawned(T&) {}
  virtual void OnDespawned(T&) {}

  engine::Container* PoolContainer() const { return _container; }

 private:
  using Handle = engine::ComponentHandle<T>;

  T* CreateItem() {
    if (!_container || !_template) {
      if (!_missingLogged)
        engine::LogError("no template " + _templatePath + ": the pool makes no items", _groupName);
      _missingLogged = true;
      return nullptr;
    }
    engine::SceneManager* scenes = FindSceneManager(*_container);
    if (!scenes) return nullptr;
    engine::Node* group = _group.Get();
    if (!group) {
      group = scenes->GetWorld().CreateNode(_groupName);
      _group = group->Handle();
    }
    engine::Node* node = InstantiateTemplate(*_container, *_template, group);
    if (!node) return nullptr;
    T* item = node->GetComponent<T>();
    if (!item) item = node->AddComponent<T>();
    OnCreated(*item);
    node->SetActive(false);
    return item;
  }
  void Prune() {
    auto gone = [](const Handle& h) { return !h; };
    _inactive.erase(std::remove_if(_inactive.begin(), _inactive.end(), gone), _inactive.end());
    _active.erase(std::remove_if(_active.begin(), _active.end(), gone), _active.end());
  }
  static int Count(const std::vector<Handle>& v) {
    return int(std::count_if(v.begin(), v.end(), [](const Handle& h) { return bool(h); }));
  }
  static Handle MakeHandle(T* item) { return Handle(item->GetNodeHandle(), item); }

  std::string _templatePath;
  std::string _groupName;
  engine::Container* _container = nullptr;
  std::shared_ptr<const engine::Template> _template;
  engine::NodeHandle _group;
  std::vector<Handle> _inactive;  // the most recently taken back is lent first
  std::vector<Handle> _active;
  bool _missingLogged = false;
};

}  // namespace tessary
