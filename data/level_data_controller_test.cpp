/*
 * Drives a word-grid puzzle model through whole sessions against an in-memory store, checking its
 * letter board, its answer list and what it saves. Most tests build a scene on the shared store,
 * load a level through a content callback, then remove an answer in steps: its word, its cells,
 * the collapse of the columns, the save. Board assertions rely on node ids, which keep following
 * their letters after a fall. Later tests cover the daily puzzle kinds, stuck boards and a model
 * whose services are not bound.
 */
#include "data/level_data_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/grid_rules.h"
#include "data/level_data_test_support.h"
#include "engine/core/log.h"

namespace tessary {
namespace {

using testing_levels::Content;
using testing_levels::kLevelOneMtx;
using testing_levels::LevelOne;
using testing_levels::LevelScene;

class LevelDataControllerTest : public ::testing::Test {
 protected:
  // Each test gets its own empty store, so records such as level 1 or daily record 1 cannot leak
  // from one test to the next.
  void SetUp() override { save = engine::store::Database::OpenInMemory(); }

  // Can be called again within a test: a second scene on the same store stands for returning to
  // the game, with only saved state carried over.
  std::unique_ptr<LevelScene> NewScene() {
    auto scene = std::make_unique<LevelScene>(*save);
    // The callback reads the fixture's content at the time of each load, so a test changes what
    // the next load receives just by assigning content, without a new scene.
    scene->providers.common = [this](const LevelDataController&) { return content; };
    return scene;
  }

  // Reads the saved document rather than the model's memory, which lets a test tell a saved change
  // from an unsaved one. A document with id 1 must already exist, because value() throws on an
  // empty optional; the tests call StartSaveLevelData first.
  LevelEntity Stored() { return save->GetCollection<LevelEntity>().FindById(1).value(); }

