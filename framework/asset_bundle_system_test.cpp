/*
 * Runs AssetBundleSystem against real bundle files in a temporary folder. BundleFolder gathers
 * bundle contents through Add, and Write turns them into archives and both manifests; this has to
 * happen before Initialize, which reads those manifests. Releasing only lowers a count while
 * closing is left to Tick, so many expectations are reference counts taken after a chosen number
 * of ticks. The fixture gives its tests a ready system over an intact folder, while the plain
 * tests build their own so that they can damage files or alter the listing first.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>

#include "engine/bundle/bundle_manifest.h"
#include "engine/bundle/bundle_writer.h"
#include "engine/bundle/text_asset.h"
#include "engine/core/file_io.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "framework/asset_bundle_system.h"
#include "framework/bundle_asset.h"
#include "tests/support/sqlite_exec.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::TextAsset;
using tessary::AssetBundleSystem;

// A streaming-assets folder with bundles, both manifests and whatever damage a test needs.
class BundleFolder {
 public:
  // Entries are pairs of entry path and raw bytes. Dependencies are bundle names that go only into
  // the platform manifest, not into the bundle's own file.
  struct Spec {
    std::vector<std::pair<std::string, std::string>> entries;
    std::vector<std::string> dependencies;
  };

  fs::path Root() const { return _dir / "StreamingAssets"; }
  // A bundle name may contain a slash: "ui/pkggame" is the file pkggame in the subfolder ui of
  // Linux.
  fs::path File(const std::string& bundle) const { return Root() / "AssetBundles" / "Linux" / bundle; }

  void Add(const std::string& name, Spec spec) { _specs.emplace_back(name, std::move(spec)); }
  void SetVariants(std::vector<std::string> variants) { _variants = std::move(variants); }

  // Writes every bundle, "manifest" (with manifestText, or one listing every entry) and "Linux".
  void Write(std::optional<std::string> manifestText = std::nullopt) {
    engine::BundleManifest manifest;
    std::string text;
    for (const auto& [name, spec] : _specs) {
      // The file has to be on disk before the next line, which hashes it for the manifest.
      WriteBundle(name, spec.entries);
      manifest.Add({name, *engine::Md5File(File(name)), spec.dependencies});
      // Builds the listing in the format of Manifest.txt: the bundle name with a colon, then one
      // tab-indented line for each asset path, as in
      // "audio:\n\tAssets/AssetBundle/Audio/BtnClick.ogg\n".
      text += name + ":\n";
      for (const auto& entry : spec.entries) text += "\t" + entry.first + "\n";
    }
    // The order matters from here on: this bundle needs the finished listing, the platform
    // manifest needs this bundle's hash, and "Linux" is written last because it carries all the
    // hashes. An empty string passed as manifestText is written as it is; only nullopt selects the
    // generated listing.
    WriteBundle("manifest", {{"Manifest.txt", manifestText.value_or(text)}});
    manifest.Add({"manifest", *engine::Md5File(File("manifest")), {}});
    manifest.SetVariants(_variants);
    WriteBundle("Linux", {{"AssetBundleManifest", manifest.ToJson()}});
  }

  // Tests also call this after Write to replace a single file. The hash in the platform manifest
  // then remains that of the earlier file.
  void WriteBundle(const std::string& name, const std::vector<std::pair<std::string, std::string>>& entries) {
    auto writer = engine::BundleWriter::Create(File(name));
    ASSERT_TRUE(writer);
    for (const auto& [path, bytes] : entries) ASSERT_TRUE(writer->Add(path, bytes, 0));
    ASSERT_TRUE(writer->Commit());
  }

 private:
  testing_support::TempDir _dir{"bundles"};
  std::vector<std::pair<std::string, Spec>> _specs;
  std::vector<std::string> _variants;
};


// Joins the captured log, each record on a new line, for the message of a failed expectation.
std::string Lines(const LogCapture& log) {
  std::string all;
  for (const auto& record : log.Records()) all += "\n" + record.text;
  return all;
}

const std::string kLevels = "Assets/AssetBundle/NetConfig/levels.json";
const std::string kChapter = "Assets/AssetBundle/NetConfig/words_chapter.json";
const std::string kClick = "Assets/AssetBundle/Audio/BtnClick.ogg";
const std::string kTile = "Assets/AssetBundle/Texture/t1_block.png";
const std::string kGamePkg = "Assets/AssetBundle/UI/PkgGame/PkgGame_fui.bytes";
const std::string kGameAtlas = "Assets/AssetBundle/UI/PkgGame/PkgGame_atlas0.png";
const std::string kCommonPkg = "Assets/AssetBundle/UI/PkgCommon/PkgCommon_fui.bytes";

// Keeps just the size of the bytes its decoder received, which is enough to show that the right
// entry was read.
struct FakeTexture {
  size_t bytes = 0;
};

// netconfig, audio, texture; ui/pkggame needs ui/pkgcommon.
void AddGameBundles(BundleFolder& folder) {
  folder.Add("netconfig", {{{kLevels, R"([{"level_id":1}])"}, {kChapter, "chapters"}}, {}});
  folder.Add("audio", {{{kClick, "OggS...click"}}, {}});
  folder.Add("texture", {{{kTile, "PNG-pixels"}}, {}});
  folder.Add("ui/pkgcommon", {{{kCommonPkg, R"({"package":"PkgCommon"})"}}, {}});
  // The one bundle here with a dependency. Its two entries let a test release one asset while the
  // other still holds the bundle.
  folder.Add("ui/pkggame", {{{kGamePkg, R"({"package":"PkgGame"})"}, {kGameAtlas, "atlas"}}, {"ui/pkgcommon"}});
}

class AssetBundleSystemTest : public testing::Test {
 protected:
  void SetUp() override {
    // Only textures get a decoder of this kind. Audio clips are left without one on purpose, since
    // the failed-load test relies on that.
    system.Decoders().Register<FakeTexture>(engine::AssetKind::Texture, [](engine::AssetSource& s, std::string*) {
      return std::make_shared<FakeTexture>(FakeTexture{s.bytes.size()});
    });
    AddGameBundles(folder);
    folder.Write();
    system.Initialize();
    ASSERT_TRUE(system.IsReady()) << system.InitializeError();
  }

  // A result of 0 differs from -1: the bundle is still in the registry, but nothing refers to it
  // and a coming Tick will close it.
  int Refs(const std::string& bundle) const {
    auto b = system.GetBundles().Find(bundle);
    return b ? b->references : -1;  // -1: not loaded
  }

  // Must stay declared before `system`, whose initializer calls folder.Root(). Members are built
  // in declaration order and destroyed in reverse, so the folder also outlives the system.
  BundleFolder folder;
  AssetBundleSystem system{folder.Root()};
};

// Initialize opens two bundles. "Linux" keeps its reference for good, while "manifest" is already
// back at 0 when Initialize returns and waits for the first Tick. The three further ticks check
// that the platform bundle is not collected later.
TEST_F(AssetBundleSystemTest, StartupKeepsThePlatformBundleAndClosesManifestOnFirstTick) {
  EXPECT_EQ(system.GetManifest().GetBundleName(kLevels), "netconfig");
  EXPECT_EQ(system.GetBundleName(kGameAtlas), "ui/pkggame");
  EXPECT_EQ(AssetBundleSystem::GetAssetName(kGameAtlas), "PkgGame_atlas0.png");
  EXPECT_EQ(Refs("Linux"), 1);
  EXPECT_EQ(system.GetBundles().Find("Linux")->version, engine::Hash128::FromParts(1, 0, 0, 0));
  EXPECT_EQ(Refs("manifest"), 0);
  system.Tick();
  EXPECT_EQ(Refs("manifest"), -1);
  for (int i = 0; i < 3; ++i) system.Tick();
  EXPECT_EQ(Refs("Linux"), 1);
}

TEST_F(AssetBundleSystemTest, SamePathTwiceIsOneAssetWithTwoReferences) {
  auto first = system.Load<TextAsset>(kLevels);
  auto second = system.Load<TextAsset>(kLevels);
  ASSERT_TRUE(first);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->references, 2);
  EXPECT_EQ(first->asset.As<TextAsset>()->text, R"([{"level_id":1}])");
  EXPECT_EQ(Refs("netconfig"), 1);  // one reference per asset, not per load

  // The count goes from 2 to 1, so the next Tick has to leave the asset alone. The second call
  // brings it to 0, yet the asset stays listed until a Tick removes it.
  system.UnLoadByPath(kLevels);
  system.Tick();
  EXPECT_EQ(system.LiveAssets().size(), 1u);
  system.UnLoadByPath(kLevels);
  EXPECT_EQ(first->references, 0);
  {
    LogCapture log;
    first->Release();  // a third release
    EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "refCount < 0"));
  }
  EXPECT_EQ(first->references, 0);
  system.Tick();
  EXPECT_TRUE(system.LiveAssets().empty());
  EXPECT_FALSE(first->asset);  // the caller's handle is safe to read, and empty
  EXPECT_EQ(Refs("netconfig"), -1);

  // A new capture, so that the check for no records covers this one call alone.
  LogCapture log;
  system.UnLoadByPath(kLevels);  // not loaded: nothing happens
  EXPECT_TRUE(log.Records().empty());
}

// Between the release and the Tick the asset is still listed with 0 references. The second Load
// finds it by path and raises it to 1, so the Tick has nothing to collect; the equal object
// pointers show that it was not decoded again.
TEST_F(AssetBundleSystemTest, ReleasedAndLoadedAgainWithinAFrameIsNotReloaded) {
  auto first = system.Load<TextAsset>(kLevels);
  auto object = first->asset.As<TextAsset>();
  system.UnLoadByPath(kLevels);
  auto again = system.Load<TextAsset>(kLevels);
  EXPECT_EQ(again, first);
  EXPECT_EQ(again->asset.As<TextAsset>(), object);
  system.Tick();
  EXPECT_EQ(system.LiveAssets().size(), 1u);
  system.UnLoadByPath(kLevels);
  system.Tick();
  auto fresh = system.Load<TextAsset>(kLevels);  // after it died: a new asset
  // `first` still holds the dead asset, so its address cannot have been reused and the comparison
  // is meaningful.
  EXPECT_NE(fresh, first);
  EXPECT_EQ(fresh->references, 1);
}

TEST_F(AssetBundleSystemTest, BundleClosesInTheTickOfItsLastAssetAndItsDependencyOneTickLater) {
  // LoadBundle counts as a load of the asset itself, which is why kGamePkg has to be released by
  // path below. With the atlas loaded too, ui/pkggame has two references.
  auto package = system.LoadBundle(kGamePkg);
  ASSERT_TRUE(package);
  // The UI toolkit reads the package's other files from the same bundle.
  EXPECT_EQ(package->Read(kGameAtlas), "atlas");
  auto atlas = system.Load<FakeTexture>(kGameAtlas);
  ASSERT_TRUE(atlas);
  EXPECT_EQ(Refs("ui/pkggame"), 2);
  EXPECT_EQ(Refs("ui/pkgcommon"), 1);  // held by ui/pkggame
  EXPECT_EQ(system.GetBundles().Find("ui/pkggame")->dependencies.size(), 1u);

  system.UnLoadByPath(kGamePkg);
  system.Tick();
  EXPECT_EQ(Refs("ui/pkggame"), 1);
  // Takes ui/pkggame from 1 to 0. Closing it gives back its hold on ui/pkgcommon, which drops from
  // 1 to 0 but stays in the registry until the following Tick.
  system.UnLoadByPath(kGameAtlas);
  system.Tick();  // frame 1: the asset and its bundle go
  EXPECT_EQ(Refs("ui/pkggame"), -1);
  EXPECT_EQ(Refs("ui/pkgcommon"), 0);
  system.Tick();  // frame 2: the dependency goes
  EXPECT_EQ(Refs("ui/pkgcommon"), -1);
  // Bundle::OnUnload resets only the bundle's own pointer; `package` shares the archive and keeps
  // it alive.
  EXPECT_TRUE(package->Read(kGameAtlas));  // an archive handed out stays readable
}

TEST_F(AssetBundleSystemTest, ADependencyStillUsedDirectlyStaysOpen) {
  auto common = system.Load<TextAsset>(kCommonPkg);
  auto game = system.Load<TextAsset>(kGamePkg);
  // One reference comes from the asset loaded directly and one from ui/pkggame.
  EXPECT_EQ(Refs("ui/pkgcommon"), 2);
  system.UnLoadByPath(kGamePkg);
  // Two ticks are needed for a real check: the first closes ui/pkggame and returns its reference,
  // and the second is when the dependency would close if its count had reached 0.
  system.Tick();
  system.Tick();
  EXPECT_EQ(Refs("ui/pkgcommon"), 1);
  EXPECT_TRUE(common->asset);
}

TEST_F(AssetBundleSystemTest, ReleaseSweepRunsOneTickAfterAnUnloadAndRestarts) {
  int sweeps = 0;
  system.SetUnusedObjectsUnloader([&] { ++sweeps; });
  // A tick that unloads nothing must not start a sweep.
  system.Tick();
  EXPECT_TRUE(system.IsSweepComplete());
  EXPECT_EQ(sweeps, 0);

  // The handles are dropped at once, but the assets live on because the system's own list holds
  // them. Two assets are needed so that two successive ticks can each unload one.
  system.Load<TextAsset>(kLevels);
  system.Load<TextAsset>(kChapter);
  system.UnLoadByPath(kLevels);
  system.Tick();  // unloads: the sweep starts and waits a frame
  EXPECT_FALSE(system.IsSweepComplete());
  EXPECT_EQ(sweeps, 0);
  system.UnLoadByPath(kChapter);
  system.Tick();  // unloads again: the sweep restarts
  EXPECT_FALSE(system.IsSweepComplete());
  EXPECT_EQ(sweeps, 0);
  system.Tick();
  EXPECT_TRUE(system.IsSweepComplete());
  EXPECT_EQ(sweeps, 1);
  system.Tick();
  EXPECT_EQ(sweeps, 1);
  // Dispose calls the unloader even though no sweep is pending, which takes the count from 1 to 2.
  system.Dispose();
  EXPECT_EQ(sweeps, 2);
}

TEST_F(AssetBundleSystemTest, TypesAndDecoders) {
  auto tile = system.Load<FakeTexture>(kTile);
  ASSERT_TRUE(tile);
  // "PNG-pixels" is 10 bytes long.
  EXPECT_EQ(tile->asset.As<FakeTexture>()->bytes, 10u);

  // A later load of the same path with another type gets the earlier object.
  auto asText = system.Load<TextAsset>(kTile);
  EXPECT_EQ(asText, tile);
  EXPECT_EQ(tile->references, 2);
  {
    // LoadRes of the wrong type: null, its reference given back, and a line saying why.
    LogCapture log;
    // The load inside LoadRes raises the count from 2 to 3, and the type mismatch brings it back
    // to 2.
    EXPECT_FALSE(system.LoadRes<TextAsset>(kTile));
    EXPECT_EQ(tile->references, 2);
    // The text contains FakeTexture's qualified type name, so renaming the type or moving it out
    // of the unnamed namespace changes the expected message.
    EXPECT_TRUE(log.Contains(kTile + " is loaded as (anonymous namespace)::FakeTexture, not as engine::TextAsset"));
  }
  // The asset root is put in front, which makes this path the same as kChapter.
  auto chapter = system.LoadAssetByRelativePath<TextAsset>("NetConfig/words_chapter.json");
  ASSERT_TRUE(chapter);
  EXPECT_EQ(chapter->text, "chapters");
  // LoadRes kept its reference, so the test has to give it back by path. Holding `chapter` does
  // not keep the bundle open: netconfig is gone after the Tick while the object is still in hand.
  system.UnLoadBundleByRelativePath("NetConfig/words_chapter.json");
  system.Tick();
  EXPECT_EQ(Refs("netconfig"), -1);
}

TEST_F(AssetBundleSystemTest, FailedLoadsGiveEmptyHandlesAndTheirReferencesBack) {
  struct Case {
    const char* what;
    std::string path;
    const char* logged;
  };
  // The first path has no bundle to look in. The second reaches the audio bundle and fails only at
  // decoding, so it also checks that an opened bundle is let go again.
  const Case cases[] = {
      {"not in the manifest", "Assets/AssetBundle/Audio/missing.ogg", "not in Manifest.txt"},
      {"no decoder for the kind", kClick, "no decoder makes engine::TextAsset from audio clip assets"},
  };
  for (const auto& c : cases) {
    LogCapture log;
    EXPECT_FALSE(system.Load<TextAsset>(c.path)) << c.what;
    EXPECT_FALSE(system.LoadRes<TextAsset>(c.path)) << c.what;
    EXPECT_TRUE(log.Contains(c.path)) << c.what;
    EXPECT_TRUE(log.Contains(c.logged)) << c.what;
  }
  // A single Tick is enough to clear both the failed asset and its bundle, because neither has a
  // reference left.
  system.Tick();
  EXPECT_TRUE(system.LiveAssets().empty());
  EXPECT_EQ(Refs("audio"), -1);
  EXPECT_FALSE(system.LoadBundle("Assets/AssetBundle/UI/PkgNone/PkgNone_fui.bytes"));
}

// Nothing in Bundle clears `error` once an open has failed, so the failed bundle has to leave the
// registry before its file can be opened anew. The Tick in the middle does this; the file is
// restored only afterwards.
TEST(AssetBundleSystem, ABundleFileThatCannotBeOpenedIsTriedAgainAfterItCloses) {
  BundleFolder folder;
  AddGameBundles(folder);
  folder.Write();
  AssetBundleSystem system(folder.Root());
  system.Initialize();
  ASSERT_TRUE(system.IsReady());
  std::string good = *engine::ReadFile(folder.File("audio"));
  ASSERT_TRUE(engine::WriteFileAtomic(folder.File("audio"), "not a bundle"));
  {
    LogCapture log;
    EXPECT_FALSE(system.Load<TextAsset>(kClick));
    EXPECT_TRUE(log.Contains(kClick));
    EXPECT_TRUE(log.Contains(folder.File("audio").string() + " LoadFromFile failed."));
  }
  system.Tick();
  EXPECT_FALSE(system.GetBundles().Find("audio"));
  ASSERT_TRUE(engine::WriteFileAtomic(folder.File("audio"), good));
  // Registered only now because the earlier load failed at opening the file, before a decoder
  // mattered. It also shows that decoders can be added after Initialize.
  system.Decoders().Register<FakeTexture>(engine::AssetKind::AudioClip, [](engine::AssetSource& s, std::string*) {
    return std::make_shared<FakeTexture>(FakeTexture{s.bytes.size()});
  });
  EXPECT_TRUE(system.Load<FakeTexture>(kClick));
}

TEST(AssetBundleSystem, AssetMissingFromItsBundleOrBundleOutsideTheFolder) {
  BundleFolder folder;
  AddGameBundles(folder);
  // The listing is wrong in two ways that startup accepts and only a load reveals: netconfig
  // exists but has no gone.json, and "../../escape" would lead from AssetBundles/Linux up to the
  // streaming-assets folder itself.
  folder.Write("netconfig:\n\tAssets/AssetBundle/NetConfig/gone.json\n../../escape:\n\tAssets/AssetBundle/x.txt\n");
  AssetBundleSystem system(folder.Root());
  system.Initialize();
  ASSERT_TRUE(system.IsReady());
  LogCapture log;
  EXPECT_FALSE(system.Load<TextAsset>("Assets/AssetBundle/NetConfig/gone.json"));
  EXPECT_TRUE(log.Contains("no entry Assets/AssetBundle/NetConfig/gone.json"));
  EXPECT_FALSE(system.Load<TextAsset>("Assets/AssetBundle/x.txt"));
  EXPECT_TRUE(log.Contains("bad bundle name \"../../escape\""));
}

TEST(AssetBundleSystem, StartupFailuresAreReportedNotFatal) {
  struct Case {
    const char* what;
    std::function<void(BundleFolder&)> damage;
    const char* error;     // InitializeError()
    const char* detail;    // a line logged before it
  };
  // Cases that touch "Linux" expect the bundle manifest error, and those that touch "manifest"
  // expect the assets manifest error. The gibibyte case changes only the stored size, 1073741824
  // or 2^30, and leaves the data as it was.
  const Case cases[] = {
      {"no platform bundle", [](BundleFolder& f) { fs::remove(f.File("Linux")); }, "bundle manifest not exist.",
       "LoadFromFile failed."},
      {"platform bundle is not an archive",
       [](BundleFolder& f) { engine::WriteFileAtomic(f.File("Linux"), "garbage"); }, "bundle manifest not exist.",
       "LoadFromFile failed."},
      {"platform bundle without the manifest entry",
       [](BundleFolder& f) { f.WriteBundle("Linux", {{"Other", "{}"}}); }, "bundle manifest not exist.",
       "no entry AssetBundleManifest in"},
      {"truncated platform bundle",
       [](BundleFolder& f) {
         // A compressed entry of many pages, its last page cut short: the archive opens and
         // the entry's end reads as zeros.
         std::mt19937 rng(3);
         // Random hex digits carry 4 bits per character, so 40000 of them cannot compress much
         // below 20000 bytes and the entry spans many pages. Forty thousand equal characters would
         // shrink to almost nothing, and cutting 2000 bytes off the file would not hit the entry
         // in the same way. The fixed seed gives the same text on each run.
         std::string hex(40000, '0');
         for (auto& ch : hex) ch = "0123456789abcdef"[rng() % 16];
         f.WriteBundle("Linux", {{"AssetBundleManifest", hex}});
         auto bytes = engine::ReadFile(f.File("Linux"));
         engine::WriteFileAtomic(f.File("Linux"), bytes->substr(0, bytes->size() - 2000));
       },
       "bundle manifest not exist.", "does not inflate to its size 40000"},
      {"platform bundle whose manifest states a gibibyte",
       [](BundleFolder& f) { testing_support::SqliteExec(f.File("Linux"), "UPDATE sqlar SET sz = 1073741824"); },
       "bundle manifest not exist.", "AssetBundleManifest in"},
      {"bundle manifest is not JSON",
       [](BundleFolder& f) { f.WriteBundle("Linux", {{"AssetBundleManifest", "{"}}); },
       "bundle manifest not exist.", "not a JSON object"},
      {"no manifest bundle", [](BundleFolder& f) { fs::remove(f.File("manifest")); }, "assets manifest not exist.",
       "LoadFromFile failed."},
      {"manifest bundle is not an archive",
       [](BundleFolder& f) { engine::WriteFileAtomic(f.File("manifest"), "garbage"); },
       "assets manifest not exist.", "LoadFromFile failed."},
      {"Manifest.txt names a bundle twice",
       [](BundleFolder& f) { f.WriteBundle("manifest", {{"Manifest.txt", "a:\n\tx\na:\n\ty\n"}}); },
       "assets manifest not exist.", "bundle \"a\" is listed twice"},
  };
  for (const auto& c : cases) {
    // Each case gets its own intact folder and damages it between Write and Initialize, so no
    // damage carries over to the next.
    BundleFolder folder;
    AddGameBundles(folder);
    folder.Write();
    c.damage(folder);
    AssetBundleSystem system(folder.Root());
    LogCapture log;
    system.Initialize();
    EXPECT_FALSE(system.IsReady()) << c.what;
    EXPECT_EQ(system.InitializeError(), c.error) << c.what;
    EXPECT_TRUE(log.Contains(engine::LogChannel::Error, c.error)) << c.what;
    EXPECT_TRUE(log.Contains(c.detail)) << c.what << Lines(log);
    // Every refusal says why: no line is empty or ends in an empty reason.
    for (const auto& record : log.Records()) {
      EXPECT_FALSE(record.text.empty()) << c.what;
      EXPECT_FALSE(record.text.ends_with(": ") || record.text.ends_with("()")) << c.what << ": " << record.text;
    }
    // After a failed start the system must still accept calls: a load gives an empty handle and
    // Tick runs without trouble.
    EXPECT_FALSE(system.Load<TextAsset>(kLevels)) << c.what;
    system.Tick();
  }
}

TEST(AssetBundleSystem, WithoutManifestTxtNothingIsListed) {
  BundleFolder folder;
  AddGameBundles(folder);
  folder.Write();
  // Replaces the bundle Write made with a valid archive that merely lacks Manifest.txt. That is a
  // warning, unlike a manifest bundle that cannot be opened.
  folder.WriteBundle("manifest", {{"Other.txt", ""}});
  AssetBundleSystem system(folder.Root());
  LogCapture log;
  system.Initialize();
  EXPECT_TRUE(system.IsReady());
  EXPECT_TRUE(log.Contains("Manifest.txt is missing"));
  EXPECT_FALSE(system.Load<TextAsset>(kLevels));
  system.Tick();
  EXPECT_TRUE(system.GetBundles().Find("manifest"));  // keeps its reference
}

TEST(AssetBundleSystem, AnEmptyManifestTxtWarnsAsAMissingOneDoes) {
  // Nothing at all, line breaks only, and bundle names without a path beneath them: in each case
  // no asset path is listed, and that is what triggers the warning.
  for (const std::string text : {"", "\n\n\r\n", "netconfig:\naudio:\n"}) {
    BundleFolder folder;
    AddGameBundles(folder);
    folder.Write(text);
    AssetBundleSystem system(folder.Root());
    LogCapture log;
    system.Initialize();
    EXPECT_TRUE(system.IsReady()) << text;
    EXPECT_TRUE(log.Contains(engine::LogChannel::Warning, "Manifest.txt in bundle \"manifest\" is empty")) << text;
    EXPECT_FALSE(system.Load<TextAsset>(kLevels)) << text;
  }
}

TEST(AssetBundleSystem, VariantBundles) {
  BundleFolder folder;
  const std::string bg = "Assets/AssetBundle/Theme/colors.json";
  folder.Add("theme.hd", {{{bg, "hd"}}, {}});
  folder.Add("theme.sd", {{{bg, "sd"}}, {}});
  folder.SetVariants({"theme.hd", "theme.sd"});
  // The listing names "theme", which is not a file. A load has to map it to theme.hd or theme.sd,
  // both of which hold the same asset path.
  folder.Write("theme:\n\t" + bg + "\n");
  AssetBundleSystem system(folder.Root());
  system.Initialize();
  ASSERT_TRUE(system.IsReady());
  {
    // No active variant: the one listed first, with a warning.
    LogCapture log;
    auto handle = system.Load<TextAsset>(bg);
    ASSERT_TRUE(handle);
    EXPECT_EQ(handle->asset.As<TextAsset>()->text, "hd");
    EXPECT_TRUE(log.Contains(engine::LogChannel::Warning,
                             "Ambigious asset bundle variant chosen because there was no matching active variant: "
                             "theme.hd"));
  }
  // A second registry with the same manifest, used only to map names; it opens no file.
  tessary::Bundles bundles;
  bundles.SetManifest(*system.GetBundles().GetManifest());
  // The order of the active variants decides, not the order in the manifest: theme.hd is listed
  // first there, but "sd" comes first here, so theme.sd is chosen.
  bundles.SetActiveVariants({"sd", "hd"});
  LogCapture log;
  EXPECT_EQ(bundles.RemapVariantName("theme"), "theme.sd");
  // A name that already carries a variant is mapped again by its base name, while "audio" below
  // has no variants and comes back unchanged.
  EXPECT_EQ(bundles.RemapVariantName("theme.hd"), "theme.sd");
  EXPECT_EQ(bundles.RemapVariantName("audio"), "audio");
  EXPECT_TRUE(log.Records().empty());
}

TEST_F(AssetBundleSystemTest, CompletedListenersRunOnceOnTheNextUpdate) {
  auto handle = system.Load<TextAsset>(kLevels);
  int calls = 0;
  handle->AddCompletedListener([&](tessary::Asset& a) {
    EXPECT_EQ(&a, handle.get());
    ++calls;
  });
  // Adds 100 so that a removed listener that still ran would show up as 101 and not be mistaken
  // for a repeated call of the first.
  int removed = handle->AddCompletedListener([&](tessary::Asset&) { calls += 100; });
  handle->RemoveCompletedListener(removed);
  system.Tick();
  // The second Tick would raise the count to 2 if a listener stayed registered after its call.
  system.Tick();
  EXPECT_EQ(calls, 1);
}

}  // namespace

namespace {

TEST(AssetBundleSystem, RunsAsAContainerSingleton) {
  BundleFolder folder;
  AddGameBundles(folder);
  folder.Write();
  engine::Container container;
  // Built by a function so that the system reads the test's folder; a default-constructed one
  // would use engine::StreamingAssetsPath().
  container.Bind<AssetBundleSystem>().FromMethod(
      [&](engine::Container&) { return std::make_unique<AssetBundleSystem>(folder.Root()); });
  container.Start();  // Initialize
  auto* system = container.Resolve<AssetBundleSystem>();
  ASSERT_TRUE(system);
  EXPECT_TRUE(system->IsReady());
  // Present after Start and gone after one container Tick, which shows that the container passes
  // both calls on to the system.
  EXPECT_TRUE(system->GetBundles().Find("manifest"));
  container.Tick();  // Tick: the manifest bundle closes
  EXPECT_FALSE(system->GetBundles().Find("manifest"));
  container.Dispose();
}

}  // namespace
