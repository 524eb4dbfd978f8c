// The grid model's rebuild and shuffle with arrangements made by the grid generator, the way
// the level-content providers make them.
#include <algorithm>

#include <gtest/gtest.h>

#include "board/grid/level_generator.h"
#include "board/grid/word_search.h"
#include "data/grid_rules.h"
#include "data/level_data_test_support.h"
#include "engine/core/log.h"

namespace tessary {
namespace {

// Keeps empty pieces: "A,B" gives A and B, while "" gives one empty word, because min() turns a
// missing comma into the end of the text and start then steps past it.
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> words;
  size_t start = 0;
  while (start <= text.size()) {
    size_t comma = std::min(text.find(',', start), text.size());
    words.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return words;
}

// Drops the free cells and sorts the rest, so two layouts compare equal when they hold the same
// letters, repeats counted, wherever each one lies.
std::string Letters(const CharMatrix& letters) {
  std::string found;
  for (char ch : letters.Cells()) {
    if (ch != GridRules::kEmptyLetter) found.push_back(ch);
  }
  std::sort(found.begin(), found.end());
  return found;
}

// Each test gets an in-memory store and a level scene whose rebuild and shuffle providers call the
// fixture's own generator, while the level itself is fixed content.
class LevelRearrangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    save = engine::store::Database::OpenInMemory();
    scene = std::make_unique<testing_levels::LevelScene>(*save);
    scene->providers.common = [](const LevelDataController&) { return testing_levels::LevelOne(); };
    auto arrange = [this](const LevelDataController& levels) {
      auto params = levels.GetRebuildEntityParams();
      auto [rows, cols] = LevelDataController::GetRowAndColumn(params.rowAndColumn);
      return generator.Shuffle(Split(params.remainWords), rows, cols, false);
    };
    // arrange is captured by copy because it is a local of SetUp and the providers are called
    // later, from the tests.
    scene->providers.rebuild = [arrange](const LevelDataController& levels) -> std::optional<RebuildEntity> {
      if (levels.GetRebuildEntityParams().remainWords.empty()) return std::nullopt;
      std::string mtx = arrange(levels);
      if (mtx.empty()) return std::nullopt;
      RebuildEntity rebuilt;
      rebuilt.need_rebuild = true;
      rebuilt.mtx = mtx;
      return rebuilt;
    };
    // An empty word list needs no check here: Split turns it into one empty word, for which
    // Shuffle returns "" and so no entity results.
    scene->providers.shuffle = [arrange](const LevelDataController& levels) -> std::optional<ShuffleEntity> {
      std::string mtx = arrange(levels);
      if (mtx.empty()) return std::nullopt;
      return ShuffleEntity(mtx);
    };
    scene->board.answer = [this] {
      LevelDataController& l = *scene->levels;
      return WordSearch::CheckHasCorrectWord(l.Column(), l.Row(), l.CMatrix(), l.Words());
    };
    levels = scene->levels;
    levels->GetLevelEntity(false);
    levels->CutMatrix();
    levels->StartSaveLevelData();
  }

  // Finds an answer where the board reads it, as a swipe would.
  void Find(const std::string& word) {
    auto placement = WordSearch::FindFirst(levels->CMatrix(), word, levels->Column(), levels->Row());
    // A failed ASSERT leaves only Find; the calling test records the failure and goes on.
    ASSERT_TRUE(placement) << word;
    // The ids are looked up by cell, so they are collected before any clearing or cutting can
    // change what the cells hold.
    std::vector<int32_t> ids;
    for (int i = 0; i < static_cast<int>(word.size()); ++i) {
      ids.push_back(levels->GetNodeIdByVec(WordSearch::CellOf(*placement, i)));
    }
    levels->ClearWord(levels->FindIndex(word));
    levels->ClearMatrix(ids);
    if (levels->CutAndCheckerMatrix()) {
      levels->CombineMatrix();
      levels->ReplaceMatrix();
    } else {
      levels->SaveMatrix();
    }
    levels->SaveLevelData();
  }

  engine::LogCapture log;
  // Declared before the generator, which keeps a reference to it. The fixed seed makes the layouts
  // repeat from run to run.
  engine::Random random{2024};
  LevelGenerator generator{random};
  std::unique_ptr<engine::store::Database> save;
  std::unique_ptr<testing_levels::LevelScene> scene;
  LevelDataController* levels = nullptr;
};

TEST_F(LevelRearrangeTest, ShuffleKeepsTheRemainingLetters) {
  Find("PINK");
  const std::string before = Letters(levels->CMatrix());
  for (int i = 0; i < 30; ++i) {
    ASSERT_TRUE(levels->GetShuffleEntity());
    levels->CutMatrix();
    levels->StartSaveLevelData();
    EXPECT_EQ(Letters(levels->CMatrix()), before);
    EXPECT_EQ(levels->RawMtx(), levels->GetRawMatrix());
    EXPECT_TRUE(WordSearch::CheckHasCorrectWord(levels->CMatrix(), levels->ReminderWords()));
    // Each letter has a tile id again, given from the new layout.
    for (int r = 0; r < levels->RawRow(); ++r) {
      for (int c = 0; c < levels->RawColumn(); ++c) {
        bool letter = levels->CMatrix()(r, c) != '0';
        // Ids count the cells row by row from the bottom over a width of 5: row 1, column 2 gives
        // 7. A free cell holds -1.
        EXPECT_EQ(levels->Matrix()(r, c), letter ? r * 5 + c : -1);
      }
    }
  }
  EXPECT_EQ(save->GetCollection<LevelEntity>().FindById(1)->RawMTX, levels->RawMtx());
}

TEST_F(LevelRearrangeTest, StuckBoardIsRebuiltFromTheRemainingAnswers) {
  // RED and BLACK made unreadable by hand: the board is stuck.
  levels->ClearWord(levels->FindIndex("PINK"));
  // The string starts with the top row: three empty rows, then R0E0D on row 1 and BLCAK on row 0.
  // Gaps break RED and swapped letters break BLACK, and since each column has a letter on row 0,
  // neither falling nor closing can mend them.
  ASSERT_TRUE(levels->ResolveMatrix(std::string(15, '0') + "R0E0D" "BLCAK"));
  levels->CutMatrix();
  const std::string before = Letters(levels->CMatrix());
  ASSERT_TRUE(levels->CheckRebuild());
  ASSERT_TRUE(levels->NeedFlush());
  ASSERT_TRUE(levels->GetFlushEntity());
  levels->CutMatrix();
  levels->StartSaveLevelData();
  EXPECT_EQ(Letters(levels->CMatrix()), before);
  EXPECT_FALSE(levels->CheckRebuild());
  // Played to the end from the rebuilt board.
  for (const std::string& word : std::vector<std::string>(levels->ReminderWords())) {
    // The loop runs over a copy because Find takes words off the list. A word that does not read
    // at its turn is left for the second pass.
    if (WordSearch::CheckWord(levels->Column(), levels->Row(), levels->CMatrix(), word)) Find(word);
  }
  // By now the tiles cleared in the first pass may have brought a skipped word's letters together;
  // Find fails if it still does not read.
  for (const std::string& word : std::vector<std::string>(levels->ReminderWords())) Find(word);
  EXPECT_TRUE(levels->ReminderWords().empty());
  // Nothing remains to rebuild after the last answer.
  EXPECT_FALSE(levels->NeedFlush());
}

}  // namespace
}  // namespace tessary
