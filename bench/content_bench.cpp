// Dictionary lookups in the shipped word database through the document store: a word the
// board reads as a bonus word (hit), a letter run that is no word (miss), and a hint text.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/lexicon.h"
#include "data/word_table.h"
#include "engine/core/log.h"
#include "engine/store/database.h"

namespace {

// The build's StreamingAssets/WordDB/Word.db: benchmarks live in <build>/bench/.
std::filesystem::path WordDbPath() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Two parent steps turn /build/bench/program into /build. If the link cannot be read, exe is
  // empty and the result is the relative path StreamingAssets/WordDB/Word.db.
  return exe.parent_path().parent_path() / "StreamingAssets" / "WordDB" / "Word.db";
}

class WordDb {
 public:
  // A failed open leaves _db null. Get then returns null, which the benchmarks check before they
  // ask for a collection.
  WordDb() {
    auto opened = engine::store::Database::Open(WordDbPath(), {.readOnly = true});
    if (opened) _db = std::move(opened.database);
  }
  engine::store::Database* Get() { return _db.get(); }

 private:
  std::unique_ptr<engine::store::Database> _db;
};

// The database is opened on the first call and kept until the program exits, so all three
// benchmarks use one connection and opening it stays out of their timed loops.
WordDb& Shared() {
  static WordDb db;
  return db;
}

const std::vector<std::string> kWords = {"APPLE", "HORSE", "GARDEN", "TRAIN", "PLANET", "CASTLE", "YELLOW", "RIVER"};
const std::vector<std::string> kNonWords = {"QXZT", "LRPEA", "ZZKOB", "PMTRE", "AEIOU", "GHJK", "TNRSL", "WXYV"};

void Lookup(benchmark::State& state, const std::vector<std::string>& words, bool expectFound) {
  auto* db = Shared().Get();
  if (!db) {
    state.SkipWithError(("no word database at " + WordDbPath().string()).c_str());
    return;
  }
  auto lexicon = db->GetCollection<tessary::Lexicon>();
  size_t i = 0, found = 0;
  for (auto _ : state) {
    // The index runs on and the modulo wraps it: with eight words, i = 8 reads words[0] again.
    bool hit = lexicon.FindById(words[i++ % words.size()]).has_value();
    found += hit;
    benchmark::DoNotOptimize(hit);
  }
  // Only zero against non-zero is checked. One hit is enough for the hit run to pass, and one hit
  // is enough for the miss run to be reported as an error.
  if ((found > 0) != expectFound) state.SkipWithError("unexpected lookup result");
}

void BM_LexiconLookupHit(benchmark::State& state) { Lookup(state, kWords, true); }
void BM_LexiconLookupMiss(benchmark::State& state) { Lookup(state, kNonWords, false); }

void BM_WordTableHint(benchmark::State& state) {
  auto* db = Shared().Get();
  if (!db) {
    state.SkipWithError("no word database");
    return;
  }
  auto table = db->GetCollection<tessary::WordTable>();
  size_t i = 0;
  for (auto _ : state) {
    auto hint = table.FindById(kWords[i++ % kWords.size()]);
    benchmark::DoNotOptimize(hint);
  }
}

BENCHMARK(BM_LexiconLookupHit);
BENCHMARK(BM_LexiconLookupMiss);
BENCHMARK(BM_WordTableHint);

}  // namespace
