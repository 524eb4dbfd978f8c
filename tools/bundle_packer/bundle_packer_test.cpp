/*
 * Tests the packer from its list text through to the files on disk. The first two tests call the
 * name rule and the list parser directly. The others use a fixture that stages files in a
 * temporary folder while building the matching plan, run Pack on it, and then look at the output
 * folder or the error. Written bundles are opened again with the engine's and framework's own
 * readers, so the tests also cover what those readers accept.
 */
#include "tools/bundle_packer/bundle_packer.h"

#include <gtest/gtest.h>

#include "engine/bundle/bundle_archive.h"
#include "engine/bundle/bundle_manifest.h"
#include "engine/bundle/content_hash.h"
#include "engine/core/file_io.h"
#include "framework/manifest.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using tessary::BundlePacker;
using tessary::PackerPlan;

TEST(BundlePacker, DefaultBundleNames) {
  struct Case {
    const char* path;
    const char* bundle;  // "" when the path needs an explicit bundle
  };
  for (const Case& c : std::initializer_list<Case>{
           {"Assets/AssetBundle/NetConfig/levels.json", "netconfig"},
           {"Assets/AssetBundle/Audio/BtnClick.ogg", "audio"},
           {"Assets/AssetBundle/Eff/EFF/CoinPrefab.prefab", "eff"},
           {"Assets/AssetBundle/UI/PkgCommon/PkgCommon_fui.bytes", "ui/pkgcommon"},
           {"Assets/AssetBundle/UI/PkgGame/sub/atlas.png", "ui/pkggame"},
           {"Assets/AssetBundle/UI/loose.png", ""},
           {"Assets/AssetBundle/loose.txt", ""},
           {"Assets/Other/x.txt", ""}}) {
    std::string error;
    EXPECT_EQ(BundlePacker::DefaultBundleName(c.path, &error), c.bundle) << c.path;
    // An error must be set exactly when no name is returned, so this fails both for a missing
    // reason and for a reason given beside a valid name.
    EXPECT_EQ(error.empty(), *c.bundle != '\0') << c.path;
  }
}

// The sample mixes a CRLF ending, an empty line and an empty bundle field, and each must leave the
// parsed values untouched: no '\r' on the first path and no extra asset.
TEST(BundlePacker, ParsesTheBuildsList) {
  std::string error;
  auto plan = BundlePacker::ParseList(
      "asset\t\tAssets/AssetBundle/Audio/a.ogg\r\n\nasset\tsounds\tAssets/AssetBundle/Audio/b.ogg\n"
      "depends\tui/pkggame\tui/pkgcommon\n",
      &error);
  ASSERT_TRUE(plan) << error;
  ASSERT_EQ(plan->assets.size(), 2u);
  EXPECT_EQ(plan->assets[0].bundle, "");
  EXPECT_EQ(plan->assets[1].bundle, "sounds");
  EXPECT_EQ(plan->assets[1].path, "Assets/AssetBundle/Audio/b.ogg");
  ASSERT_EQ(plan->depends.size(), 1u);
  EXPECT_EQ(plan->depends[0].second, "ui/pkgcommon");
  // Two fields are one too few for an "asset" line, so the whole list is refused and the error
  // names the line.
  EXPECT_FALSE(BundlePacker::ParseList("asset\tonly-two\n", &error));
  EXPECT_NE(error.find("line 1"), std::string::npos);
}

class PackerTest : public testing::Test {
 protected:
  // Writes the file and plans it under the folder rule. A failed ASSERT here leaves only this
  // method: the asset then stays out of the plan and the test body runs on.
  void Stage(const std::string& path, const std::string& bytes) {
    ASSERT_TRUE(engine::WriteFileAtomic(staging / path, bytes));
    plan.assets.push_back({path, ""});
  }
  std::optional<tessary::PackerResult> Pack(std::string* error) {
    return BundlePacker::Pack(staging, plan, out, error);
  }

  // The order of these members matters: staging and out are built from dir, so dir must be
  // declared before them.
  testing_support::TempDir dir{"packer"};
  fs::path staging = dir / "staging";
  fs::path out = dir / "StreamingAssets/AssetBundles/Linux";
  PackerPlan plan;
};

