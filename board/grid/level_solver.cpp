/*
 * Settles a copy of the starting grid, then tries the answers in every useful order by recursive
 * search. A 64-bit mask tracks the answers still to be found, one bit per index in the word list,
 * and travels down the recursion with its own copy of the board. The path taken so far, the failed
 * states and the state count are shared by the whole search. The string overload parses its input
 * and joins the same route, and Solve and CanSolve only narrow the verdict it gives.
 */
#include "board/grid/level_solver.h"

#include <unordered_set>

#include "data/grid_rules.h"
#include "engine/core/log.h"

namespace tessary {
namespace {

// Depth-first search over the orders of the answers; board states already shown to lead
// nowhere are remembered, so each is expanded once.
class Search {
 public:
  // Both arguments are kept by reference, so they must outlive the Search.
  Search(const std::vector<std::string>& words, const SolveOptions& options) : _words(words), _options(options) {}

  // On true, _steps holds the full solution in order; on false it is back to what it was on entry.
  // Each level of recursion clears one bit, so the depth is bounded by the number of words.
  bool Run(const CharMatrix& letters, uint64_t remaining) {
    if (remaining == 0) return true;
    std::string key = Key(letters, remaining);
    // Tested before the limit, so meeting a known dead state again uses up none of maxStates.
    if (_dead.count(key)) return false;
    if (_states >= _options.maxStates) {
      _limitReached = true;
      return false;
    }
    ++_states;
    for (size_t i = 0; i < _words.size(); ++i) {
      if (!(remaining & (uint64_t{1} << i)) || HasEqualBefore(i, remaining)) continue;
      const std::string& word = _words[i];
      for (const WordPlacement& placement : WordSearch::FindAll(letters, word)) {
        // Each try works on its own copy, so going back needs no undo beyond popping the step.
        CharMatrix next = letters;
        for (int k = 0; k < static_cast<int>(word.size()); ++k) {
          engine::Vec2Int cell = WordSearch::CellOf(placement, k);
          next(cell.y, cell.x) = GridRules::kEmptyLetter;
        }
        // Runs only after all cells are cleared: the placement's coordinates belong to the
        // unsettled board and would point at other tiles once letters fell.
        GridRules::Settle(next);
        _steps.push_back(SolveStep{static_cast<int>(i), placement});
        if (Run(next, remaining & ~(uint64_t{1} << i))) return true;
        _steps.pop_back();
        // Leaves before the insert below, since a state cut short by the limit has not been shown
        // to be dead.
        if (_limitReached) return false;
      }
    }
    _dead.insert(std::move(key));
    return false;
  }

  size_t States() const { return _states; }
  std::vector<SolveStep>& Steps() { return _steps; }
  bool LimitReached() const { return _limitReached; }

 private:
  // Equal words are interchangeable: only the first remaining one of them is tried.
  bool HasEqualBefore(size_t i, uint64_t remaining) const {
    // With two equal words and both bits set (mask 3), index 1 is skipped; once index 0 is used
    // (mask 2), index 1 gets its turn.
    for (size_t j = 0; j < i; ++j) {
      if ((remaining & (uint64_t{1} << j)) && _words[j] == _words[i]) return true;
    }
    return false;
  }

  // The mask is part of the key because equal boards can have different answers left: clearing AB
  // or its anagram BA may leave the same letters. It is appended as eight bytes, lowest first.
  static std::string Key(const CharMatrix& letters, uint64_t remaining) {
    std::string key(letters.Cells().begin(), letters.Cells().end());
    for (int b = 0; b < 8; ++b) key.push_back(static_cast<char>((remaining >> (8 * b)) & 0xFF));
    return key;
  }

  const std::vector<std::string>& _words;
  const SolveOptions& _options;
  std::unordered_set<std::string> _dead;
  size_t _states = 0;
  std::vector<SolveStep> _steps;
  bool _limitReached = false;
};

}  // namespace

SolveResult LevelSolver::Check(const CharMatrix& letters, const std::vector<std::string>& words,
                               const SolveOptions& options) {
  SolveResult result;
  if (words.empty() || letters.Empty()) return result;
  if (words.size() > 64) {
    engine::LogError("LevelSolver: more than 64 words (" + std::to_string(words.size()) + "), not solved");
    return result;
  }
  for (const std::string& word : words) {
    if (word.empty()) return result;  // an empty answer can never be swiped
  }
  CharMatrix start = letters;
  GridRules::Gravity(start, nullptr, nullptr);
  // Three words give 0b111. A full 64 needs its own case because shifting a 64-bit value by 64 is
  // undefined.
  uint64_t all = words.size() == 64 ? ~uint64_t{0} : (uint64_t{1} << words.size()) - 1;
  Search search(words, options);
  if (search.Run(start, all)) {
    result.verdict = SolveVerdict::Solvable;
    // If neither branch is taken, the search ran to its end without success and the default
    // Unsolvable stands.
    result.steps = std::move(search.Steps());
  } else if (search.LimitReached()) {
    result.verdict = SolveVerdict::GaveUp;
  }
  result.states = search.States();
  return result;
}

SolveResult LevelSolver::Check(const std::string& mtx, const std::string& rc, const std::vector<std::string>& words,
                               const SolveOptions& options) {
  auto size = GridRules::ParseRowAndColumn(rc);
  // The matrix is read only when the size parsed, so a bad size and a matrix that does not fit it
  // end in the same error below.
  auto letters = size ? GridRules::ReadMatrixString(mtx, size->first, size->second) : std::nullopt;
  if (!letters) {
    engine::LogError("LevelSolver: rc \"" + rc + "\" and a matrix of " + std::to_string(mtx.size()) +
                     " characters do not make a grid");
    return {};
  }
  return Check(*letters, words, options);
}

// None covers both Unsolvable and GaveUp; call Check where the difference matters.
std::optional<std::vector<SolveStep>> LevelSolver::Solve(const CharMatrix& letters,
                                                         const std::vector<std::string>& words,
                                                         const SolveOptions& options) {
  SolveResult result = Check(letters, words, options);
  if (result.verdict != SolveVerdict::Solvable) return std::nullopt;
  return std::move(result.steps);
}

// False is no proof that the level is unsolvable, as the search may have stopped at maxStates.
bool LevelSolver::CanSolve(const CharMatrix& letters, const std::vector<std::string>& words,
                           const SolveOptions& options) {
  return Check(letters, words, options).verdict == SolveVerdict::Solvable;
}

bool LevelSolver::CanSolve(const std::string& mtx, const std::string& rc, const std::vector<std::string>& words,
                           const SolveOptions& options) {
  return Check(mtx, rc, words, options).verdict == SolveVerdict::Solvable;
}

}  // namespace tessary
