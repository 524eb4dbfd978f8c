#pragma once
// Hint texts of a word from WordNet's glosses: the definitions of its senses (of the word
// itself, else of its base forms), most used sense first, without the examples, and without
// the word itself where another wording is available.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tessary::tools {

class WordNet;

class HintTexts {
 public:
  explicit HintTexts(const WordNet& wordNet) : _wordNet(wordNet) {}

  // Up to `max` distinct texts for a lower-case word; the senses of the `preferred` noun synsets
  // (a level's theme sense) come first, then, with nounsFirst (answers, which are nouns), the
  // other noun senses. Empty when WordNet has no sense of the word.
  std::vector<std::string> For(const std::string& word, const std::vector<uint32_t>& preferred = {},
                               size_t max = 3, bool nounsFirst = false) const;

  // One definition from a gloss, cleaned up for the screen; empty when nothing is left.
  static std::string Clean(const std::string& gloss, const std::vector<std::string>& hide);

  static constexpr size_t kMaxLength = 140;

 private:
  const WordNet& _wordNet;
};

}  // namespace tessary::tools
