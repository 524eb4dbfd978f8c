/*
 * Creates a template instance, hands it to a graph for display and takes it down again. The holder
 * keeps only a node handle and a weak graph reference, so either side may die first.
 */
#include "ui/ingame/scene_effect_holder.h"

#include "board/scene_assets.h"
#include "engine/core/log.h"
#include "engine/gui/ggraph.h"
#include "engine/scene/template.h"

namespace tessary {

bool SceneEffectHolder::Make(engine::Container* container, const std::string& path, engine::GGraph* graph,
                             std::string_view user) {
  Dispose();
  if (!graph) {
    engine::LogWarning("no graph to hold \"" + path + "\": the effect is skipped", user);
    return false;
  }
  if (!container || !FindSceneManager(*container)) {
    engine::LogWarning("no scene to hold \"" + path + "\": the effect is skipped", user);
    return false;
  }
  std::shared_ptr<const engine::Template> tmpl = LoadSceneTemplate(*container, path, user);
  if (!tmpl) return false;  // logged with the path
  engine::Node* node = InstantiateTemplate(*container, *tmpl);
  if (!node) return false;  // logged with the template's name
  _node = node->Handle();
  _graph = graph->shared_from_this();
  graph->SetNativeObject(_node, kPixelsPerUnit);
  return true;
}

// The graph goes on showing the node; only the holder's links are cleared, so a later Dispose
// touches neither.
engine::NodeHandle SceneEffectHolder::Release() {
  engine::NodeHandle node = _node;
  _node = {};
  _graph.reset();
  return node;
}

void SceneEffectHolder::Dispose() {
  // Empties the graph only if it still shows this node, so content set by someone else since then
  // stays.
  if (auto graph = std::static_pointer_cast<engine::GGraph>(_graph.lock()))
    if (!graph->IsDisposed() && graph->NativeObject() == _node) graph->SetNativeObject({});
  _graph.reset();
  if (engine::Node* node = _node.Get()) node->Destroy();
  _node = {};
}

}  // namespace tessary
