/*
 * Picks a theme and a set of answers for one level at a time and remembers what was used. Next
 * asks Pick for a candidate from each theme, sorts them by quality and offers them to the layout
 * callback, swapping words when a layout fails. Usage counts and last-used levels are updated only
 * once a layout succeeds, or through NoteUsed, and they lower the value of words and themes in
 * later calls. Levels should be planned in ascending order, because a last-used level above the
 * current one also counts as recent.
 */
#include "tools/word_content/level_planner.h"

#include <algorithm>

#include "engine/core/log.h"

namespace tessary::tools {
namespace {

// A fixed pseudo-random value in [0, 1) for a (seed, level, group) triple, so the choice of a
// level does not depend on how many numbers earlier levels drew.
double Jitter(uint64_t seed, int level, size_t group) {
  // Combines the three inputs and then mixes the bits, so that neighbouring levels or groups get
  // unrelated values.
  uint64_t x = seed ^ (static_cast<uint64_t>(level) * 0x9E3779B97F4A7C15ULL) ^ (group * 0xC2B2AE3D27D4EB4FULL);
  x ^= x >> 30;
  x *= 0xBF58476D1CE4E5B9ULL;
  x ^= x >> 27;
  x *= 0x94D049BB133111EBULL;
  x ^= x >> 31;
  // The top 53 bits fit a double exactly, so the quotient stays below 1.
  return static_cast<double>(x >> 11) / static_cast<double>(1ULL << 53);
}

// True when the longer word is the shorter one plus an ending from the list, as with "pig" and
// "piglet". Equal words give false.
bool EndsWithAny(const std::string& longer, const std::string& shorter) {
  if (longer.size() <= shorter.size() || longer.compare(0, shorter.size(), shorter) != 0) return false;
  std::string_view rest(longer.data() + shorter.size(), longer.size() - shorter.size());
  return rest == "s" || rest == "es" || rest == "y" || rest == "ie" || rest == "ies" || rest == "ling" ||
         rest == "let" || rest == "er" || rest == "ette";
}

struct ShapeStep {
  int upToLevel;
  LevelShape shape;
};

// Answers, rows, columns, shortest and longest answer, letters at most. The longest answer is
// shorter than the rows, so the generator finds a column with room for a vertical word (one
// as long as a full row could find none once a row word has filled every column's bottom).
const ShapeStep kShapes[] = {
    {10, {3, 5, 5, 3, 4, 12}},    {30, {3, 6, 5, 3, 5, 15}},    {60, {4, 6, 6, 3, 5, 19}},
    {120, {4, 7, 6, 3, 6, 22}},   {250, {5, 7, 7, 3, 6, 28}},   {450, {5, 8, 7, 3, 6, 31}},
    {700, {6, 8, 8, 3, 7, 38}},   {1000, {6, 9, 8, 3, 7, 40}},  {1400, {7, 9, 8, 3, 7, 46}},
    {1 << 30, {8, 9, 8, 3, 7, 50}},
};

}  // namespace

bool WordsClash(const std::string& a, const std::string& b) {
  if (a == b) return true;
  if (a.find(b) != std::string::npos || b.find(a) != std::string::npos) return true;
  return EndsWithAny(a, b) || EndsWithAny(b, a);
}

// Keeps a reference to the groups, which must outlive the planner and stay unchanged, since the
// ids are stored by position. The start value of -1000000 makes everything look long unused,
// without the overflow that subtracting the smallest int would bring.
LevelPlanner::LevelPlanner(const std::vector<ThemeGroup>& groups, LevelPlannerOptions options)
    : _groups(groups),
      _options(options),
      _themeLastUsed(groups.size(), -1000000),
      _themeUses(groups.size(), 0) {
  for (const auto& g : groups) {
    auto& ids = _groupWordIds.emplace_back();
    // emplace returns the existing entry for a known word, so a word shared by two themes has one
    // id and one usage history.
    for (const auto& w : g.words) ids.push_back(_wordIds.emplace(w.word, static_cast<int>(_wordIds.size())).first->second);
  }
  _wordLastUsed.assign(_wordIds.size(), -1000000);
  _wordUses.assign(_wordIds.size(), 0);
}

void LevelPlanner::MarkUsed(int id, int level) {
  ++_wordUses[static_cast<size_t>(id)];
  _wordLastUsed[static_cast<size_t>(id)] = level;
}

void LevelPlanner::NoteUsed(int level, const std::string& theme, const std::vector<std::string>& words) {
  // Does not stop at the first match, so groups with the same title are all marked.
  for (size_t g = 0; g < _groups.size(); ++g) {
    if (_groups[g].title != theme) continue;
    _themeLastUsed[g] = level;
    ++_themeUses[g];
  }
  for (const auto& w : words) {
    // Words that are in no group have no id and are passed over.
    if (auto it = _wordIds.find(w); it != _wordIds.end()) MarkUsed(it->second, level);
  }
}

LevelShape LevelPlanner::ShapeFor(int level) {
  for (const auto& step : kShapes) {
    // The bound is inclusive: level 10 takes the first step, level 11 the second.
    if (level <= step.upToLevel) return step.shape;
  }
  return kShapes[std::size(kShapes) - 1].shape;
}

int LevelPlanner::Uses(const std::string& word) const {
  auto it = _wordIds.find(word);
  return it == _wordIds.end() ? 0 : _wordUses[static_cast<size_t>(it->second)];
}

double LevelPlanner::WordValue(const ThemeWord& w, int id, int level) const {
  // With the default options, a word of score 50 used twice, last 10 levels ago, is worth 50 - 12
  // - 25 = 13.
  double value = w.score - _options.wordUsePenalty * _wordUses[static_cast<size_t>(id)];
  if (level - _wordLastUsed[static_cast<size_t>(id)] <= _options.recentWords) value -= _options.recentWordPenalty;
  return value;
}

std::optional<LevelPlanner::Candidate> LevelPlanner::Pick(size_t group, int level, const LevelShape& shape,
                                                          const std::vector<std::string>& banned) const {
  std::vector<std::pair<double, const ThemeWord*>> eligible;
  const auto& words = _groups[group].words;
  for (size_t k = 0; k < words.size(); ++k) {
    const ThemeWord& w = words[k];
    if (w.word.size() < shape.minLength || w.word.size() > shape.maxLength) continue;
    if (std::find(banned.begin(), banned.end(), w.word) != banned.end()) continue;
    eligible.emplace_back(WordValue(w, _groupWordIds[group][k], level), &w);
  }
  // Equal values are ordered by the word, so the result does not depend on how the sort treats
  // ties.
  std::sort(eligible.begin(), eligible.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : a.second->word < b.second->word;
  });
  Candidate c;
  c.group = group;
  int letters = 0;
  double total = 0;
  for (const auto& [value, w] : eligible) {
    if (static_cast<int>(c.words.size()) == shape.words) break;
    // Skips the word instead of stopping, as a shorter one further down may still fit. With a
    // limit of 12 and 8 letters taken, a five-letter word is passed over and a four-letter one
    // fits.
    if (letters + static_cast<int>(w->word.size()) > shape.maxLetters) continue;
    bool clash = false;
    for (const auto& chosen : c.words) clash = clash || WordsClash(chosen.word, w->word);
    if (clash) continue;
    c.words.push_back(*w);
    letters += static_cast<int>(w->word.size());
    total += value;
  }
  if (static_cast<int>(c.words.size()) < shape.words) return std::nullopt;
  // The average word value, less a penalty for each earlier use of the theme, plus a jitter below
  // 3 that varies the order of themes of similar quality.
  c.quality = total / shape.words - _options.themeUsePenalty * _themeUses[group] + 3.0 * Jitter(_options.seed, level, group);
  std::sort(c.words.begin(), c.words.end(), [](const ThemeWord& a, const ThemeWord& b) {
    return a.word.size() != b.word.size() ? a.word.size() < b.word.size() : a.word < b.word;
  });
  return c;
}

