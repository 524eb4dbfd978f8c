/*
 * Tests the level-content service at three depths. Some tests run it through a container on a
 * small package made in the test, others feed texts straight to LoadFromTexts, and the last one
 * reads the level files of the real build. Entry builds the sample levels and ContentIdOf reduces
 * an answer to the content id, so a test can tell which entry was picked. Expected log lines are
 * caught by a LogCapture created before the call that writes them.
 */
#include "data/word_controller.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "data/config_test_support.h"
#include "data/entity_defaults.h"
#include "data/level_content_check.h"
#include "data/net_level_entity.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "tests/support/temp_dir.h"

namespace tessary {
namespace {

using engine::LogCapture;
using engine::LogChannel;

// Builds one level entry as text: w is the word list, rc the "rows,columns" pair and mtx the grid,
// which must hold rows times columns characters to count as playable.
std::string Entry(const std::string& contentId, int levelId, const std::string& w, const std::string& rc,
                  const std::string& mtx) {
  nlohmann::json entry = {{"content_id", contentId},
                          {"level_id", levelId},
                          {"level_content", {{"w", w}, {"theme", "T"}, {"rc", rc}, {"mtx", mtx}}}};
  return entry.dump();
}

// The second entry has level_id 7 on purpose, so a lookup by id and a lookup by position give
// different results.
const std::string kLevels = "[" + Entry("c1", 1, "CAT", "1,3", "CAT") + "," + Entry("c2", 7, "DOG", "1,3", "DOG") +
                            "," + Entry("c3", 3, "OWL", "1,3", "OWL") + "]";

std::string ContentIdOf(const std::string& text) {
  auto entry = NetLevelEntity::Parse(text);
  return entry ? entry->content_id : "<none>";
}

TEST(WordControllerTest, ReadsTheLevelFilesFromThePackage) {
  testing_config::Package package;
  package.Add(WordController::kLevelsPath, kLevels);
  package.Add(WordController::kDailyPath, "[" + Entry("d1", 1, "SUN", "1,3", "SUN") + "]");
  package.Add(WordController::kChapterPath, "{\"chapter_level_count\":10,\"level_count\":3}\n");
  // The package is opened after its files have been added, and the container gets the opened
  // system before Start, since the service reads its files during start-up.
  AssetBundleSystem& assets = package.Open();
  engine::Container container;
  container.BindInstance(assets);
  container.Bind<WordController>();
  container.Start();

  auto& words = *container.Resolve<WordController>();
  EXPECT_EQ(words.LevelCount(), 3u);
  EXPECT_EQ(words.DailyCount(), 1u);
  // The chapter text is kept as it was read, down to the final newline, and is not parsed.
  EXPECT_EQ(words.ChapterFileText(), "{\"chapter_level_count\":10,\"level_count\":3}\n");
  // Level 2 is the entry with level_id 7.
  EXPECT_EQ(ContentIdOf(words.GetLevelContent(2, false)), "c2");
  EXPECT_EQ(ContentIdOf(words.GetDailyChallenge("2024-05-01")), "d1");
  // The files are read once; nothing keeps them loaded.
  assets.Tick();
  EXPECT_TRUE(assets.LiveAssets().empty());
  container.Dispose();
}

// The levels file is valid JSON but an object, and the daily file is absent; both must end in the
// same error and an empty list, and start-up must still complete.
TEST(WordControllerTest, MissingOrMalformedFilesGiveEmptyLists) {
  testing_config::Package package;
  package.Add(WordController::kLevelsPath, "{\"not\":\"an array\"}");
  AssetBundleSystem& assets = package.Open();
  engine::Container container;
  container.BindInstance(assets);
  container.Bind<WordController>();
  // The errors are written during Start, so the capture has to exist before it.
  LogCapture log;
  container.Start();

  auto& words = *container.Resolve<WordController>();
  EXPECT_EQ(words.LevelCount(), 0u);
  EXPECT_EQ(words.DailyCount(), 0u);
  EXPECT_TRUE(log.Contains(LogChannel::Error, "levels.json is not a JSON array"));
  EXPECT_TRUE(log.Contains(LogChannel::Error, "words_daily_challenge.json is not a JSON array"));
  EXPECT_EQ(words.GetLevelContent(1, false), "");
  EXPECT_EQ(words.GetDailyChallenge(""), "");
  container.Dispose();
}

TEST(WordControllerTest, LevelNumberSelectsItsPositionAndStaysInsideTheList) {
  WordController words;
  words.LoadFromTexts(kLevels, "[]", "");
  // Entry n - 1, whatever its level_id says.
  EXPECT_EQ(ContentIdOf(words.GetLevelContent(1, false)), "c1");
  EXPECT_EQ(ContentIdOf(words.GetLevelContent(2, true)), "c2");
  EXPECT_EQ(ContentIdOf(words.GetLevelContent(3, false)), "c3");
  // 4 is the first number past the end, 0 and -1 lie below the range, and 2000 is a valid number
  // in the chapter layout but not in this three-entry list.
  for (int32_t outside : {4, 0, -1, 2000}) {
    // A new capture for each number keeps an earlier message from satisfying the check.
    LogCapture log;
    EXPECT_EQ(words.GetLevelContent(outside, false), "") << outside;
    EXPECT_TRUE(log.Contains(LogChannel::Error, "level " + std::to_string(outside) + " is outside the level list"));
  }
}

TEST(WordControllerTest, DailyPickIsUniformOverPlayableEntriesAndEmptyListAnswersNothing) {
  WordController empty;
  empty.LoadFromTexts("[]", "[]", "");
  {
    LogCapture log;
    EXPECT_EQ(empty.GetDailyChallenge("2024-05-01"), "");
    EXPECT_TRUE(log.Contains(LogChannel::Error, "the daily list holds no puzzle"));
  }

  // Two of the four entries must be dropped: "bad" has a 1 by 3 grid with only two characters, and
  // 42 is not an object at all.
  const std::string daily = "[" + Entry("d1", 1, "SUN", "1,3", "SUN") + "," + Entry("bad", 2, "SUN", "1,3", "SU") +
                            "," + Entry("d3", 3, "SKY", "1,3", "SKY") + ",42]";
  WordController words;
  // A fixed seed makes the draws the same on each run.
  engine::Random random(7);
  words.SetRandom(random);
  LogCapture log;
  words.LoadFromTexts("[]", daily, "");
  EXPECT_EQ(words.DailyCount(), 2u);
  EXPECT_TRUE(log.Contains(LogChannel::Error, "daily puzzle 1 (level_id 2) skipped: mtx holds 2 characters, not 3"));
  EXPECT_TRUE(log.Contains(LogChannel::Error, "daily puzzle 3 (level_id 0) skipped: not a level entry"));
  std::set<std::string> seen;
  // With two entries left, 50 fair draws would miss one of them with a chance of about 2 in 2^50.
  // The set also shows that no dropped entry is ever returned.
  for (int i = 0; i < 50; ++i) seen.insert(ContentIdOf(words.GetDailyChallenge("")));
  EXPECT_EQ(seen, (std::set<std::string>{"d1", "d3"}));
}

TEST(WordControllerTest, ChapterTextIsTheFixedLayout) {
  WordController words;
  // The chapter argument is deliberately not JSON: GetChapter must answer the constant, whatever
  // was loaded.
  words.LoadFromTexts("[]", "[]", "anything");
  EXPECT_EQ(words.GetChapter(), "{\"level_count\":2000,\"chapter_level_count\": 10}");
  auto chapter = GetChapterEntity(words.GetChapter());
  ASSERT_TRUE(chapter);
  EXPECT_EQ(chapter->level_count, 2000);
  EXPECT_EQ(chapter->chapter_level_count, 10);
}

TEST(WordControllerTest, ServiceShapedOperationsAnswerTheirFixedResults) {
  WordController words;
  EXPECT_EQ(words.GetGiftInfo({{"behavior", "in_game"}}), "");
  EXPECT_EQ(words.initSDK("pid", "channel"), "");
  EXPECT_EQ(words.getPlatformName(), "Linux");
  // Comparing parsed values keeps the test independent of key order and spacing in the answer.
  auto rebuild = nlohmann::json::parse(words.IsNeedRebuild(1, "CAT", "CAT", "1,3"));
  EXPECT_EQ(rebuild, (nlohmann::json{{"need_rebuild", false}, {"mtx", ""}}));
}

TEST(WordControllerTest, ShuffleLaysWordsShortestFirstUnderEmptyRows) {
  WordController words;
  struct Case {
    std::string words, rc, mtx;
  };
  // Each case gives the words, the "rows,columns" text and the expected grid; an empty grid means
  // the input was refused. "x" stands for a size that cannot be parsed.
  const Case cases[] = {
      {"HORSE,CAT,TO", "5,5", "0000000000TO000CAT00HORSE"},
      {"AB,CD", "2,3", "AB0CD0"},  // equal lengths keep their order
      {"", "2,2", "0000"},
      {"CAT,DOG,OWL", "2,3", ""},  // more words than rows
      {"HORSE", "2,3", ""},        // longer than a row
      {"CAT", "x", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(words.Shuffle(1, "", c.words, c.rc), c.mtx) << c.words << " in " << c.rc;
}

// The content build's level files agree with what the game reads and plays.
TEST(WordControllerTest, TheBuiltLevelFilesArePlayable) {
  AssetBundleSystem assets(testing_support::BuildDir() / "StreamingAssets");
  assets.Initialize();
  // Stops here with the reason when the build output cannot be opened, since the later checks
  // would only fail as a consequence.
  ASSERT_TRUE(assets.IsReady()) << assets.InitializeError();
  engine::Container container;
  container.BindInstance(assets);
  container.Bind<WordController>();
  LogCapture log;
  container.Start();
  auto& words = *container.Resolve<WordController>();
  EXPECT_EQ(words.LevelCount(), static_cast<size_t>(WordController::kChapterLevelCount));
  EXPECT_GT(words.DailyCount(), 0u);
  // A skipped daily puzzle is tolerated when the game runs, but in the built files it counts as a
  // failure.
  EXPECT_FALSE(log.Contains(LogChannel::Error, "skipped"));
  auto chapter = GetChapterEntity(words.ChapterFileText());
  ASSERT_TRUE(chapter);
  // The chapter file is compared with the number of levels loaded, so the two files cannot drift
  // apart unnoticed.
  EXPECT_EQ(chapter->level_count, static_cast<int32_t>(words.LevelCount()));
  // Loading does not check common levels, so each one is parsed and checked here, by the same
  // rules as the daily puzzles.
  for (int32_t level = 1; level <= static_cast<int32_t>(words.LevelCount()); ++level) {
    auto entry = NetLevelEntity::Parse(words.GetLevelContent(level, false));
    // This must be an ASSERT, because the next check dereferences entry.
    ASSERT_TRUE(entry) << level;
    EXPECT_EQ(LevelContentCheck::Problem(entry->level_content), "") << "level " << level;
  }
  container.Dispose();
}

}  // namespace
}  // namespace tessary
