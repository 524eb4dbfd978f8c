#pragma once
// Packs staged asset files into bundles and writes the two manifests: the text manifest
// "Manifest.txt" in the bundle "manifest" and the bundle manifest in the platform bundle.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessary {

struct PackerAsset {
  std::string path;    // "Assets/AssetBundle/...", also the file below the staging folder
  std::string bundle;  // empty: the folder rule (DefaultBundleName)
};

struct PackerPlan {
  std::vector<PackerAsset> assets;
  std::vector<std::pair<std::string, std::string>> depends;  // (bundle, bundle it needs)
};

struct PackerResult {
  std::vector<std::string> bundles;  // content bundles, in name order
  size_t assetCount = 0;
};

class BundlePacker {
 public:
  // The list the build writes: lines "asset<TAB><bundle or empty><TAB><path>" and
  // "depends<TAB><bundle><TAB><bundle>"; empty lines are skipped.
  static std::optional<PackerPlan> ParseList(std::string_view text, std::string* error);

  // "Assets/AssetBundle/<Top>/..." -> "<top>" in lower case; "Assets/AssetBundle/UI/<Pkg>/..." ->
  // "ui/<pkg>". Empty (reason in *error) for a path with no folder to go by.
  static std::string DefaultBundleName(std::string_view assetPath, std::string* error);

  // Writes every bundle of the plan, "manifest" and the platform bundle into outDir (created
  // when missing) and removes bundle files there that the plan no longer makes. Nothing
  // (reason in *error) on a bad plan or a failed write.
  static std::optional<PackerResult> Pack(const std::filesystem::path& stagingDir, const PackerPlan& plan,
                                          const std::filesystem::path& outDir, std::string* error);
};

}  // namespace tessary
