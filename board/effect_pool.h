#pragma once
// The pool of hint trails: instances of the trail template, each with an EffWordTrail added,
// kept inactive under the scene group "[EffWordTrail]" until spawned at a world position.
// Bound by EffectInstaller with an initial size of 7; grows by one trail when all are out.
//
// It reads from the container (Inject): the trail template (EffWordTrailTemplate) and the scene
// manager whose world and registry it instantiates into.
#include <vector>

#include "engine/core/math.h"
#include "engine/di/memory_pool_base.h"
#include "engine/scene/node_handle.h"

namespace engine {
class Container;
class SceneManager;
class Template;
}  // namespace engine

namespace tessary {

class EffWordTrail;

class EffectPool : public engine::MemoryPoolBase {
 public:
  static constexpr const char* kGroupName = "[EffWordTrail]";

  EffectPool() = default;
  EffectPool(const EffectPool&) = delete;
  EffectPool& operator=(const EffectPool&) = delete;
  void Inject(engine::Container& container);

  // A free trail (a new one when none is free), active, at the world position; null (logged)
  // when no trail can be made.
  EffWordTrail* Spawn(engine::Vec3 worldPosition);
  // Back to the pool: deactivated, its moves ended. A trail that is not out is refused (logged).
  void Despawn(EffWordTrail* trail);

  int NumTotal() const override;
  int NumActive() const override;
  int NumInactive() const override;
  void Resize(int size) override;
  void Clear() override;

 private:
  using Handle = engine::ComponentHandle<EffWordTrail>;
  EffWordTrail* CreateItem();
  // Drops trails whose nodes were destroyed with their scene.
  void Prune();

  engine::Container* _container = nullptr;
  engine::SceneManager* _scenes = nullptr;
  const engine::Template* _template = nullptr;
  engine::NodeHandle _group;
  std::vector<Handle> _inactive;  // the most recently despawned is spawned first
  std::vector<Handle> _active;
};

}  // namespace tessary
