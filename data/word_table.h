#pragma once
// The hint texts of a word (read-only word database), keyed by the word.
#include <string>
#include <vector>

#include "engine/store/fields.h"

namespace tessary {

struct WordTable {
  static constexpr const char* kCollection = "WordTable";

  std::string Id;
  std::vector<std::string> Desc;  // at least one text

  static void Describe(engine::store::Fields<WordTable>& f) { f.Field("Desc", &WordTable::Desc); }
  bool operator==(const WordTable&) const = default;
};

}  // namespace tessary
