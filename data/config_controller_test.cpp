/*
 * Checks the word and theme lookups against two in-memory databases, then table parsing and the
 * real installer over a small package. The fixture fills the word database first and Launch builds
 * a scene over it, since the dictionary is read into memory when the scene starts. Most
 * expectations on hint texts depend on the one counter that all words share, so the order of the
 * calls inside a test is part of what it checks. The installer test builds its own container and
 * sets the wall clock itself.
 */
#include "data/config_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/config_installer.h"
#include "data/config_scene_test_support.h"
#include "data/config_table.h"
#include "data/config_test_support.h"
#include "data/gift_config.h"
#include "data/shop_config.h"
#include "engine/core/log.h"
#include "engine/core/wall_clock.h"

namespace tessary {
namespace {

using engine::LogCapture;
using engine::LogChannel;
using testing_config::ConfigScene;

// The databases belong to the fixture and the scene only refers to them, so a test can launch
// again over the same data.
class ConfigControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The wall clock is process-wide, so the fixed time must be set before a scene starts and
    // given back in TearDown.
    engine::Wall().SetFixed(engine::DateTime::Make(2024, 5, 15, 10).ToUnixMillis());
    auto table = words->GetCollection<WordTable>();
    table.Insert({"CAT", {"a small furry pet", "it purrs"}});
    table.Insert({"DOG", {"it barks", "a loyal friend", "it fetches"}});
    // A row that exists but holds no text, unlike BIRD below, which has no row at all; both must
    // be answered with the word itself.
    table.Insert({"EMPTY", {}});
    auto lexicon = words->GetCollection<Lexicon>();
    for (const char* word : {"CAT", "DOG", "ACT"}) lexicon.Insert({word});
  }
  void TearDown() override {
    // The scene is disposed while the clock is still fixed, so nothing in it sees the time jump.
    scene.reset();
    engine::Wall().UseRealTime();
  }

  ConfigScene& Launch(ThemeConfig themes = testing_config::ThemeTable()) {
    // The old scene has to go first: make_unique builds the new one before the assignment drops
    // the old, and two containers would otherwise share the databases for a moment.
    scene.reset();
    scene = std::make_unique<ConfigScene>(*save, *words, std::move(themes), testing_config::WeekdayTable());
    return *scene;
  }

  // Declared ahead of the scene, so that the databases are destroyed after it.
  std::unique_ptr<engine::store::Database> save = engine::store::Database::OpenInMemory();
  std::unique_ptr<engine::store::Database> words = engine::store::Database::OpenInMemory();
  std::unique_ptr<ConfigScene> scene;
};

TEST_F(ConfigControllerTest, ThemeByIdTakesTheFirstMatchingRow) {
  ThemeConfig themes = testing_config::ThemeTable();
  ThemeConfigData twin;
  twin.id = 3;
  twin.themename = "second three";
  // The twin goes behind the row ThemeTable already has for id 3, so a lookup that took the last
  // match would answer "second three".
  themes.dataArray.push_back(twin);
  auto& s = Launch(themes);
  ASSERT_TRUE(s.config->GetThemeConfigDataById(3));
  EXPECT_EQ(s.config->GetThemeConfigDataById(3)->themename, "theme3");
  EXPECT_EQ(s.config->GetThemeConfigDataById(1001)->unlocktype, 2);
  // Id 6 lies in the gap between the themes 1 to 5 and the monthly ones from 1001.
  EXPECT_EQ(s.config->GetThemeConfigDataById(6), nullptr);
  EXPECT_EQ(s.config->GetThemeConfigDataById(0), nullptr);
}

TEST_F(ConfigControllerTest, CurrentThemeFollowsTheShownTheme) {
  auto& s = Launch();
  const ThemeConfigData* first = s.config->GetCurThemeConfigData();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->id, 1);
  // Compares pointers: an unchanged theme must give the very same row, not an equal copy.
  EXPECT_EQ(s.config->GetCurThemeConfigData(), first);

  s.profile->SetThemeId(4, true);
  ASSERT_TRUE(s.config->GetCurThemeConfigData());
  EXPECT_EQ(s.config->GetCurThemeConfigData()->id, 4);
  // A shown theme the table lacks gives none, and the next change is picked up again.
  s.profile->SetThemeId(77, false);
  EXPECT_EQ(s.config->GetCurThemeConfigData(), nullptr);
  s.profile->SetThemeId(1002, false);
  ASSERT_TRUE(s.config->GetCurThemeConfigData());
  EXPECT_EQ(s.config->GetCurThemeConfigData()->id, 1002);
}

TEST_F(ConfigControllerTest, DictionaryHoldsTheBoardsWords) {
  auto& s = Launch();
  EXPECT_TRUE(s.config->IsWordExist("CAT"));
  EXPECT_TRUE(s.config->IsWordExist("ACT"));
  // The letters of CAT and ACT in another order, to show that the whole spelling counts.
  EXPECT_FALSE(s.config->IsWordExist("TAC"));
  EXPECT_FALSE(s.config->IsWordExist("cat"));
  EXPECT_FALSE(s.config->IsWordExist(""));
}

