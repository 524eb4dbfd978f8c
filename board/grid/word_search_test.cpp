#include "board/grid/word_search.h"

#include <gtest/gtest.h>

#include "board/grid/test_grids.h"
#include "data/grid_rules.h"

namespace tessary {
namespace {

using testing_grids::FromRows;

TEST(WordSearchTest, ReadsTheFirstLevelAfterPink) {
  // Level 1 once PINK is found and the C has dropped.
  CharMatrix letters = FromRows({"00000", "00000", "00000", "00RED", "KCALB"});
  EXPECT_EQ(WordSearch::FindFirst(letters, "BLACK"), (WordPlacement{4, 0, kDirLeft}));
  EXPECT_EQ(WordSearch::FindFirst(letters, "RED"), (WordPlacement{2, 1, kDirRight}));
  // Within the rows in use only: row 1 is outside an area of one row.
  EXPECT_FALSE(WordSearch::CheckWord(5, 1, letters, "RED"));
  EXPECT_TRUE(WordSearch::CheckWord(5, 2, letters, "RED"));
}

TEST(WordSearchTest, ReadsEveryDirection) {
  CharMatrix letters = FromRows({"0T0", "0A0", "TAC"});
  struct Case {
    const char* word;
    WordPlacement expected;
  };
  const Case cases[] = {
      {"TAC", {0, 0, kDirRight}},
      {"CAT", {2, 0, kDirLeft}},
      {"TAA", {1, 2, kDirDown}},
      {"AAT", {1, 0, kDirUp}},
      {"A", {1, 0, kDirRight}},  // a one-letter word reads at its lowest, leftmost letter
  };
  for (const Case& c : cases) EXPECT_EQ(WordSearch::FindFirst(letters, c.word), c.expected) << c.word;
  EXPECT_FALSE(WordSearch::FindFirst(letters, "TC"));   // not adjacent
  EXPECT_FALSE(WordSearch::FindFirst(letters, "CAA"));  // no diagonals
  EXPECT_FALSE(WordSearch::FindFirst(letters, ""));
  EXPECT_FALSE(WordSearch::FindFirst(letters, "T0"));  // an empty cell matches nothing
  EXPECT_FALSE(WordSearch::FindFirst(letters, "0"));
}

TEST(WordSearchTest, ScanPrefersLowerThenLeftThenRightwards) {
  // AB reads rightwards on row 0 at x 2 and leftwards at x 1 on row 1, and upwards at x 0.
  CharMatrix letters = FromRows({"BA00", "A0AB"});
  EXPECT_EQ(WordSearch::FindFirst(letters, "AB"), (WordPlacement{0, 0, kDirUp}));
  std::vector<WordPlacement> all = WordSearch::FindAll(letters, "AB");
  EXPECT_EQ(all, (std::vector<WordPlacement>{{0, 0, kDirUp}, {2, 0, kDirRight}, {1, 1, kDirLeft}}));
  // A palindrome reads both ways from each end.
  CharMatrix row = FromRows({"ABA"});
  EXPECT_EQ(WordSearch::FindAll(row, "ABA"), (std::vector<WordPlacement>{{0, 0, kDirRight}, {2, 0, kDirLeft}}));
  EXPECT_EQ(WordSearch::FindAll(row, "A").size(), 2u);
}

TEST(WordSearchTest, BoardNamesAnswerIdsAndNotFound) {
  CharMatrix letters = FromRows({"0C000", "0P000", "0I000", "0NRED", "KKALB"});
  IdMatrix ids = GridRules::AssignIds(letters);
  EXPECT_EQ(WordSearch::CheckWordGetId(5, 5, letters, ids, "PINK"), 16);
  EXPECT_EQ(WordSearch::CheckWordGetId(5, 5, letters, ids, "BLUE"), -1);
  EXPECT_EQ(WordSearch::GetWordIds(5, 5, letters, "BLUE"), (WordPlacement{-1, -1, -1}));
  EXPECT_TRUE(WordSearch::CheckHasCorrectWord(letters, {"", "BLUE", "RED"}));
  EXPECT_FALSE(WordSearch::CheckHasCorrectWord(letters, {"", "BLACK"}));  // the bottom row reads BLAKK
  EXPECT_EQ(WordSearch::CellOf({4, 0, kDirLeft}, 4), (engine::Vec2Int{0, 0}));
  EXPECT_EQ(WordSearch::CellOf({1, 4, kDirDown}, 3), (engine::Vec2Int{1, 1}));
}

}  // namespace
}  // namespace tessary
