#pragma once
// One loaded scene: its id, its root nodes and the DI container its installer filled.
// The start-up scene's container is a root; an additively loaded scene's container is a
// child of the start-up scene's, so it resolves the start-up services.
//
// Loading a scene runs, in this order: createRoots, install, Inject on every behaviour of
// the scene's nodes, their Awake and OnEnable, then the container's Start (Initialize in
// binding order). Unloading disposes the container and then destroys the scene's roots.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_id.h"

namespace engine {

class ComponentRegistry;
class Container;
class Node;
class SceneManager;
class Template;
class World;

class SceneContext {
 public:
  SceneContext(SceneManager& manager, SceneId id, int buildIndex, std::string name, SceneContext* parent);
  ~SceneContext();
  SceneContext(const SceneContext&) = delete;
  SceneContext& operator=(const SceneContext&) = delete;

  SceneId Id() const { return _id; }
  int BuildIndex() const { return _buildIndex; }
  const std::string& Name() const { return _name; }
  // The context whose container this one's resolves from; null for the start-up scene.
  SceneContext* Parent() const { return _parent; }
  Container& GetContainer() const { return *_container; }
  World& GetWorld() const;
  SceneManager& Manager() const { return _manager; }

  // A new root node of this scene.
  Node* CreateRoot(std::string name);
  // A template instance in this scene (under parent, or as a root), its behaviours injected
  // from this context's container before their Awake.
  Node* Instantiate(const Template& tmpl, Node* parent = nullptr);
  // Injects this context's container into every behaviour of a subtree.
  void InjectTree(Node& root);
  std::vector<Node*> Roots() const;
  // The first root of this scene with that name.
  Node* FindRoot(std::string_view name) const;

 private:
  SceneManager& _manager;
  SceneId _id;
  int _buildIndex;
  std::string _name;
  SceneContext* _parent;
  std::unique_ptr<Container> _container;
};

}  // namespace engine
