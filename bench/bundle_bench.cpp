// Loading one asset from a bundle: cold (open the bundle, read, inflate, decode, then unload
// it all again) and warm (the asset is already live: lookup and reference count only).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/bundle/bundle_manifest.h"
#include "engine/bundle/bundle_writer.h"
#include "engine/bundle/content_hash.h"
#include "engine/bundle/text_asset.h"
#include "engine/core/log.h"
#include "framework/asset_bundle_system.h"

namespace {

namespace fs = std::filesystem;

const std::string kLevels = "Assets/AssetBundle/NetConfig/levels.json";

// Packs name and content pairs into one bundle at the given path. Callers hash the file
// afterwards, so Commit has to come before this returns.
void Write(const fs::path& file, const std::vector<std::pair<std::string, std::string>>& entries) {
  auto writer = engine::BundleWriter::Create(file);
  for (const auto& [name, bytes] : entries) writer->Add(name, bytes, 0);
  writer->Commit();
}

// A streaming-assets folder with one content bundle: levels.json (about 100 KiB) and a few neighbours.
class BenchFolder {
 public:
  // The process id in the name keeps benchmarks running side by side out of each other's folders.
  BenchFolder() : _root(fs::temp_directory_path() / ("tessary-bundle-bench-" + std::to_string(::getpid()))) {
    fs::path dir = _root / "AssetBundles" / "Linux";
    std::string levels = "[";
    for (int i = 1; i <= 1000; ++i) {
      levels += R"({"content_id":"C)" + std::to_string(i) + R"(","level_id":)" + std::to_string(i) +
                R"(,"level_content":{"w":"CAT,DOG,BIRD","theme":"ANIMALS","rc":"5,5","mtx":"0C0000P0000I0000NREDKKALB"}},)";
    }
    // Each entry ends with a comma, so the last comma is overwritten by the closing bracket, which
    // leaves a valid JSON array.
    levels.back() = ']';
    engine::BundleManifest manifest;
    Write(dir / "netconfig", {{kLevels, levels},
                              {"Assets/AssetBundle/NetConfig/words_chapter.json", "{}"},
                              {"Assets/AssetBundle/NetConfig/words_daily_challenge.json", "[]"}});
    // The hash is taken from the finished file, so the bundle has to be written before it is added
    // to the manifest.
    manifest.Add({"netconfig", *engine::Md5File(dir / "netconfig"), {}});
    // The text lists a bundle name followed by a colon, then one asset path per line, each
    // indented by a tab.
    Write(dir / "manifest", {{"Manifest.txt", "netconfig:\n\t" + kLevels +
                                                  "\n\tAssets/AssetBundle/NetConfig/words_chapter.json"
                                                  "\n\tAssets/AssetBundle/NetConfig/words_daily_challenge.json\n"}});
    manifest.Add({"manifest", *engine::Md5File(dir / "manifest"), {}});
    // Written last, because it stores the manifest with the hashes of the other two bundles.
    Write(dir / "Linux", {{"AssetBundleManifest", manifest.ToJson()}});
  }
  ~BenchFolder() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(_root, ec);
  }
  const fs::path& Root() const { return _root; }

 private:
  fs::path _root;
};

void BM_LoadBundleAssetCold(benchmark::State& state) {
  BenchFolder folder;
  tessary::AssetBundleSystem system(folder.Root());
  system.Initialize();
  // Lets what Initialize left open close before timing starts, so the first pass does not pay for
  // it.
  system.Tick();
  size_t bytes = 0;
  for (auto _ : state) {
    auto handle = system.Load<engine::TextAsset>(kLevels);
    bytes = handle->asset.As<engine::TextAsset>()->text.size();
    benchmark::DoNotOptimize(bytes);
    // Gives back the one reference this pass took. The Tick after it does the actual closing;
    // without that the next Load would find the asset still live and the measurement would no
    // longer be cold.
    system.UnLoadByPath(kLevels);
    system.Tick();  // the asset and its bundle close
  }
  // The same asset is loaded on each pass, so its size times the number of passes is the total.
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
}
BENCHMARK(BM_LoadBundleAssetCold);

void BM_LoadBundleAssetWarm(benchmark::State& state) {
  BenchFolder folder;
  tessary::AssetBundleSystem system(folder.Root());
  system.Initialize();
  // This extra reference is not given back in the loop, so the unload on each pass never releases
  // the last one and the asset stays live.
  auto keep = system.Load<engine::TextAsset>(kLevels);
  for (auto _ : state) {
    auto handle = system.Load<engine::TextAsset>(kLevels);
    benchmark::DoNotOptimize(handle.get());
    system.UnLoadByPath(kLevels);
  }
}
BENCHMARK(BM_LoadBundleAssetWarm);

}  // namespace

// Start-up of the bundle system (both manifests read and indexed) with a bundle manifest and a
// Manifest.txt of state.range(0) bundles each: bundle i depends on bundle (i - 1) / 2 and holds
// two asset paths.
class ManyBundlesFolder {
 public:
  // Only the two manifests are written as files. The listed bundles exist by name alone, which is
  // enough for start-up.
  explicit ManyBundlesFolder(int count)
      : _root(fs::temp_directory_path() / ("tessary-startup-bench-" + std::to_string(::getpid()))) {
    fs::path dir = _root / "AssetBundles" / "Linux";
    fs::create_directories(dir);
    engine::BundleManifest manifest;
    std::string text;
    for (int i = 0; i < count; ++i) {
      const std::string name = "group" + std::to_string(i / 100) + "/bundle" + std::to_string(i);
      std::vector<std::string> dependencies;
      // Forms a binary tree: bundles 5 and 6 both depend on bundle 2. The parent's index is always
      // smaller than i, so its name is already in the list.
      if (i > 0) dependencies.push_back(_names[size_t((i - 1) / 2)]);
      // There is no bundle file to hash, so the hash of the name stands in as a distinct value.
      manifest.Add({name, engine::Md5(name), dependencies});
      _names.push_back(name);
      text += name + ":\n\tAssets/AssetBundle/Group/" + std::to_string(i) + "/a.json\n\tAssets/AssetBundle/Group/" +
              std::to_string(i) + "/b.png\n";
    }
    Write(dir / "manifest", {{"Manifest.txt", text}});
    manifest.Add({"manifest", *engine::Md5File(dir / "manifest"), {}});
    Write(dir / "Linux", {{"AssetBundleManifest", manifest.ToJson()}});
  }
  ~ManyBundlesFolder() {
    std::error_code ec;
    fs::remove_all(_root, ec);
  }
  const fs::path& Root() const { return _root; }

 private:
  fs::path _root;
  std::vector<std::string> _names;
};

void BM_BundleSystemStartup(benchmark::State& state) {
  ManyBundlesFolder folder(int(state.range(0)));
  engine::SetLogSink([](const engine::LogRecord&) {});
  for (auto _ : state) {
    // A new system on each pass, since a start-up can only be measured on one that has not read
    // its manifests yet.
    tessary::AssetBundleSystem system(folder.Root());
    system.Initialize();
    // Stops at the first failure, so that a broken folder is reported with its reason instead of
    // as a very fast start.
    if (!system.IsReady()) {
      state.SkipWithError(system.InitializeError().c_str());
      break;
    }
    system.Tick();  // the manifest bundle closes
    benchmark::DoNotOptimize(system.GetManifest().allAssets.size());
  }
  engine::SetLogSink({});
  // Passes the bundle count to the complexity fit. The three sizes grow by a factor of four, so
  // linear start-up shows as about four times the time per step.
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BundleSystemStartup)->Arg(2500)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();
