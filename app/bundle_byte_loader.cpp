/*
 * Reads textures and sounds undecoded by loading them as TextAsset, which works once
 * AddByteDecoders has run on the system.
 */
#include "app/bundle_byte_loader.h"

#include <memory>

#include "engine/bundle/asset_kind.h"
#include "engine/bundle/text_asset.h"
#include "framework/asset_bundle_system.h"

namespace tessary {

void AddByteDecoders(AssetBundleSystem& system) {
  for (engine::AssetKind kind : {engine::AssetKind::Texture, engine::AssetKind::AudioClip}) {
    // A pair that already has a decoder keeps it, so calling this again changes nothing.
    if (system.Decoders().Has(kind, typeid(engine::TextAsset))) continue;
    system.Decoders().Register<engine::TextAsset>(kind, [](engine::AssetSource& source, std::string*) {
      return std::make_shared<engine::TextAsset>(engine::TextAsset{std::move(source.bytes)});
    });
  }
}

std::optional<std::string> ReadBundledBytes(AssetBundleSystem& system, const std::string& path) {
  auto handle = system.Load<engine::TextAsset>(path);
  if (!handle) return std::nullopt;
  std::optional<std::string> bytes;
  // The text is copied out before Unload gives the reference back.
  if (auto text = handle->asset.As<engine::TextAsset>()) bytes = text->text;
  system.Unload(*handle);
  return bytes;
}

}  // namespace tessary
