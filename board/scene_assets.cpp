/*
 * Connects bundled assets to a running scene: decoders turn raw bytes into templates, sprites and
 * clips, and the loaders and instantiators build on them. For a template, LoadSceneTemplate finds
 * the asset system and the scene manager in the container, registers the decoders against that
 * manager's world, then loads. InstantiateTemplate is a separate later step that puts the result
 * into the same manager's world. Failures come back as null or an empty optional, so callers must
 * test each result.
 */
#include "board/scene_assets.h"

#include "engine/bundle/asset_kind.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/scene/audio_backend.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/sprite.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "framework/asset_bundle_system.h"

namespace tessary {

void AddSceneAssetDecoders(AssetBundleSystem& system, engine::World& world) {
  engine::AssetDecoders& decoders = system.Decoders();
  decoders.Register<engine::Template>(
      engine::AssetKind::Template,
      [](engine::AssetSource& source, std::string* error) -> std::shared_ptr<engine::Template> {
        auto parsed = engine::Template::Parse(std::string(source.path), source.bytes);
        if (!parsed) {
          *error = "not a template (a JSON object)";
          return nullptr;
        }
        // Templates are never changed after parsing; the asset system holds objects by value type.
        return std::const_pointer_cast<engine::Template>(parsed);
      });
  decoders.Register<engine::Sprite>(
      engine::AssetKind::Texture, [](engine::AssetSource& source, std::string*) -> std::shared_ptr<engine::Sprite> {
        // The bytes are not read here: the sprite records only the path, so this decoder cannot
        // fail and never sets an error.
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->texture = std::string(source.path);
        sprite->name = sprite->texture;
        return sprite;
      });
  // The audio decoder runs after this function has returned, so it keeps the world's address and
  // asks for Audio() at each decode.
  engine::World* target = &world;
  decoders.Register<engine::AudioClip>(
      engine::AssetKind::AudioClip,
      [target](engine::AssetSource& source, std::string* error) -> std::shared_ptr<engine::AudioClip> {
        auto clip = target->Audio().LoadClip(std::string(source.path), source.bytes);
        if (!clip) *error = "not a sound the audio backend can decode";
        return clip;
      });
}

std::optional<engine::Sprite> LoadSprite(AssetBundleSystem& assets, const std::string& path) {
  // Whatever object the picture is held as (bytes for the renderer, or a sprite): the sprite
  // names the texture by path and the renderer's cache draws it.
  if (!assets.Load(path, typeid(engine::AnyAsset))) return std::nullopt;
  // Only the success of the load matters; both fields are filled from path, not from the loaded
  // object.
  engine::Sprite sprite;
  sprite.texture = path;
  sprite.name = path;
  return sprite;
}

std::shared_ptr<const engine::Template> LoadSceneTemplate(engine::Container& container, const std::string& path,
                                                          std::string_view user) {
  auto* assets = container.TryResolve<AssetBundleSystem>();
  engine::SceneManager* scenes = FindSceneManager(container);
  // Both are needed: the asset system does the loading, and the scene manager supplies the world
  // whose audio backend the decoders use.
  if (!assets || !scenes) {
    engine::LogError("no asset-bundle system or scene: the template " + path + " is not loaded", user);
    return nullptr;
  }
  // This must come before LoadRes, which relies on the Template decoder registered here.
  AddSceneAssetDecoders(*assets, scenes->GetWorld());
  auto loaded = assets->LoadRes<engine::Template>(path);
  if (!loaded) engine::LogError("the template " + path + " did not load", user);
  return loaded;
}

engine::SceneManager* FindSceneManager(engine::Container& container) {
  return container.TryResolve<engine::SceneManager>();
}

engine::Node* InstantiateTemplate(engine::Container& container, const engine::Template& tmpl,
                                  engine::Node* parent) {
  engine::SceneManager* scenes = FindSceneManager(container);
  if (!scenes) {
    engine::LogError("no scene manager is bound: the template \"" + tmpl.Name() + "\" cannot be instantiated",
                     "SceneAssets");
    return nullptr;
  }
  return InstantiateTemplate(*scenes, container, tmpl, parent);
}

engine::Node* InstantiateTemplate(engine::SceneManager& scenes, engine::Container& container,
                                  const engine::Template& tmpl, engine::Node* parent) {
  engine::InstantiateOptions options;
  // The options hold a bare pointer, so the container must stay alive while Instantiate runs.
  options.container = &container;
  return engine::Instantiate(scenes.GetWorld(), scenes.Registry(), tmpl, parent, options);
}

}  // namespace tessary
