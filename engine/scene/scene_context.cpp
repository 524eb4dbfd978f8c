/*
 * Ties one loaded scene to the shared world and to a container of its own. The world holds the
 * nodes; the context puts its id on the roots it makes and hands its container to the behaviours,
 * so they resolve this scene's services.
 */
#include "engine/scene/scene_context.h"

#include "engine/di/container.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"

namespace engine {

SceneContext::SceneContext(SceneManager& manager, SceneId id, int buildIndex, std::string name, SceneContext* parent)
    : _manager(manager),
      _id(id),
      _buildIndex(buildIndex),
      _name(std::move(name)),
      _parent(parent),
      _container(parent ? parent->_container->CreateChild() : std::make_unique<Container>()) {}

// Defined here, where Container is a complete type, as the unique_ptr member needs to delete it.
SceneContext::~SceneContext() = default;

World& SceneContext::GetWorld() const { return _manager.GetWorld(); }

Node* SceneContext::CreateRoot(std::string name) {
  Node* node = GetWorld().CreateNode(std::move(name));
  // Without this the root would belong to the active scene, which may be a newer one.
  GetWorld().MoveToScene(*node, _id);
  return node;
}

Node* SceneContext::Instantiate(const Template& tmpl, Node* parent) {
  InstantiateOptions options;
  options.container = _container.get();
  Node* node = engine::Instantiate(GetWorld(), _manager.Registry(), tmpl, parent, options);
  // Only roots carry a scene id, so an instance under a parent needs no move.
  if (!parent) GetWorld().MoveToScene(*node, _id);
  return node;
}

void SceneContext::InjectTree(Node& root) {
  for (Behaviour* behaviour : root.GetComponentsInChildren<Behaviour>(true)) _container->Inject(*behaviour);
}

std::vector<Node*> SceneContext::Roots() const { return GetWorld().RootsOf(_id); }

Node* SceneContext::FindRoot(std::string_view name) const {
  for (Node* root : Roots())
    if (root->Name() == name) return root;
  return nullptr;
}

}  // namespace engine
