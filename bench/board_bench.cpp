// The board rules' per-swipe work over a full 7 x 7 board: the straight line of a drag with its
// selection diff, and a found word's cycle (clear, gravity, closing check, save to a file).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "board/stage_controller.h"
#include "data/level_data_test_support.h"
#include "engine/store/database.h"

namespace {

using tessary::LevelDataController;
using tessary::StageController;
using tessary::testing_levels::Content;
using tessary::testing_levels::LevelScene;

// Seven rows of seven letters; "ABCDEFG" reads along the bottom row.
const std::string kFull = std::string("HIJKLMN") + "OPQRSTU" + "VWXYZHI" + "JKLMNOP" + "QRSTUVW" + "XYZHIJK" + "ABCDEFG";

struct Board {
  explicit Board(engine::store::Database& save) : scene(save) {
    scene.providers.common = [](const LevelDataController&) {
      return Content("bench", "ABCDEFG,HIJ", "7,7", kFull);
    };
    scene.container.Bind<StageController>();
    stage = scene.container.Resolve<StageController>();
    stage->Initialize();
    stage->CreateStage();
  }
  LevelScene scene;
  StageController* stage = nullptr;
};

void BM_SwipeFrameLogic(benchmark::State& state) {
  auto save = engine::store::Database::OpenInMemory();
  Board board(*save);
  LevelDataController& levels = *board.scene.levels;
  board.stage->PressNode(levels.GetNodeIdByVec({0, 0}));
  int end = 1;
  for (auto _ : state) {
    const std::vector<int32_t> ids = board.stage->CollectNode({0, 0}, {end, 0}, {0, 0}, {float(end), 0});
    const std::vector<char> letters = levels.GetStrByNodeIds(ids);
    benchmark::DoNotOptimize(board.stage->MoveCancel(ids, letters));
    benchmark::DoNotOptimize(board.stage->MoveSelect(ids, letters));
    board.stage->CacheSelectNode(ids);
    end = end == 6 ? 1 : end + 1;
  }
}
BENCHMARK(BM_SwipeFrameLogic);

void BM_FoundWordCycle(benchmark::State& state) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "board_bench.db";
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(file);
    auto opened = engine::store::Database::Open(file);
    auto board = std::make_unique<Board>(*opened.database);
    LevelDataController& levels = *board->scene.levels;
    board->stage->PressNode(levels.GetNodeIdByVec({0, 0}));
    board->stage->CacheSelectNode(board->stage->CollectNode({0, 0}, {6, 0}, {0, 0}, {6, 0}));
    state.ResumeTiming();
    benchmark::DoNotOptimize(board->stage->EndNode());
  }
  std::filesystem::remove(file);
}
BENCHMARK(BM_FoundWordCycle);

}  // namespace
