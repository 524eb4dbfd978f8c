#pragma once
// A valid word of the dictionary (read-only word database): the key is the word itself.
#include <string>

#include "engine/store/fields.h"

namespace tessary {

struct Lexicon {
  static constexpr const char* kCollection = "Lexicon";

  std::string Id;

  static void Describe(engine::store::Fields<Lexicon>&) {}
  bool operator==(const Lexicon&) const = default;
};

}  // namespace tessary
