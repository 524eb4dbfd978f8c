#pragma once
// The pool of flying letters (26 at scene start), injected only into FlutterController. Every
// letter out of the pool is in the id map under its id; an idle letter is parked at
// (1000, 1000, 1000) at scale 1.
#include <cstdint>
#include <map>

#include "board/flutter_node.h"
#include "board/node_pool.h"
#include "engine/core/random.h"

namespace tessary {

class FlutterNodePool : public NodePool<FlutterNode> {
 public:
  static constexpr const char* kGroupName = "[FlutterNode]";
  static constexpr int kInitialSize = 26;
  static constexpr engine::Vec3 kParked{1000, 1000, 1000};

  FlutterNodePool() : NodePool(FlutterNode::kTemplatePath, kGroupName) {}

  // An id a flying letter already holds is replaced by one random draw.
  void CheckId(int32_t& id, engine::Random& random = engine::GlobalRandom()) const;
  // Null when no letter can be made.
  FlutterNode* Spawn(int32_t id, engine::Vec3 bornPos, engine::Vec3 targetPos, float scale, char character);
  // An id no letter holds does nothing.
  void Despawn(int32_t id);
  void DespawnAll();

  const std::map<int32_t, FlutterNode*>& FlutterNodes() const { return _flutterNodes; }

 protected:
  void OnCreated(FlutterNode& node) override;
  void OnDespawned(FlutterNode& node) override;

 private:
  std::map<int32_t, FlutterNode*> _flutterNodes;
};

}  // namespace tessary
