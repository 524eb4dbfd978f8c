// The content check: the built word database and level files, as they ship, are what the game
// expects of them. Runs on the files the build staged and shipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "board/grid/level_solver.h"
#include "data/clues_daily_entity.h"
#include "data/daily_data_controller.h"
#include "data/grid_rules.h"
#include "data/lexicon.h"
#include "data/net_level_entity.h"
#include "data/photo_daily_entity.h"
#include "data/word_table.h"
#include "engine/core/file_io.h"
#include "engine/store/database.h"
#include "tests/support/temp_dir.h"
#include "tools/word_content/content_builder.h"
#include "tools/word_content/level_layout.h"
#include "tools/word_content/word_list.h"
#include "tools/word_content/wordnet.h"

namespace tessary::tools {
namespace {

using testing_support::BuildDir;
using testing_support::SourceDir;

std::filesystem::path NetConfigDir() { return BuildDir() / "staging/Assets/AssetBundle/NetConfig"; }
std::filesystem::path WordDbPath() { return BuildDir() / "StreamingAssets/WordDB/Word.db"; }

// Splits at commas and keeps empty parts, so that a stray comma shows up as an empty answer.
// getline drops the empty part after a last comma, so "PINK,RED," would give two words; the extra
// line adds the third, empty one. An empty string gives an empty list.
std::vector<std::string> SplitWords(const std::string& w) {
  std::vector<std::string> out;
  std::stringstream ss(w);
  std::string word;
  while (std::getline(ss, word, ',')) out.push_back(word);
  if (!w.empty() && w.back() == ',') out.emplace_back();
  return out;
}

std::vector<NetLevelEntity> ReadLevelFile(const std::string& name) {
  auto text = engine::ReadFile(NetConfigDir() / name);
  // EXPECT is used because gtest's ASSERT macros return without a value and so do not fit a
  // function that returns a list. The early returns do their work instead.
  EXPECT_TRUE(text) << name << " was not built";
  if (!text) return {};
  // With exceptions turned off, malformed text gives a discarded value, which is not an array and
  // so is reported by the next check.
  auto json = nlohmann::json::parse(*text, nullptr, false);
  EXPECT_TRUE(json.is_array()) << name << " is not a JSON array";
  std::vector<NetLevelEntity> out;
  if (!json.is_array()) return out;
  for (const auto& entry : json) {
    // Each entry is turned back into text so that it passes through the entity's own parser.
    auto parsed = NetLevelEntity::Parse(entry.dump());
    EXPECT_TRUE(parsed) << name << ": entry " << out.size() << " is not a level entry";
    // An entry that does not parse is replaced by a default one rather than skipped, so later
    // entries keep their index and the level numbers in other messages stay right.
    out.push_back(parsed.value_or(NetLevelEntity{}));
  }
  return out;
}

class ContentCheck : public ::testing::Test {
 protected:
  // Runs once for the whole suite: all tests share one read-only connection, which
  // TearDownTestSuite deletes.
  static void SetUpTestSuite() {
    auto opened = engine::store::Database::Open(WordDbPath(), {.readOnly = true});
    ASSERT_TRUE(opened) << "the word database does not open: " << opened.error;
    _db = std::move(opened.database).release();
  }
  static void TearDownTestSuite() {
    delete _db;
    _db = nullptr;
  }

