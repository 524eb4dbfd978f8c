// The board rules over the grid model of a test level: the straight line of a drag, the
// selection diff, the word check, falls and closing columns, and the hint table.
#include "board/stage_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/board_services.h"
#include "data/clues_daily_entity.h"
#include "data/config_controller.h"
#include "data/lexicon.h"
#include "data/level_data_test_support.h"
#include "data/photo_daily_entity.h"
#include "engine/core/log.h"
#include "engine/store/database.h"

namespace tessary {
namespace {

using testing_levels::Content;
using testing_levels::LevelOne;
using testing_levels::LevelScene;

// Holds one save, one scene and one stage at a time. Load replaces all three, so a test can call
// it again for its next case and start from a fresh database.
class StageControllerTest : public ::testing::Test {
 protected:
  void Load(NetLevelEntity level, std::function<void(engine::Container&)> bind = {}) {
    save = engine::store::Database::OpenInMemory();
    scene = std::make_unique<LevelScene>(*save);
    // The function object outlives the parameter, so it keeps its own copy of the level.
    scene->providers.common = [level](const LevelDataController&) { return level; };
    // Extra services go in before the stage controller is resolved, so the container already has
    // them when the controller is set up.
    if (bind) bind(scene->container);
    scene->container.Bind<StageController>();
    stage = scene->container.Resolve<StageController>();
    stage->Initialize();
    stage->CreateStage();
  }
  LevelDataController& Levels() { return *scene->levels; }
  // Cells count from the bottom left: y = 0 is the last row of the level text. In "FGHIJABCDE"
  // with two rows of five, (0, 0) is A and (0, 1) is F.
  int32_t Id(int x, int y) { return Levels().GetNodeIdByVec({x, y}); }
  // Press on a cell, drag through the cells given, release.
  Command Swipe(engine::Vec2Int from, engine::Vec2Int to) {
    stage->PressNode(Id(from.x, from.y));
    const std::vector<int32_t> ids = stage->CollectNode(from, to, {float(from.x), float(from.y)},
                                                        {float(to.x), float(to.y)});
    // EndNode takes no ids and judges the cached line, so the line must be stored before the
    // release.
    stage->CacheSelectNode(ids);
    return stage->EndNode();
  }

