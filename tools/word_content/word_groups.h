#pragma once
// Themed word groups: for each theme of the list, the dictionary words that name a kind of the
// theme's synsets in WordNet's noun hierarchy, most common first.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/word_content/theme_list.h"

namespace tessary::tools {

class WordNet;
class WordList;
class Blocklist;

struct ThemeWord {
  std::string word;       // lower case
  double score = 0;       // higher is more common
  uint32_t synset = 0;    // the noun synset that puts the word in the theme (0: added by hand)
};

struct ThemeGroup {
  std::string title;
  std::vector<ThemeWord> words;  // most common first
};

struct WordGroupOptions {
  size_t minLength = 3;
  size_t maxLength = 9;
};

class WordGroups {
 public:
  // How common a word is: its senses over every part of speech (WordNet's familiarity), how
  // often its glosses use it, and its sense tag counts; shorter words rank a little higher.
  static double Commonness(const WordNet& wordNet, const std::string& word);

  // One group per theme; a root that WordNet does not know is logged and skipped.
  static std::vector<ThemeGroup> Build(const WordNet& wordNet, const WordList& words, const Blocklist& blocklist,
                                       const std::vector<ThemeSpec>& themes, const WordGroupOptions& options = {});
};

}  // namespace tessary::tools
