#pragma once
// The rules every letter grid of a level follows, shared by the grid model and by tools
// that check levels without one: the matrix string, gravity and the closing of empty
// columns towards the middle.
//
// A matrix string holds rows x columns characters, top row first, each row from column 0;
// '0' marks an empty cell. In a grid row 0 is the bottom row.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/global_const.h"
#include "data/grid_matrix.h"

namespace tessary {

struct GridRules {
  // The empty letter of a cell and the id of no tile.
  static constexpr char kEmptyLetter = GlobalConst::NullChar;
  static constexpr int32_t kNoTile = GlobalConst::NullId;

  // "rows,columns" as two decimal integers; none when the text is not that.
  static std::optional<std::pair<int, int>> ParseRowAndColumn(std::string_view rc);

  // The letters of a matrix string; none unless it holds exactly rows x columns characters
  // (rows and columns both positive).
  static std::optional<CharMatrix> ReadMatrixString(std::string_view mtx, int rows, int columns);
  // The matrix string of a grid: always rows x columns characters.
  static std::string WriteMatrixString(const CharMatrix& letters);

  // Ids of a freshly resolved grid: row x columns + column for a letter, kNoTile for a free cell.
  static IdMatrix AssignIds(const CharMatrix& letters);

  // Gravity in every column: tiles drop to the bottom keeping their order; ids, when given,
  // travel with their letters. actualRows, when given, receives the tiles of each column.
  // Returns the height of the tallest column (0 for an empty grid).
  static int Gravity(CharMatrix& letters, IdMatrix* ids, std::vector<int32_t>* actualRows);

  // True when, read left to right, an empty column lies between columns that hold tiles.
  static bool HasGap(const std::vector<int32_t>& actualRows);

  // Closes empty columns towards the middle on a grid settled by Gravity: left of the middle
  // columns shift right, from the middle on they shift left (with an odd count the middle column
  // belongs to the right half). letters change in place; closing, when given, is the id copy
  // that moves with them. Returns the ids that moved, each once, in the order they first moved
  // (empty when no id copy is given).
  static std::vector<int32_t> CloseColumns(CharMatrix& letters, IdMatrix* closing);

  // 1 for each column whose bottom cell holds a tile, else 0.
  static std::vector<int32_t> ClosingFlags(const IdMatrix& closing);

  // Gravity, then closing when a gap is left: the board after an answer's tiles are cleared.
  static void Settle(CharMatrix& letters);
};

}  // namespace tessary
