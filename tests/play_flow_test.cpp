// The play flow in process, frame by frame: level 1 in tutorial order with swipes aimed at the
// tiles through the game camera, the board locks and their releases, the way back to the main
// screen, a level whose last answer was found just before the process ended, a found word that
// closed a column surviving a restart, and level 1's frame after its tiles dropped in.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/game_scene.h"
#include "board/camera_controller.h"
#include "board/character_controller.h"
#include "board/flutter_controller.h"
#include "board/flutter_node.h"
#include "board/flutter_node_pool.h"
#include "board/game_manager.h"
#include "board/stage_controller.h"
#include "board/touch_controller.h"
#include "data/global_const.h"
#include "data/global_data_controller.h"
#include "data/global_entity.h"
#include "data/level_data_controller.h"
#include "data/signals.h"
#include "engine/di/container.h"
#include "engine/di/signal_bus.h"
#include "engine/gui/gbutton.h"
#include "engine/gui/groot.h"
#include "engine/gui/gui_context.h"
#include "engine/render/render_system.h"
#include "engine/render/render_test_helpers.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_context.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/database.h"
#include "screens/game/ui_game.h"
#include "tests/support/first_gift.h"
#include "tests/support/in_process_run.h"
#include "tests/support/temp_dir.h"

namespace tessary {
namespace {

namespace fs = std::filesystem;

class PlayFlowTest : public ::testing::Test {
 protected:
  void SetUp() override { testing_support::PrivateStreamingAssets(Streaming()); }
  void TearDown() override { app.reset(); }
  fs::path Streaming() const { return dir / "StreamingAssets"; }

  // A new run over the same data folder, up to a level ready for touches (or, without
  // untilPlayable, up to the start tap on the home screen).
  void Start(bool untilPlayable = true) {
    app.reset();
    AppOptions options = testing_support::HeadlessRun(Streaming(), dir / "data", 11, nowMillis);
    app = std::make_unique<Application>(std::move(options));
    ASSERT_EQ(app->Start(), kExitOk);
    engine::SceneContext* scene = testing_support::RunToGameScene(*app, 60);
    ASSERT_TRUE(scene);
    engine::Container& c = scene->GetContainer();
    game = c.Resolve<GameManager>();
    stage = c.Resolve<StageController>();
    levels = c.Resolve<LevelDataController>();
    global = c.Resolve<GlobalDataController>();
    camera = c.Resolve<CameraController>();
    touch = c.Resolve<TouchController>();
    tiles = c.Resolve<CharacterController>();
    bus = c.Resolve<engine::SignalBus>();
    ASSERT_TRUE(game && stage && levels && global && camera && touch && tiles && bus);
    // Loading gives way to home; its start button starts the level.
    ASSERT_TRUE(RunUntil([] { return engine::Gui().Root().GetChild("Main") != nullptr; }, 200));
    ASSERT_TRUE(testing_support::CollectFirstGift([this] { app->RunFrame(); }));
    auto* home = static_cast<engine::GComponent*>(engine::Gui().Root().GetChild("Main"));
    auto* start = home->GetChild<engine::GButton>("BtnStart");
    ASSERT_TRUE(start);
    start->FireClick();
    if (untilPlayable) ASSERT_TRUE(RunUntil([this] { return game->IsGameStart() && touch->Started(); }, 400));
  }
  template <class F>
  bool RunUntil(F done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) app->RunFrame();
    return done();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->RunFrame();
  }
  // The screen point of a cell's tile.
  engine::Vec2 ScreenOf(engine::Vec2Int cell) {
    const engine::Vec3 p = camera->GameToScreenPoint(
        engine::Vec3{float(cell.x) * GlobalConst::NodeWidth, (float(cell.y) + 0.5f) * GlobalConst::NodeWidth, 0});
    return {p.x, p.y};
  }
  // Presses the word's first tile, drags to its last, releases: one frame per step.
  void Swipe(const std::string& word) {
    const std::vector<int32_t> ids = stage->GetNodeIdsByWord(word);
    ASSERT_FALSE(ids.empty());
    ASSERT_NE(ids.front(), -1) << word << " cannot be read";
    const engine::Vec2 from = ScreenOf(levels->GetVecByNodeId(ids.front()));
    const engine::Vec2 to = ScreenOf(levels->GetVecByNodeId(ids.back()));
    touch->Poll(true, false, true, from);
    app->RunFrame();
    touch->Poll(false, false, true, to);
    app->RunFrame();
    touch->Poll(false, true, false, to);
    app->RunFrame();
  }
  // The in-level screen on the UI root, or null.
  static UIGame* LevelScreen() {
    for (const auto& child : engine::Gui().Root().Children())
      if (auto* screen = dynamic_cast<UIGame*>(child.get())) return screen;
    return nullptr;
  }
  bool Gained(const std::string& word) const {
    for (const auto& g : levels->GainWords())
      if (g && *g == word) return true;
    return false;
  }