  // Owned by the fixture and lent to scenes by reference, so it outlives the scene a test holds as
  // a local.
  std::unique_ptr<engine::store::Database> save;
  // An empty optional stands for a provider that has no content to give.
  std::optional<NetLevelEntity> content = LevelOne();
  engine::LogCapture log;
};

TEST_F(LevelDataControllerTest, LevelOneWalkThrough) {
  auto scene = NewScene();
  LevelDataController& levels = *scene->levels;
  levels.GetLevelEntity(true);
  levels.CutMatrix();
  levels.StartSaveLevelData();
  // ActualRows counts the letters in each column and Row is the tallest of them. Column 1 holds C,
  // P, I, N and K, which gives 5; the counts add up to 12, the letters of PINK, BLACK and RED.
  EXPECT_EQ(levels.ActualRows(), (std::vector<int32_t>{1, 5, 2, 2, 2}));
  EXPECT_EQ(levels.Row(), 5);
  EXPECT_EQ(levels.Words(), (std::vector<std::string>{"PINK", "BLACK", "RED"}));
  EXPECT_EQ(levels.RawReminderWords(), "PINK,BLACK,RED");

  // PINK reads downwards in column 1.
  const std::vector<int32_t> pink = {16, 11, 6, 1};
  // With five columns, a fresh id is row * 5 + column, rows counted from the bottom. Id 16 is
  // therefore column 1 of row 3, and 11, 6 and 1 are the cells beneath it.
  EXPECT_EQ(levels.GetStrByNodeIds(pink), (std::vector<char>{'P', 'I', 'N', 'K'}));
  EXPECT_EQ(levels.GetDirByNodeIds(pink), 3);
  // Must come before the answer is removed: LastRawMtx and LastRawReminderWords are checked below
  // against the full board and all three words.
  levels.CacheLastMatrix();
  int32_t idx = levels.FindIndex("PINK");
  ASSERT_EQ(idx, 0);
  // The word and its cells are cleared separately: this call takes an index into the answer list,
  // the next one takes node ids. Doing only one would leave the list and the board disagreeing.
  levels.ClearWord(idx);
  levels.ClearMatrix(pink);
  // False because no column became empty: column 1 still holds the C, so its count goes from 5 to
  // 1 and there is no gap to close.
  EXPECT_FALSE(levels.CutAndCheckerMatrix());
  levels.SaveMatrix();
  levels.SaveLevelData();

  EXPECT_EQ(levels.ActualRows(), (std::vector<int32_t>{1, 1, 2, 2, 2}));
  EXPECT_EQ(levels.Row(), 2);
  // Three empty rows give 15 zeros and the next row starts with two more, hence 17. The text runs
  // from the top row down, so RED comes before the bottom row KCALB.
  EXPECT_EQ(levels.RawMtx(), std::string(17, '0') + "REDKCALB");
  EXPECT_EQ(levels.LastRawMtx(), kLevelOneMtx);
  // The C began at row 4, column 1, so its id is 4 * 5 + 1 = 21. The id stays with the letter
  // after the fall, which is why BLACK is read below with 21 between 2 and 0.
  EXPECT_EQ(levels.GetVecByNodeId(21), (engine::Vec2Int{1, 0}));  // the C dropped to the bottom row
  EXPECT_EQ(levels.FindIndex("PINK"), -1);
  EXPECT_EQ(levels.ReminderWords(), (std::vector<std::string>{"BLACK", "RED"}));
  EXPECT_EQ(levels.LastRawReminderWords(), "PINK,BLACK,RED");

  // BLACK reads right to left along the bottom row, RED left to right above it.
  const std::vector<int32_t> black = {4, 3, 2, 21, 0};
  EXPECT_EQ(levels.GetStrByNodeIds(black), (std::vector<char>{'B', 'L', 'A', 'C', 'K'}));
  EXPECT_EQ(levels.GetDirByNodeIds(black), 2);
  EXPECT_EQ(levels.GetDirByNodeIds({7, 8, 9}), 1);
  EXPECT_EQ(levels.GetStrByNodeIds({7, 8, 9}), (std::vector<char>{'R', 'E', 'D'}));

  LevelEntity stored = Stored();
  EXPECT_EQ(stored.RawMTX, levels.RawMtx());
  EXPECT_EQ(stored.Remainder, 2);
  // A found word is kept in GainWords at the index it had in the answer list; slots of words not
  // yet found hold no value.
  EXPECT_EQ(stored.GainWords[0], std::optional<std::string>("PINK"));
  EXPECT_FALSE(stored.GainWords[1]);
}

TEST_F(LevelDataControllerTest, LookupsAtTheEdges) {
  auto scene = NewScene();
  LevelDataController& levels = *scene->levels;
  levels.GetLevelEntity(true);
  levels.CutMatrix();
  levels.ClearMatrix({16, 11, 6, 1});
  levels.CutMatrix();  // Row is now 2
  // Vectors are (column, row) with row 0 at the bottom, so (2, 1) is 1 * 5 + 2 = 7, the R of RED.
  EXPECT_EQ(levels.GetNodeIdByVec({2, 1}), 7);
  EXPECT_EQ(levels.GetNodeIdByVec({1, 3}), -1);  // inside RawRow, above Row
  EXPECT_EQ(levels.GetNodeIdByVec({-1, -1}), -1);
  EXPECT_EQ(levels.GetNodeIdByVec({5, 0}), -1);
  EXPECT_EQ(levels.GetVecByNodeId(16), (engine::Vec2Int{-1, -1}));
  // For a removed id this lookup gives the character '0', the mark of an empty cell, while
  // GetStrByNodeIds below puts '\0' in its place. A caller has to test for the right one.
  EXPECT_EQ(levels.GetCharByNodeId(16), '0');
  EXPECT_EQ(levels.GetStrByNodeIds({7, 16}), (std::vector<char>{'R', '\0'}));
  // Direction 0 means none: a single id has no second cell to compare, and in the next case id 16
  // is no longer on the board.
  EXPECT_EQ(levels.GetDirByNodeIds({7}), 0);
  EXPECT_EQ(levels.GetDirByNodeIds({7, 16}), 0);
  // Id 0 is at (0, 0) and id 9 at (4, 1), so both axes differ. The growing column yields 1, and
  // the reversed pair yields 2.
  EXPECT_EQ(levels.GetDirByNodeIds({0, 9}), 1);  // x decides first
  EXPECT_EQ(levels.GetDirByNodeIds({9, 0}), 2);
  // The bottom-left cell becomes (1, 5), which fits one-based coordinates counted from the top of
  // the full five-row grid, even though Row has shrunk to 2.
  EXPECT_EQ(levels.ConvertRawCrood({0, 0}), (engine::Vec2Int{1, 5}));
  EXPECT_EQ(levels.ConvertRawCrood({-1, -1}), (engine::Vec2Int{-1, -1}));
  EXPECT_EQ(LevelDataController::GetRowAndColumn("7,6"), std::make_pair(7, 6));
  // Text that does not parse as two numbers gives (0, 0) instead of throwing.
  EXPECT_EQ(LevelDataController::GetRowAndColumn("seven"), std::make_pair(0, 0));
}

TEST_F(LevelDataControllerTest, AnswerThatEmptiesAMiddleColumnClosesIt) {
  // Columns 0, 1 and 3, 4 hold letters; CAT fills the middle column from the top down.
  content = Content("c-close", "CAT,ON,BE", "3,5", "00C00" "00A00" "ONTBE");
  auto scene = NewScene();
  LevelDataController& levels = *scene->levels;
  levels.GetLevelEntity(true);
  levels.CutMatrix();
  ASSERT_EQ(levels.ActualRows(), (std::vector<int32_t>{1, 1, 3, 1, 1}));
  std::vector<int32_t> cat = {12, 7, 2};
  EXPECT_EQ(levels.GetStrByNodeIds(cat), (std::vector<char>{'C', 'A', 'T'}));
  levels.ClearWord(levels.FindIndex("CAT"));
  levels.ClearMatrix(cat);
  // True this time: taking C, A and T leaves column 2 with no letters between filled neighbours,
  // so the caller has to go on to close the gap.
  ASSERT_TRUE(levels.CutAndCheckerMatrix());
  // Copied before the combine step so that the check below can show the id matrix was not touched
  // by it.
  IdMatrix before = levels.Matrix();
  // Closing the gap is done in stages. CombineMatrix updates the raw text and returns the ids that
  // have to move, ReplaceMatrix then moves the ids, and ReplaceActualRows brings the column counts
  // into line. Until the last two have run, id lookups and counts still describe the board with
  // the gap.
  std::vector<int32_t> moved = levels.CombineMatrix();
  // Five columns: the middle one belongs to the right half, so columns 3 and 4 shift left.
  EXPECT_EQ(moved, (std::vector<int32_t>{3, 4}));
  EXPECT_EQ(levels.RawMtx(), std::string(10, '0') + "ONBE0");
  EXPECT_EQ(levels.Matrix(), before);  // ids move only when committed
  levels.ReplaceMatrix();
  EXPECT_EQ(levels.GetVecByNodeId(3), (engine::Vec2Int{2, 0}));
  EXPECT_EQ(levels.GetVecByNodeId(4), (engine::Vec2Int{3, 0}));
  levels.ReplaceActualRows();
  // The counts shift with the letters, and the column freed at the right edge becomes 0.
  EXPECT_EQ(levels.ActualRows(), (std::vector<int32_t>{1, 1, 1, 1, 0}));
  // ON and BE now read along the bottom row.
  EXPECT_EQ(levels.GetDirByNodeIds({0, 1}), 1);
  EXPECT_EQ(levels.GetStrByNodeIds({0, 1, 3, 4}), (std::vector<char>{'O', 'N', 'B', 'E'}));
}

TEST_F(LevelDataControllerTest, SavedLevelResumesWithItsProgress) {
  {
    auto scene = NewScene();
    LevelDataController& levels = *scene->levels;
    levels.GetLevelEntity(false);
    levels.CutMatrix();
    levels.StartSaveLevelData();
    EXPECT_FALSE(levels.IsResume());
    // No reward word has been chosen at this point, and the load reports that in the log.
    EXPECT_TRUE(log.Contains(" _levelEntity.PaypalWord empty"));
    levels.ClearWord(levels.FindIndex("PINK"));
    levels.ClearMatrix({16, 11, 6, 1});
    levels.CutAndCheckerMatrix();
    levels.SaveMatrix();
    levels.SaveLevelData();
    // This call and the two tip calls come after the last SaveLevelData, yet their results are
    // found again by the second scene, so each of them saves its own change.
    EXPECT_TRUE(levels.GainBonus("INK"));
    levels.SetTipMap("BLACK", 2);
    levels.SaveTipId("RED");
  }
  // A new scene on the same save: the same content continues where it was left.
  auto scene = NewScene();
  LevelDataController& levels = *scene->levels;
  levels.GetLevelEntity(false);
  EXPECT_TRUE(levels.IsResume());
  // A found answer leaves an empty string in its slot instead of being erased. The other words
  // keep their indexes, which stay in step with GainWords.
  EXPECT_EQ(levels.Words(), (std::vector<std::string>{"", "BLACK", "RED"}));
  EXPECT_EQ(levels.GainWords()[0], std::optional<std::string>("PINK"));
  EXPECT_EQ(levels.ReminderWords(), (std::vector<std::string>{"BLACK", "RED"}));
  EXPECT_EQ(levels.RawMtx(), std::string(17, '0') + "REDKCALB");
  // The character matrix is indexed (row, column), the reverse of the (column, row) order in
  // Vec2Int. This is the same C that was found at vector (1, 0).
  EXPECT_EQ(levels.CMatrix()(0, 1), 'C');
  EXPECT_EQ(levels.TipWord(), "RED");
  ASSERT_TRUE(levels.TipMap());
  EXPECT_EQ(levels.TipMap()->at("BLACK"), (std::set<int32_t>{2}));
  // INK was already gained before the reload, so a repeat is turned down and the saved list still
  // holds it once.
  EXPECT_FALSE(levels.GainBonus("INK"));
  EXPECT_EQ(levels.CurrentLevelEntity().BonusWords, std::optional<std::vector<std::string>>({"INK"}));
  // Ids are given afresh from the resumed layout.
  EXPECT_EQ(levels.GetStrByNodeIds({4, 3, 2, 1, 0}), (std::vector<char>{'B', 'L', 'A', 'C', 'K'}));
  levels.StartSaveLevelData();
  // One try from the first scene and one from this one: starting a continued level counts as
  // another attempt.
  EXPECT_EQ(save->GetCollection<LevelInfoEntity>().FindById(1)->TryCount, 2);
  EXPECT_FALSE(levels.IsFirstEntry());

  // The forced tutorial restarts even with the same content; so does another content.
  levels.GetLevelEntity(true);
  EXPECT_FALSE(levels.IsResume());
  EXPECT_EQ(levels.RawMtx(), kLevelOneMtx);
  EXPECT_EQ(levels.Words(), (std::vector<std::string>{"PINK", "BLACK", "RED"}));
  EXPECT_FALSE(levels.CurrentLevelEntity().BonusWords);
  content = LevelOne("c-2");
  levels.GetLevelEntity(false);
  EXPECT_FALSE(levels.IsResume());
  EXPECT_EQ(levels.ContentId(), "c-2");
}

TEST_F(LevelDataControllerTest, WinRecordsTheCompletion) {
  auto scene = NewScene();
  LevelDataController& levels = *scene->levels;
  levels.GetLevelEntity(false);
  levels.StartSaveLevelData();
  levels.EndSaveLevelData();  // answers remain: only the level is saved
  EXPECT_EQ(save->GetCollection<LevelInfoEntity>().FindById(1)->PlayedCount, 0);
  // Only the answer list is emptied here; the letters stay on the board. Completion is thus
  // decided by the remaining words and not by an empty grid.
  for (const char* word : {"PINK", "BLACK", "RED"}) levels.ClearWord(levels.FindIndex(word));
  levels.EndSaveLevelData();
  LevelInfoEntity record = *save->GetCollection<LevelInfoEntity>().FindById(1);
  EXPECT_EQ(record.PlayedCount, 1);
  // The win sets the try count back to 0, after the start above had counted an attempt.
  EXPECT_EQ(record.TryCount, 0);
  EXPECT_EQ(record.Theme, "COLORS");
  EXPECT_TRUE(levels.IsPlayed());
  EXPECT_EQ(Stored().Remainder, 0);
}

TEST_F(LevelDataControllerTest, MissingOrBrokenContentKeepsTheBoard) {
  auto scene = NewScene();
  LevelDataController& levels = *scene->levels;
  levels.GetLevelEntity(false);
  levels.StartSaveLevelData();
  const std::string mtx = levels.GetRawMatrix();
  // Each entry breaks a different rule: three characters for a 2 by 2 grid, a row count that is
  // not a number, and an answer list with nothing but separators. A refused load must leave both
  // the board and the content id c-1 as they were.
  for (const NetLevelEntity& broken :
       {Content("b-1", "AB", "2,2", "AB0"), Content("b-2", "AB", "two,2", "AB00"), Content("b-3", ", ,", "1,2", "AB")}) {
    content = broken;
    levels.GetLevelEntity(false);
    EXPECT_EQ(levels.GetRawMatrix(), mtx) << broken.content_id;
    EXPECT_EQ(levels.ContentId(), "c-1");
  }
  EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "refused"));
  // Having no content at all is treated like refused content: the current board stays.
  content.reset();
  levels.GetLevelEntity(false);
  EXPECT_EQ(levels.GetRawMatrix(), mtx);
  // A content whose w holds an empty entry: the empty answer is left out.
  content = Content("c-empty", "AB,,CD", "2,2", "ABCD");
  levels.GetLevelEntity(false);
  EXPECT_EQ(levels.Words(), (std::vector<std::string>{"AB", "CD"}));
  // The remainder counts only real answers, so AB and CD give 2 although the text has three
  // comma-separated entries.
  EXPECT_EQ(levels.CurrentLevelEntity().Remainder, 2);
}

