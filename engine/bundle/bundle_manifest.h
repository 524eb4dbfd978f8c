#pragma once
// The engine's bundle manifest: every bundle's name, its direct dependencies and its content
// hash, and the bundles that have variants. The platform bundle (named like the platform,
// "Linux" here) holds it as the JSON entry kEntryName:
//   {"format": 1,
//    "bundles": [{"name": "ui/pkggame", "hash": "<32 hex digits>", "dependencies": ["ui/pkgcommon"]}, ...],
//    "variants": ["theme.hd", ...]}
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bundle/content_hash.h"

namespace engine {

struct BundleManifestEntry {
  std::string name;
  Hash128 hash;
  std::vector<std::string> dependencies;  // direct dependencies, in load order
};

class BundleManifest {
 public:
  static constexpr std::string_view kEntryName = "AssetBundleManifest";
  static constexpr int kFormat = 1;

  // Parses and checks the JSON text: names valid and unique, dependencies and variants naming
  // listed bundles, no bundle depending on itself through any chain. Nothing (with the
  // reason in *error) otherwise.
  static std::optional<BundleManifest> Parse(std::string_view json, std::string* error = nullptr);
  std::string ToJson() const;

  // Adds or replaces a bundle (for the packer).
  void Add(BundleManifestEntry entry);
  void SetVariants(std::vector<std::string> names) { _variants = std::move(names); }

  const std::vector<BundleManifestEntry>& Bundles() const { return _bundles; }
  const BundleManifestEntry* Find(std::string_view name) const;
  // Direct dependencies; empty for an unknown name.
  std::vector<std::string> GetAllDependencies(std::string_view name) const;
  // The bundle's hash; zero for an unknown name.
  Hash128 GetAssetBundleHash(std::string_view name) const;
  const std::vector<std::string>& GetAllAssetBundlesWithVariant() const { return _variants; }

  // Bundle names are paths below the bundle folder: "/"-separated segments of letters, digits,
  // "_", "-" and ".", none empty, "." or "..".
  static bool IsValidBundleName(std::string_view name);

 private:
  std::vector<BundleManifestEntry> _bundles;
  std::map<std::string, size_t, std::less<>> _index;  // name -> position in _bundles
  std::vector<std::string> _variants;
};

}  // namespace engine
