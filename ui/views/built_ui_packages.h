#pragma once
// For the tests of this folder: the game's UI packages as the build ships them, every bundle
// of StreamingAssets/AssetBundles/Linux/ui/ added to a fresh toolkit, with the other bundles
// at hand for pictures the packages do not hold (theme backgrounds).
#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/bundle/bundle_archive.h"
#include "engine/gui/gui_context.h"
#include "engine/gui/ui_package.h"
#include "tests/support/temp_dir.h"

namespace tessary::views_test {

inline std::filesystem::path BundleFolder() {
  return testing_support::BuildDir() / "StreamingAssets" / "AssetBundles" / "Linux";
}

class BuiltUiPackages {
 public:
  BuiltUiPackages() {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(BundleFolder(), ec))
      if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      if (file.filename() == "Linux" || file.filename() == "manifest") continue;
      std::shared_ptr<engine::BundleArchive> bundle = engine::BundleArchive::Open(file);
      if (!bundle) continue;
      _bundles.push_back(bundle);
      if (file.parent_path().filename() != "ui") continue;
      constexpr std::string_view root = engine::UIPackage::kAssetRoot, suffix = engine::UIPackage::kFileSuffix;
      for (const std::string& name : bundle->Names()) {
        if (!name.starts_with(root) || !name.ends_with(suffix)) continue;
        std::string path = name.substr(root.size(), name.size() - root.size() - suffix.size());
        if (engine::UIPackage* pkg = engine::UIPackage::AddPackage(bundle, path)) _names.push_back(pkg->Name());
      }
    }
  }

  engine::GuiContext& Gui() { return _gui; }
  // The names of the packages added, in bundle order.
  const std::vector<std::string>& PackageNames() const { return _names; }
  bool Has(const std::string& package) const {
    return std::find(_names.begin(), _names.end(), package) != _names.end();
  }
  // An asset of any bundle by its full asset path.
  std::optional<std::string> ReadAsset(const std::string& assetPath) const {
    for (const auto& bundle : _bundles)
      if (bundle->Contains(assetPath)) return bundle->Read(assetPath);
    return std::nullopt;
  }

 private:
  engine::GuiContext _gui;
  std::vector<std::shared_ptr<engine::BundleArchive>> _bundles;
  std::vector<std::string> _names;
};

}  // namespace tessary::views_test