  // Puts the save on a level past the tutorial, as if the ones before it were won.
  void MoveSaveToLevel(int32_t level) {
    auto opened = engine::store::Database::Open(dir / "data" / "WordData.db");
    ASSERT_TRUE(opened) << opened.error;
    auto globals = opened.database->GetCollection<GlobalEntity>();
    std::optional<GlobalEntity> g = globals.FindById(1);
    ASSERT_TRUE(g);
    g->CurrentLevel = g->UnlockMaxLevel = level;
    g->FirstTutorial = true;
    ASSERT_TRUE(globals.Upsert(*g));
  }

  testing_support::TempDir dir{"play-flow"};
  std::optional<int64_t> nowMillis;
  std::unique_ptr<Application> app;
  GameManager* game = nullptr;
  StageController* stage = nullptr;
  LevelDataController* levels = nullptr;
  GlobalDataController* global = nullptr;
  CameraController* camera = nullptr;
  TouchController* touch = nullptr;
  CharacterController* tiles = nullptr;
  engine::SignalBus* bus = nullptr;
};

TEST_F(PlayFlowTest, LevelOneInTutorialOrderAdvancesToLevelTwo) {
  Start();
  EXPECT_EQ(global->CurrentLevel(), 1);
  EXPECT_FALSE(game->IsLocked());
  // Only PINK's tiles take presses at the tutorial's first step.
  const std::vector<int32_t> pink = stage->GetNodeIdsByWord("PINK");
  const std::vector<int32_t> red = stage->GetNodeIdsByWord("RED");
  EXPECT_FALSE(tiles->IsLock(pink.front()));
  EXPECT_TRUE(tiles->IsLock(red.front()));
  int wins = 0;
  bus->Subscribe<GameEndSignal>([&](GameEndSignal& e) { wins += e.Success; });

  for (const std::string word : {"PINK", "BLACK", "RED"}) {
    SCOPED_TRACE(word);
    const std::vector<int32_t> ids = stage->GetNodeIdsByWord(word);
    Swipe(word);
    EXPECT_TRUE(Gained(word));
    for (int32_t id : ids) EXPECT_EQ(levels->GetVecByNodeId(id), (engine::Vec2Int{-1, -1}));
    if (word != "RED") {
      Frames(70);  // vanish, fall and the letters' flight
      EXPECT_EQ(tiles->CharacterNodes().size(), levels->RawMtx().size() - size_t(std::count(
                                                    levels->RawMtx().begin(), levels->RawMtx().end(), '0')));
    }
    if (word == "PINK") {
      EXPECT_FALSE(tiles->IsLock(stage->GetNodeIdsByWord("BLACK").front()));
    }
  }
  ASSERT_TRUE(RunUntil([&] { return wins == 1; }, 120));
  EXPECT_EQ(global->CurrentLevel(), 2);
  EXPECT_FALSE(global->ShowGameTutorial());
  EXPECT_FALSE(game->IsGameStart());
  // The result panel's next-level button starts the next level; nothing starts it before.
  UIGame* screen = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    screen = LevelScreen();
    return screen && screen->Result() && screen->Result()->NextLevelShown();
  }, 600));
  EXPECT_FALSE(game->IsGameStart());
  screen->Result()->OnBtnLevel();
  EXPECT_EQ(screen->Result(), nullptr);
  ASSERT_TRUE(RunUntil([this] { return game->IsGameStart(); }, 120));
  EXPECT_EQ(levels->Id(), 2);
  EXPECT_EQ(wins, 1);
  EXPECT_EQ(global->CurrentLevel(), 2);
}

