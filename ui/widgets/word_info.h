#pragma once
// One word group of the word library: the found words of one length and how many are
// still to find. The word library screen's data record.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/ui_types.h"

namespace tessary {

struct WordInfo : IUIData {
  std::optional<std::vector<std::string>> Words;  // the found words; none: no list
  int32_t WordLength = 0;
  int32_t LockCount = 0;  // words of the group not yet found

  WordInfo() = default;
  // A group of one found word: its length, one word still to find.
  explicit WordInfo(const std::string& word) : Words(std::vector<std::string>{word}),
                                               WordLength(static_cast<int32_t>(word.size())), LockCount(1) {}

  void Add(const std::string& word) {
    if (!Words) Words.emplace();
    Words->push_back(word);
  }
  int32_t Count() const { return Words ? static_cast<int32_t>(Words->size()) : 0; }
  int32_t TotalCount() const { return Count() + LockCount; }
};

}  // namespace tessary
