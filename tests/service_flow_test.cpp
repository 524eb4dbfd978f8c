// The game services bound in the game scene, through the `tessary` executable, headless:
// level 1 played by scripted swipes runs without an error line, and the notification
// schedule in the data folder follows the switch and the clock given by --now.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/global_entity.h"
#include "data/setting_entity.h"
#include "engine/core/file_io.h"
#include "engine/core/wall_clock.h"
#include "engine/store/database.h"
#include "tests/support/level_one_swipes.h"
#include "tests/support/run_tessary.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Runs the game with local time at UTC; the exit status.
int RunTessary(const std::vector<std::string>& args, const fs::path& outputFile) {
  return testing_support::RunTessary(args, outputFile, "UTC");
}

std::vector<std::string> ErrorLines(const std::string& output) {
  std::vector<std::string> errors;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("[error]", 0) == 0) errors.push_back(line);
  return errors;
}

// The fire times in the schedule file (UTC seconds, sorted); the ids, which must all differ.
struct Schedule {
  std::vector<int64_t> times;
  std::set<std::string> ids;
  size_t count = 0;
};

Schedule ReadSchedule(const fs::path& file) {
  Schedule s;
  const auto doc = nlohmann::json::parse(engine::ReadFile(file).value_or("{}"), nullptr, false);
  if (!doc.is_object() || !doc.contains("pending")) return s;
  for (const auto& n : doc["pending"]) {
    ++s.count;
    s.times.push_back(n.value("fireAt", int64_t(0)));
    s.ids.insert(n.value("id", ""));
  }
  std::sort(s.times.begin(), s.times.end());
  return s;
}

// Three runs over one data folder: the first with notifications switched off (the default)
// plays level 1; the switch is then turned on in the save; the next two schedule by --now.
TEST(ServiceFlow, LevelOneWithTheServicesBoundRunsCleanAndSchedulesByTheClock) {
  testing_support::TempDir dir("tessary-service-flow");
  const fs::path script = dir / "swipes.txt";
  const fs::path data = dir / "data";
  ASSERT_TRUE(engine::WriteFileAtomic(script, testing_support::LevelOneFromHome()));
  struct Run {
    const char* now;
    bool play;
    bool notificationsOn;
    std::vector<std::string> times;  // fire times, UTC (the run's local time), in order
  };
  const std::vector<Run> runs = {
      {"2026-12-26T10:15:00Z", true, false, {}},
      // Morning: tomorrow's gift at 12:00, this evening's challenge at 18:00, the returns
      // after 3, 5 and 7 days.
      {"2026-12-26T10:15:00Z",
       false,
       true,
       {"2026-12-26T18:00Z", "2026-12-27T12:00Z", "2026-12-29T12:00Z", "2026-12-31T12:00Z",
        "2027-01-02T12:00Z"}},
      // Past 19:50 the next day: no challenge reminder; the morning's are replaced.
      {"2026-12-27T19:55:00Z",
       false,
       true,
       {"2026-12-28T12:00Z", "2026-12-30T12:00Z", "2027-01-01T12:00Z", "2027-01-03T12:00Z"}},
  };
  std::set<std::string> earlierIds;
  for (const Run& run : runs) {
    SCOPED_TRACE(run.now);
    if (run.notificationsOn) {
      auto opened = engine::store::Database::Open(data / "WordData.db");
      ASSERT_TRUE(opened) << opened.error;
      auto settings = opened.database->GetCollection<tessary::SettingEntity>();
      tessary::SettingEntity on = settings.FindById(1).value_or(tessary::SettingEntity::CreateDefault());
      on.IsNotiOn = true;
      settings.Upsert(on);
    }
    const fs::path outputFile = dir / ("output-" + std::to_string(earlierIds.size()) + run.now + ".txt");
    std::vector<std::string> args = {"--headless", "--frames", run.play ? "1000" : "120",
                                     "--seed",     "3",        "--now",
                                     run.now,      "--data",   data.string()};
    if (run.play) args.insert(args.end(), {"--input", script.string()});
    const int status = RunTessary(args, outputFile);
    const std::string output = engine::ReadFile(outputFile).value_or("");
    ASSERT_EQ(status, 0) << output;
    EXPECT_EQ(ErrorLines(output), std::vector<std::string>{}) << output;
    // The services the board and the data layer ask for are bound in the game scene.
    for (const char* port : {"ILevelGenerator", "IBoardAds", "IBoardTutorial", "ICashRewardState", "IPlayInfo",
                             "ICoinTrace", "IScreenState", "ITopBarTouch", "ISessionTrace", "IBoardPlayLog",
                             "ITutorialTrace", "IPlayFlowHost", "IShopStore", "ILimitOfferSource", "ICashBridge",
                             "IStoreRating", "IBottomStrip", "IGameScreenAds", "IGameScreenTutorial", "IReviveAds",
                             "IWordLookup", "ICoinFlight", "IInGameAds", "IInGameCash", "IInGameReports"})
      EXPECT_EQ(output.find(std::string("tessary::") + port + " is not bound"), std::string::npos) << port;

    const Schedule schedule = ReadSchedule(data / "notifications.json");
    // The gift reminder is set as a delay in whole seconds, so it may come up to 1 s early.
    ASSERT_EQ(schedule.times.size(), run.times.size()) << output;
    for (size_t i = 0; i < run.times.size(); ++i) {
      const int64_t expected = engine::ParseIsoTime(run.times[i]).value_or(0) / 1000;
      EXPECT_LE(schedule.times[i], expected) << run.times[i];
      EXPECT_GE(schedule.times[i], expected - 1) << run.times[i];
    }
    EXPECT_EQ(schedule.count, run.times.size());
    EXPECT_EQ(schedule.ids.size(), schedule.count);
    for (const std::string& id : schedule.ids) EXPECT_FALSE(earlierIds.count(id)) << "id " << id << " reused";
    earlierIds.insert(schedule.ids.begin(), schedule.ids.end());

    if (run.play) {
      auto opened = engine::store::Database::Open(data / "WordData.db");
      ASSERT_TRUE(opened) << opened.error;
      auto global = opened.database->GetCollection<tessary::GlobalEntity>().FindById(1);
      ASSERT_TRUE(global);
      EXPECT_EQ(global->CurrentLevel, 2);
      EXPECT_TRUE(global->FirstTutorial);
    }
  }
}

}  // namespace
