#include "services/qo_sdk_object.h"

#include "cashreward/qo_sdk.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_context.h"

namespace tessary {

engine::Node* CreateQoSdkObject(engine::SceneContext& context) {
  engine::Node* node = context.CreateRoot("QoSdk");
  node->AddComponent<QoSdk>();
  return node;
}

}  // namespace tessary
