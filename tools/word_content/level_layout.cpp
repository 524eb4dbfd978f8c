/*
 * Produces letter grids for a list of answers and tests whether they can be played. Lay asks the
 * generator for one grid after another, rejects those whose letters do not match the answers, and
 * then applies the test for the mode: all words readable at once, or no order of play that gets
 * stuck. The second test walks the reachable boards depth first, within a budget of states.
 */
#include "tools/word_content/level_layout.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "board/grid/level_generator.h"
#include "board/grid/level_solver.h"
#include "board/grid/word_search.h"
#include "data/grid_rules.h"
#include "engine/core/random.h"

namespace tessary::tools {
namespace {

// Depth-first search over boards, with one bit of a 64-bit mask for each answer still to be found.
// It keeps a reference to the words, so they must outlive it.
class StuckSearch {
 public:
  StuckSearch(const std::vector<std::string>& words, size_t maxStates) : _words(words), _maxStates(maxStates) {}

  // False as soon as a reachable board is stuck or the budget is spent.
  bool Run(const CharMatrix& letters, uint64_t remaining) {
    if (remaining == 0) return true;
    // The state is the cells plus the raw bytes of the mask, since equal boards may differ in
    // which answers are left.
    std::string key(letters.Cells().begin(), letters.Cells().end());
    key.append(reinterpret_cast<const char*>(&remaining), sizeof remaining);
    // A state seen before needs no second look: a failure ends the whole search at once, so the
    // search still running means that state did not fail.
    if (!_seen.insert(std::move(key)).second) return true;
    if (_seen.size() > _maxStates) return false;
    bool anyMove = false;
    for (size_t i = 0; i < _words.size(); ++i) {
      if (!(remaining & (uint64_t{1} << i))) continue;
      const std::string& word = _words[i];
      for (const WordPlacement& placement : WordSearch::FindAll(letters, word)) {
        anyMove = true;
        CharMatrix next = letters;
        for (int k = 0; k < static_cast<int>(word.size()); ++k) {
          engine::Vec2Int cell = WordSearch::CellOf(placement, k);
          next(cell.y, cell.x) = GridRules::kEmptyLetter;
        }
        GridRules::Settle(next);
        if (!Run(next, remaining & ~(uint64_t{1} << i))) return false;
      }
    }
    // Answers are left but none reads on this board: that is the stuck case.
    return anyMove;
  }

 private:
  const std::vector<std::string>& _words;
  size_t _maxStates;
  std::unordered_set<std::string> _seen;
};

}  // namespace

bool LevelLayout::SameLetters(const std::string& mtx, const std::vector<std::string>& words) {
  // Counts the grid's letters up and the answers' letters down; the multisets are equal exactly
  // when all counters end at zero.
  std::array<int, 256> count{};
  for (char c : mtx) {
    if (c != GridRules::kEmptyLetter) ++count[static_cast<unsigned char>(c)];
  }
  for (const auto& w : words) {
    for (char c : w) --count[static_cast<unsigned char>(c)];
  }
  return std::all_of(count.begin(), count.end(), [](int n) { return n == 0; });
}

bool LevelLayout::AllReadable(const CharMatrix& letters, const std::vector<std::string>& words) {
  CharMatrix settled = letters;
  GridRules::Gravity(settled, nullptr, nullptr);
  return std::all_of(words.begin(), words.end(),
                     [&](const std::string& w) { return WordSearch::FindFirst(settled, w).has_value(); });
}

bool LevelLayout::NeverStuck(const CharMatrix& letters, const std::vector<std::string>& words, size_t maxStates) {
  // The mask has 64 bits, so more answers cannot be tracked.
  if (words.empty() || words.size() > 64) return false;
  CharMatrix start = letters;
  GridRules::Gravity(start, nullptr, nullptr);
  // Shifting a 64-bit value by 64 is undefined, so a full set is written out; three words give
  // binary 111.
  uint64_t all = words.size() == 64 ? ~uint64_t{0} : (uint64_t{1} << words.size()) - 1;
  StuckSearch search(words, maxStates);
  return search.Run(start, all);
}

std::optional<LayoutResult> LevelLayout::Lay(const std::vector<std::string>& words, int rows, int cols, uint64_t seed,
                                            LayoutMode mode, const LayoutOptions& options) {
  // One random source serves all attempts, so each continues the sequence where the last one
  // stopped, and the same seed repeats the whole run.
  engine::Random random(seed);
  LevelGenerator generator(random);
  std::optional<LayoutResult> fallback;
  for (int attempt = 0; attempt < options.attempts; ++attempt) {
    std::string mtx = generator.Shuffle(words, rows, cols);
    if (mtx.empty() || !SameLetters(mtx, words)) continue;
    auto letters = GridRules::ReadMatrixString(mtx, rows, cols);
    if (!letters) continue;
    if (mode == LayoutMode::Staying) {
      if (AllReadable(*letters, words)) return LayoutResult{mtx, false};
      continue;
    }
    if (NeverStuck(*letters, words, options.maxStates)) return LayoutResult{mtx, true};
    // Keeps the first grid that some order solves and goes on looking for a better one; it is
    // returned only after the attempts run out.
    if (!fallback && LevelSolver::CanSolve(*letters, words)) fallback = LayoutResult{mtx, false};
  }
  return fallback;
}

}  // namespace tessary::tools
