#include "data/grid_rules.h"

#include <gtest/gtest.h>

namespace tessary {
namespace {

constexpr const char* kLevelOne = "0C0000P0000I0000NREDKKALB";

// Columns written left to right: T for a column with one tile, '.' for an empty one.
CharMatrix Columns(const std::string& pattern) {
  CharMatrix letters(1, static_cast<int>(pattern.size()), '0');
  for (size_t c = 0; c < pattern.size(); ++c) {
    if (pattern[c] != '.') letters(0, static_cast<int>(c)) = static_cast<char>('A' + c);
  }
  return letters;
}

std::string Pattern(const CharMatrix& letters) {
  std::string pattern;
  for (int c = 0; c < letters.Columns(); ++c) pattern.push_back(letters(0, c) == '0' ? '.' : 'T');
  return pattern;
}

TEST(GridRulesTest, RowAndColumnText) {
  EXPECT_EQ(GridRules::ParseRowAndColumn("5,5"), std::make_pair(5, 5));
  EXPECT_EQ(GridRules::ParseRowAndColumn(" 7 , 6 "), std::make_pair(7, 6));
  for (const char* bad : {"", "5", "5,", ",5", "5;5", "a,5", "5,5,5", "5.0,5"}) {
    EXPECT_FALSE(GridRules::ParseRowAndColumn(bad)) << bad;
  }
}

TEST(GridRulesTest, MatrixStringRowsFromTopAndIds) {
  auto letters = GridRules::ReadMatrixString(kLevelOne, 5, 5);
  ASSERT_TRUE(letters);
  EXPECT_EQ((*letters)(0, 0), 'K');
  EXPECT_EQ((*letters)(4, 1), 'C');
  IdMatrix ids = GridRules::AssignIds(*letters);
  EXPECT_EQ(ids(0, 0), 0);   // bottom-left K
  EXPECT_EQ(ids(0, 4), 4);   // bottom-right B
  EXPECT_EQ(ids(1, 2), 7);   // R
  EXPECT_EQ(ids(4, 1), 21);  // C in the top row
  EXPECT_EQ(ids(4, 0), -1);
  EXPECT_EQ(GridRules::WriteMatrixString(*letters), kLevelOne);
  EXPECT_FALSE(GridRules::ReadMatrixString("0C000", 5, 5));
  EXPECT_FALSE(GridRules::ReadMatrixString("", 0, 0));
}

TEST(GridRulesTest, GravityKeepsOrderAndCountsColumns) {
  auto letters = GridRules::ReadMatrixString(kLevelOne, 5, 5);
  IdMatrix ids = GridRules::AssignIds(*letters);
  std::vector<int32_t> actualRows;
  EXPECT_EQ(GridRules::Gravity(*letters, &ids, &actualRows), 5);
  EXPECT_EQ(actualRows, (std::vector<int32_t>{1, 5, 2, 2, 2}));

  // A column with holes: tiles keep their vertical order, ids move with letters.
  CharMatrix column(4, 1, '0');
  column(1, 0) = 'A';
  column(3, 0) = 'B';
  IdMatrix columnIds = GridRules::AssignIds(column);
  EXPECT_EQ(GridRules::Gravity(column, &columnIds, &actualRows), 2);
  EXPECT_EQ(column(0, 0), 'A');
  EXPECT_EQ(column(1, 0), 'B');
  EXPECT_EQ(columnIds(0, 0), 1);
  EXPECT_EQ(columnIds(1, 0), 3);
  EXPECT_EQ(columnIds(2, 0), -1);
  EXPECT_EQ(actualRows, (std::vector<int32_t>{2}));
}

TEST(GridRulesTest, GapBetweenColumnsWithTiles) {
  struct Case {
    std::vector<int32_t> counts;
    bool gap;
  };
  const Case cases[] = {
      {{0, 1, 1, 0}, false}, {{1, 1, 1}, false}, {{1, 0, 1}, true}, {{0, 2, 0, 0, 3, 0}, true}, {{}, false},
      {{0, 0}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(GridRules::HasGap(c.counts), c.gap) << ::testing::PrintToString(c.counts);
}

TEST(GridRulesTest, ClosingTowardsTheMiddle) {
  struct Case {
    const char* before;
    const char* after;
  };
  const Case cases[] = {
      {".TT.TT", ".TTTT."},  // an empty first column stays: nothing lies to its left
      {"TT..TT", ".TTTT."},
      {"T.T.T", ".TTT."},    // odd count: the middle column belongs to the right half
      {"T..T", ".TT."},      // never across the middle boundary
      {"T.", "T."},
      {".", "."},
      {"T", "T"},
  };
  for (const Case& c : cases) {
    CharMatrix letters = Columns(c.before);
    GridRules::CloseColumns(letters, nullptr);
    EXPECT_EQ(Pattern(letters), c.after) << c.before;
  }
}

TEST(GridRulesTest, ClosingMovesIdsOnTheCopyAndFlagsColumns) {
  // Two rows: columns 0 and 1 on the left of an empty column 2, column 3 and 4 on the right.
  CharMatrix letters(2, 5, '0');
  for (int c : {0, 1, 3, 4}) letters(0, c) = 'A';
  letters(1, 0) = 'B';
  IdMatrix ids = GridRules::AssignIds(letters);
  IdMatrix closing = ids;
  std::vector<int32_t> moved = GridRules::CloseColumns(letters, &closing);
  // half = 2: column 2 is in the right half, so columns 3 and 4 shift left.
  EXPECT_EQ(moved, (std::vector<int32_t>{3, 4}));
  EXPECT_EQ(closing(0, 2), 3);
  EXPECT_EQ(closing(0, 3), 4);
  EXPECT_EQ(closing(0, 4), -1);
  EXPECT_EQ(closing(1, 0), 5);
  EXPECT_EQ(GridRules::ClosingFlags(closing), (std::vector<int32_t>{1, 1, 1, 1, 0}));
  EXPECT_EQ(letters(0, 4), '0');

  // Left half: columns 0..k-1 shift right, ids in the order they first moved.
  CharMatrix left(2, 6, '0');
  for (int c : {0, 1, 3, 4, 5}) left(0, c) = 'A';
  left(1, 0) = 'B';
  left(1, 1) = 'C';
  IdMatrix leftClosing = GridRules::AssignIds(left);
  left(0, 2) = '0';
  std::vector<int32_t> leftMoved = GridRules::CloseColumns(left, &leftClosing);
  EXPECT_EQ(leftMoved, (std::vector<int32_t>{1, 0, 7, 6}));
  EXPECT_EQ(leftClosing(1, 2), 7);
  EXPECT_EQ(leftClosing(1, 1), 6);
}

}  // namespace
}  // namespace tessary
