#pragma once
// Chooses the content of a run of levels: for each level a theme and its answers, and the grid
// size, which grows with the level number. Common words and common themes come first; a word
// or theme used recently is held back so the levels keep changing.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/word_content/word_groups.h"

namespace tessary::tools {

// The size of a level: answers, grid rows and columns, answer lengths.
struct LevelShape {
  int words = 3;
  int rows = 5;
  int cols = 5;
  size_t minLength = 3;
  size_t maxLength = 5;
  int maxLetters = 18;  // letters of all answers together
  bool operator==(const LevelShape&) const = default;
};

struct PlannedLevel {
  int level = 0;
  std::string theme;
  std::vector<ThemeWord> words;  // lower case, in answer order (shortest first)
  LevelShape shape;
};

// Lays out a chosen level; none when no layout of these words satisfies the checks.
using LevelLayoutFn = std::function<std::optional<std::string>(const PlannedLevel&)>;

struct LevelPlannerOptions {
  uint64_t seed = 1;
  int recentThemes = 12;     // a theme is not used again within this many levels
  int recentWords = 40;      // a word is held back for this many levels
  double wordUsePenalty = 6;
  double recentWordPenalty = 25;
  double themeUsePenalty = 1.5;
  int layoutAttempts = 6;    // word sets tried per theme before the next theme is tried
};

class LevelPlanner {
 public:
  LevelPlanner(const std::vector<ThemeGroup>& groups, LevelPlannerOptions options = {});

  // The shape of a common level: small early, larger later.
  static LevelShape ShapeFor(int level);

  // Plans one level with the given shape and lays it out; none (logged) when no theme gives a
  // set of words that can be laid out. `mtx` receives the layout.
  std::optional<PlannedLevel> Next(int level, const LevelShape& shape, const LevelLayoutFn& layout, std::string& mtx);

  // How many levels have used the word so far.
  int Uses(const std::string& word) const;
  // Records a level made elsewhere (the tutorial), so its theme and words count as used.
  void NoteUsed(int level, const std::string& theme, const std::vector<std::string>& words);

 private:
  struct Candidate {
    size_t group = 0;
    std::vector<ThemeWord> words;
    double quality = 0;
  };

  std::optional<Candidate> Pick(size_t group, int level, const LevelShape& shape,
                                const std::vector<std::string>& banned) const;
  double WordValue(const ThemeWord& w, int id, int level) const;
  void MarkUsed(int id, int level);

  const std::vector<ThemeGroup>& _groups;
  LevelPlannerOptions _options;
  std::vector<int> _themeLastUsed;
  std::vector<int> _themeUses;
  std::map<std::string, int> _wordIds;       // every word of every group
  std::vector<std::vector<int>> _groupWordIds;  // [group][k]: id of the group's word k
  std::vector<int> _wordLastUsed;            // id -> last level that used it
  std::vector<int> _wordUses;                // id -> levels that used it
};

// True when one word contains the other, or one is the other with an ending ("cat", "cats").
bool WordsClash(const std::string& a, const std::string& b);

}  // namespace tessary::tools
