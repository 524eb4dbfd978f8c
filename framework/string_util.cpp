/*
 * String helpers for matching, cutting, padding, replacing and comparing. They are stateless and
 * work on bytes, so lengths and positions count bytes, and a multi-byte UTF-8 character can be
 * split. Most return a new string; JoinList changes the caller's list in place. Shuffling, random
 * characters and the range of SubstringCount are left to the framework's array, random and
 * internal helpers.
 */
#include "framework/string_util.h"

#include <algorithm>
#include <cctype>

#include "framework/array_util.h"
#include "framework/internal_helper.h"
#include "framework/random_util.h"

namespace tessary {
namespace {

// The cast matters: isalnum is undefined for a negative char, which bytes above 127 can be.
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

}  // namespace

// Takes the last word of the text by scanning backwards: skip what is not a word character,
// collect the word, then drop its leading digits. "Foo::bar2()" gives "bar2" and "a.12go" gives
// "go"; a text without a word, or ending in a word of digits only, gives an empty string.
std::string StringUtil::Method(std::string_view pattern) {
  size_t end = pattern.size();
  while (end > 0 && !IsWordChar(pattern[end - 1])) --end;
  size_t begin = end;
  while (begin > 0 && IsWordChar(pattern[begin - 1])) --begin;
  while (begin < end && std::isdigit(static_cast<unsigned char>(pattern[begin]))) ++begin;
  return std::string(pattern.substr(begin, end - begin));
}

// Turns a wildcard into regex source: "a*.b" becomes "a.*?\.b". No anchors are added, so the
// caller chooses between a full match and a search.
std::string StringUtil::AsteriskWildcard(std::string_view pattern) {
  static const std::string kSpecial = R"(\^$.|?*+()[]{}-)";
  std::string out;
  for (char c : pattern) {
    if (c == '*') {
      out += ".*?";
    } else {
      if (kSpecial.find(c) != std::string::npos) out += '\\';
      out += c;
    }
  }
  return out;
}

bool StringUtil::Is(std::string_view pattern, std::string_view value) {
  if (pattern == value) return true;
  // Glob match without building a regex: "*" is any run.
  size_t p = 0, v = 0, star = std::string_view::npos, mark = 0;
  while (v < value.size()) {
    // The star is tested before the literal comparison, so a '*' in the value cannot use up the
    // wildcard as an ordinary character.
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = v;
    } else if (p < pattern.size() && pattern[p] == value[v]) {
      ++p;
      ++v;
    } else if (star != std::string_view::npos) {
      // On a mismatch the latest star takes one more character and matching resumes after it. With
      // "a*c" and "abcc", the star first grows over "b", then over "bc", and the last "c" matches.
      // Going back to the latest star is enough; earlier ones need no retry.
      p = star + 1;
      v = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool StringUtil::Is(const std::vector<std::string>& patterns, std::string_view value) {
  return std::any_of(patterns.begin(), patterns.end(), [&](const std::string& p) { return Is(p, value); });
}

// A length below 1 is taken as 1, which also keeps the loop moving. "abcde" by 2 gives "ab", "cd",
// "e", and an empty text gives an empty list.
std::vector<std::string> StringUtil::Split(std::string_view str, int length) {
  size_t n = size_t(std::max(length, 1));
  std::vector<std::string> out;
  for (size_t i = 0; i < str.size(); i += n) out.emplace_back(str.substr(i, n));
  return out;
}

std::string StringUtil::Repeat(std::string_view str, int num) {
  std::string out;
  for (int i = 0; i < num; ++i) out += str;
  return out;
}

std::string StringUtil::Shuffle(std::string_view str, std::optional<int> seed) {
  auto chars = ArrayUtil::Shuffle(std::vector<char>(str.begin(), str.end()), seed);
  return std::string(chars.begin(), chars.end());
}

int StringUtil::SubstringCount(std::string_view str, std::string_view substr, int start, std::optional<int> length,
                               bool ignoreCase) {
  if (substr.empty()) return 0;
  // Adjusts start and length by reference; length must hold a value afterwards, since it is
  // dereferenced next.
  InternalHelper::NormalizationPosition(int(str.size()), start, length);
  std::string hay(str.substr(size_t(start), size_t(*length)));
  std::string needle(substr);
  if (ignoreCase) {
    auto lower = [](std::string& s) { for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c))); };
    lower(hay);
    lower(needle);
  }
  int count = 0;
  // The search resumes after the whole match, so overlaps are not counted: "aa" occurs twice in
  // "aaaa".
  for (size_t pos = hay.find(needle); pos != std::string::npos; pos = hay.find(needle, pos + needle.size())) ++count;
  return count;
}

std::string StringUtil::Reverse(std::string_view str) { return std::string(str.rbegin(), str.rend()); }

std::string StringUtil::Pad(int length, std::string_view str, std::string_view padStr, PadType type) {
  int missing = length - int(str.size());
  if (missing <= 0 || padStr.empty()) return std::string(str);
  // Repeats the padding past the wanted size and cuts it: "xy" for 3 gives "xyx".
  auto fill = [&](int n) {
    std::string out;
    while (int(out.size()) < n) out += padStr;
    out.resize(size_t(n));
    return out;
  };
  switch (type) {
    case PadType::Left: return fill(missing) + std::string(str);
    case PadType::Right: return std::string(str) + fill(missing);
    // An odd remainder goes to the right: "ab" padded to 5 with "-" has 3 missing, 1 before and 2
    // after, giving "-ab--".
    case PadType::Both: return fill(missing / 2) + std::string(str) + fill(missing - missing / 2);
  }
  return std::string(str);
}

