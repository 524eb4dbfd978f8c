#pragma once
// Decides whether a level can be played to its end without a rebuild: some order of its answers
// lets each be swiped in a straight line when its turn comes, with the tiles cleared, gravity
// and the closing of empty columns applied after each answer, as the board does.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/grid/word_search.h"
#include "data/grid_matrix.h"

namespace tessary {

// One answer of a solution: its index in the word list and where it is swiped.
struct SolveStep {
  int wordIndex = -1;
  WordPlacement placement;
  bool operator==(const SolveStep&) const = default;
};

struct SolveOptions {
  // Board states the search may expand before it gives up (each remembered one costs about
  // a hundred bytes). Levels of real words need a few hundred at most.
  size_t maxStates = 200'000;
};

enum class SolveVerdict { Solvable, Unsolvable, GaveUp };

struct SolveResult {
  SolveVerdict verdict = SolveVerdict::Unsolvable;
  std::vector<SolveStep> steps;  // a solution order when Solvable
  size_t states = 0;             // board states expanded
};

class LevelSolver {
 public:
  // The search for the letters as a level starts them (the stage-start gravity pass is applied
  // first). Words are compared as given (content words are upper case); an empty list, an empty
  // word or more than 64 words is Unsolvable.
  static SolveResult Check(const CharMatrix& letters, const std::vector<std::string>& words,
                           const SolveOptions& options = {});
  // The same from a level's content: matrix string and "rows,columns"; Unsolvable (logged)
  // when malformed.
  static SolveResult Check(const std::string& mtx, const std::string& rc, const std::vector<std::string>& words,
                           const SolveOptions& options = {});

  // A solution order; none when Check is not Solvable.
  static std::optional<std::vector<SolveStep>> Solve(const CharMatrix& letters, const std::vector<std::string>& words,
                                                     const SolveOptions& options = {});
  static bool CanSolve(const CharMatrix& letters, const std::vector<std::string>& words,
                       const SolveOptions& options = {});
  static bool CanSolve(const std::string& mtx, const std::string& rc, const std::vector<std::string>& words,
                       const SolveOptions& options = {});
};

}  // namespace tessary
