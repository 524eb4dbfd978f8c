/*
 * Reads the theme list into ThemeSpec entries. Load fetches the file and hands its text to Parse,
 * which splits it into lines, checks the title before the bar, and sorts the items after it by
 * their prefix into options, words and synset references. A malformed line is logged and skipped
 * while the remaining lines are still read, so Themes can hold entries even when the result is
 * false.
 */
#include "tools/word_content/theme_list.h"

#include <charconv>
#include <sstream>

#include "engine/core/file_io.h"
#include "engine/core/log.h"

namespace tessary::tools {
namespace {

// Returns a view into the caller's text, so that text must outlive the result. Removing '\r' lets
// files with Windows line ends parse alike.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool ParseInt(std::string_view text, int& value) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must take up the whole text: "12" passes, while "12x" and an empty text fail.
  return ec == std::errc() && ptr == text.data() + text.size();
}

bool IsLowerWord(std::string_view w) {
  if (w.empty()) return false;
  for (char c : w) {
    if (c < 'a' || c > 'z') return false;
  }
  return true;
}

}  // namespace

// Splits a reference such as "fish#1/parts" into lemma "fish", sense 1 and parts set. The suffix
// has to go first, or the number check would fail on "1/parts".
std::optional<SynsetRef> ThemeList::ParseRef(std::string_view text) {
  SynsetRef ref;
  if (text.ends_with("/parts")) {
    ref.parts = true;
    text.remove_suffix(6);
  }
  size_t hash = text.find('#');
  if (hash == std::string_view::npos || hash == 0) return std::nullopt;
  ref.lemma = std::string(text.substr(0, hash));
  for (char c : ref.lemma) {
    if (!((c >= 'a' && c <= 'z') || c == '_' || c == '-')) return std::nullopt;
  }
  // Senses count from 1, so zero and negative numbers are refused.
  if (!ParseInt(text.substr(hash + 1), ref.sense) || ref.sense < 1) return std::nullopt;
  return ref;
}

bool ThemeList::Load(const std::filesystem::path& file) {
  auto text = engine::ReadFile(file);
  if (!text) {
    engine::LogError("Theme list missing: " + file.string());
    return false;
  }
  return Parse(*text, file.string());
}

bool ThemeList::Parse(std::string_view text, std::string_view where) {
  bool ok = true;
  int lineNo = 0;
  std::istringstream in{std::string(text)};
  std::string raw;
  while (std::getline(in, raw)) {
    ++lineNo;
    // The view points into raw and is valid only until the next getline.
    std::string_view line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    auto fail = [&](std::string_view why) {
      engine::LogError(std::string(where) + ":" + std::to_string(lineNo) + ": " + std::string(why));
      ok = false;
    };
    size_t bar = line.find('|');
    if (bar == std::string_view::npos) {
      fail("expected 'TITLE | items'");
      continue;
    }
    ThemeSpec spec;
    spec.line = lineNo;
    spec.title = std::string(Trim(line.substr(0, bar)));
    bool titleOk = !spec.title.empty();
    // An empty title skips this loop, which is why titleOk starts from the emptiness check.
    for (char c : spec.title) titleOk = titleOk && ((c >= 'A' && c <= 'Z') || c == ' ');
    if (!titleOk) {
      fail("a title is upper-case letters and spaces");
      continue;
    }
    std::istringstream items{std::string(line.substr(bar + 1))};
    std::string item;
    bool lineOk = true;
    // Items are split at white space, so "rank=3" must be written without spaces. Options may
    // stand anywhere in the line, and a repeated one overrides the earlier value.
    while (items >> item) {
      std::string_view it = item;
      if (it.starts_with("rank=")) {
        lineOk = ParseInt(it.substr(5), spec.maxRank) && spec.maxRank >= 1;
      } else if (it.starts_with("max=")) {
        lineOk = ParseInt(it.substr(4), spec.maxWords) && spec.maxWords >= 1;
      } else if (it.starts_with('+')) {
        lineOk = IsLowerWord(it.substr(1));
        if (lineOk) spec.addedWords.emplace_back(it.substr(1));
      } else if (it.starts_with('-')) {
        it.remove_prefix(1);
        // A '#' marks a synset reference, which excludes a root; without it the item is a plain
        // word.
        if (it.find('#') != std::string_view::npos) {
          auto ref = ParseRef(it);
          lineOk = ref.has_value();
          if (ref) spec.excludedRoots.push_back(*ref);
        } else {
          // A compound lemma ("food_fish") never becomes an answer; accept it and ignore it.
          lineOk = IsLowerWord(it) || it.find('_') != std::string_view::npos;
          if (lineOk) spec.excludedWords.emplace_back(it);
        }
      } else {
        auto ref = ParseRef(it);
        lineOk = ref.has_value();
        if (ref) spec.roots.push_back(*ref);
      }
      // Stops at the first bad item, so a line logs one message at most, and the theme is then
      // dropped as a whole.
      if (!lineOk) {
        fail("bad item '" + item + "'");
        break;
      }
    }
    if (!lineOk) continue;
    // Options and exclusions alone give a theme nothing to draw words from.
    if (spec.roots.empty() && spec.addedWords.empty()) {
      fail("a theme needs a root synset or added words");
      continue;
    }
    // Themes are appended, so parsing a second text adds to the list instead of replacing it.
    _themes.push_back(std::move(spec));
  }
  return ok;
}

}  // namespace tessary::tools
