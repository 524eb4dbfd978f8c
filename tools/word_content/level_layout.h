#pragma once
// Lays a level's answers out with the game's own grid generator and checks the result with the
// board's straight-line search: the same letters as the answers, and playable to the end.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/grid_matrix.h"

namespace tessary::tools {

enum class LayoutMode {
  // Found answers vanish and the tiles fall and close up (common and daily-challenge levels):
  // the level must be solvable without a rebuild.
  Vanishing,
  // Found answers stay on the board (picture and clue puzzles): every answer must read at once.
  Staying,
};

struct LayoutOptions {
  int attempts = 40;          // generator calls before giving up
  size_t maxStates = 20000;   // board states the never-stuck check may visit
};

struct LayoutResult {
  std::string mtx;
  bool neverStuck = false;  // Vanishing: no order of play can get stuck on it
};

class LevelLayout {
 public:
  // A matrix string for the answers (upper case) in a rows x cols grid; none when no attempt
  // passes. For Vanishing, a layout on which no order of play can get stuck is preferred; a
  // layout that some order solves is the fallback. The same seed gives the same layout.
  static std::optional<LayoutResult> Lay(const std::vector<std::string>& words, int rows, int cols, uint64_t seed,
                                        LayoutMode mode, const LayoutOptions& options = {});

  // The matrix holds exactly the letters of the words (as multisets), nothing else but '0'.
  static bool SameLetters(const std::string& mtx, const std::vector<std::string>& words);
  // Every word reads in a straight line on the letters after the stage-start gravity pass.
  static bool AllReadable(const CharMatrix& letters, const std::vector<std::string>& words);
  // True when whatever answer is swiped, wherever it reads, the remaining answers can always
  // be continued: no reachable board leaves answers of which none reads. False also when the
  // search passes maxStates boards.
  static bool NeverStuck(const CharMatrix& letters, const std::vector<std::string>& words, size_t maxStates);
};

}  // namespace tessary::tools
