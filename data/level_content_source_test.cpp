/*
 * Drives LevelContentSource together with a real level model, so that each answer is checked both
 * as returned and as the model takes it in. The fixture resolves the source from its own container
 * and hooks it into the scene's provider callbacks; a level load therefore runs from the model
 * into the source and back. Tests first load JSON texts into the shared word controller, then load
 * a level or ask the source directly. They compare the returned content, the model's words and
 * matrix, and the messages caught by a LogCapture created before the call.
 */
#include "data/level_content_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/level_content_services.h"
#include "data/level_data_test_support.h"
#include "data/word_controller.h"
#include "engine/core/log.h"
#include "engine/core/wall_clock.h"
#include "engine/di/container.h"

namespace tessary {
namespace {

using engine::LogCapture;
using engine::LogChannel;

// Nothing is checked here, so a test can build a broken entry on purpose. A valid one has rows x
// columns characters in mtx: "2,3" goes with the six of "DOGOX0".
nlohmann::json Entry(const std::string& contentId, int levelId, const std::string& w, const std::string& rc,
                     const std::string& mtx, const std::string& theme = "ANIMALS") {
  return {{"content_id", contentId},
          {"level_id", levelId},
          {"level_content", {{"w", w}, {"theme", theme}, {"rc", rc}, {"mtx", mtx}}}};
}

// Records the arguments of each call and returns the preset answer. An empty answer plays the case
// in which no arrangement was found.
struct FakeGenerator : ILevelGenerator {
  std::string answer;
  std::vector<std::vector<std::string>> words;
  std::vector<std::pair<int, int>> sizes;
  std::string Shuffle(const std::vector<std::string>& w, int rows, int columns, bool debug) override {
    EXPECT_FALSE(debug);
    words.push_back(w);
    sizes.emplace_back(rows, columns);
    return answer;
  }
};

class LevelContentSourceTest : public ::testing::Test {
 protected:
  // The order matters: the scene is built on the open database, and the bindings must be in place
  // before Resolve creates the source from them.
  void SetUp() override {
    save = engine::store::Database::OpenInMemory();
    scene = std::make_unique<testing_levels::LevelScene>(*save);
    sourceContainer.BindInstance(words);
    sourceContainer.BindInstance<ILevelGenerator>(generator);
    sourceContainer.Bind<LevelContentSource>();
    source = sourceContainer.Resolve<LevelContentSource>();
    // The callbacks read the source pointer when they are called, and the model passes itself in,
    // so the source sees the state of the load in progress.
    scene->providers.common = [this](const LevelDataController& l) { return source->GetNetLevelEntity(l); };
    scene->providers.daily = [this](const LevelDataController& l) { return source->GetDailyEntity(l); };
    scene->providers.rebuild = [this](const LevelDataController& l) { return source->GetRebuildEntity(l); };
    scene->providers.shuffle = [this](const LevelDataController& l) { return source->GetShuffleEntity(l); };
  }

  // With one argument the daily list is handed over as an empty array, which the daily test uses
  // to drop its puzzle.
  void Load(const nlohmann::json& levels, const nlohmann::json& daily = nlohmann::json::array()) {
    words.LoadFromTexts(levels.dump(), daily.dump(), "");
  }

  // The grid model loads the common level `level` through the source.
  std::optional<NetLevelEntity> Common(int64_t level) {
    // The level number has to be set first, because GetLevelEntity resolves the level record anew.
    // It returns nothing itself, so the source is asked a second time for the result; a refusal
    // can thus be logged twice.
    scene->currentLevel = level;
    scene->levels->GetLevelEntity(false);
    return source->GetNetLevelEntity(*scene->levels);
  }

