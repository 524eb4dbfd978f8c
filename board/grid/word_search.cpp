/*
 * Finds words written in straight lines in a letter grid, where x is the column, y is the row and
 * row 0 is the bottom. One scan does the work: it walks the cells from the bottom row up and from
 * left to right, tries four directions at each cell holding the first letter, and hands each match
 * to a callback that decides whether to go on. FindFirst stops at the first match and FindAll
 * collects them all; the remaining queries are built on FindFirst, so they agree on which
 * placement counts.
 */
#include "board/grid/word_search.h"

#include <algorithm>

#include "data/grid_rules.h"

namespace tessary {
namespace {

// The order settles ties between matches from the same cell, and makes a one-letter word always
// report kDirRight.
constexpr int32_t kDirs[] = {kDirRight, kDirLeft, kDirDown, kDirUp};

// Letters 1..len along dir from (x, y) equal the word's; the last cell is inside the area.
bool ReadsFrom(const CharMatrix& letters, std::string_view word, int x, int y, int32_t dir, int column, int row) {
  // Counts the steps after the first letter, which the caller has already matched. For CAT it is
  // 2: reading right in 5 columns, x = 2 ends at 4 and fits, while x = 3 ends at 5 and is refused.
  const int len = static_cast<int>(word.size()) - 1;
  engine::Vec2Int step = WordSearch::StepOf(dir);
  int lastX = x + step.x * len;
  int lastY = y + step.y * len;
  if (lastX < 0 || lastX >= column || lastY < 0 || lastY >= row) return false;
  for (int i = 1; i <= len; ++i) {
    char letter = letters(y + step.y * i, x + step.x * i);
    // The test for a free cell keeps a word that contains the empty mark from matching a gap.
    if (letter == GridRules::kEmptyLetter || letter != word[static_cast<size_t>(i)]) return false;
  }
  return true;
}

// Calls visit(placement) for each placement in scan order until it returns false.
template <class Visit>
void Scan(const CharMatrix& letters, std::string_view word, int column, int row, Visit visit) {
  if (word.empty() || word.front() == GridRules::kEmptyLetter) return;
  // Clamping keeps every index inside the matrix when the given area is larger or negative; a
  // smaller area narrows the search.
  column = std::clamp(column, 0, letters.Columns());
  row = std::clamp(row, 0, letters.Rows());
  const bool single = word.size() == 1;
  for (int y = 0; y < row; ++y) {
    for (int x = 0; x < column; ++x) {
      if (letters(y, x) != word.front()) continue;
      for (int32_t dir : kDirs) {
        if (ReadsFrom(letters, word, x, y, dir, column, row)) {
          if (!visit(WordPlacement{x, y, dir})) return;
          if (single) break;  // every direction reads a one-letter word: count the cell once
        }
      }
    }
  }
}

}  // namespace

// Down lowers y because rows count from the bottom. An unknown direction gives no movement.
engine::Vec2Int WordSearch::StepOf(int32_t dir) {
  switch (dir) {
    case kDirRight: return {1, 0};
    case kDirLeft: return {-1, 0};
    case kDirDown: return {0, -1};
    case kDirUp: return {0, 1};
    default: return {0, 0};
  }
}

// Letter i counts from 0: for a start at (0, 1) going down, i = 1 gives (0, 0). There is no bounds
// check, so i must stay below the word's length.
engine::Vec2Int WordSearch::CellOf(const WordPlacement& placement, int i) {
  engine::Vec2Int step = StepOf(placement.dir);
  return {placement.x + step.x * i, placement.y + step.y * i};
}

std::optional<WordPlacement> WordSearch::FindFirst(const CharMatrix& letters, std::string_view word, int column,
                                                   int row) {
  std::optional<WordPlacement> found;
  Scan(letters, word, column, row, [&](const WordPlacement& p) {
    // Returning false from the callback ends the whole scan, so later matches are never visited.
    found = p;
    return false;
  });
  return found;
}

std::optional<WordPlacement> WordSearch::FindFirst(const CharMatrix& letters, std::string_view word) {
  return FindFirst(letters, word, letters.Columns(), letters.Rows());
}

// A palindrome is listed once from each end: ABA along a row gives one placement to the right and
// one to the left.
std::vector<WordPlacement> WordSearch::FindAll(const CharMatrix& letters, std::string_view word, int column, int row) {
  std::vector<WordPlacement> all;
  Scan(letters, word, column, row, [&](const WordPlacement& p) {
    all.push_back(p);
    return true;
  });
  return all;
}

std::vector<WordPlacement> WordSearch::FindAll(const CharMatrix& letters, std::string_view word) {
  return FindAll(letters, word, letters.Columns(), letters.Rows());
}

// Takes column before row, the reverse of the matrix's own (row, column) indexing; swapped
// arguments would still compile.
bool WordSearch::CheckWord(int column, int row, const CharMatrix& letters, std::string_view word) {
  return FindFirst(letters, word, column, row).has_value();
}

// Gives the id at the word's first letter. The id matrix is checked separately, as its size need
// not match that of the letters.
int32_t WordSearch::CheckWordGetId(int column, int row, const CharMatrix& letters, const IdMatrix& ids,
                                   std::string_view word) {
  auto found = FindFirst(letters, word, column, row);
  if (!found || !ids.Contains(found->y, found->x)) return GridRules::kNoTile;
  return ids(found->y, found->x);
}

// A word that does not read gives a default-constructed WordPlacement, not an empty optional.
WordPlacement WordSearch::GetWordIds(int column, int row, const CharMatrix& letters, std::string_view word) {
  return FindFirst(letters, word, column, row).value_or(WordPlacement{});
}

// Stops at the first word that reads; an empty list gives false.
bool WordSearch::CheckHasCorrectWord(int column, int row, const CharMatrix& letters,
                                     const std::vector<std::string>& words) {
  return std::any_of(words.begin(), words.end(), [&](const std::string& word) {
    return !word.empty() && CheckWord(column, row, letters, word);
  });
}

bool WordSearch::CheckHasCorrectWord(const CharMatrix& letters, const std::vector<std::string>& words) {
  return CheckHasCorrectWord(letters.Columns(), letters.Rows(), letters, words);
}

}  // namespace tessary
