/*
 * Turns level text into letter grids and back, and works out where tiles come to rest after some
 * are removed. Gravity packs each column downwards and reports its tile count, HasGap reads those
 * counts, and CloseColumns then shifts whole columns towards the middle. CloseColumns relies on
 * Gravity having run, because it judges a column by its bottom cell alone. The functions keep no
 * state; grids are changed in place.
 */
#include "data/grid_rules.h"

#include <algorithm>
#include <charconv>

namespace tessary {
namespace {

// The result is a view into the caller's characters, not a copy; blank text gives an empty view.
std::string_view Trim(std::string_view text) {
  const char* kSpace = " \t\r\n";
  size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(kSpace);
  return text.substr(first, last - first + 1);
}

std::optional<int> ParseInt(std::string_view text) {
  text = Trim(text);
  // std::from_chars accepts a minus sign but no leading plus, so the plus is dropped by hand.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check rejects trailing characters: "5.0" stops at the dot. Numbers too large for int
  // fail through ec.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void AddOnce(std::vector<int32_t>& moved, int32_t id) {
  if (id != GridRules::kNoTile && std::find(moved.begin(), moved.end(), id) == moved.end()) moved.push_back(id);
}

}  // namespace

std::optional<std::pair<int, int>> GridRules::ParseRowAndColumn(std::string_view rc) {
  size_t comma = rc.find(',');
  if (comma == std::string_view::npos || rc.find(',', comma + 1) != std::string_view::npos) return std::nullopt;
  auto rows = ParseInt(rc.substr(0, comma));
  auto columns = ParseInt(rc.substr(comma + 1));
  if (!rows || !columns) return std::nullopt;
  return std::make_pair(*rows, *columns);
}

std::optional<CharMatrix> GridRules::ReadMatrixString(std::string_view mtx, int rows, int columns) {
  // The signs are tested first, since a negative count cast to size_t would wrap to a huge number.
  if (rows <= 0 || columns <= 0 || mtx.size() != static_cast<size_t>(rows) * static_cast<size_t>(columns)) {
    return std::nullopt;
  }
  CharMatrix letters(rows, columns, kEmptyLetter);
  for (int r = rows - 1; r >= 0; --r) {
    for (int c = 0; c < columns; ++c) {
      // Flips the row order: with 5 x 5, cell (4, 1) reads character 1 and cell (0, 0) reads
      // character 20.
      letters(r, c) = mtx[static_cast<size_t>(rows - 1 - r) * static_cast<size_t>(columns) + static_cast<size_t>(c)];
    }
  }
  return letters;
}

std::string GridRules::WriteMatrixString(const CharMatrix& letters) {
  std::string mtx;
  mtx.reserve(letters.Cells().size());
  for (int r = letters.Rows() - 1; r >= 0; --r) {
    for (int c = 0; c < letters.Columns(); ++c) mtx.push_back(letters(r, c));
  }
  return mtx;
}

IdMatrix GridRules::AssignIds(const CharMatrix& letters) {
  IdMatrix ids(letters.Rows(), letters.Columns(), kNoTile);
  for (int r = 0; r < letters.Rows(); ++r) {
    for (int c = 0; c < letters.Columns(); ++c) {
      if (letters(r, c) != kEmptyLetter) ids(r, c) = r * letters.Columns() + c;
    }
  }
  return ids;
}

int GridRules::Gravity(CharMatrix& letters, IdMatrix* ids, std::vector<int32_t>* actualRows) {
  const int rows = letters.Rows();
  const int columns = letters.Columns();
  if (actualRows) actualRows->assign(static_cast<size_t>(columns), 0);
  int tallest = 0;
  for (int c = 0; c < columns; ++c) {
    // The next free row of this column. It never passes r, so a tile is only written to a cell
    // that was already read.
    int count = 0;
    for (int r = 0; r < rows; ++r) {
      // With ids the id decides whether a cell holds a tile, as on the board; without, the letter.
      bool occupied = ids ? (*ids)(r, c) != kNoTile : letters(r, c) != kEmptyLetter;
      if (!occupied) continue;
      if (r != count) {
        letters(count, c) = letters(r, c);
        if (ids) (*ids)(count, c) = (*ids)(r, c);
      }
      ++count;
    }
    // Clears what the moved tiles left behind: tiles in rows 1 and 3 of four land in rows 0 and 1,
    // and rows 2 and 3 become empty.
    for (int r = count; r < rows; ++r) {
      letters(r, c) = kEmptyLetter;
      if (ids) (*ids)(r, c) = kNoTile;
    }
    if (actualRows) (*actualRows)[static_cast<size_t>(c)] = count;
    tallest = std::max(tallest, count);
  }
  return tallest;
}

bool GridRules::HasGap(const std::vector<int32_t>& actualRows) {
  enum class State { BeforeTiles, InTiles, AfterGap } state = State::BeforeTiles;
  for (int32_t count : actualRows) {
    if (count > 0) {
      // Empty columns at either edge don't count: {0, 2, 0, 0, 3, 0} returns true on reaching the
      // 3, {0, 1, 1, 0} never does.
      if (state == State::AfterGap) return true;
      state = State::InTiles;
    } else if (state == State::InTiles) {
      state = State::AfterGap;
    }
  }
  return false;
}

std::vector<int32_t> GridRules::CloseColumns(CharMatrix& letters, IdMatrix* closing) {
  std::vector<int32_t> moved;
  const int rows = letters.Rows();
  const int columns = letters.Columns();
  if (rows == 0) return moved;
  const int half = columns / 2;
  auto move = [&](int r, int from, int to) {
    letters(r, to) = letters(r, from);
    letters(r, from) = kEmptyLetter;
    if (closing) {
      int32_t id = (*closing)(r, from);
      (*closing)(r, to) = id;
      (*closing)(r, from) = kNoTile;
      // A tile can shift several times, once for each empty column closed, yet is listed once;
      // empty cells are skipped.
      AddOnce(moved, id);
    }
  };
  if (columns > 1) {
    // Starts at 1 because column 0 has nothing to its left. Going upwards keeps columns 0 to k
    // packed against k, with the empty ones at the outer edge.
    for (int k = 1; k < half; ++k) {
      if (letters(0, k) != kEmptyLetter) continue;
      for (int r = 0; r < rows; ++r) {
        // Runs from k down so that each column is copied on before its left neighbour overwrites
        // it.
        for (int j = k; j >= 1; --j) move(r, j - 1, j);
      }
    }
  }
  // The mirror image, working inwards from the right edge: with 6 columns half is 3, so "TT..TT"
  // closes column 2 from the left and column 3 from the right, giving ".TTTT.".
  for (int m = columns - 1; m >= half; --m) {
    if (letters(0, m) != kEmptyLetter) continue;
    for (int r = 0; r < rows; ++r) {
      for (int j = m + 1; j < columns; ++j) move(r, j, j - 1);
    }
  }
  return moved;
}

std::vector<int32_t> GridRules::ClosingFlags(const IdMatrix& closing) {
  std::vector<int32_t> flags(static_cast<size_t>(closing.Columns()), 0);
  // Without rows there is no bottom cell to read, so the flags stay 0.
  if (closing.Rows() == 0) return flags;
  for (int c = 0; c < closing.Columns(); ++c) flags[static_cast<size_t>(c)] = closing(0, c) != kNoTile ? 1 : 0;
  return flags;
}

void GridRules::Settle(CharMatrix& letters) {
  std::vector<int32_t> actualRows;
  Gravity(letters, nullptr, &actualRows);
  // The test matters because CloseColumns would also shift tiles that have no gap: six columns
  // "TT...." stay put here, but closing would make them ".TT...".
  if (HasGap(actualRows)) CloseColumns(letters, nullptr);
}

}  // namespace tessary
