/*
 * Turns asset bytes into images kept by key and hands out views of them. Get asks the loader only
 * on a miss, Put takes bytes directly, and both end in Decode. Failures stay in the map as entries
 * without an image, which keeps Get from loading and logging again until Unload, Clear or Put.
 */
#include "engine/render/texture_cache.h"

#include <SDL_image.h>

#include "engine/core/file_io.h"
#include "engine/core/log.h"
#include "engine/render/sdl_handles.h"

namespace engine {

ByteLoader FileByteLoader(std::filesystem::path root) {
  return [root = std::move(root)](const std::string& path) -> std::optional<std::string> {
    std::filesystem::path rel(path);
    // Joining root with an absolute path would discard root. The ".." test is on the plain text,
    // so a name like "a..b.png" is refused too.
    if (rel.is_absolute() || path.find("..") != std::string::npos) return std::nullopt;
    return ReadFile(root / rel);
  };
}

TextureCache::TextureCache(ByteLoader loader) : _loader(std::move(loader)) {}

Texture TextureCache::Get(const std::string& path) {
  if (auto it = _textures.find(path); it != _textures.end()) return View(it->second);
  std::optional<std::string> bytes;
  if (_loader) bytes = _loader(path);
  if (!bytes) {
    LogError("Render: texture not found: " + path);
    _textures.emplace(path, Entry{});
    return {};
  }
  return Decode(path, *bytes);
}

Texture TextureCache::Put(const std::string& key, std::string_view bytes) {
  // Destroys the old image first, so views of this key handed out earlier dangle even when the new
  // bytes fail to decode.
  _textures.erase(key);
  return Decode(key, bytes);
}

bool TextureCache::Contains(const std::string& path) const {
  auto it = _textures.find(path);
  return it != _textures.end() && it->second.image;
}

void TextureCache::Unload(const std::string& path) { _textures.erase(path); }

void TextureCache::Clear() { _textures.clear(); }

Texture TextureCache::Decode(const std::string& key, std::string_view bytes) {
  // Inserted before decoding, so each early return below leaves the failure entry behind.
  Entry& entry = _textures[key];
  if (bytes.empty()) {
    LogError("Render: texture has no data: " + key);
    return {};
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 makes SDL_image close the stream. The stream reads the caller's bytes in place, so they
  // must outlive this call.
  SurfacePtr surface(IMG_Load_RW(rw, 1));
  if (!surface) {
    LogError("Render: texture does not decode: " + key + ": " + IMG_GetError());
    return {};
  }
  entry.image = ImageFromSurface(surface.get());
  if (!entry.image) {
    LogError("Render: cannot make texture " + key + ": " + SDL_GetError());
    return {};
  }
  return View(entry);
}

}  // namespace engine
