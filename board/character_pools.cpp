/*
 * Lends tiles and column shadows: a spawn takes an item from the base pool, then sets it up for
 * its new use, and gives null when none can be had.
 */
#include "board/character_pools.h"

#include "data/global_const.h"
#include "engine/scene/node.h"

namespace tessary {

CharacterNode* CharacterNodePool::Spawn(int32_t id, engine::Vec2Int cell, char letter, engine::Vec3 offset) {
  CharacterNode* node = SpawnItem();
  if (!node) return nullptr;
  // Only cell.x places the tile; its height is offset.y, and cell.y is just handed on to
  // Reinitialize.
  node->GetNode().SetPosition({float(cell.x) * GlobalConst::NodeWidth, offset.y, 0});
  node->GetNode().SetLocalScale({1, 1, 1});
  node->Reinitialize(id, cell, letter);
  return node;
}

void CharacterNodePool::OnDespawned(CharacterNode& node) {
  node.GetNode().SetPosition(CharacterNode::kParked);
  node.OnDespawned();
}

ShadowNode* ShadowNodePool::Spawn(int32_t column, float yOffset, const std::optional<engine::Sprite>& image) {
  ShadowNode* node = SpawnItem();
  if (node) node->Reinitialize(column, yOffset, image);
  return node;
}

}  // namespace tessary
