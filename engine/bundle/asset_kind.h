#pragma once
// What an asset file holds, told by its extension. The bundle layer hands out bytes and the
// kind; the subsystem that owns a kind decodes it (see AssetDecoders).
#include <string_view>

namespace engine {

enum class AssetKind {
  Bytes,      // ".bytes" (UI packages) and any extension not listed below
  Text,       // ".txt"
  Json,       // ".json"
  Texture,    // ".png", ".jpg", ".jpeg"
  AudioClip,  // ".ogg", ".wav", ".mp3"
  Template,   // ".prefab": a scene-object template (JSON)
};

AssetKind AssetKindOf(std::string_view path);
std::string_view AssetKindName(AssetKind kind);

}  // namespace engine
