#pragma once
// For tests of the screen manager and the UI core: a streaming-assets folder whose bundles
// hold UI package files (one bundle per package, "ui/<pkg>" lower-cased), with both
// manifests, and the asset-bundle system reading it.
//
//   UITestBundles bundles;
//   bundles.AddPackageFolder(testdata / "UI");   // every <Pkg>/<Pkg>_fui.bytes and its pictures
//   AssetBundleSystem& abs = bundles.Open();    // or Write(), for a container to initialise
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/bundle/bundle_manifest.h"
#include "engine/bundle/bundle_writer.h"
#include "engine/bundle/content_hash.h"
#include "engine/core/file_io.h"
#include "engine/core/log.h"
#include "framework/asset_bundle_system.h"
#include "tests/support/temp_dir.h"

namespace tessary::ui_test {

class UITestBundles {
 public:
  std::filesystem::path Root() const { return _dir / "StreamingAssets"; }

  // One file into the bundle of a package ("UI/PkgMain/PkgMain"): asset path below
  // "Assets/AssetBundle/".
  void AddFile(const std::string& packagePath, const std::string& relativeAsset, std::string bytes) {
    std::string name = packagePath.substr(packagePath.rfind('/') + 1);
    std::string bundle = "ui/" + name;
    std::transform(bundle.begin(), bundle.end(), bundle.begin(), [](unsigned char c) { return std::tolower(c); });
    _bundles[bundle].emplace_back("Assets/AssetBundle/" + relativeAsset, std::move(bytes));
  }
  // Any asset ("Audio/BtnClick.ogg", below "Assets/AssetBundle/") into a named bundle.
  void AddAsset(const std::string& bundle, const std::string& relativeAsset, std::string bytes) {
    _bundles[bundle].emplace_back("Assets/AssetBundle/" + relativeAsset, std::move(bytes));
  }
  // A package file given as text.
  void AddPackage(const std::string& packagePath, std::string json) {
    AddFile(packagePath, packagePath + "_fui.bytes", std::move(json));
  }
  // Every file below folder (laid out as "<Pkg>/<files>") as "UI/<Pkg>/<file>" in its package's bundle.
  void AddPackageFolder(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (!entry.is_regular_file()) continue;
      std::filesystem::path rel = std::filesystem::relative(entry.path(), folder);
      std::string pkg = rel.begin()->string();
      AddFile("UI/" + pkg + "/" + pkg, "UI/" + rel.generic_string(), engine::ReadFile(entry.path()).value_or(""));
    }
  }

  // Writes the bundles and manifests, then initialises the asset-bundle system on them.
  AssetBundleSystem& Open() {
    Write();
    _system->Initialize();
    if (!_system->IsReady()) engine::LogError("test bundles: " + _system->InitializeError());
    return *_system;
  }
  // Writes them and makes the system without initialising it (a container starts it).
  AssetBundleSystem& Write() {
    engine::BundleManifest manifest;
    std::string text;
    for (const auto& [name, entries] : _bundles) {
      WriteBundle(name, entries);
      manifest.Add({name, *engine::Md5File(File(name)), {}});
      text += name + ":\n";
      for (const auto& entry : entries) text += "\t" + entry.first + "\n";
    }
    WriteBundle("manifest", {{"Manifest.txt", text}});
    manifest.Add({"manifest", *engine::Md5File(File("manifest")), {}});
    WriteBundle("Linux", {{std::string(engine::BundleManifest::kEntryName), manifest.ToJson()}});
    _system = std::make_unique<AssetBundleSystem>(Root());
    return *_system;
  }
  AssetBundleSystem& System() { return *_system; }

 private:
  std::filesystem::path File(const std::string& bundle) const { return Root() / "AssetBundles" / "Linux" / bundle; }
  void WriteBundle(const std::string& name, const std::vector<std::pair<std::string, std::string>>& entries) {
    std::filesystem::create_directories(File(name).parent_path());
    auto writer = engine::BundleWriter::Create(File(name));
    if (!writer) return;
    for (const auto& [path, bytes] : entries) writer->Add(path, bytes, 0);
    writer->Commit();
  }

  testing_support::TempDir _dir{"ui-bundles"};
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> _bundles;
  std::unique_ptr<AssetBundleSystem> _system;
};

}  // namespace tessary::ui_test
