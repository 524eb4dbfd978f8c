#pragma once
// What the scene services need of the asset-bundle system and the running scenes: decoders
// that turn bundled templates and sounds into scene objects, and template instances whose
// behaviours are injected from a scene's container.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/sprite.h"

namespace engine {
class Container;
class Node;
class SceneManager;
class Template;
class World;
}  // namespace engine

namespace tessary {

class AssetBundleSystem;

// Teaches the system to load templates (".prefab") as engine::Template, pictures (".png",
// ".jpg") as engine::Sprite (the whole texture, named by its path) and sounds (".ogg",
// ".wav", ".mp3") as engine::AudioClip, the latter decoded by the world's audio backend. A
// later call replaces the earlier decoders (the world must outlive their use).
void AddSceneAssetDecoders(AssetBundleSystem& system, engine::World& world);

// A picture by asset path as a sprite of the whole texture, named by its path; one reference
// of the asset is taken (give it back with AssetBundleSystem::UnLoadByPath). None, logged by
// the asset system with the path, when the package lacks it.
std::optional<engine::Sprite> LoadSprite(AssetBundleSystem& assets, const std::string& path);

// A template by asset path for the scene of container, loaded through the asset-bundle system
// (its reference kept for the run); null, logged with the path and user, when it cannot be.
std::shared_ptr<const engine::Template> LoadSceneTemplate(engine::Container& container, const std::string& path,
                                                          std::string_view user);

// The scene manager bound in the start-up context, or null (silently) when there is none.
engine::SceneManager* FindSceneManager(engine::Container& container);

// A new instance of the template under parent (or a root of the world's active scene), its
// behaviours injected from container before their Awake.
engine::Node* InstantiateTemplate(engine::SceneManager& scenes, engine::Container& container,
                                  const engine::Template& tmpl, engine::Node* parent = nullptr);
// The same with the scene manager bound in container; null, logged with the template's name,
// when none is bound.
engine::Node* InstantiateTemplate(engine::Container& container, const engine::Template& tmpl,
                                  engine::Node* parent = nullptr);

}  // namespace tessary
