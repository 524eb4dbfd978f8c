// Dictionary lookups as the board makes them, through ConfigController over the copy of the
// built word database that start-up opens: is it a word (the dictionary held in memory), its
// hint text (kept per word after the first read; a first read is measured apart), and the
// load of the dictionary. Beside them their floor: a probe of a standard hash set of the same
// words. "x_floor" is a lookup's time over the probe's, measured in the same run; "*_bytes"
// are heap bytes measured around loading the dictionary, building the floor's set and
// filling the hint memo.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "data/config_controller.h"
#include "data/lexicon.h"
#include "data/theme_config.h"
#include "data/word_table.h"
#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/di/container.h"
#include "engine/routine/routine_host.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/store/collection.h"
#include "framework/read_only_service.h"

namespace {

namespace fs = std::filesystem;
using engine::store::Collection;
using tessary::Lexicon;
using tessary::WordTable;

fs::path StreamingAssets() {
  const fs::path exe = fs::read_symlink("/proc/self/exe").parent_path();
  return fs::exists(exe / "StreamingAssets") ? exe / "StreamingAssets" : exe.parent_path() / "StreamingAssets";
}

double HeapBytes() { return double(mallinfo2().uordblks); }

// The word database as the game has it after start-up, a ConfigController over it, and the
// words to look up: every seventh word of the dictionary and as many that are not words; for
// hints, every seventieth word, fewer words than the memo keeps.
struct Words {
  Words() {
    engine::SetLogSink([](const engine::LogRecord&) {});
    data = fs::temp_directory_path() / ("lookup-bench-" + std::to_string(::getpid()));
    engine::SetStreamingAssetsPath(StreamingAssets());
    engine::SetPersistentDataPath(data);
    service = std::make_unique<tessary::ReadOnlyService>();
    engine::RoutineHost host;
    host.StartRoutine(service->CreateService());
    engine::Time().Advance(engine::FrameClock::kFixedStep);
    engine::Routines().StepFrame();
    if (!service->Db()) return;
    auto* db = service->Db();
    container.BindInstance(themes);
    container.Bind<Collection<Lexicon>>().FromMethod(
        [db] { return std::make_shared<Collection<Lexicon>>(db->GetCollection<Lexicon>()); });
    container.Bind<Collection<WordTable>>().FromMethod(
        [db] { return std::make_shared<Collection<WordTable>>(db->GetCollection<WordTable>()); });
    container.Bind<tessary::ConfigController>();
    config = container.Resolve<tessary::ConfigController>();
    double before = HeapBytes();
    config->Initialize();
    dictionaryBytes = HeapBytes() - before;

    auto all = db->GetCollection<Lexicon>().Keys().value_or(std::vector<std::string>{});
    before = HeapBytes();
    set.insert(all.begin(), all.end());
    setBytes = HeapBytes() - before;
    for (size_t i = 0; i < all.size(); ++i) {
      if (i % 7 == 0) {
        sample.push_back(all[i]);
        sample.push_back(all[i] + "QX");
      }
      if (i % 70 == 0) hinted.push_back(all[i]);
      everyWord.push_back(all[i]);
    }
    before = HeapBytes();
    for (const auto& w : hinted) benchmark::DoNotOptimize(config->GetWordDesc(w, true));
    memoBytesPerWord = (HeapBytes() - before) / double(hinted.size());
  }
  ~Words() {
    container.Dispose();
    service.reset();
    fs::remove_all(data);
    engine::SetLogSink({});
  }
  // Nanoseconds per probe of the hash set over the sample (measured once, warm).
  double FloorNs() {
    if (floorNs > 0) return floorNs;
    size_t found = 0;
    for (const auto& w : sample) found += set.count(w);
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < 100; ++round)
      for (const auto& w : sample) found += set.count(w);
    benchmark::DoNotOptimize(found);
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    return floorNs = ns / (100.0 * double(sample.size()));
  }

  double floorNs = 0;
  double dictionaryBytes = 0, setBytes = 0, memoBytesPerWord = 0;

  fs::path data;
  std::unique_ptr<tessary::ReadOnlyService> service;
  tessary::ThemeConfig themes;
  engine::Container container;
  tessary::ConfigController* config = nullptr;
  std::unordered_set<std::string> set;
  std::vector<std::string> sample, hinted, everyWord;
};

Words& Shared() {
  static Words words;
  return words;
}

template <class Lookup>
void Run(benchmark::State& state, const std::vector<std::string>& probes, Lookup lookup) {
  Words& words = Shared();
  if (probes.empty()) {
    state.SkipWithError("no word database");
    return;
  }
  size_t i = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    benchmark::DoNotOptimize(lookup(words, probes[i], i));
    if (++i == probes.size()) i = 0;
  }
  const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  if (state.iterations() > 0) state.counters["x_floor"] = ns / double(state.iterations()) / words.FloorNs();
}

void BM_IsWordExist(benchmark::State& state) {
  Run(state, Shared().sample, [](Words& w, const std::string& word, size_t) { return w.config->IsWordExist(word); });
  state.counters["dictionary_bytes"] = Shared().dictionaryBytes;
}
// Words already asked for, the hint's usual case (the same level's words, asked again).
void BM_WordHint(benchmark::State& state) {
  Run(state, Shared().hinted,
      [](Words& w, const std::string& word, size_t i) { return w.config->GetWordDesc(word, i % 2 == 0); });
  state.counters["memo_bytes_per_word"] = Shared().memoBytesPerWord;
  state.counters["memo_bytes_at_bound"] = Shared().memoBytesPerWord * double(tessary::ConfigController::kHintMemoWords);
}
// The first read of a word's hints: every word in turn, many more than the memo keeps.
void BM_WordHintFirstRead(benchmark::State& state) {
  Run(state, Shared().everyWord,
      [](Words& w, const std::string& word, size_t i) { return w.config->GetWordDesc(word, i % 2 == 0); });
}
// ConfigController::Initialize: the dictionary's words read and held in memory.
void BM_LoadDictionary(benchmark::State& state) {
  Words& words = Shared();
  if (!words.config) {
    state.SkipWithError("no word database");
    return;
  }
  for (auto _ : state) words.config->Initialize();
}
void BM_HashSetProbeFloor(benchmark::State& state) {
  Run(state, Shared().sample, [](Words& w, const std::string& word, size_t) { return w.set.count(word) != 0; });
  state.counters["set_bytes"] = Shared().setBytes;
}

BENCHMARK(BM_IsWordExist)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_WordHint)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_WordHintFirstRead)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_LoadDictionary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HashSetProbeFloor)->Unit(benchmark::kNanosecond);

}  // namespace
