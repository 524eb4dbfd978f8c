// The configuration lookups and the level-content source over the built content: a
// dictionary lookup through ConfigController (a bonus word and a miss), and loading one
// common level's content as the provider does (entry text, parse, checks), plus reading the
// level files at start-up.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/config_controller.h"
#include "data/level_content_check.h"
#include "data/lexicon.h"
#include "data/net_level_entity.h"
#include "data/theme_config.h"
#include "data/word_controller.h"
#include "data/word_table.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/store/database.h"
#include "framework/asset_bundle_system.h"

namespace {

using engine::store::Collection;

// The build's StreamingAssets: benchmarks live in <build>/bench/.
std::filesystem::path StreamingAssets() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return exe.parent_path().parent_path() / "StreamingAssets";
}

// ConfigController over the shipped word database (opened read-only, as the game's copy is).
class Lookups {
 public:
  Lookups() {
    auto opened = engine::store::Database::Open(StreamingAssets() / "WordDB" / "Word.db", {.readOnly = true});
    if (!opened) return;
    _db = std::move(opened.database);
    auto quiet = engine::SetLogSink([](const engine::LogRecord&) {});
    _container.BindInstance(_themes);
    _container.Bind<Collection<tessary::Lexicon>>().FromMethod(
        [this] { return std::make_shared<Collection<tessary::Lexicon>>(_db->GetCollection<tessary::Lexicon>()); });
    _container.Bind<Collection<tessary::WordTable>>().FromMethod(
        [this] { return std::make_shared<Collection<tessary::WordTable>>(_db->GetCollection<tessary::WordTable>()); });
    _container.Bind<tessary::ConfigController>();
    _config = _container.Resolve<tessary::ConfigController>();
    _config->Initialize();
    engine::SetLogSink(quiet);
  }
  tessary::ConfigController* Get() { return _config; }

 private:
  std::unique_ptr<engine::store::Database> _db;
  tessary::ThemeConfig _themes;
  engine::Container _container;
  tessary::ConfigController* _config = nullptr;
};

void WordLookup(benchmark::State& state, const std::string& word, bool expected) {
  Lookups lookups;
  if (!lookups.Get()) {
    state.SkipWithError("no built word database");
    return;
  }
  if (lookups.Get()->IsWordExist(word) != expected) {
    state.SkipWithError("the word database does not answer as expected");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(lookups.Get()->IsWordExist(word));
}

void BM_IsWordExistHit(benchmark::State& state) { WordLookup(state, "GARDEN", true); }
BENCHMARK(BM_IsWordExistHit)->Unit(benchmark::kMicrosecond);

void BM_IsWordExistMiss(benchmark::State& state) { WordLookup(state, "QZXVT", false); }
BENCHMARK(BM_IsWordExistMiss)->Unit(benchmark::kMicrosecond);

std::unique_ptr<tessary::AssetBundleSystem> OpenPackage() {
  auto quiet = engine::SetLogSink([](const engine::LogRecord&) {});
  auto assets = std::make_unique<tessary::AssetBundleSystem>(StreamingAssets());
  assets->Initialize();
  engine::SetLogSink(quiet);
  if (!assets->IsReady()) return nullptr;
  return assets;
}

// WordController::Initialize: the three level files read from their bundle and parsed.
void BM_ReadLevelFiles(benchmark::State& state) {
  auto assets = OpenPackage();
  if (!assets) {
    state.SkipWithError("no built package");
    return;
  }
  engine::Container container;
  container.BindInstance(*assets);
  container.Bind<tessary::WordController>();
  auto* words = container.Resolve<tessary::WordController>();
  for (auto _ : state) {
    words->Initialize();
    benchmark::DoNotOptimize(words->LevelCount());
    assets->Tick();  // the release sweep a frame would run
  }
}
BENCHMARK(BM_ReadLevelFiles)->Unit(benchmark::kMillisecond);

// One common level's content as the provider gets it, walking the ladder.
void BM_LoadOneLevelContent(benchmark::State& state) {
  auto assets = OpenPackage();
  if (!assets) {
    state.SkipWithError("no built package");
    return;
  }
  engine::Container container;
  container.BindInstance(*assets);
  container.Bind<tessary::WordController>();
  auto* words = container.Resolve<tessary::WordController>();
  words->Initialize();
  const int32_t count = static_cast<int32_t>(words->LevelCount());
  if (count == 0) {
    state.SkipWithError("no levels in the package");
    return;
  }
  int32_t level = 0;
  for (auto _ : state) {
    level = level % count + 1;
    auto entry = tessary::NetLevelEntity::Parse(words->GetLevelContent(level, false));
    benchmark::DoNotOptimize(entry && tessary::LevelContentCheck::Problem(entry->level_content).empty());
  }
}
BENCHMARK(BM_LoadOneLevelContent)->Unit(benchmark::kMicrosecond);

}  // namespace
