/*
 * Checks the bundle pipeline's data types from the outside: digests and their hex form, the
 * manifest's trip through JSON, the choice of asset kind by extension, and decoding by kind and
 * requested type. Manifest tests build a BundleManifest with Add, write it with ToJson and read it
 * back with Parse, so writer and checker are exercised together. Add takes entries without judging
 * their dependencies; the tests expect Parse to refuse a bad graph. Decoder tests register fake
 * types, so no real image or sound library is needed.
 */
#include <gtest/gtest.h>

#include "engine/bundle/asset_decoders.h"
#include "engine/bundle/bundle_manifest.h"
#include "engine/bundle/content_hash.h"
#include "engine/bundle/text_asset.h"

namespace {

using engine::BundleManifest;
using engine::Hash128;

TEST(ContentHash, Md5AndHexRoundTrip) {
  EXPECT_EQ(engine::Md5("abc").ToHex(), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(engine::Md5("").ToHex(), "d41d8cd98f00b204e9800998ecf8427e");
  // Upper-case digits must give the same bytes as the lower-case digest above.
  auto h = Hash128::FromHex("900150983CD24FB0D6963F7D28E17F72");
  ASSERT_TRUE(h);
  EXPECT_EQ(*h, engine::Md5("abc"));
  // One digit short, then the right length with two characters that are not hex: both must be
  // refused.
  EXPECT_FALSE(Hash128::FromHex("900150983cd24fb0d6963f7d28e17f7"));
  EXPECT_FALSE(Hash128::FromHex("900150983cd24fb0d6963f7d28e17fzz"));
  // The first part is stored low byte first, so 1 becomes 01 00 00 00 and not 00 00 00 01.
  EXPECT_EQ(Hash128::FromParts(1, 0, 0, 0).ToHex(), "01000000000000000000000000000000");
}

TEST(BundleManifest, RoundTripsThroughJson) {
  BundleManifest m;
  m.Add({"ui/pkgcommon", engine::Md5("a"), {}});
  // The dependency names a bundle that is also in the manifest; Parse refuses a list that points
  // outside it.
  m.Add({"ui/pkggame", engine::Md5("b"), {"ui/pkgcommon"}});
  m.Add({"theme.hd", engine::Md5("c"), {}});
  m.SetVariants({"theme.hd"});
  std::string error;
  auto back = BundleManifest::Parse(m.ToJson(), &error);
  ASSERT_TRUE(back) << error;
  ASSERT_EQ(back->Bundles().size(), 3u);
  EXPECT_EQ(back->GetAllDependencies("ui/pkggame"), std::vector<std::string>{"ui/pkgcommon"});
  EXPECT_EQ(back->GetAssetBundleHash("ui/pkggame"), engine::Md5("b"));
  // An unknown name gives the zero hash and no error, so callers have to test IsZero.
  EXPECT_TRUE(back->GetAssetBundleHash("unknown").IsZero());
  EXPECT_EQ(back->GetAllAssetBundlesWithVariant(), std::vector<std::string>{"theme.hd"});
}

TEST(BundleManifest, RejectsBadManifests) {
  // The digest carries its own quotes, so it can be spliced into the raw JSON strings below as a
  // complete value.
  const std::string h = "\"" + engine::Md5("x").ToHex() + "\"";
  struct Case {
    const char* what;
    std::string json;
    // A fragment the error must contain. It proves the case failed for its own reason and not for
    // an earlier mistake in the JSON.
    const char* message;
  };
  const Case cases[] = {
      {"not json", "{", "not a JSON object"},
      {"array", "[]", "not a JSON object"},
      {"no format", R"({"bundles": []})", "format"},
      {"no bundles", R"({"format": 1})", "bundles"},
      {"no hash", R"({"format": 1, "bundles": [{"name": "a"}]})", "without a name and a hash"},
      {"bad hash", R"({"format": 1, "bundles": [{"name": "a", "hash": "12"}]})", "bad hash"},
      {"twice", R"({"format": 1, "bundles": [{"name": "a", "hash": )" + h + R"(}, {"name": "a", "hash": )" + h + "}]}",
       "twice"},
      {"escaping name", R"({"format": 1, "bundles": [{"name": "../etc", "hash": )" + h + "}]}", "bad bundle"},
      {"absolute name", R"({"format": 1, "bundles": [{"name": "/etc", "hash": )" + h + "}]}", "bad bundle"},
      {"unknown dependency",
       R"({"format": 1, "bundles": [{"name": "a", "hash": )" + h + R"(, "dependencies": ["b"]}]})", "unlisted"},
      {"self dependency",
       R"({"format": 1, "bundles": [{"name": "a", "hash": )" + h + R"(, "dependencies": ["a"]}]})", "itself"},
      {"cycle",
       R"({"format": 1, "bundles": [{"name": "a", "hash": )" + h + R"(, "dependencies": ["b"]},
                                    {"name": "b", "hash": )" + h + R"(, "dependencies": ["a"]}]})",
       "itself"},
      {"unknown variant", R"({"format": 1, "bundles": [], "variants": ["x.hd"]})", "variant"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(BundleManifest::Parse(c.json, &error)) << c.what;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
  }
}

