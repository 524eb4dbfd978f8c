/*
 * Resolves a path through the cache first, then the loader and the parser, and hands out shared
 * templates that callers may keep after Unload.
 */
#include "engine/scene/template_library.h"

#include "engine/core/log.h"

namespace engine {

TemplateLibrary::TemplateLibrary(Loader loader) : _loader(std::move(loader)) {}

std::shared_ptr<const Template> TemplateLibrary::Load(const std::string& path) {
  if (auto it = _cache.find(path); it != _cache.end()) return it->second;
  std::shared_ptr<const Template> tmpl;
  std::optional<std::string> bytes = _loader ? _loader(path) : std::nullopt;
  if (!bytes) LogError("template asset not found: " + path, path);
  else tmpl = Template::Parse(path, *bytes);
  // Null is stored too, so a missing asset is not fetched or logged again until Unload or Clear.
  _cache[path] = tmpl;
  return tmpl;
}

bool TemplateLibrary::Contains(const std::string& path) const {
  auto it = _cache.find(path);
  return it != _cache.end() && it->second != nullptr;
}

void TemplateLibrary::Unload(const std::string& path) { _cache.erase(path); }

}  // namespace engine
