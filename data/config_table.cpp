/*
 * Turns a table's resource name into its package path and copies the text of an asset out of the
 * asset-bundle system.
 */
#include "data/config_table.h"

#include "engine/bundle/text_asset.h"
#include "framework/asset_bundle_system.h"

namespace tessary {

std::string ConfigTable::PathOf(std::string_view resourceName) {
  return std::string(engine::kAssetRoot) + "Config/" + std::string(resourceName) + ".json";
}

std::optional<std::string> ConfigTable::ReadText(AssetBundleSystem& assets, const std::string& path) {
  auto handle = assets.Load<engine::TextAsset>(path);
  if (!handle) return std::nullopt;
  std::optional<std::string> text;
  // An asset of another type leaves the text empty but still reaches the unload below, so each
  // successful load is given back.
  if (auto object = handle->asset.As<engine::TextAsset>()) {
    text = object->text;
  } else {
    engine::LogError("asset " + path + " is not a text asset");
  }
  // The text is copied out, so the asset goes back at once.
  assets.UnLoadByPath(path);
  return text;
}

}  // namespace tessary
