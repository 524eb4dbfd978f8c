// Document store: the write-through of one profile-sized document, and a lookup by key.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "data/global_entity.h"
#include "engine/store/database.h"

namespace {

std::filesystem::path BenchFile(const char* name) {
  auto dir = std::filesystem::temp_directory_path() / ("store-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto path = dir / name;
  for (const char* extra : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + extra);
  return path;
}

tessary::GlobalEntity Profile() {
  auto g = tessary::GlobalEntity::CreateDefault();
  g.Coin = 12345;
  g.CurrentLevel = g.UnlockMaxLevel = 87;
  for (int i = 1; i <= 12; ++i) g.DicGainThemeId.Add(std::to_string(i));
  g.LastLeaveGameTime = 1700000000;
  return g;
}

// One AddGold-style change: the profile updated by its key, committed to disk (WAL, full sync).
void BM_UpdateProfileOnDisk(benchmark::State& state) {
  auto path = BenchFile("update.db");
  auto db = engine::store::Database::Open(path).database;
  auto c = db->GetCollection<tessary::GlobalEntity>();
  auto g = Profile();
  c.Insert(g);
  for (auto _ : state) {
    ++g.Coin;
    benchmark::DoNotOptimize(c.Update(g));
  }
  db.reset();
  std::filesystem::remove_all(path.parent_path());
}
BENCHMARK(BM_UpdateProfileOnDisk)->Unit(benchmark::kMicrosecond);

// The same in memory: mapping and SQL without the disk.
void BM_UpdateProfileInMemory(benchmark::State& state) {
  auto db = engine::store::Database::OpenInMemory();
  auto c = db->GetCollection<tessary::GlobalEntity>();
  auto g = Profile();
  c.Insert(g);
  for (auto _ : state) {
    ++g.Coin;
    benchmark::DoNotOptimize(c.Update(g));
  }
}
BENCHMARK(BM_UpdateProfileInMemory)->Unit(benchmark::kMicrosecond);

// Lookup by key among 2000 per-level records of the same size.
void BM_FindProfileById(benchmark::State& state) {
  auto path = BenchFile("find.db");
  auto db = engine::store::Database::Open(path).database;
  auto c = db->GetCollection<tessary::GlobalEntity>();
  auto g = Profile();
  for (int i = 1; i <= 2000; ++i) {
    g.Id = i;
    c.Insert(g);
  }
  int64_t id = 0;
  for (auto _ : state) {
    id = id % 2000 + 1;
    auto found = c.FindById(id);
    benchmark::DoNotOptimize(found);
  }
  db.reset();
  std::filesystem::remove_all(path.parent_path());
}
BENCHMARK(BM_FindProfileById)->Unit(benchmark::kMicrosecond);

}  // namespace