  // Members are destroyed in reverse order, so the scene goes before the database it was built on,
  // and the container before the word controller and generator bound to it.
  std::unique_ptr<engine::store::Database> save;
  std::unique_ptr<testing_levels::LevelScene> scene;
  WordController words;
  FakeGenerator generator;
  engine::Container sourceContainer;
  LevelContentSource* source = nullptr;
};

TEST_F(LevelContentSourceTest, LevelOneAlwaysPlaysTheTutorialWithItsEntrysIdentity) {
  // The entry's level_id 9 differs from the level number 1, which shows that the identity comes
  // from the entry while its CAT grid is not played.
  Load(nlohmann::json::array({Entry("first", 9, "CAT", "1,3", "CAT")}));
  auto level = Common(1);
  ASSERT_TRUE(level);
  EXPECT_EQ(level->content_id, "first");
  EXPECT_EQ(level->level_id, 9);
  // Cut into fives, with the first as the top row, the matrix reads 0C000, 0P000, 0I000, 0NRED,
  // KKALB. PINK runs down the second column; once it is gone, C falls to the bottom row, which
  // then spells BLACK from right to left.
  EXPECT_EQ(level->level_content, (LevelContent{"PINK,BLACK,RED", "COLORS", "5,5", "0C0000P0000I0000NREDKKALB"}));
  EXPECT_EQ(scene->levels->Words(), (std::vector<std::string>{"PINK", "BLACK", "RED"}));
}

TEST_F(LevelContentSourceTest, LevelNUsesEntryNMinusOneAndTheLevelAfterTheLastIsNone) {
  Load(nlohmann::json::array({Entry("first", 1, "CAT", "1,3", "CAT"), Entry("second", 5, "DOG,OX", "2,3", "DOGOX0")}));
  auto second = Common(2);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->content_id, "second");
  EXPECT_EQ(scene->levels->ContentId(), "second");

  // Level 3 would need index 2, and a list of two entries ends at index 1.
  LogCapture log;
  EXPECT_FALSE(Common(3));
  EXPECT_TRUE(log.Contains(LogChannel::Error, "level 3 is outside the level list (2 levels)"));
  // The grid model keeps the grid it had.
  EXPECT_EQ(scene->levels->Words(), (std::vector<std::string>{"DOG", "OX"}));
  EXPECT_EQ(scene->levels->RawMtx(), "DOGOX0");
}

TEST_F(LevelContentSourceTest, MalformedLevelsAreLoggedWithTheirNumberAndSkipped) {
  // An empty problem means that only the common error prefix is checked for that entry.
  struct Case {
    nlohmann::json entry;
    std::string problem;
  };
  // Each entry breaks one rule and keeps the others where it can: "CAT,,DOG" comes with six
  // letters for "2,3", so only its word list is at fault. The last two lack the expected shape
  // altogether.
  const Case cases[] = {
      {Entry("short", 2, "CAT", "2,3", "CAT"), "mtx holds 3 characters, not 6"},
      {Entry("rc", 2, "CAT", "three", "CAT"), "rc \"three\" is not two positive integers"},
      {Entry("zero", 2, "CAT", "0,3", ""), "rc \"0,3\" is not two positive integers"},
      {Entry("empty", 2, "", "1,3", "CAT"), "w holds no word"},
      {Entry("gap", 2, "CAT,,DOG", "2,3", "CATDOG"), "w holds an empty word"},
      {Entry("lower", 2, "CAT", "1,3", "cat"), "mtx holds a character that is not A-Z or 0"},
      {nlohmann::json::array({1, 2}), ""},
      {nlohmann::json{{"content_id", "no content"}}, ""},
  };
  for (const auto& c : cases) {
    // The bad entry stands second because level 1 plays the tutorial grid whatever its entry
    // holds.
    Load(nlohmann::json::array({Entry("first", 1, "CAT", "1,3", "CAT"), c.entry}));
    LogCapture log;
    EXPECT_FALSE(Common(2)) << c.entry.dump();
    EXPECT_TRUE(log.Contains(LogChannel::Error, "SDK-GetLevelContent  error id = 2, message :")) << c.entry.dump();
    if (!c.problem.empty()) {
      EXPECT_TRUE(log.Contains(LogChannel::Error, c.problem)) << c.entry.dump();
    }
  }
}

TEST_F(LevelContentSourceTest, DailyPuzzleIsPickedAnewAndAnEmptyListGivesNone) {
  // A list of one puzzle makes the pick certain, so d1 can be expected from both requests.
  Load(nlohmann::json::array(), nlohmann::json::array({Entry("d1", 1, "SUN", "1,3", "SUN")}));
  {
    LogCapture log;
    // The model stores the date before it calls the provider, so the source can already log it.
    scene->levels->GetDailyEntity("2024-05-01");
    EXPECT_TRUE(log.Contains("SDK-GetDailyChallenge  time = 2024-05-01"));
    EXPECT_TRUE(log.Contains("SDK-GetDailyChallenge  message = {"));
    EXPECT_EQ(scene->levels->ContentId(), "d1");
    auto again = source->GetDailyEntity(*scene->levels);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->level_content.w, "SUN");
  }
  Load(nlohmann::json::array());
  LogCapture log;
  EXPECT_FALSE(source->GetDailyEntity(*scene->levels));
  EXPECT_TRUE(log.Contains(LogChannel::Error, "the daily list holds no puzzle"));
}

