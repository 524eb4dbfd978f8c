#pragma once
// One particle-effect template instance hosted in a graph of a UI view: made from the
// package's template through the scene of a container, shown at the graph's place, and
// destroyed with its holder (or by Dispose), so no effect outlives the view that owns it.
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/node.h"
#include "engine/scene/node_handle.h"

namespace engine {
class Container;
class GGraph;
class GObject;
}  // namespace engine

namespace tessary {

class SceneEffectHolder {
 public:
  static constexpr float kPixelsPerUnit = 100;  // design pixels of the graph to a world unit

  SceneEffectHolder() = default;
  SceneEffectHolder(const SceneEffectHolder&) = delete;
  SceneEffectHolder& operator=(const SceneEffectHolder&) = delete;
  ~SceneEffectHolder() { Dispose(); }

  // A new instance of the template at path, hosted in graph (an earlier one disposed first).
  // False, with one log line naming path and user, when the graph, the scene or the template
  // is missing; the holder then stays empty and every use of it does nothing.
  bool Make(engine::Container* container, const std::string& path, engine::GGraph* graph, std::string_view user);
  void Dispose();
  // Lets the instance go without destroying it (its own completion destroys it then).
  engine::NodeHandle Release();

  engine::Node* Node() const { return _node.Get(); }
  engine::NodeHandle Handle() const { return _node; }
  template <class T>
  T* Get() const {
    engine::Node* node = Node();
    return node ? node->GetComponent<T>() : nullptr;
  }
  // The same, for callbacks that may run after the instance died.
  template <class T>
  engine::ComponentHandle<T> Component() const {
    return engine::ComponentHandle<T>(_node, Get<T>());
  }

 private:
  engine::NodeHandle _node;
  std::weak_ptr<engine::GObject> _graph;
};

}  // namespace tessary
