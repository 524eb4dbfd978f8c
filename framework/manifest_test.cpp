/*
 * Runs the manifest parser over small texts, good and bad, and compares the tables it builds, then
 * tries the look-ups on one loaded manifest and loads it again. The first test is driven by a
 * table: each row holds a text and either the expected tables or part of the expected error.
 */
#include <gtest/gtest.h>

#include <map>

#include "framework/manifest.h"

namespace {

using tessary::Manifest;

// A null error means Load must succeed. When error is set the other expectations are not compared,
// since the tables must then be empty.
struct GrammarCase {
  const char* what;
  std::string text;
  std::vector<std::string> bundles;            // allBundles
  std::map<std::string, std::string> owners;   // asset path -> bundle
  size_t assetLines = 0;                       // allAssets.size()
  const char* error = nullptr;                 // a rejected text: part of the reason
};

TEST(Manifest, Grammar) {
  // assetLines and owners can differ: in the row where a and b both list p, allAssets holds p
  // twice but Amap holds it once, owned by b, so the row expects 2 lines and 1 owner. In the
  // repeated-bundle row the second "a:" is the fifth line, which is the number the reason must
  // give.
  const GrammarCase cases[] = {
      {"two bundles",
       "netconfig:\n\tAssets/AssetBundle/NetConfig/levels.json\n\tAssets/AssetBundle/NetConfig/words_chapter.json\n"
       "audio:\n\tAssets/AssetBundle/Audio/BtnClick.ogg\n",
       {"netconfig", "audio"},
       {{"Assets/AssetBundle/NetConfig/levels.json", "netconfig"},
        {"Assets/AssetBundle/NetConfig/words_chapter.json", "netconfig"},
        {"Assets/AssetBundle/Audio/BtnClick.ogg", "audio"}},
       3},
      {"text after the colon is ignored", "audio: 12 assets, built today\n\tAssets/a.ogg\n", {"audio"},
       {{"Assets/a.ogg", "audio"}}, 1},
      {"only the first colon counts", "a:b:c\n\tx\n", {"a"}, {{"x", "a"}}, 1},
      {"two TABs and a path", "b:\n\t\tAssets/AssetBundle/x.png\n", {"b"}, {{"Assets/AssetBundle/x.png", "b"}}, 1},
      {"leading spaces stay", "b:\n  Assets/x.png\n \tAssets/y.png\n", {"b"},
       {{"  Assets/x.png", "b"}, {" \tAssets/y.png", "b"}}, 2},
      {"empty lines are skipped, a line of spaces is a path", "b:\n\n\n   \n\tp\n", {"b"}, {{"   ", "b"}, {"p", "b"}}, 2},
      {"CRLF line ends", "b:\r\n\tp\r\n", {"b"}, {{"p", "b"}}, 1},
      {"no final newline", "b:\n\tp", {"b"}, {{"p", "b"}}, 1},
      {"a path listed twice belongs to the last bundle", "a:\n\tp\nb:\n\tp\n", {"a", "b"}, {{"p", "b"}}, 2},
      {"a bundle with no assets", "a:\nb:\n\tp\n", {"a", "b"}, {{"p", "b"}}, 1},
      {"empty text", "", {}, {}, 0},
      {"a bundle named twice", "a:\n\tp\nb:\n\tq\na:\n\tr\n", {}, {}, 0, "bundle \"a\" is listed twice (Manifest.txt line 5)"},
      {"an asset before any bundle", "\tp\na:\n", {}, {}, 0, "comes before any bundle (Manifest.txt line 1)"},
  };
  for (const auto& c : cases) {
    Manifest m;
    std::string error;
    bool ok = m.Load(c.text, &error);
    EXPECT_EQ(ok, c.error == nullptr) << c.what;
    if (c.error) {
      // Only a part is matched, so the wording around it may change.
      EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
      EXPECT_TRUE(m.allBundles.empty() && m.allAssets.empty() && m.Amap.empty() && m.Bmap.empty()) << c.what;
      continue;
    }
    EXPECT_EQ(m.allBundles, c.bundles) << c.what;
    EXPECT_EQ(m.allAssets.size(), c.assetLines) << c.what;
    // Equal sizes, plus a match for each expected path below, rule out extra paths in the table.
    EXPECT_EQ(m.Amap.size(), c.owners.size()) << c.what;
    for (const auto& [path, bundle] : c.owners) EXPECT_EQ(m.GetBundleName(path), bundle) << c.what << ": " << path;
  }
}

TEST(Manifest, LookupsAndReloadStartFresh) {
  Manifest m;
  ASSERT_TRUE(m.Load("ui/pkggame:\n\tAssets/AssetBundle/UI/PkgGame/PkgGame_fui.bytes\n"
                     "\tAssets/AssetBundle/UI/PkgGame/PkgGame_atlas0.png\n"));
  EXPECT_TRUE(m.ContainsBundle("ui/pkggame"));
  // Names match whole: the first part of a listed bundle's name does not count.
  EXPECT_FALSE(m.ContainsBundle("ui"));
  EXPECT_TRUE(m.ContainsAsset("Assets/AssetBundle/UI/PkgGame/PkgGame_atlas0.png"));
  EXPECT_EQ(m.GetBundleName("Assets/AssetBundle/UI/PkgGame/missing.png"), "");
  EXPECT_EQ(m.GetBundleAssets("ui/pkggame"),
            (std::vector<std::string>{"Assets/AssetBundle/UI/PkgGame/PkgGame_fui.bytes",
                                      "Assets/AssetBundle/UI/PkgGame/PkgGame_atlas0.png"}));
  EXPECT_TRUE(m.GetBundleAssets("other").empty());
  EXPECT_EQ(Manifest::GetAssetName("Assets/AssetBundle/NetConfig/levels.json"), "levels.json");
  // With no slash the whole path is the name.
  EXPECT_EQ(Manifest::GetAssetName("levels.json"), "levels.json");

  // The second Load must drop the first text's entries, not add to them.
  ASSERT_TRUE(m.Load("audio:\n\tAssets/a.ogg\n"));
  EXPECT_FALSE(m.ContainsBundle("ui/pkggame"));
  EXPECT_EQ(m.allBundles, std::vector<std::string>{"audio"});
}

}  // namespace