// A chain as long as a large manifest: checked without running out of stack, found by name,
// and a cycle closed at its far end is still seen.
TEST(BundleManifest, LongDependencyChains) {
  constexpr int kLength = 10000;
  BundleManifest m;
  // Bundle i depends on i + 1 and the last one on nothing, so b0 reaches all the others through
  // 9999 links.
  for (int i = 0; i < kLength; ++i) {
    std::vector<std::string> dependencies;
    if (i + 1 < kLength) dependencies.push_back("b" + std::to_string(i + 1));
    m.Add({"b" + std::to_string(i), engine::Md5(std::to_string(i)), dependencies});
  }
  // The new entry keeps its link to b8, so the chain stays whole. Below, the count must still be
  // 10000 and index 7 must still hold b7, now with the new hash.
  m.Add({"b7", engine::Md5("again"), {"b8"}});  // replaces in place
  std::string error;
  auto back = BundleManifest::Parse(m.ToJson(), &error);
  ASSERT_TRUE(back) << error;
  ASSERT_EQ(back->Bundles().size(), size_t(kLength));
  EXPECT_EQ(back->Bundles()[7].name, "b7");
  EXPECT_EQ(back->GetAssetBundleHash("b7"), engine::Md5("again"));
  // Asked near the end of the chain, where a single bundle is left to follow, so the expected list
  // stays short.
  EXPECT_EQ(back->GetAllDependencies("b9998"), std::vector<std::string>{"b9999"});

  // Replacing the last entry with one that points to b0 turns the whole chain into a single cycle
  // of 10000 bundles.
  m.Add({"b9999", engine::Md5("last"), {"b0"}});
  EXPECT_FALSE(BundleManifest::Parse(m.ToJson(), &error));
  EXPECT_NE(error.find("depends on itself"), std::string::npos) << error;
}

TEST(AssetKinds, ComeFromTheExtension) {
  using engine::AssetKind;
  struct Case {
    const char* path;
    AssetKind kind;
  };
  // The less plain cases: ".PNG" shows that case is ignored, and "a.dir/noext" that a dot in a
  // folder name is no extension, so the kind falls back to Bytes.
  for (const Case& c : std::initializer_list<Case>{
           {"Assets/AssetBundle/NetConfig/levels.json", AssetKind::Json},
           {"Assets/AssetBundle/UI/PkgGame/PkgGame_fui.bytes", AssetKind::Bytes},
           {"Assets/AssetBundle/Texture/t1_block.PNG", AssetKind::Texture},
           {"Assets/AssetBundle/Photo/cat.jpg", AssetKind::Texture},
           {"Assets/AssetBundle/Audio/BtnClick.ogg", AssetKind::AudioClip},
           {"Assets/AssetBundle/Prefab/CharacterNode.prefab", AssetKind::Template},
           {"Manifest.txt", AssetKind::Text},
           {"Assets/AssetBundle/a.dir/noext", AssetKind::Bytes}}) {
    EXPECT_EQ(engine::AssetKindOf(c.path), c.kind) << c.path;
  }
}

// The width holds the number of source bytes, which shows that the decoder received the data.
struct FakeTexture {
  int width = 0;
};
// A second result type for the same asset kind; it keeps the path to show which decoder ran.
struct FakeSprite {
  std::string from;
};

TEST(AssetDecoders, DecodeByKindAndRequestedType) {
  using engine::AssetKind;
  engine::AssetDecoders decoders;
  // Two decoders share the Texture kind and differ in result type. A request for AnyAsset is
  // expected to give FakeTexture, the one registered first.
  decoders.Register<FakeTexture>(AssetKind::Texture, [](engine::AssetSource& s, std::string* error) {
    if (s.bytes.empty()) {
      *error = "no pixels";
      return std::shared_ptr<FakeTexture>();
    }
    return std::make_shared<FakeTexture>(FakeTexture{int(s.bytes.size())});
  });
  decoders.Register<FakeSprite>(AssetKind::Texture, [](engine::AssetSource& s, std::string*) {
    return std::make_shared<FakeSprite>(FakeSprite{std::string(s.path)});
  });
  auto source = [](const char* path, std::string bytes) {
    return engine::AssetSource{path, engine::AssetKindOf(path), std::move(bytes)};
  };
  std::string error;
  // No decoder for text was registered here, so the TextAsset comes from what AssetDecoders offers
  // by default.
  auto text = decoders.Decode(source("a.txt", "hello"), typeid(engine::AnyAsset));
  ASSERT_TRUE(text.Is<engine::TextAsset>());
  EXPECT_EQ(text.As<engine::TextAsset>()->text, "hello");
  // Asking for a type the asset does not hold gives an empty result.
  EXPECT_FALSE(text.As<FakeTexture>());

  EXPECT_EQ(decoders.Decode(source("t.png", "1234"), typeid(FakeTexture)).As<FakeTexture>()->width, 4);
  EXPECT_EQ(decoders.Decode(source("t.png", "1234"), typeid(FakeSprite)).As<FakeSprite>()->from, "t.png");
  EXPECT_TRUE(decoders.Decode(source("t.png", "1234"), typeid(engine::AnyAsset)).Is<FakeTexture>());

  // The decoder's own message must reach the caller unchanged.
  EXPECT_FALSE(decoders.Decode(source("t.png", ""), typeid(FakeTexture), &error));
  EXPECT_EQ(error, "no pixels");
  // Text has a decoder, but none that makes a FakeTexture; the error has to name the asset's kind.
  EXPECT_FALSE(decoders.Decode(source("a.txt", "x"), typeid(FakeTexture), &error));
  EXPECT_NE(error.find("text assets"), std::string::npos) << error;
  // Audio clips have no default decoder, so even a request for any type fails.
  EXPECT_FALSE(decoders.Decode(source("clip.ogg", "x"), typeid(engine::AnyAsset), &error));
  EXPECT_NE(error.find("audio clip"), std::string::npos) << error;
}

}  // namespace
