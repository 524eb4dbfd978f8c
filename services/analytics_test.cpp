// The level record and its one outgoing event, over a game scene's data services and the SDK
// of a start-up context above it.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "data/entity_installer.h"
#include "data/global_data_controller.h"
#include "data/global_entity.h"
#include "data/signal_installer.h"
#include "data/signals.h"
#include "data/theme_config.h"
#include "engine/core/frame_clock.h"
#include "engine/core/wall_clock.h"
#include "engine/di/container.h"
#include "engine/di/signal_bus.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/store/database.h"
#include "services/analysis_controller.h"
#include "services/info_controller.h"
#include "services/orvex/orvex.h"
#include "tests/support/temp_dir.h"

namespace tessary {
namespace {

// Drives the level record with signals on a game scene's bus and checks the durations and
// intervals it reports, and the level_pass lines that reach a local file. Launch fills the
// start-up container with the SDK services and starts it before it builds the scene as its child,
// and Play moves both clocks and ticks the start-up container by hand. The pointers bus, info and
// profile are null until Launch has run, so each test calls it first.
class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The scheduler and both clocks are shared by the whole process, so state left by an earlier
    // test would leak into this one.
    engine::Routines().Clear();
    engine::Time().Reset();
    engine::Wall().SetFixed(1710072000000);
  }
  void TearDown() override {
    // The scene is a child of startup, so it ends first. It is null when Launch stopped early at a
    // failed assertion.
    if (scene) scene->Dispose();
    scene.reset();
    startup.Dispose();
    engine::Routines().Clear();
    engine::Wall().UseRealTime();
  }

  void Launch(int32_t currentLevel) {
    GlobalEntity global = GlobalEntity::CreateDefault();
    global.CurrentLevel = currentLevel;
    // Stored before the containers are built, so that the scene's data services can find this
    // level when they start.
    ASSERT_TRUE(save->GetCollection<GlobalEntity>().Upsert(global));

    std::ofstream(dir / "OrvexConfig.json") << R"({"gameName": "Tessary"})";
    options.configFile = dir / "OrvexConfig.json";
    options.dataDir = dir.Path();
    startup.BindInstance(options);
    BindOrvexServices(startup);
    startup.Start();

    scene = startup.CreateChild();
    scene->Install<SignalInstaller>();
    databases = {save.get(), words.get()};
    scene->BindInstance(databases);
    scene->Install<EntityInstaller>();
    scene->Bind<AnalysisController>().As<ICoinTrace>();
    scene->Bind<InfoController>().As<IPlayInfo>();
    scene->BindInstance(themes);
    scene->Start();
    bus = scene->Resolve<engine::SignalBus>();
    info = scene->Resolve<InfoController>();
    profile = scene->Resolve<GlobalDataController>();
  }
  void Play(double seconds, float dt = 0.25f) {
    // A step of 0.25 is exact in binary, so t gathers no rounding error: Play(1) makes 4 steps, at
    // 0, 0.25, 0.5 and 0.75.
    for (double t = 0; t < seconds; t += dt) {
      engine::Time().Advance(dt);
      engine::Wall().Advance(dt);
      startup.Tick();
    }
  }
  // The "level_pass" events written so far (no upload address: the local file).
  std::vector<nlohmann::json> LevelPasses() const {
    std::vector<nlohmann::json> found;
    // A file that does not exist yet gives no lines, so the result is empty and not an error.
    std::ifstream in(dir / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
      const auto item = nlohmann::json::parse(line);
      // The payload under "value" is itself JSON text inside a string, hence the second parse.
      if (item.at("ev") == "level_pass")
        found.push_back(nlohmann::json::parse(item.at("value").get<std::string>()));
    }
    return found;
  }

  // The directory and the databases are declared before the containers, so they are destroyed
  // after the services that use them.
  testing_support::TempDir dir;
  std::unique_ptr<engine::store::Database> save = engine::store::Database::OpenInMemory();
  std::unique_ptr<engine::store::Database> words = engine::store::Database::OpenInMemory();
  DocumentDatabases databases;
  ThemeConfig themes;
  OrvexOptions options;
  engine::Container startup;
  std::unique_ptr<engine::Container> scene;
  engine::SignalBus* bus = nullptr;
  InfoController* info = nullptr;
  GlobalDataController* profile = nullptr;
};

TEST_F(AnalyticsTest, AWinLogsLevelPassWithTheProfilesLevelAtThatMoment) {
  // The ladder has already moved from 7 to 8 when the board fires the end.
  Launch(8);
  bus->Fire(GameStartSignal{});
  Play(1);
  bus->Fire(GameEndSignal{true});
  // A second end without a new start still logs an event of its own.
  bus->Fire(GameEndSignal{false});
  // The result is read from the file, so 16 more ticks run first to let the events get there.
  Play(4);
  const auto passes = LevelPasses();
  ASSERT_EQ(passes.size(), 2u);
  EXPECT_EQ(passes[0], (nlohmann::json{{"level_number", "8"}, {"success", "1"}}));
  EXPECT_EQ(passes[1], (nlohmann::json{{"level_number", "8"}, {"success", "0"}}));
}

TEST_F(AnalyticsTest, ALevelLeftWithoutAWinKeepsCountingIntoTheNextOne) {
  Launch(3);
  EXPECT_FALSE(info->InGame());
  Play(2);
  EXPECT_EQ(info->ActiveDuration(), 0.0f);  // idle: nothing counts
  bus->Fire(GameStartSignal{});
  Play(2);
  bus->Fire(GameStartSignal{});  // quit and started again: still in the level record
  EXPECT_TRUE(info->InGame());
  Play(3);
  // 2 s before the second start and 3 s after it; the 2 idle seconds are not in the sum.
  EXPECT_NEAR(info->ActiveDuration(), 5.0f, 0.01f);
  bus->Fire(GameEndSignal{true});
  EXPECT_FALSE(info->InGame());
  EXPECT_EQ(info->ActiveDuration(), 0.0f);
}

TEST_F(AnalyticsTest, IntervalsCoverOnlyPairsThatBothHaveAStamp) {
  Launch(1);
  bus->Fire(GameStartSignal{});
  // The numbers are only keys; the time of each stamp comes from the wall clock, which the test
  // moves between the calls.
  info->AddTick(5);
  engine::Wall().Advance(0.25);
  info->AddTick(9);
  engine::Wall().Advance(0.5);
  info->AddTick(12);
  info->RemoveTick(12);
  // 0.25 s = 2,500,000 ticks, / 1000.
  EXPECT_EQ(info->GetIntervals({5, 9, 12}), std::vector<int32_t>{2500});
  // The order of the keys sets the sign: the stamp of 5 is 0.25 s earlier than that of 9.
  EXPECT_EQ(info->GetIntervals({9, 5}), std::vector<int32_t>{-2500});
  EXPECT_TRUE(info->GetIntervals({1, 2, 3}).empty());
  bus->Fire(GameEndSignal{true});
  EXPECT_TRUE(info->GetIntervals({5, 9}).empty());  // the level's stamps end with it
}

TEST_F(AnalyticsTest, ASceneEndedUnsubscribesTheLevelRecord) {
  Launch(1);
  engine::SignalBus* sceneBus = bus;
  // The scene is disposed but not reset, because the bus and info are still used below.
  scene->Dispose();
  sceneBus->Fire(GameStartSignal{});
  EXPECT_FALSE(info->InGame());
}

}  // namespace
}  // namespace tessary