TEST_F(LevelDataControllerTest, DailyPuzzleStartsAfreshEveryTime) {
  auto scene = NewScene();
  LevelDataController& levels = *scene->levels;
  scene->providers.daily = [](const LevelDataController& l) {
    EXPECT_EQ(l.StartDate(), "2026-12-26");
    // Spaces and lower case are deliberate in the word list: the loaded answers must come out
    // trimmed and in capitals, ready to match the letters of the grid.
    return Content("d-1", " sun , moon", "2,4", "MOONSUN0", "SKY", 17);
  };
  // The first pass finds SUN and starts the saving. The second loads the same date and content and
  // must see both words again, unlike a ladder level, which would resume. The try count is 1 in
  // both passes.
  for (int load = 0; load < 2; ++load) {
    levels.GetDailyEntity("2026-12-26");
    EXPECT_EQ(levels.GameType(), GameType::Daily);
    EXPECT_EQ(levels.CurrentLevelEntity().Id, 4);
    EXPECT_EQ(levels.Words(), (std::vector<std::string>{"SUN", "MOON"}));
    levels.ClearWord(0);
    levels.StartSaveLevelData();
    DailyInfoEntity record = *save->GetCollection<DailyInfoEntity>().FindById(1);
    EXPECT_EQ(record.TodayTryCount, 1);
    EXPECT_EQ(record.TodayContentId, "d-1");
    EXPECT_EQ(levels.NetTheme(), "SKY");
  }
  // The level id in the rebuild request is 17, the number carried by the daily content, and not
  // the value of GetId, which is 0 here.
  EXPECT_EQ(levels.GetRebuildEntityParams().levelId, 17);
  EXPECT_EQ(levels.GetId(), 0);
  EXPECT_EQ(levels.GetGameType(), 1);
  // Daily saves touch no stored level document.
  EXPECT_FALSE(save->GetCollection<LevelEntity>().FindById(4));
  // SUN was already cleared in the second pass, so clearing MOON leaves no answers and the end
  // save marks the day complete.
  levels.ClearWord(1);
  levels.EndSaveLevelData();
  EXPECT_TRUE(save->GetCollection<DailyInfoEntity>().FindById(1)->TodayComplete);
}