TEST_F(ConfigControllerTest, HintTextsCycleOnOneSharedCounter) {
  auto& s = Launch();
  ConfigController& c = *s.config;
  // A braced list evaluates its elements from left to right, which this needs: the counter goes 0,
  // 1, 2, 3 and picks texts 0, 1, 0, 1 of CAT's two.
  std::vector<std::string> cat = {c.GetWordDesc("CAT", true), c.GetWordDesc("CAT", false), c.GetWordDesc("CAT", false),
                                  c.GetWordDesc("CAT", false)};
  EXPECT_EQ(cat, (std::vector<std::string>{"a small furry pet", "it purrs", "a small furry pet", "it purrs"}));
  // The counter stands at 1 after CAT; DOG's next text carries on from it.
  EXPECT_EQ(c.GetWordDesc("DOG", false), "it fetches");
  // DOG has three texts, so after index 2 the counter wraps to 0.
  EXPECT_EQ(c.GetWordDesc("DOG", false), "it barks");
}

TEST_F(ConfigControllerTest, AWordWithoutHintsIsAnsweredWithItselfAndLogged) {
  auto& s = Launch();
  ConfigController& c = *s.config;
  EXPECT_EQ(c.GetWordDesc("CAT", true), "a small furry pet");
  {
    // The inner block ends this capture before the next one begins, so the later check for EMPTY
    // sees only its own records.
    LogCapture log;
    EXPECT_EQ(c.GetWordDesc("BIRD", false), "BIRD");
    EXPECT_TRUE(log.Contains("BIRD->单词解释不存在，请补充单词表格!"));
  }
  // The missing word moved the counter to 1; the next one continues at 2.
  EXPECT_EQ(c.GetWordDesc("DOG", false), "it fetches");

  LogCapture log;
  // Asking for the first text puts the counter at 0 even when there is none, and the next call
  // moves it to 1; CAT below is therefore answered at 2.
  EXPECT_EQ(c.GetWordDesc("EMPTY", true), "EMPTY");
  EXPECT_EQ(c.GetWordDesc("EMPTY", false), "EMPTY");
  EXPECT_TRUE(log.Contains("EMPTY->单词解释不存在，请补充单词表格!"));
  EXPECT_EQ(c.GetWordDesc("CAT", false), "a small furry pet");  // counter 2, wrapped over two texts
}

// The dictionary is held in memory and hint texts are kept after their first read: every
// answer, asked once or again, is the database's, in case, misses and words without hints.
TEST_F(ConfigControllerTest, TheDictionaryInMemoryAndTheKeptHintsAnswerAsTheDatabase) {
  auto& s = Launch();
  ConfigController& c = *s.config;
  auto lexicon = words->GetCollection<Lexicon>();
  struct Case {
    std::string word;
    bool isWord;
    std::vector<std::string> hints;  // first, then three more in turn
  };
  const Case cases[] = {
      {"CAT", true, {"a small furry pet", "it purrs", "a small furry pet", "it purrs"}},
      {"DOG", true, {"it barks", "a loyal friend", "it fetches", "it barks"}},
      {"ACT", true, {"ACT", "ACT", "ACT", "ACT"}},  // a word without hint texts
      {"cat", false, {"cat", "cat", "cat", "cat"}},
      {"Dog", false, {"Dog", "Dog", "Dog", "Dog"}},
      {"CA", false, {"CA", "CA", "CA", "CA"}},
      {"CATS", false, {"CATS", "CATS", "CATS", "CATS"}},
      {"EMPTY", false, {"EMPTY", "EMPTY", "EMPTY", "EMPTY"}},  // hints with no text, not a word
      {"", false, {"", "", "", ""}},
  };
  // The first round fills the memo and the second is answered from it, so both sources are held to
  // the same expectations.
  for (int round = 0; round < 2; ++round) {
    for (const Case& w : cases) {
      SCOPED_TRACE(testing::PrintToString(w.word) + " round " + std::to_string(round));
      EXPECT_EQ(c.IsWordExist(w.word), w.isWord);
      // Compares with the collection itself, so the copy in memory cannot drift from the database;
      // the empty word is settled before the collection is asked.
      EXPECT_EQ(c.IsWordExist(w.word), !w.word.empty() && lexicon.Contains(w.word));
      // A fresh capture for each word matters most for the empty one: its message is the bare
      // note, which is also part of every other missing word's message.
      LogCapture log;
      // Asking with first set restarts the shared counter, so no case depends on the one before
      // it.
      std::vector<std::string> hints = {c.GetWordDesc(w.word, true)};
      for (int i = 0; i < 3; ++i) hints.push_back(c.GetWordDesc(w.word, false));
      EXPECT_EQ(hints, w.hints);
      // Works because no hint text in these cases equals its own word.
      const bool missing = w.hints[0] == w.word;
      EXPECT_EQ(log.Contains(LogChannel::Warning, w.word + ConfigController::kMissingDescNote), missing);
    }
  }
  // Words without hint texts take an entry too, and the second round adds none, so the count is
  // the number of distinct words.
  EXPECT_EQ(c.HintMemoCount(), std::size(cases));
}