TEST_F(LevelContentSourceTest, RebuildAndShuffleAskTheGeneratorWithTheRemainingWords) {
  Load(nlohmann::json::array({Entry("first", 1, "CAT", "1,3", "CAT"), Entry("two", 2, "DOG,OX", "2,3", "DOGOX0")}));
  // This load fills the remaining words and the "2,3" size that the model later hands out as
  // rebuild parameters.
  ASSERT_TRUE(Common(2));
  ASSERT_EQ(scene->levels->RawReminderWords(), "DOG,OX");

  generator.answer = "OX0DOG";
  auto rebuild = source->GetRebuildEntity(*scene->levels);
  ASSERT_TRUE(rebuild);
  EXPECT_TRUE(rebuild->need_rebuild);
  EXPECT_EQ(rebuild->mtx, "OX0DOG");
  auto shuffle = source->GetShuffleEntity(*scene->levels);
  ASSERT_TRUE(shuffle);
  EXPECT_EQ(shuffle->mtx, "OX0DOG");
  // One record comes from the rebuild and one from the shuffle; the sizes are rows first, then
  // columns.
  EXPECT_EQ(generator.words, (std::vector<std::vector<std::string>>{{"DOG", "OX"}, {"DOG", "OX"}}));
  EXPECT_EQ(generator.sizes, (std::vector<std::pair<int, int>>{{2, 3}, {2, 3}}));

  // No arrangement: none from both.
  generator.answer = "";
  EXPECT_FALSE(source->GetRebuildEntity(*scene->levels));
  EXPECT_FALSE(source->GetShuffleEntity(*scene->levels));

  // No words left: the rebuild does not ask; the shuffle passes the empty list on.
  scene->levels->RawReminderWords() = "";
  generator.words.clear();
  EXPECT_FALSE(source->GetRebuildEntity(*scene->levels));
  EXPECT_TRUE(generator.words.empty());
  EXPECT_FALSE(source->GetShuffleEntity(*scene->levels));
  // The expected value is one recorded call with an empty word list, not an empty record.
  EXPECT_EQ(generator.words, (std::vector<std::vector<std::string>>{{}}));
}

TEST_F(LevelContentSourceTest, WithoutAGeneratorThereIsNoNewArrangement) {
  Load(nlohmann::json::array({Entry("first", 1, "CAT", "1,3", "CAT"), Entry("two", 2, "DOG,OX", "2,3", "DOGOX0")}));
  ASSERT_TRUE(Common(2));
  engine::Container bare;
  bare.BindInstance(words);
  bare.Bind<LevelContentSource>();
  // The capture must exist before Resolve, since the warning is logged while the source is
  // injected.
  LogCapture log;
  LevelContentSource* lone = bare.Resolve<LevelContentSource>();
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "ILevelGenerator is not bound; no grid generator"));
  // Clearing here lets the final check see only what the provider calls log.
  log.Clear();
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(lone->GetRebuildEntity(*scene->levels));
    EXPECT_FALSE(lone->GetShuffleEntity(*scene->levels));
  }
  EXPECT_FALSE(log.Contains(LogChannel::Warning, "ILevelGenerator")) << "logged once, at injection";
}

TEST_F(LevelContentSourceTest, PictureAndClueProvidersAnswerNone) {
  // A daily puzzle is loaded to show that the picture and clue requests do not fall back on it.
  Load(nlohmann::json::array(), nlohmann::json::array({Entry("d1", 1, "SUN", "1,3", "SUN")}));
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(source->GetPhotoDailyEntity());
    EXPECT_FALSE(source->GetCluesDailyEntity());
  }
}

}  // namespace
}  // namespace tessary