TEST_F(LevelDataControllerTest, CluesCycleForTheHeadWord) {
  CluesDailyEntity clues;
  clues.level_id = 5;
  clues.content_id = "cl-5";
  clues.level_content = CluesLevelContent{"SUN,MOON", "SKY", "2,4", "MOONSUN0"};
  // The clue lists differ in length on purpose: three clues show the order and the wrap, a single
  // one shows that it repeats.
  clues.words_clues = {{"SUN", {"hot", "bright", "day"}}, {"MOON", {"night"}}};
  save->GetCollection<CluesDailyEntity>().Insert(clues);
  auto scene = NewScene();
  LevelDataController& levels = *scene->levels;
  EXPECT_EQ(levels.GetClues(), "");  // not a Clues game
  levels.GetCluesDailyEntity(5);
  EXPECT_EQ(levels.GetGameType(), 3);
  std::vector<std::string> shown;
  // The fourth call goes one past the three clues of SUN and wraps round to "hot".
  for (int i = 0; i < 4; ++i) shown.push_back(levels.GetClues());
  EXPECT_EQ(shown, (std::vector<std::string>{"hot", "bright", "day", "hot"}));
  // Clues belong to the first answer still to be found, so clearing SUN makes MOON the source of
  // the next one.
  levels.ClearWord(0);
  EXPECT_EQ(levels.GetClues(), "night");
  EXPECT_EQ(levels.GetClues(), "night");
  // A failed lookup must not leave the clues of the previous puzzle showing.
  levels.GetCluesDailyEntity(6);  // no such puzzle
  EXPECT_EQ(levels.GetClues(), "");
}