std::optional<PlannedLevel> LevelPlanner::Next(int level, const LevelShape& shape, const LevelLayoutFn& layout,
                                               std::string& mtx) {
  std::vector<Candidate> candidates;
  // The first pass leaves out recently used themes; the second admits them, and runs only if the
  // first found no candidate.
  for (int relax = 0; relax < 2 && candidates.empty(); ++relax) {
    for (size_t g = 0; g < _groups.size(); ++g) {
      if (relax == 0 && level - _themeLastUsed[g] <= _options.recentThemes) continue;
      if (auto c = Pick(g, level, shape, {})) candidates.push_back(std::move(*c));
    }
  }
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    return a.quality != b.quality ? a.quality > b.quality : a.group < b.group;
  });
  for (const auto& first : candidates) {
    std::vector<std::string> banned;
    // Works on a copy, as the word set is replaced after each failed layout.
    std::optional<Candidate> c = first;
    for (int attempt = 0; c && attempt < _options.layoutAttempts; ++attempt) {
      PlannedLevel planned{level, _groups[c->group].title, c->words, shape};
      if (auto laid = layout(planned)) {
        mtx = std::move(*laid);
        _themeLastUsed[c->group] = level;
        ++_themeUses[c->group];
        // The words come from the groups the ids were built from, so at() finds them.
        for (const auto& w : c->words) MarkUsed(_wordIds.at(w.word), level);
        return planned;
      }
      // Swap out the longest answer, the one most likely to block the layout.
      const ThemeWord* longest = &c->words.front();
      for (const auto& w : c->words) {
        // With equal lengths the later word is taken.
        if (w.word.size() >= longest->word.size()) longest = &w;
      }
      banned.push_back(longest->word);
      // Picks again from the same theme with the banned words left out. When too few words remain,
      // the result is empty and the loop moves on to the next theme.
      c = Pick(c->group, level, shape, banned);
    }
  }
  engine::LogError("Level " + std::to_string(level) + ": no theme gives answers that can be laid out");
  return std::nullopt;
}

}  // namespace tessary::tools
