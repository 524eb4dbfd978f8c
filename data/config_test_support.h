#pragma once
// Test support for the level-content source and the configuration: a package of asset bundles
// written into a temporary streaming-assets folder, so tests read their fixtures through the
// real asset-bundle system. Header only, for unit tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/bundle/bundle_manifest.h"
#include "engine/bundle/bundle_writer.h"
#include "engine/bundle/content_hash.h"
#include "framework/asset_bundle_system.h"
#include "tests/support/temp_dir.h"

namespace tessary::testing_config {

// Assets by project path, all in one bundle "package"; Open() writes the bundle folder and
// starts an asset-bundle system over it.
class Package {
 public:
  void Add(const std::string& path, const std::string& text) { _assets[path] = text; }

  AssetBundleSystem& Open() {
    Write();
    _system = std::make_unique<AssetBundleSystem>(Root());
    _system->Initialize();
    EXPECT_TRUE(_system->IsReady()) << _system->InitializeError();
    return *_system;
  }

  std::filesystem::path Root() const { return _dir / "StreamingAssets"; }

 private:
  std::filesystem::path File(const std::string& bundle) const { return Root() / "AssetBundles" / "Linux" / bundle; }

  void WriteBundle(const std::string& name, const std::map<std::string, std::string>& entries) {
    std::filesystem::create_directories(File(name).parent_path());
    auto writer = engine::BundleWriter::Create(File(name));
    ASSERT_TRUE(writer);
    for (const auto& [path, bytes] : entries) ASSERT_TRUE(writer->Add(path, bytes, 0));
    ASSERT_TRUE(writer->Commit());
  }

  void Write() {
    engine::BundleManifest manifest;
    std::string listing = "package:\n";
    for (const auto& entry : _assets) listing += "\t" + entry.first + "\n";
    WriteBundle("package", _assets);
    manifest.Add({"package", *engine::Md5File(File("package")), {}});
    WriteBundle("manifest", {{"Manifest.txt", listing}});
    manifest.Add({"manifest", *engine::Md5File(File("manifest")), {}});
    WriteBundle("Linux", {{"AssetBundleManifest", manifest.ToJson()}});
  }

  testing_support::TempDir _dir{"config-package"};
  std::map<std::string, std::string> _assets;
  std::unique_ptr<AssetBundleSystem> _system;
};

}  // namespace tessary::testing_config