TEST_F(LevelDataControllerTest, PictureNameBecomesAnAssetPath) {
  PhotoDailyEntity photo;
  photo.level_id = 2;
  photo.content_id = "p-2";
  photo.level_content = ImageLevelContent{"CAT", "PETS", "1,3", "cat_jpg.jpg", "CAT"};
  save->GetCollection<PhotoDailyEntity>().Insert(photo);
  photo.level_id = 3;
  photo.level_content.image = "../../secrets.jpg";
  save->GetCollection<PhotoDailyEntity>().Insert(photo);
  auto scene = NewScene();
  LevelDataController& levels = *scene->levels;
  levels.GetPhotoDailyEntity(2);
  // Both places where jpg occurs are changed, in the stem and in the extension: cat_jpg.jpg
  // becomes cat_png.png under the photo folder.
  EXPECT_EQ(levels.PhotoName(), "Assets/AssetBundle/Photo/cat_png.png");
  EXPECT_EQ(levels.GetGameType(), 2);
  levels.GetPhotoDailyEntity(3);
  // A name with parent-directory steps gives an empty path instead of being joined to the photo
  // folder.
  EXPECT_EQ(levels.PhotoName(), "");
}

TEST_F(LevelDataControllerTest, CashRewardWordComesFromRemainingAnswers) {
  content = Content("c-3", "SUN,MOON,STAR", "3,4", "STAR" "MOON" "SUN0", "SKY", 3);
  auto scene = NewScene();
  scene->currentLevel = 3;
  scene->cash.active = true;
  LevelDataController& levels = *scene->levels;
  engine::Random random(1);
  // The test supplies the random source, but its checks hold for whichever answer is drawn.
  levels.SetRandom(random);
  levels.GetLevelEntity(false);
  levels.StartSaveLevelData();
  const std::string chosen = levels.CurrentLevelEntity().PaypalWord;
  EXPECT_NE(levels.FindIndex(chosen), -1);
  EXPECT_EQ(Stored().PaypalWord, chosen);
  // The message holds the word present on entry and then whether one had to be drawn. No word was
  // set yet, which explains the two spaces before True; the continued level below logs its word
  // and False.
  EXPECT_TRUE(log.Contains(" CheckPaylpalWord  True"));

  // A word once chosen stays on a continued level.
  levels.GetLevelEntity(false);
  EXPECT_EQ(levels.CurrentLevelEntity().PaypalWord, chosen);
  EXPECT_TRUE(log.Contains(" CheckPaylpalWord " + chosen + " False"));

  // With every answer but one found and no word chosen, only that one can be drawn.
  for (const char* word : {"SUN", "MOON"}) levels.ClearWord(levels.FindIndex(word));
  // The draw is random, so one pass could hit STAR by luck. If the two found slots were still in
  // the draw, twenty hits in a row would have a chance of only (1/3)^20.
  for (int i = 0; i < 20; ++i) {
    // The word has to be blanked on each pass, since an existing choice is kept and no draw would
    // take place.
    levels.CurrentLevelEntity().PaypalWord = "";
    levels.CheckPaylpalWord();
    EXPECT_EQ(levels.CurrentLevelEntity().PaypalWord, "STAR");
  }
  // With none left nothing is chosen.
  levels.ClearWord(levels.FindIndex("STAR"));
  levels.CurrentLevelEntity().PaypalWord = "";
  levels.CheckPaylpalWord();
  EXPECT_EQ(levels.CurrentLevelEntity().PaypalWord, "");

  // Level 2, or the module inactive: nothing is chosen.
  scene->currentLevel = 2;
  content = Content("c-2", "SUN", "1,3", "SUN", "SKY", 2);
  levels.GetLevelEntity(true);
  EXPECT_EQ(levels.CurrentLevelEntity().PaypalWord, "");
  // Level 3 was given a word above, so level 4 is beyond the early levels and the inactive module
  // is what prevents the choice here.
  scene->currentLevel = 4;
  scene->cash.active = false;
  content = Content("c-4", "SUN", "1,3", "SUN", "SKY", 4);
  levels.GetLevelEntity(true);
  EXPECT_EQ(levels.CurrentLevelEntity().PaypalWord, "");
}

