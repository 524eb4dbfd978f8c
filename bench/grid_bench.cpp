// The grid generator on a typical and on the largest level, the content check's solver on the
// same layouts, and loading a level into the grid model.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "board/grid/level_generator.h"
#include "board/grid/level_solver.h"
#include "data/grid_rules.h"
#include "data/level_data_test_support.h"
#include "engine/core/log.h"

namespace {

using namespace tessary;

struct Level {
  std::vector<std::string> words;
  int rows;
  int cols;
};

const Level kTypical = {{"BLACK", "GREEN", "PINK", "BLUE", "RED"}, 6, 6};
const Level kLargest = {{"STRAWBERRY", "BLUEBERRY", "PINEAPPLE", "APRICOT", "BANANA", "CHERRY", "ORANGE", "MANGO",
                         "LEMON", "PEACH", "GRAPE", "FIG"},
                        10, 10};

// The log stays quiet while a benchmark runs (the generator logs each call).
struct Quiet {
  Quiet() { previous = engine::SetLogSink([](const engine::LogRecord&) {}); }
  ~Quiet() { engine::SetLogSink(previous); }
  engine::LogSink previous;
};

void Shuffle(benchmark::State& state, const Level& level) {
  Quiet quiet;
  engine::Random random(7);
  LevelGenerator generator(random);
  for (auto _ : state) {
    std::string mtx = generator.Shuffle(level.words, level.rows, level.cols);
    benchmark::DoNotOptimize(mtx);
  }
}
void BM_ShuffleTypicalLevel(benchmark::State& state) { Shuffle(state, kTypical); }
void BM_ShuffleLargestLevel(benchmark::State& state) { Shuffle(state, kLargest); }
BENCHMARK(BM_ShuffleTypicalLevel);
BENCHMARK(BM_ShuffleLargestLevel);

void Solve(benchmark::State& state, const Level& level) {
  Quiet quiet;
  // A spread of layouts, solved in turn.
  engine::Random random(11);
  LevelGenerator generator(random);
  std::vector<CharMatrix> layouts;
  for (int i = 0; i < 16; ++i) {
    std::string mtx = generator.Shuffle(level.words, level.rows, level.cols);
    if (!mtx.empty()) layouts.push_back(*GridRules::ReadMatrixString(mtx, level.rows, level.cols));
  }
  size_t next = 0;
  int64_t solved = 0;
  for (auto _ : state) {
    solved += LevelSolver::CanSolve(layouts[next], level.words) ? 1 : 0;
    next = (next + 1) % layouts.size();
  }
  state.counters["solvable"] = benchmark::Counter(static_cast<double>(solved) / static_cast<double>(state.iterations()));
}
void BM_SolveTypicalLevel(benchmark::State& state) { Solve(state, kTypical); }
void BM_SolveLargestLevel(benchmark::State& state) { Solve(state, kLargest); }
BENCHMARK(BM_SolveTypicalLevel);
BENCHMARK(BM_SolveLargestLevel);

// A common level loaded from its content and stored state, settled and saved, as a stage is built.
void BM_LoadLevelIntoGridModel(benchmark::State& state) {
  Quiet quiet;
  auto save = engine::store::Database::OpenInMemory();
  testing_levels::LevelScene scene(*save);
  engine::Random random(3);
  LevelGenerator generator(random);
  std::string w;
  for (const std::string& word : kTypical.words) w += (w.empty() ? "" : ",") + word;
  NetLevelEntity content = testing_levels::Content(
      "bench", w, "6,6", generator.Shuffle(kTypical.words, kTypical.rows, kTypical.cols), "COLORS", 7);
  scene.providers.common = [&content](const LevelDataController&) { return content; };
  scene.currentLevel = 7;
  LevelDataController& levels = *scene.levels;
  for (auto _ : state) {
    levels.GetLevelEntity(false);
    levels.CutMatrix();
    levels.StartSaveLevelData();
    benchmark::DoNotOptimize(levels.Row());
  }
}
BENCHMARK(BM_LoadLevelIntoGridModel);

}  // namespace
