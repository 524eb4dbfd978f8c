#include "board/grid/level_generator.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "board/grid/word_search.h"
#include "data/grid_rules.h"
#include "engine/core/log.h"

namespace tessary {
namespace {

struct Layout {
  std::vector<std::string> words;
  int rows;
  int cols;
};

const Layout kLayouts[] = {
    {{"BLACK", "PINK", "RED"}, 5, 5},
    {{"CAT", "DOG"}, 3, 4},
    {{"APPLE", "PEAR", "FIG", "KIWI", "LIME", "PLUM"}, 6, 6},
    {{"ORANGE", "BANANA", "CHERRY", "MANGO", "GRAPE", "LEMON", "PEACH", "MELON"}, 8, 7},
    {{"HOUSE", "TREE", "SUN"}, 6, 4},   // more rows than columns: the first word stands upright
    {{"CASTLE", "MOAT", "KING"}, 5, 7},  // a word longer than the rows lies flat
    {{"A"}, 1, 1},
};

std::string SortedLetters(const std::vector<std::string>& words) {
  std::string letters;
  for (const std::string& word : words) letters += word;
  std::sort(letters.begin(), letters.end());
  return letters;
}

class LevelGeneratorSeedTest : public ::testing::TestWithParam<uint64_t> {};

TEST_P(LevelGeneratorSeedTest, LayoutsKeepTheLettersSettledAndReadable) {
  engine::LogCapture quiet;
  engine::Random random(GetParam());
  LevelGenerator generator(random);
  for (const Layout& layout : kLayouts) {
    SCOPED_TRACE(::testing::PrintToString(layout.words));
    std::string mtx = generator.Shuffle(layout.words, layout.rows, layout.cols);
    ASSERT_EQ(mtx.size(), static_cast<size_t>(layout.rows * layout.cols)) << mtx;
    auto letters = GridRules::ReadMatrixString(mtx, layout.rows, layout.cols);
    ASSERT_TRUE(letters);

    // Exactly the letters of the words.
    std::string placed;
    for (char ch : mtx) {
      if (ch != '0') placed.push_back(ch);
    }
    std::sort(placed.begin(), placed.end());
    EXPECT_EQ(placed, SortedLetters(layout.words)) << mtx;

    // Columns rest on row 0 without holes, and the filled ones start at column 0 side by side.
    bool emptySeen = false;
    for (int c = 0; c < layout.cols; ++c) {
      bool empty = (*letters)(0, c) == '0';
      EXPECT_FALSE(emptySeen && !empty) << "column " << c << " after an empty column: " << mtx;
      emptySeen = emptySeen || empty;
      bool freeSeen = false;
      for (int r = 0; r < layout.rows; ++r) {
        bool free = (*letters)(r, c) == '0';
        EXPECT_FALSE(freeSeen && !free) << "hole under a letter in column " << c << ": " << mtx;
        freeSeen = freeSeen || free;
      }
    }

    EXPECT_TRUE(WordSearch::CheckHasCorrectWord(*letters, layout.words)) << mtx;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, LevelGeneratorSeedTest, ::testing::Range<uint64_t>(1, 301));

TEST(LevelGeneratorTest, SameSeedSameLayouts) {
  engine::LogCapture quiet;
  engine::Random a(42), b(42);
  LevelGenerator first(a), second(b);
  for (int i = 0; i < 20; ++i) {
    for (const Layout& layout : kLayouts) {
      EXPECT_EQ(first.Shuffle(layout.words, layout.rows, layout.cols),
                second.Shuffle(layout.words, layout.rows, layout.cols));
    }
  }
}

TEST(LevelGeneratorTest, EmptyListGivesNothingAfterTenTries) {
  engine::LogCapture log;
  engine::Random random(7);
  LevelGenerator generator(random);
  EXPECT_EQ(generator.Shuffle({}, 5, 5), "");
  EXPECT_TRUE(log.Contains("Shuffle->tryCount : 10 result : False"));
  EXPECT_EQ(generator.Shuffle({""}, 5, 5), "");
  EXPECT_EQ(generator.Shuffle({"CAT"}, 0, 5), "");
}

TEST(LevelGeneratorTest, SingleWordLiesOnRowZeroOrStandsInColumnZero) {
  engine::LogCapture quiet;
  engine::Random random(3);
  LevelGenerator generator(random);
  // rows <= cols: flat on the bottom row from column 0.
  EXPECT_EQ(generator.Shuffle({"CAT"}, 3, 4), "0000" "0000" "CAT0");
  // rows > cols: upright in column 0, read from the top down.
  EXPECT_EQ(generator.Shuffle({"CAT"}, 4, 2), "00" "C0" "A0" "T0");
  // A word as long as the side fits.
  EXPECT_EQ(generator.Shuffle({"LONG"}, 4, 4), "0000" "0000" "0000" "LONG");
}

// The debug log names each word written and, for an upright word, the column chosen first.
bool PlacedUpright(const engine::LogCapture& log, const std::string& word) { return log.Contains("word : " + word + ", y :"); }

TEST(LevelGeneratorTest, DirectionsAlternateUnlessAWordDoesNotFit) {
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    engine::Random random(seed);
    LevelGenerator generator(random);
    {
      engine::LogCapture log;
      ASSERT_NE(generator.Shuffle({"PINK", "RED", "BLACK"}, 5, 5, true), "");
      EXPECT_FALSE(PlacedUpright(log, "BLACK"));  // longest first, flat on a square grid
      EXPECT_TRUE(PlacedUpright(log, "PINK"));
    }
    {
      engine::LogCapture log;  // longer than the rows: flat although the last word lay flat
      ASSERT_NE(generator.Shuffle({"ABCDE", "FGHI"}, 3, 6, true), "");
      EXPECT_FALSE(PlacedUpright(log, "FGHI"));
    }
    {
      engine::LogCapture log;  // longer than the columns: upright although the last word stood
      ASSERT_NE(generator.Shuffle({"ABCDE", "FGHI"}, 6, 3, true), "");
      EXPECT_TRUE(PlacedUpright(log, "FGHI"));
    }
  }
}

TEST(LevelGeneratorTest, TooLongWordIsRefusedWithoutWritingOutside) {
  engine::LogCapture log;
  engine::Random random(5);
  LevelGenerator generator(random);
  EXPECT_EQ(generator.Shuffle({"ENORMOUS"}, 3, 3), "");
  EXPECT_EQ(generator.Shuffle({"CAT", "ENORMOUS"}, 3, 3), "");
}

TEST(LevelGeneratorTest, GenerateMakesATrimmedLevel) {
  engine::LogCapture quiet;
  engine::Random random(11);
  LevelGenerator generator(random);
  int generated = 0;
  for (int level = 1; level <= 50; ++level) {
    auto entity = generator.Generate(level, "FRUIT", {"PEAR", "FIG", "APPLE"});
    if (!entity) continue;
    ++generated;
    EXPECT_EQ(entity->level_id, level);
    EXPECT_EQ(entity->level_content.theme, "FRUIT");
    EXPECT_EQ(entity->level_content.w, "APPLE,PEAR,FIG");  // longest first
    EXPECT_EQ(entity->content_id.size(), 8u);
    auto size = GridRules::ParseRowAndColumn(entity->level_content.rc);
    ASSERT_TRUE(size);
    auto letters = GridRules::ReadMatrixString(entity->level_content.mtx, size->first, size->second);
    ASSERT_TRUE(letters) << entity->level_content.rc << " " << entity->level_content.mtx;
    std::string placed;
    for (char ch : entity->level_content.mtx) {
      if (ch != '0') placed.push_back(ch);
    }
    std::sort(placed.begin(), placed.end());
    EXPECT_EQ(placed, SortedLetters({"PEAR", "FIG", "APPLE"}));
    // Trimmed: the bottom row is full and the last column holds a letter.
    for (int c = 0; c < size->second; ++c) EXPECT_NE((*letters)(0, c), '0');
  }
  EXPECT_GT(generated, 40);
  EXPECT_FALSE(generator.Generate(1, "EMPTY", {}));
}

}  // namespace
}  // namespace tessary
