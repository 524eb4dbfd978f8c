#pragma once
// The cash-reward module's object, for the app's start-up scene: a root node "QoSdk" with the
// module's behaviour, which keeps it across scene loads. The module opens when the run's
// settings name a cash-reward server and stays closed with one log line otherwise.
namespace engine {
class Node;
class SceneContext;
}  // namespace engine

namespace tessary {

engine::Node* CreateQoSdkObject(engine::SceneContext& context);

}  // namespace tessary
