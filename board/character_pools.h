#pragma once
// The two pools of the board's tiles and column shadows, bound by CharacterInstaller (26
// tiles, 16 shadows at once) and injected only into CharacterController.
#include <optional>

#include "board/character_node.h"
#include "board/node_pool.h"
#include "board/shadow_node.h"

namespace tessary {

class CharacterNodePool : public NodePool<CharacterNode> {
 public:
  static constexpr const char* kGroupName = "[CharacterNode]";
  static constexpr int kInitialSize = 26;
  CharacterNodePool() : NodePool(CharacterNode::kTemplatePath, kGroupName) {}

  // A tile at (cell x * 1.27, offset y, 0), scale 1, set up for its id, cell and letter; null
  // when no tile can be made.
  CharacterNode* Spawn(int32_t id, engine::Vec2Int cell, char letter, engine::Vec3 offset);

 protected:
  void OnCreated(CharacterNode& node) override { node.OnCreated(); }
  void OnSpawned(CharacterNode& node) override { node.OnSpawned(); }
  void OnDespawned(CharacterNode& node) override;
};

class ShadowNodePool : public NodePool<ShadowNode> {
 public:
  static constexpr const char* kGroupName = "[ShadowNode]";
  static constexpr int kInitialSize = 16;
  ShadowNodePool() : NodePool(ShadowNode::kTemplatePath, kGroupName) {}

  ShadowNode* Spawn(int32_t column, float yOffset, const std::optional<engine::Sprite>& image);

 protected:
  void OnCreated(ShadowNode& node) override { node.OnCreated(); }
  void OnDespawned(ShadowNode& node) override { node.OnDespawned(); }
};

}  // namespace tessary
