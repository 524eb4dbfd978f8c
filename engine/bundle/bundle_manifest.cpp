/*
 * Turns the manifest's JSON text into a checked list of bundles and back. Parse fills the list and
 * a name index together, then checks dependencies, variants and cycles, and gives up at the first
 * problem, so a caller never gets a partly read manifest. The lookups go through the index, which
 * holds positions in the list; both must change together.
 */
#include "engine/bundle/bundle_manifest.h"

#include <nlohmann/json.hpp>


namespace engine {

namespace {

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// Plain ranges are compared instead of calling isalnum, so the locale has no influence on which
// names are valid.
bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == '.';
}

}  // namespace

bool BundleManifest::IsValidBundleName(std::string_view name) {
  if (name.empty()) return false;
  size_t start = 0;
  // The <= lets a trailing slash be seen: for "ui/" the second round starts at 3, the size, finds
  // an empty segment and refuses the name. For "ui" the start becomes 3, past the size of 2, and
  // the loop ends.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view segment = name.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    for (char c : segment) {
      if (!IsNameChar(c)) return false;
    }
    start = end + 1;
  }
  return true;
}

std::optional<BundleManifest> BundleManifest::Parse(std::string_view json, std::string* error) {
  // With exceptions turned off by the last argument, malformed text gives a discarded value, which
  // is tested next.
  nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    SetError(error, "bundle manifest is not a JSON object");
    return std::nullopt;
  }
  if (!doc.contains("format") || !doc["format"].is_number_integer() || doc["format"].get<int>() != kFormat) {
    SetError(error, "bundle manifest has no format " + std::to_string(kFormat));
    return std::nullopt;
  }
  if (!doc.contains("bundles") || !doc["bundles"].is_array()) {
    SetError(error, "bundle manifest has no \"bundles\" array");
    return std::nullopt;
  }
  BundleManifest manifest;
  for (const auto& item : doc["bundles"]) {
    if (!item.is_object() || !item.contains("name") || !item["name"].is_string() || !item.contains("hash") ||
        !item["hash"].is_string()) {
      SetError(error, "bundle manifest entry without a name and a hash: " + item.dump());
      return std::nullopt;
    }
    BundleManifestEntry entry;
    entry.name = item["name"].get<std::string>();
    if (!IsValidBundleName(entry.name)) {
      SetError(error, "bundle manifest names a bad bundle \"" + entry.name + "\"");
      return std::nullopt;
    }
    // The index gets the position the entry will have once it is pushed below. Each failure in
    // between drops the whole manifest, so the index never points past the list.
    if (!manifest._index.emplace(entry.name, manifest._bundles.size()).second) {
      SetError(error, "bundle manifest lists \"" + entry.name + "\" twice");
      return std::nullopt;
    }
    auto hash = Hash128::FromHex(item["hash"].get<std::string>());
    if (!hash) {
      SetError(error, "bundle manifest has a bad hash for \"" + entry.name + "\"");
      return std::nullopt;
    }
    entry.hash = *hash;
    if (item.contains("dependencies")) {
      if (!item["dependencies"].is_array()) {
        SetError(error, "bundle manifest: dependencies of \"" + entry.name + "\" are not an array");
        return std::nullopt;
      }
      for (const auto& dep : item["dependencies"]) {
        if (!dep.is_string()) {
          SetError(error, "bundle manifest: a dependency of \"" + entry.name + "\" is not a name");
          return std::nullopt;
        }
        entry.dependencies.push_back(dep.get<std::string>());
      }
    }
    manifest._bundles.push_back(std::move(entry));
  }
  // This needs a pass of its own, because a bundle may depend on one that is listed after it.
  for (const auto& entry : manifest._bundles) {
    for (const auto& dep : entry.dependencies) {
      if (!manifest._index.count(dep)) {
        SetError(error, "bundle manifest: \"" + entry.name + "\" depends on unlisted \"" + dep + "\"");
        return std::nullopt;
      }
    }
  }
  if (doc.contains("variants")) {
    if (!doc["variants"].is_array()) {
      SetError(error, "bundle manifest: \"variants\" is not an array");
      return std::nullopt;
    }
    for (const auto& v : doc["variants"]) {
      if (!v.is_string() || !manifest._index.count(v.get<std::string>())) {
        SetError(error, "bundle manifest: variant " + v.dump() + " is not a listed bundle");
        return std::nullopt;
      }
      manifest._variants.push_back(v.get<std::string>());
    }
  }
  // A dependency chain that comes back to its start would keep its bundles loaded for ever.
  // Depth-first with an explicit stack, so a long chain needs no deep recursion.
  const size_t count = manifest._bundles.size();
  // Names become positions here. The find cannot miss, since each dependency was checked against
  // the index above.
  std::vector<std::vector<size_t>> edges(count);
  for (size_t i = 0; i < count; ++i) {
    for (const auto& dep : manifest._bundles[i].dependencies) edges[i].push_back(manifest._index.find(dep)->second);
  }
  std::vector<char> state(count, 0);  // 1 on the current path, 2 done
  std::vector<std::pair<size_t, size_t>> path;  // bundle, next edge to follow
  for (size_t root = 0; root < count; ++root) {
    if (state[root]) continue;
    state[root] = 1;
    path.push_back({root, 0});
    while (!path.empty()) {
      // These refer into the last element of path, so they must not be used after a push_back,
      // which may move the elements. That is why next is advanced before the new bundle is pushed.
      auto& [at, next] = path.back();
      if (next == edges[at].size()) {
        state[at] = 2;
        path.pop_back();
        continue;
      }
      const size_t to = edges[at][next++];
      // Meeting a bundle that is still on the path closes a cycle: with a -> b -> a, both are
      // marked 1 when b's edge reaches a. A bundle marked 2 is merely shared by several others and
      // is skipped.
      if (state[to] == 1) {
        SetError(error, "bundle manifest: \"" + manifest._bundles[to].name + "\" depends on itself");
        return std::nullopt;
      }
      if (state[to] == 0) {
        state[to] = 1;
        path.push_back({to, 0});
      }
    }
  }
  return manifest;
}