  std::unique_ptr<engine::store::Database> save;
  // Members are destroyed in reverse order, so the scene goes before the save it was built on.
  std::unique_ptr<LevelScene> scene;
  StageController* stage = nullptr;
  engine::LogCapture log;
};

// The line runs from the start cell towards the end cell, in drag order. When the two cells differ
// on both axes, the raw points choose between row and column, and the end cell is projected onto
// that axis.
TEST_F(StageControllerTest, ADragWalksOneStraightLineAndStopsAtAGap) {
  // Rows from the top; (2, 0) is a gap in the bottom row of the second board.
  Load(Content("full", "ABCDE", "2,5", "FGHIJABCDE"));
  // The raw points matter just for the diagonal cases; the leftward and column cases pass zeros
  // and still get their line. For (2, 0) to (4, 1), a raw move of 1.5 by 0.9 keeps the row and
  // gives x = 2, 3, 4, while 0.9 by 0.9 is a tie and takes the column x = 2.
  struct Case {
    const char* name;
    engine::Vec2Int start, end;
    engine::Vec2 rawStart, rawEnd;
    std::vector<engine::Vec2Int> cells;
  } cases[] = {
      {"one cell", {2, 0}, {2, 0}, {0, 0}, {0, 0}, {{2, 0}}},
      {"along the row", {0, 0}, {3, 0}, {0, 0}, {3, 0}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
      {"leftwards", {3, 1}, {1, 1}, {0, 0}, {0, 0}, {{3, 1}, {2, 1}, {1, 1}}},
      {"along the column", {1, 1}, {1, 0}, {0, 0}, {0, 0}, {{1, 1}, {1, 0}}},
      {"diagonal, wider than tall: the row", {2, 0}, {4, 1}, {0, 0}, {1.5f, 0.9f}, {{2, 0}, {3, 0}, {4, 0}}},
      {"diagonal, equal: the column", {2, 0}, {4, 1}, {0, 0}, {0.9f, 0.9f}, {{2, 0}, {2, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int32_t> expected;
    for (engine::Vec2Int cell : c.cells) expected.push_back(Id(cell.x, cell.y));
    EXPECT_EQ(stage->CollectNode(c.start, c.end, c.rawStart, c.rawEnd), expected);
  }
  // The 0 is a gap at (2, 0). The drag aims at E, but the line ends at B; D and E are not picked
  // up beyond the gap.
  Load(Content("gap", "AB", "1,5", "AB0DE"));
  EXPECT_EQ(stage->CollectNode({0, 0}, {4, 0}, {0, 0}, {4, 0}), (std::vector<int32_t>{Id(0, 0), Id(1, 0)}));
}

// Follows one drag from press to cancel. The ids in a command are the difference from the cached
// selection, while the word is read from the whole new line.
TEST_F(StageControllerTest, TheSelectionDiffUnmarksWhatLeftAndMarksWhatJoined) {
  Load(Content("full", "ABCDE", "2,5", "FGHIJABCDE"));
  Command press = stage->PressNode(Id(0, 0));
  EXPECT_EQ(press.State, CommandState::MarkNodes);
  EXPECT_EQ(press.Word, "A");
  const std::vector<int32_t> row = stage->CollectNode({0, 0}, {2, 0}, {0, 0}, {2, 0});
  const std::vector<char> rowChars = Levels().GetStrByNodeIds(row);
  // A is the one selected tile and the row still contains it, so there is nothing to unmark and
  // the command is Null.
  EXPECT_EQ(stage->MoveCancel(row, rowChars).State, CommandState::Null);
  Command joined = stage->MoveSelect(row, rowChars);
  EXPECT_EQ(joined.Ids, (std::vector<int32_t>{Id(1, 0), Id(2, 0)}));
  EXPECT_EQ(joined.Word, "ABC");
  // Cached after both diffs, because they compare the new line with the previous selection.
  stage->CacheSelectNode(row);
  // Turning into the column: both commands carry the new line's letters.
  const std::vector<int32_t> column = stage->CollectNode({0, 0}, {0, 1}, {0, 0}, {0, 1});
  const std::vector<char> colChars = Levels().GetStrByNodeIds(column);
  Command left = stage->MoveCancel(column, colChars);
  // The row A, B, C becomes the column A, F: B and C leave, and A stays marked because both lines
  // share it.
  EXPECT_EQ(left.Ids, (std::vector<int32_t>{Id(1, 0), Id(2, 0)}));
  EXPECT_EQ(left.Word, "AF");
  EXPECT_EQ(stage->MoveSelect(column, colChars).Word, "AF");
  stage->CacheSelectNode(column);
  // An empty line cancels the whole selection with its letters.
  Command all = stage->MoveAllCancel({});
  // With no new line to read, the letters come from the selection being dropped. The later release
  // finds nothing selected and answers Null.
  EXPECT_EQ(all.State, CommandState::UnmarkNodes);
  EXPECT_EQ(all.Word, "AF");
  EXPECT_TRUE(stage->SelectNodeIds().empty());
  EXPECT_EQ(stage->EndNode().State, CommandState::Null);
}

// Plays the level to its end and checks the command, the stored save and the node lookup after
// each find.
TEST_F(StageControllerTest, LevelOneIsWonByItsThreeAnswersInAnyOrder) {
  Load(LevelOne());
  // Wrong word first: nothing changes.
  Command wrong = Swipe({1, 4}, {1, 3});  // "CP"
  EXPECT_EQ(wrong.State, CommandState::NonElimination);
  // Direction 3 is a drag down a column, here from y = 4 to y = 3.
  EXPECT_EQ(wrong.Dir, 3);
  EXPECT_EQ(Levels().ReminderWords().size(), 3u);

  // The steps build on each other. Removing PINK drops the C of column 1 from y = 4 to y = 0,
  // where it completes BLACK in the bottom row. Removing BLACK then lowers RED from y = 1 to y =
  // 0. Success is expected with the last answer alone.
  struct Step {
    engine::Vec2Int from, to;
    std::string word;
    CommandState state;
    bool success;
  } steps[] = {
      {{1, 3}, {1, 0}, "PINK", CommandState::Elimination1, false},
      {{4, 0}, {0, 0}, "BLACK", CommandState::Elimination1, false},
      {{2, 0}, {4, 0}, "RED", CommandState::Elimination1, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.word);
    Command c = Swipe(s.from, s.to);
    EXPECT_EQ(c.Word, s.word);
    EXPECT_EQ(c.State, s.state);
    EXPECT_EQ(c.Success, s.success);
    EXPECT_FALSE(c.Flush);
    EXPECT_EQ(c.Poss.size(), s.word.size());
    // The save has the find and the tiles are gone from the stored matrix.
    const LevelEntity stored = save->GetCollection<LevelEntity>().FindById(1).value();
    bool gained = false;
    // Entries of GainWords can be empty, so each is tested before it is compared.
    for (const auto& g : stored.GainWords) gained = gained || (g && *g == s.word);
    EXPECT_TRUE(gained);
    // A removed tile keeps its id, but its cell is reported as (-1, -1).
    for (int32_t id : c.Ids) EXPECT_EQ(Levels().GetVecByNodeId(id), (engine::Vec2Int{-1, -1}));
  }
  // A found answer formed again is not an answer any more.
  EXPECT_EQ(Levels().FindIndex("RED"), -1);
}

// Reports a tutorial for every level and does nothing when asked to show one, so a test can switch
// on the tutorial rule alone.
struct TutorialLevel : IBoardTutorial {
  int32_t GameTutorialNo() const override { return 0; }
  bool HasPropTutorial(GameType, int32_t) const override { return false; }
  bool HasTutorial(int32_t, GameType) const override { return true; }
  void ShowGainBoundsTutorial() override {}
  void ShowGame1Tutorial(engine::Vec2, const std::string&) override {}
  void ShowGame2Tutorial(engine::Vec2) override {}
  void ShowGame3Tutorial(engine::Vec2, const std::string&) override {}
  void ShowGame4Tutorial(engine::Vec2) override {}
};

// On the common level CAT counts once as a new bonus word and then as a repeat, while CA is not in
// the dictionary and is a plain miss. With a tutorial on the level, the same CAT is a plain miss
// too.
TEST_F(StageControllerTest, DictionaryWordsAreBonusWordsOnceThenRepeatsExceptOnTutorialLevels) {
  struct Case {
    const char* name;
    bool tutorialLevel;
    std::vector<std::pair<engine::Vec2Int, CommandState>> swipes;  // from (0, 0) to the cell
  } cases[] = {
      {"a common level",
       false,
       {{{2, 0}, CommandState::BonusWord1}, {{2, 0}, CommandState::BonusWord2}, {{1, 0}, CommandState::NonElimination}}},
      {"a tutorial level", true, {{{2, 0}, CommandState::NonElimination}}},
  };
  TutorialLevel tutorial;
  for (const Case& c : cases) {
    // Loading inside the loop gives each case a new save, so the CAT found in the first case
    // cannot turn the second into a repeat.
    SCOPED_TRACE(c.name);
    // DOG over CAT; the dictionary knows CAT.
    Load(Content("bonus", "DOG", "2,3", "DOGCAT"), [&](engine::Container& container) {
      // Load has already replaced the save when this callback runs, so the dictionary goes into
      // the same database as the level.
      auto lexicon = std::make_shared<engine::store::Collection<Lexicon>>(save->GetCollection<Lexicon>());
      lexicon->Insert(Lexicon{"CAT"});
      container.BindInstance(lexicon);
      container.Bind<ConfigController>();
      if (c.tutorialLevel) container.BindInstance<IBoardTutorial>(tutorial);
    });
    for (const auto& [to, state] : c.swipes) EXPECT_EQ(Swipe({0, 0}, to).State, state);
  }
}

// Clues accepts answers in their listed order, so MOON is refused until SUN is found; Photo
// accepts MOON first. In both, an answer swiped a second time is a miss.
TEST_F(StageControllerTest, PictureAndCluePuzzlesKeepTheirTilesAndTakeAnswersByTheirRule) {
  // MOON over SUN; the answer order is SUN, MOON.
  struct Case {
    GameType type;
    std::vector<std::pair<std::string, CommandState>> swipes;
  } cases[] = {
      {GameType::Clues,
       {{"MOON", CommandState::NonElimination},
        {"SUN", CommandState::Elimination2},
        {"SUN", CommandState::NonElimination},
        {"MOON", CommandState::Elimination2}}},
      {GameType::Photo,
       {{"MOON", CommandState::Elimination2},
        {"MOON", CommandState::NonElimination},
        {"SUN", CommandState::Elimination2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.type));
    // Starts from a common level; the daily stage built below takes its place. The daily entity
    // has to be inserted before the stage is created from its level number.
    Load(LevelOne());
    if (c.type == GameType::Clues) {
      CluesDailyEntity clues;
      clues.level_id = 5;
      clues.content_id = "cl-5";
      clues.level_content = CluesLevelContent{"SUN,MOON", "SKY", "2,4", "MOONSUNX"};
      clues.words_clues = {{"SUN", {"hot"}}, {"MOON", {"night"}}};
      save->GetCollection<CluesDailyEntity>().Insert(clues);
      stage->CreateCluesDailyStage(5);
    } else {
      PhotoDailyEntity photo;
      photo.level_id = 5;
      photo.content_id = "ph-5";
      photo.level_content = ImageLevelContent{"SUN,MOON", "SKY", "2,4", "sky.png", "MOONSUNX"};
      save->GetCollection<PhotoDailyEntity>().Insert(photo);
      stage->CreatePhotoDailyStage(5);
    }
    ASSERT_EQ(Levels().GameType(), c.type);
    const std::string before = Levels().GetRawMatrix();
    Command last;
    for (const auto& [word, state] : c.swipes) {
      SCOPED_TRACE(word);
      // The cells stay valid for the whole case because found answers leave their tiles: MOON
      // fills the top row and SUN starts the bottom one, followed by the X.
      const engine::Vec2Int from = word == "SUN" ? engine::Vec2Int{0, 0} : engine::Vec2Int{0, 1};
      const engine::Vec2Int to = word == "SUN" ? engine::Vec2Int{2, 0} : engine::Vec2Int{3, 1};
      last = Swipe(from, to);
      EXPECT_EQ(last.Word, word);
      EXPECT_EQ(last.State, state);
    }
    EXPECT_TRUE(last.Success);
    EXPECT_FALSE(last.Flush);
    EXPECT_EQ(Levels().GetRawMatrix(), before);
  }
}

// A and C start with Y between them. Taking X and Y empties column 1, so C moves from (2, 0) to
// (1, 0) and AC becomes one line.
TEST_F(StageControllerTest, AnAnswerThatEmptiesAMiddleColumnClosesIt) {
  // X over Y in the middle column; after XY the outer columns close to read "AC".
  Load(Content("close", "XY,AC", "2,3", "0X0AYC"));
  EXPECT_FALSE(stage->CanRead("AC"));
  Command c = Swipe({1, 1}, {1, 0});
  EXPECT_EQ(c.State, CommandState::Elimination3);
  // MoveIds names tiles that shift sideways, which is what sets this outcome apart from a plain
  // removal.
  EXPECT_FALSE(c.MoveIds.empty());
  EXPECT_FALSE(c.Success);
  // These two calls bring the model to the closed layout before AC is looked up and swiped.
  Levels().ReplaceMatrix();
  Levels().ReplaceActualRows();
  EXPECT_TRUE(stage->CanRead("AC"));
  Command last = Swipe({0, 0}, {1, 0});
  EXPECT_EQ(last.Word, "AC");
  EXPECT_TRUE(last.Success);
}

TEST_F(StageControllerTest, NodeIdsOfAWordFollowItsDirectionOrAreAllMinusOne) {
  Load(LevelOne());
  // Ids grow by one along a row and by five per row upwards. P at (1, 3) is 3 * 5 + 1 = 16, and
  // the word runs down the column through 11 and 6 to 1.
  EXPECT_EQ(stage->GetNodeIdsByWord("PINK"), (std::vector<int32_t>{16, 11, 6, 1}));
  // A missing word still gives one entry per letter, so the result keeps the length of the word.
  EXPECT_EQ(stage->GetNodeIdsByWord("ZZ"), (std::vector<int32_t>{-1, -1}));
  EXPECT_TRUE(stage->CheckHasCorrectWord());
  EXPECT_EQ(StageController::ConvertDirToVec(2), (engine::Vec3{-1, 0, 0}));
  // A number that is no direction gives the zero vector.
  EXPECT_EQ(StageController::ConvertDirToVec(9), (engine::Vec3{0, 0, 0}));
}

// The three answers have twelve letters together, enough for a full batch of seven.
TEST_F(StageControllerTest, TheHintRevealsSevenLettersFirstLettersFirst) {
  Load(LevelOne());
  stage->SetTipChars({"PINK", "BLACK", "RED"});
  ASSERT_TRUE(stage->HasTipChar());
  const std::vector<int32_t> keys = stage->GetTipChars();
  ASSERT_EQ(keys.size(), 7u);
  // A key is the word id times 100 plus the letter index, so a remainder of 0 is a first letter.
  // The first two picks are first letters.
  EXPECT_EQ(keys[0] % 100, 0);
  EXPECT_EQ(keys[1] % 100, 0);
  EXPECT_EQ(std::set<int32_t>(keys.begin(), keys.end()).size(), 7u);
  // One entry per revealed letter, not per word, so answers repeat here.
  EXPECT_EQ(stage->LightningWords.size(), 7u);
  // Stored: a new table re-applies them.
  stage->SetTipChars({"PINK", "BLACK", "RED"});
  stage->SetStoreTip();
  int revealed = 0;
  for (const TipWord& t : stage->TipWords())
    for (const auto& [key, on] : t.Tips()) revealed += on;
  EXPECT_EQ(revealed, 7);
  // An answer outside the table is skipped with a log line.
  stage->DisableRemoved("NOPE");
  EXPECT_TRUE(log.Contains("NOPE"));
  for (const char* w : {"PINK", "BLACK", "RED"}) stage->DisableRemoved(w);
  EXPECT_FALSE(stage->HasTipChar());
  EXPECT_TRUE(stage->GetTipChars().empty());
}

// The spyglass and the parrot store their words separately, so finding PINK has to clear both,
// through different calls.
TEST_F(StageControllerTest, SpyglassAndParrotFollowTheReadableAnswers) {
  Load(LevelOne());
  EXPECT_TRUE(stage->CanShowTip());
  EXPECT_EQ(stage->CheckFirstTip(), "PINK");
  EXPECT_FALSE(stage->CanShowTip());
  EXPECT_EQ(stage->GetParrotWord(), std::optional<std::string>("PINK"));
  EXPECT_FALSE(stage->HasNoParrotWord());
  Swipe({1, 3}, {1, 0});
  // The tip word itself was found, so its record is cleared and a new tip is allowed.
  stage->CheckAWordTip("PINK");
  EXPECT_TRUE(stage->CanShowTip());
  stage->RefreshCorrectWords();
  // BLACK can be read now because the fall after PINK has completed it in the bottom row.
  EXPECT_EQ(stage->CorrectWords, (std::vector<std::string>{"BLACK", "RED"}));
  // PINK is found: the stored parrot word is dropped.
  EXPECT_TRUE(stage->CheckParrotWord());
  EXPECT_TRUE(stage->HasNoParrotWord());
}

}  // namespace
}  // namespace tessary