TEST_F(LevelDataControllerTest, StuckBoardAsksForARebuildOnlyInLadderAndDailyGames) {
  auto scene = NewScene();
  LevelDataController& levels = *scene->levels;
  std::vector<LevelDataController::RebuildParams> asked;
  scene->providers.rebuild = [&asked](const LevelDataController& l) {
    // Recording each request lets the test count how often a rebuild is asked for, and not only
    // see the answer.
    asked.push_back(l.GetRebuildEntityParams());
    RebuildEntity rebuilt;
    rebuilt.need_rebuild = true;
    // The new layout keeps the same 12 letters in the same 5 by 5 size, with PINK now along the
    // bottom row.
    rebuilt.mtx = "00000" "L0000" "AK000" "CRED0" "PINKB";
    return std::optional<RebuildEntity>(rebuilt);
  };
  levels.GetLevelEntity(false);
  EXPECT_FALSE(levels.GetFlushEntity());  // nothing rebuilt yet
  EXPECT_FALSE(levels.NeedFlush());       // the board still reads an answer
  // From here on the board check reports that no answer can be read, which is what being stuck
  // means to the model.
  scene->board.answer = [] { return false; };
  EXPECT_TRUE(levels.NeedFlush());
  // Exactly one request: the earlier NeedFlush, on a readable board, did not consult the provider.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].remainWords, "PINK,BLACK,RED");
  EXPECT_EQ(asked[0].rowAndColumn, "5,5");
  // NeedFlush obtains the new layout and this call puts it on the board, so the order matters;
  // before any rebuild it returned false. Afterwards the bottom-left cell holds the P of PINKB.
  EXPECT_TRUE(levels.GetFlushEntity());
  EXPECT_EQ(levels.RawMtx(), levels.GetRawMatrix());
  EXPECT_EQ(levels.CMatrix()(0, 0), 'P');

  // A shuffle that makes nothing leaves the board.
  const std::string before = levels.GetRawMatrix();
  EXPECT_FALSE(levels.GetShuffleEntity());
  // Nine characters cannot fill a grid of 25 cells, so the result is turned down and the board
  // text stays the same.
  scene->providers.shuffle = [](const LevelDataController&) { return std::optional<ShuffleEntity>("TOO SHORT"); };
  EXPECT_FALSE(levels.GetShuffleEntity());
  EXPECT_EQ(levels.GetRawMatrix(), before);

  // The daily calendar's kinds, the board as stuck: only the plain puzzle asks.
  PhotoDailyEntity photo;
  photo.level_id = 2;
  photo.content_id = "p-2";
  photo.level_content = ImageLevelContent{"CAT", "PETS", "1,3", "cat_jpg.jpg", "CAT"};
  save->GetCollection<PhotoDailyEntity>().Insert(photo);
  CluesDailyEntity clues;
  clues.level_id = 5;
  clues.content_id = "cl-5";
  clues.level_content = CluesLevelContent{"SUN,MOON", "SKY", "2,4", "MOONSUN0"};
  clues.words_clues = {{"SUN", {"hot"}}, {"MOON", {"night"}}};
  save->GetCollection<CluesDailyEntity>().Insert(clues);
  scene->providers.daily = [](const LevelDataController&) {
    return Content("d-1", "SUN,MOON", "2,4", "MOONSUN0", "SKY", 17);
  };
  struct Kind {
    const char* name;
    std::function<void()> load;
    GameType type;
    bool asks;
  };
  const Kind kinds[] = {
      {"plain daily", [&] { levels.GetDailyEntity("2026-12-26"); }, GameType::Daily, true},
      {"photo", [&] { levels.GetPhotoDailyEntity(2); }, GameType::Photo, false},
      {"clues", [&] { levels.GetCluesDailyEntity(5); }, GameType::Clues, false},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    kind.load();
    ASSERT_EQ(levels.GameType(), kind.type);
    // Without this check, a puzzle that failed to load could pass as one that does not ask for a
    // rebuild.
    ASSERT_FALSE(levels.Words().empty()) << "the puzzle loaded";
    // Cleared after loading, so the count below covers this kind's NeedFlush alone.
    asked.clear();
    EXPECT_EQ(levels.NeedFlush(), kind.asks);
    EXPECT_EQ(asked.size(), kind.asks ? 1u : 0u);
  }
}