TEST_F(PlayFlowTest, LocksAndTheirReleases) {
  Start();
  struct Step {
    const char* name;
    std::function<void()> act;
    bool locked, forceLocked;
  };
  std::vector<Step> steps = {
      {"a popup locks", [this] { bus->Fire(GameLockSignal(false)); }, true, true},
      {"props are refused while locked", [this] { bus->Fire(GamePropSignal(GamePropSignal::kSpyglass)); }, true,
       true},
      {"the popup unlocks", [this] { bus->Fire(GameLockSignal(true)); }, false, false},
      {"locked again and never unlocked", [this] { bus->Fire(GameLockSignal(false)); }, true, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.act();
    EXPECT_EQ(game->IsLocked(), s.locked);
    EXPECT_EQ(game->IsForceLocked(), s.forceLocked);
  }
  EXPECT_TRUE(stage->CanShowTip());  // the refused spyglass did nothing
  // A forced start clears the stale popup lock; the entrance unlocks the new level.
  GameStartSignal restart;
  restart.Force = true;
  bus->Fire(restart);
  EXPECT_FALSE(game->IsForceLocked());
  EXPECT_TRUE(game->IsLocked());
  ASSERT_TRUE(RunUntil([this] { return !game->IsLocked(); }, 400));
  // The way back to the main screen ends the level and empties the queue.
  touch->Poll(true, false, true, ScreenOf(levels->GetVecByNodeId(stage->GetNodeIdsByWord("PINK").front())));
  bus->Fire(GameReturnMainSignal{});
  EXPECT_FALSE(game->IsGameStart());
  EXPECT_EQ(game->QueuedCommands(), 0u);
  EXPECT_TRUE(tiles->CharacterNodes().empty());
}

TEST_F(PlayFlowTest, ALevelWhoseLastAnswerWasFoundBeforeTheRunEndedIsWonAtTheNextStart) {
  Start();
  for (const std::string word : {"PINK", "BLACK"}) {
    Swipe(word);
    Frames(70);
  }
  Swipe("RED");  // saved at the release; the run ends during its flight
  EXPECT_TRUE(levels->ReminderWords().empty());
  EXPECT_EQ(global->CurrentLevel(), 1);
  app.reset();

  // The next run resumes level 1 with nothing left to find and wins it at its entrance.
  Start(false);
  ASSERT_TRUE(RunUntil([this] { return global->CurrentLevel() == 2; }, 200));
}

TEST_F(PlayFlowTest, AFoundWordThatClosedAColumnStaysFoundAfterARestart) {
  Start();
  app.reset();
  MoveSaveToLevel(6);  // EYE over CHIN on the bottom row, NOSE up the last column
  Start();
  ASSERT_EQ(global->CurrentLevel(), 6);
  ASSERT_TRUE(RunUntil([this] { return !game->IsLocked(); }, 200));
  Swipe("CHIN");  // column 3 empties between EYE's and NOSE's: the columns close up
  Frames(70);
  ASSERT_TRUE(Gained("CHIN"));
  const std::string closed = levels->RawMtx();
  const std::vector<int32_t> actualRows = levels->ActualRows();
  EXPECT_EQ(std::count(actualRows.begin(), actualRows.end(), 0), 1) << "one empty column, at an edge";
  app.reset();

  Start();
  EXPECT_EQ(global->CurrentLevel(), 6);
  EXPECT_TRUE(Gained("CHIN"));
  EXPECT_EQ(levels->RawMtx(), closed);
  EXPECT_EQ(levels->ReminderWords().size(), 2u);
  ASSERT_TRUE(RunUntil([this] { return !game->IsLocked(); }, 200));
  for (const std::string word : {"EYE", "NOSE"}) {
    const std::vector<int32_t> ids = stage->GetNodeIdsByWord(word);
    ASSERT_FALSE(ids.empty());
    EXPECT_NE(ids.front(), -1) << word << " cannot be read on the closed board";
  }
}

TEST_F(PlayFlowTest, LevelOneAfterItsTilesDroppedInMatchesTheGolden) {
  nowMillis = 1798280100000;  // 2026-12-26T10:15:00Z
  Start();
  ASSERT_TRUE(RunUntil([this] { return !game->IsLocked(); }, 200));
  Frames(30);
  engine::render_test::ExpectFrameMatchesGolden(app->Render(),
                                                testing_support::SourceDir() / "tests/testdata/level_one_golden.png",
                                                testing_support::BuildDir() / "level_one_actual.png");
}

TEST_F(PlayFlowTest, FoundLettersFlyOnTheUICameraToTheSlotsTheAnswerListPublished) {
  Start();
  engine::Container& c = app->Scenes().FindByBuildIndex(kGameSceneIndex)->GetContainer();
  FlutterNodePool* pool = c.Resolve<FlutterController>()->Pool();
  ASSERT_TRUE(pool);
  // The UI camera draws the letters' layer after the screens.
  engine::Camera* ui = c.TryResolve<engine::Camera>(CameraController::kUICameraId);
  ASSERT_TRUE(ui);
  EXPECT_TRUE(ui->drawOverUi);
  // Slots along the top of the screen, in screen pixels.
  std::vector<engine::Vec3> slots;
  for (int i = 0; i < 4; ++i) slots.push_back({330.0f + 140.0f * float(i), 1750, 0});
  bus->Fire(UITargetSignal({{"PINK", slots}}, 1, {900, 300, 0}, {0, 1600, 0}));
  Swipe("PINK");
  Frames(16);
  ASSERT_EQ(pool->FlutterNodes().size(), 4u);
  for (const auto& [id, letter] : pool->FlutterNodes()) {
    EXPECT_TRUE(ui->DrawsLayer(letter->GetNode().Layer()));
    const engine::Vec3 screen = camera->UIToScreenPoint(letter->GetNode().Position());
    EXPECT_GT(screen.y, 0);
    EXPECT_LT(screen.y, 1750) << "still in the air";
  }
  Frames(40);
  for (const auto& [id, letter] : pool->FlutterNodes()) {
    const engine::Vec3 screen = camera->UIToScreenPoint(letter->GetNode().Position());
    EXPECT_NEAR(screen.y, 1750, 1) << "on its slot";
  }
  ASSERT_TRUE(RunUntil([&] { return pool->FlutterNodes().empty(); }, 60));
}

}  // namespace
TEST_F(PlayFlowTest, TouchesMapToTheGridARebuildLeaves) {
  Start();
  // Touches mapped to a grid one row high, as if the rebuild below made the grid taller.
  touch->SetRow_Column(1, levels->Column());
  bus->Fire(GamePropSignal(GamePropSignal::kShuffle));
  Frames(60);
  const int32_t rows = levels->Row();
  ASSERT_GT(rows, 1);
  const engine::Vec2 top{0, (float(rows) - 0.5f) * GlobalConst::NodeWidth};
  EXPECT_EQ(touch->ConvertStagePos(top, false), (engine::Vec2Int{0, rows - 1}));
  const engine::Vec2 above{0, (float(rows) + 0.5f) * GlobalConst::NodeWidth};
  EXPECT_EQ(touch->ConvertStagePos(above, false), GlobalConst::ErrorVec2Int);
}

}  // namespace tessary
