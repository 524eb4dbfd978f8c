#pragma once
// Decides whether a level can be played to its end without a rebuild: some order of its answers
// lets each be swiped in a straight line when its turn comes, with the tiles cleared, gravity
// and the closing of empty columns applied after each answer, as the board does.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/word_search.h"
#include "data/grid_matrix.h"

namespace tessary {

// One answer of a solution: its index in the word list and where it is swiped.
struct SolveStep {
  int wordIndex = -1;
  WordPlacement placement;
  bool operator==(const SolveStep&) const = default;
};

struct SolveOptions {
  // Distinct board states the search may visit before it gives up (answer: not solvable).
  size_t maxStates = 2'000'000;
};

class LevelSolver {
 public:
  // A solution order for the letters as a level starts them (the stage-start gravity pass is
  // applied first); none when there is none, when the words are empty or when the search limit
  // is reached. Words are compared as given (content words are upper case).
  static std::optional<std::vector<SolveStep>> Solve(const CharMatrix& letters, const std::vector<std::string>& words,
                                                     const SolveOptions& options = {});
  static bool CanSolve(const CharMatrix& letters, const std::vector<std::string>& words,
                       const SolveOptions& options = {});
  // The same from a level's content: matrix string and "rows,columns"; false when malformed.
  static bool CanSolve(const std::string& mtx, const std::string& rc, const std::vector<std::string>& words,
                       const SolveOptions& options = {});
};

}  // namespace tessary
