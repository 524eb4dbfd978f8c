/*
 * Sorts an asset path into a kind by the text after the last dot of its last segment, and gives
 * each kind a word for messages.
 */
#include "engine/bundle/asset_kind.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {

AssetKind AssetKindOf(std::string_view path) {
  size_t slash = path.rfind('/');
  // Folders are cut off first so that a dot in a folder name does not count: "a.png/readme" has no
  // extension and becomes Bytes.
  std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
  size_t dot = file.rfind('.');
  if (dot == std::string_view::npos) return AssetKind::Bytes;
  std::string ext(file.substr(dot + 1));
  // Taking unsigned char keeps bytes above 127 from reaching tolower as negative values, which is
  // undefined.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  if (ext == "txt") return AssetKind::Text;
  if (ext == "json") return AssetKind::Json;
  if (ext == "png" || ext == "jpg" || ext == "jpeg") return AssetKind::Texture;
  if (ext == "ogg" || ext == "wav" || ext == "mp3") return AssetKind::AudioClip;
  if (ext == "prefab") return AssetKind::Template;
  return AssetKind::Bytes;
}

std::string_view AssetKindName(AssetKind kind) {
  switch (kind) {
    case AssetKind::Bytes: return "bytes";
    case AssetKind::Text: return "text";
    case AssetKind::Json: return "JSON";
    case AssetKind::Texture: return "texture";
    case AssetKind::AudioClip: return "audio clip";
    case AssetKind::Template: return "template";
  }
  return "unknown";
}

}  // namespace engine
