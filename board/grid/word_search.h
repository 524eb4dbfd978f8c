#pragma once
// Reading a word in a straight line on a letter grid, as a swipe reads it: from its first
// letter rightwards, leftwards, downwards or upwards. Works on bare matrices, so tools can
// check levels without a board.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/grid_matrix.h"
#include "engine/core/math.h"

namespace tessary {

// Swipe direction codes.
enum SwipeDir : int32_t { kDirNone = 0, kDirRight = 1, kDirLeft = 2, kDirDown = 3, kDirUp = 4 };

// Where a word reads: its first letter's cell (x column, y row from the bottom) and direction.
struct WordPlacement {
  int32_t x = -1;
  int32_t y = -1;
  int32_t dir = -1;
  bool operator==(const WordPlacement&) const = default;
};

class WordSearch {
 public:
  // The cell of letter i of a placement.
  static engine::Vec2Int CellOf(const WordPlacement& placement, int i);
  // The unit step of a direction code; (0, 0) for none or an unknown code.
  static engine::Vec2Int StepOf(int32_t dir);

  // The board's scan over columns 0..column-1 and rows 0..row-1: rows bottom first, cells left
  // to right, at each cell holding the first letter directions 1, 2, 3, 4; the first match.
  // An empty cell matches no letter; an empty word never matches.
  static std::optional<WordPlacement> FindFirst(const CharMatrix& letters, std::string_view word, int column,
                                                int row);
  // Over the whole matrix.
  static std::optional<WordPlacement> FindFirst(const CharMatrix& letters, std::string_view word);

  // Every placement of the word, in scan order (a one-letter word once per cell, direction 1).
  static std::vector<WordPlacement> FindAll(const CharMatrix& letters, std::string_view word, int column, int row);
  static std::vector<WordPlacement> FindAll(const CharMatrix& letters, std::string_view word);

  // The board rules' names for the same scan.
  static bool CheckWord(int column, int row, const CharMatrix& letters, std::string_view word);
  // The id of the first letter's tile, -1 when the word does not read.
  static int32_t CheckWordGetId(int column, int row, const CharMatrix& letters, const IdMatrix& ids,
                                std::string_view word);
  // (x, y, direction), (-1, -1, -1) when the word does not read.
  static WordPlacement GetWordIds(int column, int row, const CharMatrix& letters, std::string_view word);

  // True when some non-empty word of the list reads.
  static bool CheckHasCorrectWord(int column, int row, const CharMatrix& letters,
                                  const std::vector<std::string>& words);
  static bool CheckHasCorrectWord(const CharMatrix& letters, const std::vector<std::string>& words);
};

}  // namespace tessary