TEST_F(PackerTest, WritesBundlesAndBothManifests) {
  Stage("Assets/AssetBundle/NetConfig/levels.json", "[]");
  Stage("Assets/AssetBundle/NetConfig/words_chapter.json", "chapters");
  Stage("Assets/AssetBundle/UI/PkgCommon/PkgCommon_fui.bytes", "common");
  Stage("Assets/AssetBundle/UI/PkgGame/PkgGame_fui.bytes", "game");
  Stage("Assets/AssetBundle/UI/PkgGame/PkgGame_atlas0.png", "atlas");
  plan.assets.back().bundle = "ui/pkggame";  // explicit, same as the rule
  plan.depends.emplace_back("ui/pkggame", "ui/pkgcommon");
  std::string error;
  auto result = Pack(&error);
  ASSERT_TRUE(result) << error;
  EXPECT_EQ(result->bundles, (std::vector<std::string>{"netconfig", "ui/pkgcommon", "ui/pkggame"}));
  // Two files in netconfig, one in ui/pkgcommon and two in ui/pkggame; the manifests are not
  // counted as assets.
  EXPECT_EQ(result->assetCount, 5u);

  auto platform = engine::BundleArchive::Open(out / "Linux");
  ASSERT_TRUE(platform);
  auto manifest = engine::BundleManifest::Parse(*platform->Read("AssetBundleManifest"), &error);
  ASSERT_TRUE(manifest) << error;
  EXPECT_EQ(manifest->Bundles().size(), 4u);  // the three and "manifest"
  EXPECT_EQ(manifest->GetAllDependencies("ui/pkggame"), std::vector<std::string>{"ui/pkgcommon"});
  // This loop covers the "manifest" bundle as well, whose hash is recorded like that of a content
  // bundle.
  for (const auto& entry : manifest->Bundles()) {
    EXPECT_EQ(engine::Md5File(out / entry.name), entry.hash) << entry.name;
  }

  auto text = engine::BundleArchive::Open(out / "manifest")->Read("Manifest.txt");
  ASSERT_TRUE(text);
  // PkgGame_atlas0.png was staged last but comes before PkgGame_fui.bytes, since entries follow
  // path order and not list order.
  EXPECT_EQ(*text,
            "netconfig:\n\tAssets/AssetBundle/NetConfig/levels.json\n\tAssets/AssetBundle/NetConfig/words_chapter.json\n"
            "ui/pkgcommon:\n\tAssets/AssetBundle/UI/PkgCommon/PkgCommon_fui.bytes\n"
            "ui/pkggame:\n\tAssets/AssetBundle/UI/PkgGame/PkgGame_atlas0.png\n"
            "\tAssets/AssetBundle/UI/PkgGame/PkgGame_fui.bytes\n");
  // Loading the text with the framework's parser shows that the packer's output fits the grammar
  // it reads.
  tessary::Manifest parsed;
  ASSERT_TRUE(parsed.Load(*text));
  EXPECT_EQ(parsed.GetBundleName("Assets/AssetBundle/UI/PkgGame/PkgGame_atlas0.png"), "ui/pkggame");
  EXPECT_EQ(engine::BundleArchive::Open(out / "ui/pkggame")->Read("Assets/AssetBundle/UI/PkgGame/PkgGame_fui.bytes"),
            "game");
}

TEST_F(PackerTest, RemovesBundlesItNoLongerMakesAndNothingElse) {
  Stage("Assets/AssetBundle/Audio/a.ogg", "a");
  Stage("Assets/AssetBundle/Texture/t.png", "t");
  std::string error;
  ASSERT_TRUE(Pack(&error)) << error;
  ASSERT_TRUE(engine::WriteFileAtomic(out / "notes.txt", "kept"));
  // Only the plan loses the texture; its staged file stays. The second Pack must therefore go by
  // the plan and not by what lies in staging.
  plan.assets.pop_back();
  ASSERT_TRUE(Pack(&error)) << error;
  EXPECT_TRUE(fs::exists(out / "audio"));
  EXPECT_FALSE(fs::exists(out / "texture"));
  EXPECT_TRUE(fs::exists(out / "notes.txt"));
}

TEST_F(PackerTest, RefusesBadPlans) {
  struct Case {
    const char* what;
    std::vector<tessary::PackerAsset> assets;
    std::vector<std::pair<std::string, std::string>> depends;
    const char* message;
  };
  const std::string a = "Assets/AssetBundle/Audio/a.ogg";
  const std::string b = "Assets/AssetBundle/Texture/b.png";
  // Each case reaches a different check or a different way to fail it. The cycle gets furthest:
  // both its bundles are written before the bundle manifest is parsed and refused.
  const Case cases[] = {
      {"staged file missing", {{"Assets/AssetBundle/Audio/none.ogg", ""}}, {}, "staged file missing"},
      {"a colon in the path", {{"Assets/AssetBundle/Audio/c:d.ogg", ""}}, {}, "bad asset path"},
      {"outside the asset root", {{"Assets/Other/a.ogg", ""}}, {}, "bad asset path"},
      {"escaping path", {{"Assets/AssetBundle/../../etc/passwd", ""}}, {}, "bad asset path"},
      {"listed twice", {{a, ""}, {a, "other"}}, {}, "listed twice"},
      {"reserved bundle", {{a, "manifest"}}, {}, "reserved"},
      {"platform bundle", {{a, "Linux"}}, {}, "reserved"},
      {"bad bundle name", {{a, "../up"}}, {}, "bad or reserved"},
      {"bundle that is another's folder", {{a, "ui"}, {b, "ui/x"}}, {}, "also the folder"},
      {"dependency on nothing", {{a, ""}}, {{"audio", "ghost"}}, "no assets"},
      {"dependency cycle", {{a, ""}, {b, ""}}, {{"audio", "texture"}, {"texture", "audio"}}, "depends on itself"},
  };
  // Both files exist so that cases using them pass the staged-file check and fail for their own
  // reason; "none.ogg" is deliberately not written.
  ASSERT_TRUE(engine::WriteFileAtomic(staging / a, "a"));
  ASSERT_TRUE(engine::WriteFileAtomic(staging / b, "b"));
  for (const auto& c : cases) {
    plan.assets = c.assets;
    plan.depends = c.depends;
    // A fresh string per case keeps an earlier message from satisfying the check below.
    std::string error;
    EXPECT_FALSE(Pack(&error)) << c.what;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
  }
}

}  // namespace