// Writes the contents without the checks of Parse, so a manifest built through Add can produce
// text that Parse refuses, for example when a dependency was not added.
std::string BundleManifest::ToJson() const {
  nlohmann::json doc;
  doc["format"] = kFormat;
  doc["bundles"] = nlohmann::json::array();
  for (const auto& entry : _bundles) {
    doc["bundles"].push_back({{"name", entry.name}, {"hash", entry.hash.ToHex()}, {"dependencies", entry.dependencies}});
  }
  doc["variants"] = _variants;
  return doc.dump(2) + "\n";
}

// A replaced bundle keeps its position, so the order and the index stay right. The index copies
// the name before the entry is moved away.
void BundleManifest::Add(BundleManifestEntry entry) {
  auto [it, added] = _index.emplace(entry.name, _bundles.size());
  if (added) {
    _bundles.push_back(std::move(entry));
  } else {
    _bundles[it->second] = std::move(entry);
  }
}

// The pointer leads into the list, so it holds only until the next Add or the end of the manifest.
const BundleManifestEntry* BundleManifest::Find(std::string_view name) const {
  auto it = _index.find(name);
  return it == _index.end() ? nullptr : &_bundles[it->second];
}

// An unknown name and a bundle without dependencies look the same here; Find tells them apart.
std::vector<std::string> BundleManifest::GetAllDependencies(std::string_view name) const {
  const BundleManifestEntry* entry = Find(name);
  return entry ? entry->dependencies : std::vector<std::string>{};
}

Hash128 BundleManifest::GetAssetBundleHash(std::string_view name) const {
  const BundleManifestEntry* entry = Find(name);
  return entry ? entry->hash : Hash128{};
}

}  // namespace engine
