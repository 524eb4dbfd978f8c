/*
 * Keeps the id map in step with the letters lent out. A letter enters the map in Spawn and leaves
 * it by id in Despawn or by node in OnDespawned, so one returned through the base pool is
 * forgotten too.
 */
#include "board/flutter_node_pool.h"

#include <exception>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/node.h"

namespace tessary {

void FlutterNodePool::CheckId(int32_t& id, engine::Random& random) const {
  if (_flutterNodes.count(id)) id = int32_t(random.NextU32());
}

FlutterNode* FlutterNodePool::Spawn(int32_t id, engine::Vec3 bornPos, engine::Vec3 targetPos, float scale,
                                    char character) {
  FlutterNode* node = SpawnItem();
  if (!node) return nullptr;
  _flutterNodes[id] = node;
  node->Reinitialize(id, bornPos, targetPos, scale, character);
  return node;
}

void FlutterNodePool::Despawn(int32_t id) {
  auto it = _flutterNodes.find(id);
  if (it == _flutterNodes.end()) return;
  FlutterNode* node = it->second;
  // Erased before the return, because OnDespawned erases from the same map and would leave this
  // iterator dangling.
  _flutterNodes.erase(it);
  if (IsSpawned(node)) NodePool::Despawn(node);
}

void FlutterNodePool::DespawnAll() {
  // Works on a copy, since each return erases entries from the map being walked.
  std::vector<FlutterNode*> snapshot;
  for (const auto& [id, node] : _flutterNodes) snapshot.push_back(node);
  try {
    for (FlutterNode* node : snapshot)
      if (IsSpawned(node)) NodePool::Despawn(node);
  } catch (const std::exception& e) {
    engine::LogError(e.what(), kGroupName);
  }
  _flutterNodes.clear();
}

void FlutterNodePool::OnCreated(FlutterNode& node) {
  node.OnCreated();
  node.GetNode().SetPosition(kParked);
}

void FlutterNodePool::OnDespawned(FlutterNode& node) {
  node.GetNode().SetPosition(kParked);
  node.GetNode().SetLocalScale({1, 1, 1});
  for (auto it = _flutterNodes.begin(); it != _flutterNodes.end();)
    it = it->second == &node ? _flutterNodes.erase(it) : std::next(it);
}

}  // namespace tessary
