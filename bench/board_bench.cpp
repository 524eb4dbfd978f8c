// The board rules' per-swipe work over a full 7 x 7 board: the straight line of a drag with its
// selection diff, and a found word's cycle (clear, gravity, closing check, save to a file).
// Beside them, the whole headless frame at 540 x 960 while a finger drags along level 1's first word.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/application.h"
#include "app/game_scene.h"
#include "board/camera_controller.h"
#include "board/game_manager.h"
#include "board/stage_controller.h"
#include "board/touch_controller.h"
#include "data/global_const.h"
#include "data/level_data_test_support.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/scene/scene_context.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/database.h"

namespace {

using tessary::LevelDataController;
using tessary::StageController;
using tessary::testing_levels::Content;
using tessary::testing_levels::LevelScene;

// Seven rows of seven letters; "ABCDEFG" reads along the bottom row.
const std::string kFull = std::string("HIJKLMN") + "OPQRSTU" + "VWXYZHI" + "JKLMNOP" + "QRSTUVW" + "XYZHIJK" + "ABCDEFG";

// A stage built on the given save database. The scene is declared first because the stage pointer
// comes out of its container; the caller keeps the database alive longer than the board.
struct Board {
  explicit Board(engine::store::Database& save) : scene(save) {
    // The provider is replaced before CreateStage runs, so the stage is built from this fixed
    // content instead of shipped levels.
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

// The finger is pressed on the bottom-left tile once, then each pass moves the far end of the drag
// along the bottom row.
void BM_SwipeFrameLogic(benchmark::State& state) {
  auto save = engine::store::Database::OpenInMemory();
  Board board(*save);
  LevelDataController& levels = *board.scene.levels;
  board.stage->PressNode(levels.GetNodeIdByVec({0, 0}));
  int end = 1;
  for (auto _ : state) {
    const std::vector<int32_t> ids = board.stage->CollectNode({0, 0}, {end, 0}, {0, 0}, {float(end), 0});
    const std::vector<char> letters = levels.GetStrByNodeIds(ids);
    // Both diffs are taken before CacheSelectNode stores the new selection; cached first, the
    // selection would be compared with itself and there would be no change to measure.
    benchmark::DoNotOptimize(board.stage->MoveCancel(ids, letters));
    benchmark::DoNotOptimize(board.stage->MoveSelect(ids, letters));
    board.stage->CacheSelectNode(ids);
    // The end runs 1, 2, 3, 4, 5, 6 and back to 1, so the line grows by one tile on most passes
    // and drops from seven tiles to two on the wrap.
    end = end == 6 ? 1 : end + 1;
  }
}
BENCHMARK(BM_SwipeFrameLogic);

// Finding a word changes the board and its save, so each pass starts from a new file and a new
// board. Building them and selecting the word happen while the timer is paused; the release of the
// finger is what gets timed.
void BM_FoundWordCycle(benchmark::State& state) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "board_bench.db";
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(file);
    auto opened = engine::store::Database::Open(file);
    // Declared after the opened database, so the board is destroyed first and does not outlive the
    // store it saves to.
    auto board = std::make_unique<Board>(*opened.database);
    LevelDataController& levels = *board->scene.levels;
    board->stage->PressNode(levels.GetNodeIdByVec({0, 0}));
    // Columns 0 to 6 of row 0 spell ABCDEFG, the first of the two words in the level, so EndNode
    // takes the path of a found word.
    board->stage->CacheSelectNode(board->stage->CollectNode({0, 0}, {6, 0}, {0, 0}, {6, 0}));
    state.ResumeTiming();
    benchmark::DoNotOptimize(board->stage->EndNode());
  }
  std::filesystem::remove(file);
}
BENCHMARK(BM_FoundWordCycle);

// The build's StreamingAssets: beside the executable, or one folder up (bench/ in the build).
std::filesystem::path StreamingAssets() {
  // The Linux link to the running executable, so the folder is found whatever the working
  // directory is.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  return std::filesystem::exists(exe / "StreamingAssets") ? exe / "StreamingAssets"
                                                          : exe.parent_path() / "StreamingAssets";
}

// Starts the real application without a window, waits for the level to be playable, then times
// whole frames while the touch position moves over the word. The data folder carries the process
// id and is emptied first, so no progress from an earlier run is picked up.
void BM_HeadlessFrameMidSwipe(benchmark::State& state) {
  engine::SetLogSink([](const engine::LogRecord&) {});
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("board-bench-" + std::to_string(::getpid()));
  std::filesystem::remove_all(data);
  {
    tessary::AppOptions options;
    options.headless = true;
    // A fixed seed and clock keep runs comparable with each other.
    options.seed = 3;
    options.nowMillis = 1798280100000;
    options.dataDir = data;
    options.streamingAssets = StreamingAssets();
    tessary::Application app(std::move(options));
    tessary::GameManager* game = nullptr;
    if (app.Start() == tessary::kExitOk) {
      // The game scene appears some frames after Start, so the manager is looked up again after
      // each frame. The wait ends when the level has started and its lock is off, or after 600
      // frames.
      for (int i = 0; i < 600 && !(game && game->IsGameStart() && !game->IsLocked()); ++i) {
        app.RunFrame();
        if (engine::SceneContext* scene = app.Scenes().FindByBuildIndex(tessary::kGameSceneIndex))
          game = scene->GetContainer().TryResolve<tessary::GameManager>();
      }
    }
    // Reaching this means the wait ran out or Start failed; the pass is reported as an error
    // rather than timing an idle frame.
    if (!game || game->IsLocked()) {
      state.SkipWithError("level 1 did not start");
    } else {
      engine::Container& c = app.Scenes().FindByBuildIndex(tessary::kGameSceneIndex)->GetContainer();
      auto* camera = c.Resolve<tessary::CameraController>();
      auto* touch = c.Resolve<tessary::TouchController>();
      auto* stage = c.Resolve<tessary::StageController>();
      auto* levels = c.Resolve<LevelDataController>();
      const std::vector<int32_t> ids = stage->GetNodeIdsByWord("PINK");
      std::vector<engine::Vec2> points;
      for (int32_t id : ids) {
        const engine::Vec2Int cell = levels->GetVecByNodeId(id);
        // Aims half a tile above the cell's origin; cell (2, 3) gives 2 and 3.5 node widths, which
        // the camera turns into screen coordinates.
        const engine::Vec3 p = camera->GameToScreenPoint(
            engine::Vec3{float(cell.x) * tessary::GlobalConst::NodeWidth,
                         (float(cell.y) + 0.5f) * tessary::GlobalConst::NodeWidth, 0});
        points.push_back({p.x, p.y});
      }
      // The press gets a frame of its own before the timed loop, so the passes below measure only
      // a finger already held on the first tile.
      touch->Poll(true, false, true, points.front());
      app.RunFrame();
      if (!touch->TouchOnNode()) state.SkipWithError("the press missed the word's first tile");
      // Held: back and forth over the word's tiles, the selection growing and shrinking.
      size_t at = 1;
      int step = 1;
      for (auto _ : state) {
        touch->Poll(false, false, true, points[at]);
        app.RunFrame();
        // The direction turns at both ends. With four points the index goes 1, 2, 3, 2, 1, 0, 1,
        // so it stays in range and neighbouring frames differ by one tile.
        if (at + 1 == points.size() || at == 0) step = -step;
        at = size_t(int(at) + step);
      }
    }
  }
  // The application has left its scope by now, so its files are no longer in use when the folder
  // goes.
  std::filesystem::remove_all(data);
  engine::SetLogSink({});
}
BENCHMARK(BM_HeadlessFrameMidSwipe)->Unit(benchmark::kMillisecond);

}  // namespace
