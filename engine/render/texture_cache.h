#pragma once
// Textures by asset path, decoded once with SDL_image from the bytes a loader gives
// (the bundle layer in the game, files in tools and tests) into premultiplied images, and
// kept until unloaded.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace engine {

// The bytes of an asset by path, or nothing when there is no such asset.
using ByteLoader = std::function<std::optional<std::string>(const std::string& path)>;

// A loader that reads path below root from the file system.
ByteLoader FileByteLoader(std::filesystem::path root);

class TextureCache {
 public:
  explicit TextureCache(ByteLoader loader);

  // The texture of an asset path; an empty texture (logged once per path) when the asset
  // is missing or does not decode. The view stays valid until Unload or Clear.
  Texture Get(const std::string& path);
  // Decodes bytes under a key of the caller's choice, replacing what the key held.
  Texture Put(const std::string& key, std::string_view bytes);
  bool Contains(const std::string& path) const;
  // Forgets one texture (also a remembered failure, so the next Get tries again).
  void Unload(const std::string& path);
  void Clear();
  size_t Count() const { return _textures.size(); }

 private:
  struct Entry {
    std::optional<Image> image;
  };
  Texture Decode(const std::string& key, std::string_view bytes);
  static Texture View(const Entry& e) {
    return e.image ? Texture{&*e.image, e.image->width, e.image->height} : Texture{};
  }

  ByteLoader _loader;
  std::unordered_map<std::string, Entry> _textures;  // an entry without image: a failure
};

}  // namespace engine
