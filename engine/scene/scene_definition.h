#pragma once
// A scene as a C++ object: what the scene holds and what its context binds. Registered
// with the scene manager under a build index (0 the start-up scene, 1 the game scene).
#include <functional>
#include <string>

namespace engine {

class SceneContext;

struct SceneDefinition {
  std::string name;
  // Builds the scene's root nodes (code or template instances) in the scene's context.
  std::function<void(SceneContext&)> createRoots;
  // Adds the scene's bindings to its container; runs after the roots exist, so scene
  // objects and their components can be bound as instances.
  std::function<void(SceneContext&)> install;
};

}  // namespace engine
