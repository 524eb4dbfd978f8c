/*
 * Tests a level entry's size, grid and word list in that order and returns a text for the first
 * problem found. The grid test relies on the size having passed.
 */
#include "data/level_content_check.h"

#include <cstddef>

#include "data/global_const.h"
#include "data/grid_rules.h"

namespace tessary {

namespace {

bool IsUpperLetter(char ch) { return ch >= 'A' && ch <= 'Z'; }
bool IsLetter(char ch) { return IsUpperLetter(ch) || (ch >= 'a' && ch <= 'z'); }
bool IsBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; }

}  // namespace

std::string LevelContentCheck::Problem(const LevelContent& content) {
  auto size = GridRules::ParseRowAndColumn(content.rc);
  if (!size || size->first <= 0 || size->second <= 0) return "rc \"" + content.rc + "\" is not two positive integers";
  // Both numbers are known to be positive here, so the casts cannot wrap, and widening before
  // multiplying avoids an int overflow.
  const size_t cells = static_cast<size_t>(size->first) * static_cast<size_t>(size->second);
  if (content.mtx.size() != cells) {
    return "mtx holds " + std::to_string(content.mtx.size()) + " characters, not " + std::to_string(cells);
  }
  for (char ch : content.mtx) {
    if (ch != GlobalConst::NullChar && !IsUpperLetter(ch)) return "mtx holds a character that is not A-Z or 0";
  }
  if (content.w.empty()) return "w holds no word";
  size_t start = 0;
  // The equal sign lets a trailing comma count: for "RED," the second pass starts at 4, the text's
  // length, finds an empty word and rejects the list. Without a trailing comma, start ends one
  // past the length.
  while (start <= content.w.size()) {
    size_t comma = content.w.find(',', start);
    if (comma == std::string::npos) comma = content.w.size();
    // The grid model trims and upper-cases each word.
    size_t first = start;
    size_t last = comma;
    while (first < last && IsBlank(content.w[first])) ++first;
    while (last > first && IsBlank(content.w[last - 1])) --last;
    if (first == last) return "w holds an empty word";
    for (size_t i = first; i < last; ++i) {
      if (!IsLetter(content.w[i])) return "w holds a word that is not letters";
    }
    start = comma + 1;
  }
  return "";
}

}  // namespace tessary
