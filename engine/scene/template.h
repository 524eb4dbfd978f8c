#pragma once
// Templates, the engine's prefabs: node trees described in JSON, parsed once and
// instantiated any number of times.
//
// Format (one node object; the file's top level is the root node):
//   {
//     "name": "CharacterNode", "layer": "Default", "active": true,
//     "transform": {"position": [0, 0, 0], "rotation": 0, "scale": [1, 1, 1]},
//     "components": [
//       {"kind": "SpriteRenderer", "sprite": {"texture": "Assets/AssetBundle/Texture/t1_block.png",
//        "rect": [0, 0, 127, 127], "ppu": 100}, "sortingOrder": 0},
//       {"kind": "BoxCollider", "size": [1.27, 1.27]},
//       {"kind": "CharacterNode"}                      (a behaviour registered by the game)
//     ],
//     "children": [ {"name": "press", ...} ]
//   }
// Every field is optional except a component's "kind". Colours are "#RRGGBB", "#RRGGBBAA"
// or [r, g, b(, a)] in 0..1. A field that names another node of the template ("Boom":
// "boom/core") holds its path from the template's root ("" for the root itself).
// Unknown component kinds, unknown layers and fields of the wrong type are logged with the
// template's name and skipped; the rest of the template is still built.
// The fields of the engine's own kinds are listed in template_registry.cpp.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace engine {

class Container;
class ComponentRegistry;
class Node;
class World;

struct TemplateComponent {
  std::string kind;
  nlohmann::json fields;  // the component's object, "kind" included
};

struct TemplateNode {
  std::string name;
  std::string layer;  // empty: "Default"
  bool active = true;
  Vec3 position;
  float rotation = 0;
  Vec3 scale{1, 1, 1};
  std::vector<TemplateComponent> components;
  std::vector<TemplateNode> children;
};

class Template {
 public:
  // Parses a template; null (logged with the name) when the bytes are not a JSON object.
  // Bad parts inside a valid file are logged and left out.
  static std::shared_ptr<const Template> Parse(std::string name, std::string_view bytes);

  const std::string& Name() const { return _name; }
  const TemplateNode& Root() const { return _root; }

 private:
  std::string _name;
  TemplateNode _root;
};

struct InstantiateOptions {
  // Behaviours of the new tree get Inject(*container) before their Awake.
  Container* container = nullptr;
};

// Builds a new node tree from a template under parent (its root keeps the template's local
// transform) or as a root of the world's active scene. Components are added and filled in
// first; Awake and OnEnable of the whole tree follow once it is complete. Never null.
Node* Instantiate(World& world, const ComponentRegistry& registry, const Template& tmpl, Node* parent = nullptr,
                  const InstantiateOptions& options = {});

}  // namespace engine