// More words than the memo keeps: it starts over, and words read again still answer right.
TEST_F(ConfigControllerTest, TheHintMemoStaysWithinItsBound) {
  auto table = words->GetCollection<WordTable>();
  // Ten words past the bound, 4106 in all, so the memo must start over once during the loop.
  const size_t count = ConfigController::kHintMemoWords + 10;
  auto batch = words->BeginBatch();
  for (size_t i = 0; i < count; ++i) ASSERT_TRUE(table.Insert({"W" + std::to_string(i), {"hint " + std::to_string(i)}}));
  ASSERT_TRUE(batch.Commit());
  auto& s = Launch();
  for (size_t i = 0; i < count; ++i) {
    ASSERT_EQ(s.config->GetWordDesc("W" + std::to_string(i), true), "hint " + std::to_string(i));
    // Checked after each read, because a memo that outgrew the bound and then started over would
    // look fine at the end.
    ASSERT_LE(s.config->HintMemoCount(), ConfigController::kHintMemoWords);
  }
  // W0 was dropped when the memo started over, so this reads it from the database again.
  EXPECT_EQ(s.config->GetWordDesc("W0", true), "hint 0");
  // The read of W0 left the counter at 0, so CAT continues with its text at index 1.
  EXPECT_EQ(s.config->GetWordDesc("CAT", false), "it purrs");
}

TEST(ConfigTableTest, TablesWithoutRowsAreEmptyNotMissing) {
  LogCapture log;
  EXPECT_TRUE(ConfigTable::Parse<ShopConfig>(R"({"SheetName":"ShopConfig"})", "ShopConfig").dataArray.empty());
  EXPECT_TRUE(ConfigTable::Parse<GiftConfig>("not json", "GiftConfig").dataArray.empty());
  EXPECT_TRUE(log.Contains(LogChannel::Error, "config table GiftConfig is not a JSON object"));
  // The string in type does not fit a number, so type keeps its default 0 while id 1 and count 5
  // are still read.
  auto gifts = ConfigTable::Parse<GiftConfig>(R"({"dataArray":[{"id":1,"type":"coins","count":5}]})", "GiftConfig");
  ASSERT_EQ(gifts.dataArray.size(), 1u);
  EXPECT_EQ(gifts.dataArray[0], (GiftConfigData{1, 0, 5, 0}));
}

// The installer's bindings over a package: tables come from their resources; without the
// persistence service the word collections read empty.
TEST(ConfigInstallerTest, BindsTheTablesFromThePackageAndStartsTheCalendarAfterTheLookups) {
  engine::Wall().SetFixed(engine::DateTime::Make(2024, 5, 15, 10).ToUnixMillis());
  testing_config::Package package;
  package.Add(ConfigTable::PathOf("ThemeConfig"), R"({"dataArray":[{"id":1,"themename":"Meadow","bgid":1}]})");
  package.Add(ConfigTable::PathOf("ShopConfig"), R"({"dataArray":[{"id":2,"name":"Remove Ads","removeads":1}]})");
  package.Add(ConfigTable::PathOf("DailyConfig"), R"({"dataArray":[{"id":0,"type":2},{"id":1,"type":3}]})");
  AssetBundleSystem& assets = package.Open();
  auto save = engine::store::Database::OpenInMemory();
  // There is no word database here, only the save database.
  DocumentDatabases databases{save.get(), nullptr};

  engine::Container container;
  container.BindInstance(assets);
  container.Install<SignalInstaller>();
  container.BindInstance(databases);
  container.Install<EntityInstaller>();
  container.Install<ConfigInstaller>();
  // Capturing starts before the container does, so load errors are caught whether a table is first
  // needed in Start or by a Resolve below.
  LogCapture log;
  container.Start();

  EXPECT_EQ(container.Resolve<ThemeConfig>()->dataArray.at(0).themename, "Meadow");
  EXPECT_EQ(container.Resolve<ShopConfig>()->dataArray.at(0).Removeads(), 1);
  EXPECT_EQ(container.Resolve<DailyConfig>()->dataArray.size(), 2u);
  EXPECT_TRUE(container.Resolve<GiftConfig>()->dataArray.empty());
  EXPECT_TRUE(log.Contains(LogChannel::Error, "config table GiftConfig is missing"));
  auto* config = container.Resolve<ConfigController>();
  EXPECT_EQ(config->GetCurThemeConfigData()->themename, "Meadow");
  EXPECT_FALSE(config->IsWordExist("CAT"));
  EXPECT_TRUE(log.Contains(LogChannel::Error, "no word database collection Lexicon"));
  // The fixed clock stands at 15 May, hence day 15.
  EXPECT_EQ(container.Resolve<DailyDataController>()->GetTodayDailyInfo().DayNo, 15);
  // Disposed explicitly while the fixed clock, the package and the save database are all still in
  // place.
  container.Dispose();
  engine::Wall().UseRealTime();
}

}  // namespace
}  // namespace tessary
