/*
 * Keeps handles to its trails in two lists, idle and out; Spawn moves a trail from the first to
 * the second and Despawn moves it back. Handles are used because nodes can be destroyed from
 * outside the pool, so Spawn and Resize drop dead ones first and the counts skip them. Inject has
 * to run before a trail is made.
 */
#include "board/effect_pool.h"

#include <algorithm>

#include "board/eff_word_trail.h"
#include "board/effect_installer.h"
#include "board/scene_assets.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"

namespace tessary {

namespace {
constexpr std::string_view kContext = "EffectPool";
}  // namespace

void EffectPool::Inject(engine::Container& container) {
  _container = &container;
  auto* tmpl = container.TryResolve<EffWordTrailTemplate>();
  // A bare pointer: the shared_ptr inside the resolved EffWordTrailTemplate is what owns the
  // template.
  _template = tmpl && tmpl->value ? tmpl->value.get() : nullptr;
  _scenes = FindSceneManager(container);
}

EffWordTrail* EffectPool::CreateItem() {
  if (!_container || !_template) {
    engine::LogError("no trail template: the hint trail pool makes no trails", kContext);
    return nullptr;
  }
  if (!_scenes) {
    engine::LogError("no scene manager: the hint trail pool makes no trails", kContext);
    return nullptr;
  }
  // The group is made with the first trail, and made again if its node has been destroyed since.
  engine::Node* group = _group.Get();
  if (!group) {
    group = _scenes->GetWorld().CreateNode(kGroupName);
    _group = group->Handle();
  }
  engine::Node* node = InstantiateTemplate(*_scenes, *_container, *_template, group);
  if (!node) return nullptr;
  auto* trail = node->AddComponent<EffWordTrail>();
  trail->SetPool(this);
  node->SetActive(false);
  return trail;
}

void EffectPool::Prune() {
  auto gone = [](const Handle& h) { return !h; };
  _inactive.erase(std::remove_if(_inactive.begin(), _inactive.end(), gone), _inactive.end());
  _active.erase(std::remove_if(_active.begin(), _active.end(), gone), _active.end());
}

EffWordTrail* EffectPool::Spawn(engine::Vec3 worldPosition) {
  Prune();
  EffWordTrail* trail = nullptr;
  if (!_inactive.empty()) {
    // Prune has just removed the dead handles, so this one still leads to a trail.
    trail = _inactive.back().Get();
    _inactive.pop_back();
  } else {
    trail = CreateItem();
    if (!trail) return nullptr;
  }
  _active.emplace_back(trail->GetNodeHandle(), trail);
  engine::Node& node = trail->GetNode();
  node.SetActive(true);
  node.SetPosition(worldPosition);
  return trail;
}

void EffectPool::Despawn(EffWordTrail* trail) {
  auto it =
      std::find_if(_active.begin(), _active.end(), [trail](const Handle& h) { return h.Get() == trail; });
  // A null trail would match a handle whose trail is gone, so it is refused separately from the
  // search.
  if (!trail || it == _active.end()) {
    engine::LogError("Despawn of a hint trail that is not out of this pool", kContext);
    return;
  }
  _active.erase(it);
  engine::Node& node = trail->GetNode();
  // Otherwise a tween left from this use could still move the trail after its next spawn.
  node.GetWorld().TweenSystem().KillOwner(&node);
  node.SetActive(false);
  _inactive.emplace_back(trail->GetNodeHandle(), trail);
}

int EffectPool::NumTotal() const { return NumActive() + NumInactive(); }

int EffectPool::NumActive() const {
  return int(std::count_if(_active.begin(), _active.end(), [](const Handle& h) { return bool(h); }));
}

int EffectPool::NumInactive() const {
  return int(std::count_if(_inactive.begin(), _inactive.end(), [](const Handle& h) { return bool(h); }));
}

// Trails that are out are not destroyed. With 3 out and 4 idle, Resize(2) destroys the 4 idle ones
// and stops at 3; a negative size counts as 0.
void EffectPool::Resize(int size) {
  Prune();
  while (NumTotal() < size) {
    EffWordTrail* trail = CreateItem();
    if (!trail) return;
    _inactive.emplace_back(trail->GetNodeHandle(), trail);
  }
  while (NumTotal() > std::max(size, 0) && !_inactive.empty()) {
    if (EffWordTrail* trail = _inactive.back().Get()) trail->GetNode().Destroy();
    _inactive.pop_back();
  }
}

// Destroys the idle trails only; those that are out stay listed and can still be despawned.
void EffectPool::Clear() {
  for (const Handle& h : _inactive)
    if (EffWordTrail* trail = h.Get()) trail->GetNode().Destroy();
  _inactive.clear();
}

}  // namespace tessary
