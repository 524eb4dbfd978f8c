#pragma once
// Templates by asset path: bytes come from a loader (the bundle layer in the game, files in
// tools and tests), are parsed once and kept until unloaded.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/scene/template.h"

namespace engine {

class TemplateLibrary {
 public:
  // The bytes of an asset by path, or nothing when there is no such asset.
  using Loader = std::function<std::optional<std::string>(const std::string& path)>;

  explicit TemplateLibrary(Loader loader);

  // The parsed template of a path; null (logged once per path until unloaded) when the
  // asset is missing or is not a template.
  std::shared_ptr<const Template> Load(const std::string& path);
  bool Contains(const std::string& path) const;
  void Unload(const std::string& path);
  void Clear() { _cache.clear(); }

 private:
  Loader _loader;
  std::unordered_map<std::string, std::shared_ptr<const Template>> _cache;  // null entry: a failure
};

}  // namespace engine
