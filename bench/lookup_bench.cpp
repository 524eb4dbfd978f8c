// Dictionary lookups as the board makes them (is it a word, its hint text), on the copy of the
// built word database that start-up opens, beside their floor: a probe of a hash set of the
// same words. "x_floor" is the lookup's time over the probe's, measured in the same run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/routine/routine_host.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/store/collection.h"
#include "framework/read_only_service.h"

namespace {

namespace fs = std::filesystem;

struct Lexicon {
  static constexpr const char* kCollection = "Lexicon";
  std::string Id;
  static void Describe(engine::store::Fields<Lexicon>&) {}
};
struct WordTable {
  static constexpr const char* kCollection = "WordTable";
  std::string Id;
  std::vector<std::string> Desc;
  static void Describe(engine::store::Fields<WordTable>& f) { f.Field("Desc", &WordTable::Desc); }
};

fs::path StreamingAssets() {
  const fs::path exe = fs::read_symlink("/proc/self/exe").parent_path();
  return fs::exists(exe / "StreamingAssets") ? exe / "StreamingAssets" : exe.parent_path() / "StreamingAssets";
}

// The word database as the game has it after start-up, and a sample of words to look up:
// every seventh word of the dictionary, and as many that are not words.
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
    lexicon = service->Db()->GetCollection<Lexicon>();
    hints = service->Db()->GetCollection<WordTable>();
    auto all = lexicon.FindAll();
    for (size_t i = 0; i < all.size(); ++i) {
      set.insert(all[i].Id);
      if (i % 7 == 0) {
        sample.push_back(all[i].Id);
        sample.push_back(all[i].Id + "QX");
      }
    }
  }
  ~Words() {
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

  fs::path data;
  std::unique_ptr<tessary::ReadOnlyService> service;
  engine::store::Collection<Lexicon> lexicon;
  engine::store::Collection<WordTable> hints;
  std::unordered_set<std::string> set;
  std::vector<std::string> sample;
};

Words& Shared() {
  static Words words;
  return words;
}

template <class Lookup>
void Run(benchmark::State& state, Lookup lookup) {
  Words& words = Shared();
  if (words.sample.empty()) {
    state.SkipWithError("no word database");
    return;
  }
  size_t i = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    benchmark::DoNotOptimize(lookup(words, words.sample[i]));
    if (++i == words.sample.size()) i = 0;
  }
  const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  if (state.iterations() > 0) state.counters["x_floor"] = ns / double(state.iterations()) / words.FloorNs();
}

void BM_IsWordExist(benchmark::State& state) {
  Run(state, [](Words& w, const std::string& word) { return w.lexicon.Contains(word); });
}
void BM_WordHint(benchmark::State& state) {
  Run(state, [](Words& w, const std::string& word) { return w.hints.FindById(word).has_value(); });
}
void BM_HashSetProbeFloor(benchmark::State& state) {
  Run(state, [](Words& w, const std::string& word) { return w.set.count(word) != 0; });
}

BENCHMARK(BM_IsWordExist)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_WordHint)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_HashSetProbeFloor)->Unit(benchmark::kNanosecond);

}  // namespace
