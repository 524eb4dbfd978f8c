#pragma once
// The component kinds a template may name: the engine's own ("SpriteRenderer", "TextMesh",
// "BoxCollider", "ParticleSystem", "AudioSource", "Camera", "SkeletonAnimation",
// "ClipAnimation", "PhysicsBody", "CanvasGroup", "ScreenImage") and the behaviour classes
// the game registers by name.
//
//   registry.RegisterBehaviour<EffCoinPrefab>("EffCoinPrefab", [](EffCoinPrefab& e, TemplateFields& f) {
//     e.Boom = f.ComponentAt<ParticleSystem>("Boom");
//     e.EmissionNumInit = f.Float("EmissionNumInit", 10);
//   });
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "engine/scene/node.h"

namespace engine {

// The fields of one component in a template, read with defaults. A field of the wrong
// type is logged (with the template's name, the node and the field) and its default used.
class TemplateFields {
 public:
  TemplateFields(const nlohmann::json& fields, std::string_view templateName, Node& node, Node& templateRoot);

  bool Has(std::string_view key) const;
  float Float(std::string_view key, float fallback) const;
  int Int(std::string_view key, int fallback) const;
  bool Bool(std::string_view key, bool fallback) const;
  std::string String(std::string_view key, std::string_view fallback = {}) const;
  Vec2 Vector2(std::string_view key, Vec2 fallback) const;
  Vec3 Vector3(std::string_view key, Vec3 fallback) const;
  Color Colour(std::string_view key, Color fallback) const;
  std::vector<std::string> Strings(std::string_view key) const;
  // A node of the same instance by its path from the template's root; null (logged when the
  // field is present but names no node) otherwise.
  Node* NodeAt(std::string_view key) const;
  template <class T>
  T* ComponentAt(std::string_view key) const {
    Node* node = NodeAt(key);
    if (!node) return nullptr;
    T* component = node->GetComponent<T>();
    if (!component) Warn(std::string("no such component on the node named by \"") + std::string(key) + "\"");
    return component;
  }
  // Every node of the same instance named by a list of paths (missing ones left out).
  std::vector<Node*> NodesAt(std::string_view key) const;

  // The same reader over a nested object (a burst, a clip), for the same template and node.
  TemplateFields Sub(const nlohmann::json& fields) const;
  const nlohmann::json& Raw() const { return _fields; }
  Node& GetNode() const { return _node; }
  // Logs a warning about this component, naming the template and node.
  void Warn(std::string_view text) const;

 private:
  const nlohmann::json* Field(std::string_view key) const;
  void WrongType(std::string_view key, std::string_view expected) const;

  const nlohmann::json& _fields;
  std::string_view _templateName;
  Node& _node;
  Node& _root;
  std::string _kind = "component";
};

class ComponentRegistry {
 public:
  // Adds a component of its kind to a node and returns it.
  using Factory = std::function<engine::Component*(Node&)>;
  // Fills a component in from its template fields, once the whole tree exists.
  using Configure = std::function<void(engine::Component&, TemplateFields&)>;

  // With the engine's own kinds.
  ComponentRegistry();

  void Register(std::string kind, Factory factory, Configure configure = {});
  template <class T>
  void RegisterBehaviour(std::string kind, std::function<void(T&, TemplateFields&)> configure = {}) {
    Configure wrapped;
    if (configure)
      wrapped = [configure](engine::Component& c, TemplateFields& f) { configure(static_cast<T&>(c), f); };
    Register(std::move(kind), [](Node& node) -> engine::Component* { return node.AddComponent<T>(); },
             std::move(wrapped));
  }
  bool Contains(std::string_view kind) const;

  struct Entry {
    Factory factory;
    Configure configure;
  };
  // The entry of a kind, or null.
  const Entry* Find(std::string_view kind) const;

 private:
  std::unordered_map<std::string, Entry> _entries;
};

}  // namespace engine