// Cuts after the first occurrence, so "a.b.c" after "." is "b.c". A text without the search string
// comes back whole.
std::string StringUtil::After(std::string_view str, std::string_view search) {
  if (search.empty()) return std::string(str);
  size_t pos = str.find(search);
  return pos == std::string_view::npos ? std::string(str) : std::string(str.substr(pos + search.size()));
}

bool StringUtil::Contains(std::string_view str, const std::vector<std::string>& needles) {
  return std::any_of(needles.begin(), needles.end(),
                     [&](const std::string& n) { return str.find(n) != std::string_view::npos; });
}

std::string StringUtil::Replace(const std::vector<std::optional<std::string>>& matches, std::string_view replace,
                                std::string str) {
  // Each match works on the result of the one before. With matches "x" and "y" and the replacement
  // "yy", "x" becomes "yy" and then "yyyy".
  for (const auto& m : matches) {
    // An empty match would be found at the same position forever.
    if (!m || m->empty()) continue;
    std::string out;
    size_t from = 0;
    for (size_t pos = str.find(*m); pos != std::string::npos; pos = str.find(*m, from)) {
      out.append(str, from, pos - from).append(replace);
      // Skips the match in the source text, so inserted text is not searched again for the same
      // match.
      from = pos + m->size();
    }
    out.append(str, from, std::string::npos);
    str = std::move(out);
  }
  return str;
}

std::string StringUtil::ReplaceFirst(std::string_view match, std::string_view replace, std::string str) {
  // An empty match would be found at position 0 and put the replacement in front.
  if (match.empty()) return str;
  size_t pos = str.find(match);
  if (pos != std::string::npos) str.replace(pos, match.size(), replace);
  return str;
}

std::string StringUtil::ReplaceLast(std::string_view match, std::string_view replace, std::string str) {
  // Here an empty match would be found at the end and append the replacement.
  if (match.empty()) return str;
  size_t pos = str.rfind(match);
  if (pos != std::string::npos) str.replace(pos, match.size(), replace);
  return str;
}

std::string StringUtil::Random(int length, std::optional<int> seed) {
  // Base64 characters without "/", "+" and "=" are letters and digits.
  static constexpr std::string_view kChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  auto random = RandomUtil::MakeRandom(seed);
  std::string out;
  for (int i = 0; i < std::max(length, 1); ++i) out += kChars[size_t(random.Range(0, int(kChars.size())))];
  return out;
}

// `length` includes the mission text. "hello big world" at 11 with " " and "..." leaves 8 bytes,
// "hello bi", which is cut back to the last space: "hello...". At 12 the cut falls right before a
// space, so "hello big..." keeps its last word.
std::string StringUtil::Truncate(std::string_view str, int length, const Separator& separator,
                                 std::string_view mission) {
  if (int(str.size()) <= length) return std::string(str);
  int cut = length - int(mission.size());
  // No room is left for any of the text, so the mission is returned alone and uncut.
  if (cut <= 0) return std::string(mission);
  std::string head(str.substr(0, size_t(cut)));
  if (const auto* text = std::get_if<std::string>(&separator); text && !text->empty()) {
    bool atCut = str.substr(size_t(cut), text->size()) == *text;
    if (!atCut) {
      size_t pos = head.rfind(*text);
      if (pos != std::string::npos) head.resize(pos);
    }
  } else if (const auto* re = std::get_if<std::regex>(&separator)) {
    // Regex iteration runs forward only, so the last match in the head is found by visiting them
    // all.
    size_t last = std::string::npos;
    for (auto it = std::sregex_iterator(head.begin(), head.end(), *re); it != std::sregex_iterator(); ++it)
      last = size_t(it->position());
    if (last != std::string::npos) head.resize(last);
  }
  return head + std::string(mission);
}

// Edit distance with insert, delete and replace at cost 1, keeping two rows of the table. Texts
// over 255 bytes give -1, which callers must tell apart from a distance.
int StringUtil::Levenshtein(std::string_view a, std::string_view b) {
  if (a.size() >= 256 || b.size() > 255) return -1;
  std::vector<int> prev(b.size() + 1), cur(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) prev[j] = int(j);
  for (size_t i = 1; i <= a.size(); ++i) {
    cur[0] = int(i);
    for (size_t j = 1; j <= b.size(); ++j)
      cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
    // The finished row becomes `prev`, which is why the answer is read from there. For an empty
    // `a` the loop never runs and the first row already holds b's length.
    std::swap(prev, cur);
  }
  return prev[b.size()];
}

std::vector<std::string>& StringUtil::JoinList(std::vector<std::string>& sources, std::string_view separator) {
  // Each element builds on the one already joined before it: "a", "b", "c" with "/" become "a",
  // "a/b", "a/b/c".
  for (size_t i = 1; i < sources.size(); ++i) sources[i] = sources[i - 1] + std::string(separator) + sources[i];
  return sources;
}

}  // namespace tessary