  // What every level of the game needs, whatever its mode: a well-formed grid holding exactly
  // the letters of its answers, answers the dictionary knows and hints for the parrot.
  static void CheckContent(const std::string& where, const std::string& w, const std::string& theme,
                           const std::string& rc, const std::string& mtx) {
    // Adds the level's name to every failure message below, since the same checks run for
    // thousands of levels.
    SCOPED_TRACE(where);
    EXPECT_FALSE(theme.empty());
    auto size = GridRules::ParseRowAndColumn(rc);
    // Fatal because size is dereferenced next. It leaves this function only; the calling test goes
    // on with its own checks.
    ASSERT_TRUE(size) << "rc '" << rc << "'";
    EXPECT_EQ(mtx.size(), static_cast<size_t>(size->first * size->second)) << "mtx " << mtx;
    EXPECT_TRUE(std::all_of(mtx.begin(), mtx.end(), [](char c) { return c == '0' || (c >= 'A' && c <= 'Z'); }))
        << mtx;
    auto words = SplitWords(w);
    ASSERT_FALSE(words.empty());
    // A set drops repeats, so a smaller size than the list means that an answer occurs twice.
    std::set<std::string> distinct(words.begin(), words.end());
    EXPECT_EQ(distinct.size(), words.size()) << "an answer is doubled: " << w;
    auto lexicon = _db->GetCollection<Lexicon>();
    auto hints = _db->GetCollection<WordTable>();
    for (const auto& word : words) {
      // The empty test is needed because all_of is true for an empty string.
      EXPECT_TRUE(!word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
          << "answer '" << word << "'";
      EXPECT_TRUE(lexicon.FindById(word)) << word << " is not in Lexicon";
      auto hint = hints.FindById(word);
      EXPECT_TRUE(hint && !hint->Desc.empty()) << word << " has no hint text";
    }
    // The lexicon and hint checks look at the answers alone; this one ties them to the grid, so
    // that no letter is missing or left over.
    EXPECT_TRUE(LevelLayout::SameLetters(mtx, words)) << mtx << " does not hold exactly the letters of " << w;
  }

  static engine::store::Database* _db;
};

engine::store::Database* ContentCheck::_db = nullptr;

TEST_F(ContentCheck, CommonLevelsAreWellFormedAndSolvableWithoutARebuild) {
  auto levels = ReadLevelFile("levels.json");
  // Fatal, as the checks after the loop read levels[0], levels[1] and the last level.
  ASSERT_GE(levels.size(), 2000u);
  EXPECT_EQ(levels.size() % 10, 0u) << "the ladder is in chapters of 10";
  std::set<std::string> contentIds;
  int lastCells = 0;
  for (size_t i = 0; i < levels.size(); ++i) {
    const auto& e = levels[i];
    const auto& c = e.level_content;
    std::string where = "level " + std::to_string(i + 1);
    EXPECT_EQ(e.level_id, static_cast<int32_t>(i + 1)) << where;
    EXPECT_FALSE(e.content_id.empty()) << where;
    // insert reports false in second when the id is already in the set, so a repeat is caught at
    // the later of the two levels.
    EXPECT_TRUE(contentIds.insert(e.content_id).second) << where << ": content_id " << e.content_id << " repeats";
    CheckContent(where, c.w, c.theme, c.rc, c.mtx);
    EXPECT_TRUE(LevelSolver::CanSolve(c.mtx, c.rc, SplitWords(c.w))) << where << " cannot be finished: " << c.mtx;
    auto size = GridRules::ParseRowAndColumn(c.rc);
    // The tutorial is left out of the comparison: its 5 by 5 grid has 25 cells, and level 2 may be
    // smaller. Level 2 is therefore measured against the starting 0, and each later level against
    // the one before it.
    if (i > 0 && size) {
      int cells = size->first * size->second;
      EXPECT_GE(cells, lastCells) << where << ": grids only grow along the ladder";
      lastCells = cells;
    }
  }
  // Level 1 carries the tutorial content the game forces on it anyway.
  EXPECT_EQ(levels[0].level_content, (LevelContent{"PINK,BLACK,RED", "COLORS", "5,5", "0C0000P0000I0000NREDKKALB"}));
  auto first = GridRules::ParseRowAndColumn(levels[1].level_content.rc);
  auto last = GridRules::ParseRowAndColumn(levels.back().level_content.rc);
  ASSERT_TRUE(first && last);
  // The loop also accepts a ladder whose grids all have the same size; this strict comparison of
  // level 2 with the last level demands real growth.
  EXPECT_LT(first->first * first->second, last->first * last->second) << "late grids are larger than early ones";
}

TEST_F(ContentCheck, DailyChallengesAreWellFormedAndSolvable) {
  // The same content and solver checks as for the ladder, but without its rules on numbering,
  // unique ids and growing grids.
  auto daily = ReadLevelFile("words_daily_challenge.json");
  // The calendar numbers daily puzzles 1..213; the game picks one of the list at random.
  ASSERT_GE(daily.size(), static_cast<size_t>(DailyDataController::TYPE_3_COUNT));
  for (size_t i = 0; i < daily.size(); ++i) {
    const auto& c = daily[i].level_content;
    std::string where = "daily " + std::to_string(i + 1);
    EXPECT_FALSE(daily[i].content_id.empty()) << where;
    CheckContent(where, c.w, c.theme, c.rc, c.mtx);
    EXPECT_TRUE(LevelSolver::CanSolve(c.mtx, c.rc, SplitWords(c.w))) << where << " cannot be finished";
  }
}

TEST_F(ContentCheck, ChapterFileDescribesTheLadder) {
  auto text = engine::ReadFile(NetConfigDir() / "words_chapter.json");
  ASSERT_TRUE(text);
  auto json = nlohmann::json::parse(*text, nullptr, false);
  ASSERT_TRUE(json.is_object());
  // The default of 0 makes a missing key fail like a wrong number.
  EXPECT_EQ(json.value("chapter_level_count", 0), 10);
  // The expected count is read from the level file itself, so the two files have to agree whatever
  // the length of the ladder.
  EXPECT_EQ(json.value("level_count", 0), static_cast<int>(ReadLevelFile("levels.json").size()));
}

// Levels name their theme by title only; theme numbers reach the ladder through the theme table,
// whose ladder themes are won at a number of passed levels: each must lie within the ladder.
TEST(ContentCheckTables, EveryLadderThemeCanBeWonWithinTheLadder) {
  // Needs no database, so it is a plain TEST outside the fixture. Without the table there is
  // nothing to compare, and the test is skipped instead of failed.
  auto text = engine::ReadFile(SourceDir() / "content/tables/ThemeConfig.json");
  if (!text) GTEST_SKIP() << "no theme table yet";
  auto json = nlohmann::json::parse(*text, nullptr, false);
  ASSERT_TRUE(json.is_object() && json.contains("dataArray") && json["dataArray"].is_array());
  auto levels = ReadLevelFile("levels.json");
  for (const auto& row : json["dataArray"]) {
    int id = row.value("id", 0);
    // Only ids 2 to 1000 are checked. A row without an id reads as 0 and is passed over as well.
    if (id < 2 || id >= 1001) continue;  // theme 1 is owned from the start; 1001 on are monthly rewards
    // A theme won at exactly the last level is allowed: with 2000 levels, 2000 passes and 2001
    // fails.
    EXPECT_LE(row.value("unlockcond", 0), static_cast<int>(levels.size())) << "theme " << id;
  }
}

// Picture and clue puzzles keep found answers on the board, so every answer must read at once.
TEST_F(ContentCheck, EveryPictureAndCluePuzzleTheCalendarCanAskForExists) {
  auto photos = _db->GetCollection<PhotoDailyEntity>();
  // Looks up each key from 1 to the calendar's count, so one gap fails. LoadPuzzleList asks for
  // the same unbroken numbering in the source list, but not for a given length.
  for (int key = 1; key <= DailyDataController::TYPE_2_COUNT; ++key) {
    auto p = photos.FindById(key);
    ASSERT_TRUE(p) << "PhotoDailyEntity " << key << " is missing";
    const auto& c = p->level_content;
    std::string where = "picture puzzle " + std::to_string(key);
    CheckContent(where, c.w, c.theme, c.rc, c.mtx);
    EXPECT_FALSE(p->content_id.empty()) << where;
    EXPECT_TRUE(!c.image.empty() && c.image.find('/') == std::string::npos) << where << ": picture '" << c.image << "'";
    auto size = GridRules::ParseRowAndColumn(c.rc);
    // CheckContent can report a bad rc and still return here, so size is tested again before it is
    // used. Without a size, letters stays empty and the fatal check below ends the test.
    auto letters = size ? GridRules::ReadMatrixString(c.mtx, size->first, size->second) : std::nullopt;
    ASSERT_TRUE(letters) << where;
    // These puzzles are checked for answers that can all be read on the untouched grid, in place
    // of the solver check used for the ladder and the daily list.
    EXPECT_TRUE(LevelLayout::AllReadable(*letters, SplitWords(c.w))) << where << ": " << c.mtx;
  }
  auto clues = _db->GetCollection<CluesDailyEntity>();
  for (int key = 1; key <= DailyDataController::TYPE_1_COUNT; ++key) {
    auto p = clues.FindById(key);
    ASSERT_TRUE(p) << "CluesDailyEntity " << key << " is missing";
    const auto& c = p->level_content;
    std::string where = "clue puzzle " + std::to_string(key);
    CheckContent(where, c.w, c.theme, c.rc, c.mtx);
    auto size = GridRules::ParseRowAndColumn(c.rc);
    auto letters = size ? GridRules::ReadMatrixString(c.mtx, size->first, size->second) : std::nullopt;
    ASSERT_TRUE(letters) << where;
    EXPECT_TRUE(LevelLayout::AllReadable(*letters, SplitWords(c.w))) << where << ": " << c.mtx;
    for (const auto& word : SplitWords(c.w)) {
      auto it = p->words_clues.find(word);
      // Fatal because the loop below goes through it->second. A word with an empty clue list fails
      // just like a word that is not in the map.
      ASSERT_TRUE(it != p->words_clues.end() && !it->second.empty()) << where << ": no clue for " << word;
      for (const auto& clue : it->second) EXPECT_FALSE(clue.empty()) << where;
    }
  }
}

TEST_F(ContentCheck, DictionaryIsFilteredAndEveryHintListHasText) {
  Blocklist blocklist;
  ASSERT_TRUE(blocklist.Load(SourceDir() / "content/words/blocklist.txt"));
  auto lexicon = _db->GetCollection<Lexicon>().FindAll();
  EXPECT_GT(lexicon.size(), 30000u);
  for (const auto& entry : lexicon) {
    const std::string& id = entry.Id;
    // Keys have 3 to 12 letters, A to Z only, so "OX" or a word with an apostrophe fails.
    ASSERT_TRUE(id.size() >= 3 && id.size() <= 12 &&
                std::all_of(id.begin(), id.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
        << "Lexicon key '" << id << "'";
    // The ids are upper case, so each is turned into its lemma key before the blocklist is asked.
    std::string lower = WordNet::LemmaKey(id);
    EXPECT_FALSE(blocklist.Blocks(lower)) << id << " is blocked";
  }
  for (const auto& entry : _db->GetCollection<WordTable>().FindAll()) {
    // A word without hint texts must have no row at all, which is how MakeWordDb writes the table;
    // a row with an empty list is an error.
    ASSERT_FALSE(entry.Desc.empty()) << entry.Id;
    for (const auto& text : entry.Desc) ASSERT_FALSE(text.empty()) << entry.Id;
  }
}

// The build is repeatable: a fresh build of the same sources gives the same bytes for the
// daily list and for the start of the ladder.
TEST(ContentBuild, SameSourcesGiveTheSameFiles) {
  // Makes a complete second build in a temporary folder, with WordNet and the word list read from
  // their default paths, and leaves the staged files alone.
  testing_support::TempDir dir("word-content");
  ContentSources sources;
  sources.contentDir = SourceDir() / "content/words";
  ContentOutputs outputs{dir / "WordDB/Word.db", dir / "NetConfig"};
  ContentOptions options;
  // Only the ladder is shortened. The daily count keeps its default, and the daily planner does
  // not depend on the ladder, so that file can be compared whole.
  options.levels = 40;
  ASSERT_TRUE(ContentBuilder::Build(sources, outputs, options));
  auto built = engine::ReadFile(NetConfigDir() / "words_daily_challenge.json");
  auto fresh = engine::ReadFile(dir / "NetConfig/words_daily_challenge.json");
  ASSERT_TRUE(built && fresh);
  EXPECT_EQ(*built, *fresh);
  auto shipped = engine::ReadFile(NetConfigDir() / "levels.json");
  auto start = engine::ReadFile(dir / "NetConfig/levels.json");
  ASSERT_TRUE(shipped && start);
  // The fresh list ends after 40 levels where the shipped one goes on, so the closing bracket and
  // the line break before it are cut off. What remains must be the exact beginning of the shipped
  // file, which shows that the length of the ladder does not change its early levels.
  std::string prefix = start->substr(0, start->rfind("\n]"));
  EXPECT_EQ(shipped->substr(0, prefix.size()), prefix);
}

}  // namespace
}  // namespace tessary::tools
