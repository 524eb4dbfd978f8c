#pragma once
// The comma-separated word lists of the level content ("CAT,DOG,OWL").
#include <string>
#include <string_view>
#include <vector>

namespace tessary {

// Every entry between commas, empty ones included; nothing for an empty text.
inline std::vector<std::string> SplitCommaList(std::string_view text) {
  std::vector<std::string> words;
  if (text.empty()) return words;
  size_t start = 0;
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) comma = text.size();
    words.emplace_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return words;
}

}  // namespace tessary
