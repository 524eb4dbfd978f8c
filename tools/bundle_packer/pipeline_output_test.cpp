// Checks what the content build put in build/StreamingAssets.
#include <gtest/gtest.h>

#include <set>

#include "engine/bundle/bundle_archive.h"
#include "engine/bundle/bundle_manifest.h"
#include "engine/bundle/content_hash.h"
#include "engine/bundle/text_asset.h"
#include "engine/store/database.h"
#include "framework/asset_bundle_system.h"
#include "framework/manifest.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

fs::path StreamingAssets() { return testing_support::BuildDir() / "StreamingAssets"; }
fs::path BundleDir() { return StreamingAssets() / "AssetBundles" / "Linux"; }

// Compares three views of one build that must agree: the bundle manifest, the text manifest and
// the files in the folder.
TEST(PipelineOutput, BothManifestsListEveryBundleAndHashesMatchTheFiles) {
  auto platform = engine::BundleArchive::Open(BundleDir() / "Linux");
  ASSERT_TRUE(platform) << "no platform bundle in " << BundleDir();
  std::string error;
  // A missing entry reaches Parse as an empty text, which avoids dereferencing an empty optional.
  auto manifest = engine::BundleManifest::Parse(platform->Read("AssetBundleManifest").value_or(""), &error);
  ASSERT_TRUE(manifest) << error;
  std::set<std::string> listed;
  for (const auto& entry : manifest->Bundles()) {
    listed.insert(entry.name);
    EXPECT_EQ(engine::Md5File(BundleDir() / entry.name), entry.hash) << entry.name;
  }
  ASSERT_TRUE(listed.count("manifest"));

  auto text = engine::BundleArchive::Open(BundleDir() / "manifest")->Read("Manifest.txt");
  ASSERT_TRUE(text);
  tessary::Manifest assets;
  ASSERT_TRUE(assets.Load(*text, &error)) << error;
  std::set<std::string> named(assets.allBundles.begin(), assets.allBundles.end());
  // The text manifest does not list the bundle it lives in, while the bundle manifest does, so the
  // name is added before the two sets are compared.
  named.insert("manifest");
  EXPECT_EQ(named, listed);
  // Every listed asset is in its bundle under its full path.
  for (const auto& bundle : assets.allBundles) {
    auto archive = engine::BundleArchive::Open(BundleDir() / bundle);
    ASSERT_TRUE(archive) << bundle;
    for (const auto& path : assets.GetBundleAssets(bundle)) EXPECT_TRUE(archive->Contains(path)) << path;
    // Each listed path was found above, so equal counts mean the archive holds no entry that the
    // manifest leaves out.
    EXPECT_EQ(archive->Names().size(), assets.GetBundleAssets(bundle).size()) << bundle;
  }
  // Nothing in the folder that the manifest does not know.
  for (const auto& file : fs::recursive_directory_iterator(BundleDir())) {
    if (!file.is_regular_file()) continue;
    // The path relative to the bundle folder is the bundle's name, subfolder included, as in
    // "ui/pkggame".
    std::string name = fs::relative(file.path(), BundleDir()).string();
    // The platform bundle is let through by name because the manifest inside it does not list it.
    EXPECT_TRUE(name == "Linux" || listed.count(name)) << name;
  }
}

// Loads through the game's own asset system, once by full asset path and once by a path relative
// to the asset root, so both ways in are covered.
TEST(PipelineOutput, TheGameLoadsTheFixtureAssets) {
  tessary::AssetBundleSystem system(StreamingAssets());
  system.Initialize();
  ASSERT_TRUE(system.IsReady()) << system.InitializeError();
  auto hello = system.LoadRes<engine::TextAsset>("Assets/AssetBundle/Fixture/hello.txt");
  ASSERT_TRUE(hello);
  // The whole text is compared, final newline included, so any change to the bytes on the way
  // through the build shows up.
  EXPECT_EQ(hello->text, "Tessary content pipeline fixture.\n");
  auto sample = system.LoadAssetByRelativePath<engine::TextAsset>("Fixture/sample.json");
  ASSERT_TRUE(sample);
  EXPECT_NE(sample->text.find("\"fixture\""), std::string::npos);
}

// Opens the built database read-only and requires each collection to exist and to hold at least
// one record, since an empty collection could exist as well.
TEST(PipelineOutput, WordDatabaseHasTheReadOnlyCollections) {
  auto opened = engine::store::Database::Open(StreamingAssets() / "WordDB" / "Word.db", {.readOnly = true});
  ASSERT_TRUE(opened) << opened.error;
  for (const char* name : {"Lexicon", "WordTable", "PhotoDailyEntity", "CluesDailyEntity"}) {
    auto collection = opened.database->GetRawCollection(name);
    EXPECT_TRUE(collection.Exists()) << name;
    EXPECT_GT(collection.Count(), 0) << name;
  }
  auto photo = opened.database->GetRawCollection("PhotoDailyEntity").FindAll();
  // Stops the test here when there are no records, because front() on an empty list is undefined.
  ASSERT_FALSE(photo.empty());
  EXPECT_TRUE(std::holds_alternative<std::int64_t>(photo.front().first));  // keyed by level number
  EXPECT_TRUE(photo.front().second.contains("level_content"));
}

}  // namespace