// Without the services above, the model plays on with the safe answers, and names each
// missing service once, when it is made.
TEST_F(LevelDataControllerTest, UnboundServicesAreNamedOnceAndGiveTheirSafeAnswers) {
  // Only the model itself is bound here, so resolving it has to do without every port.
  engine::Container bare;
  bare.Bind<LevelDataController>();
  log.Clear();
  LevelDataController& levels = *bare.Resolve<LevelDataController>();
  // Counts the warnings by their shared wording, so one helper serves both for the four expected
  // at creation and for the zero expected afterwards.
  auto unboundLines = [this] {
    int n = 0;
    for (const auto& record : log.Records())
      if (record.text.find(" is not bound; ") != std::string::npos) ++n;
    return n;
  };
  EXPECT_EQ(unboundLines(), 4);
  for (const char* port : {"ILevelContentProviders", "IBoardWordCheck", "IParrotTutorialState", "ICashRewardState"})
    EXPECT_TRUE(log.Contains(engine::LogChannel::Warning, std::string(port) + " is not bound")) << port;

  // Emptied once the creation warnings are checked. The calls below run twice against the absent
  // services, and a warning given on use instead of at creation would show up in the final count.
  log.Clear();
  for (int i = 0; i < 2; ++i) {
    levels.GetLevelEntity(false);  // no content: the default level stays
    EXPECT_FALSE(levels.CheckRebuild());
    EXPECT_FALSE(levels.NeedFlush());
    EXPECT_FALSE(levels.GetShuffleEntity());
    levels.SaveParrotWord("RED");
    levels.CheckPaylpalWord();
  }
  EXPECT_EQ(levels.ParrotWord(), "RED");
  EXPECT_EQ(levels.CurrentLevelEntity().PaypalWord, "");
  EXPECT_EQ(unboundLines(), 0);
}

TEST_F(LevelDataControllerTest, ParrotWordIsNotSavedDuringItsTutorial) {
  auto scene = NewScene();
  LevelDataController& levels = *scene->levels;
  levels.GetLevelEntity(false);
  levels.StartSaveLevelData();
  // A non-zero step means the tutorial is running. The word is then held in memory only, and the
  // stored document keeps its empty value.
  scene->tutorial.step = 1;
  levels.SaveParrotWord("RED");
  EXPECT_EQ(levels.ParrotWord(), "RED");
  EXPECT_EQ(Stored().ParrotWord, "");
  scene->tutorial.step = 0;
  levels.SaveParrotWord("PINK");
  EXPECT_EQ(Stored().ParrotWord, "PINK");
  levels.SetTipMap("RED", 1);
  // The repeated tip adds nothing, because the positions for a word form a set.
  levels.SetTipMap("RED", 1);
  EXPECT_EQ(Stored().TipMap->at("RED"), (std::set<int32_t>{1}));
  levels.ClearTipMap();
  // Clearing leaves an empty map in the stored document, not an absent one, so the optional can
  // still be dereferenced.
  EXPECT_TRUE(Stored().TipMap->empty());
}

}  // namespace
}  // namespace tessary
