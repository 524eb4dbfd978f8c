#pragma once
// Writes the read-only word database through the document store, so the game reads it with
// the same mapping: Lexicon, WordTable, PhotoDailyEntity and CluesDailyEntity.
#include <filesystem>
#include <vector>

#include "data/clues_daily_entity.h"
#include "data/lexicon.h"
#include "data/photo_daily_entity.h"
#include "data/word_table.h"

namespace tessary::tools {

struct WordDbContent {
  std::vector<Lexicon> lexicon;
  std::vector<WordTable> wordTable;
  std::vector<PhotoDailyEntity> photos;
  std::vector<CluesDailyEntity> clues;
};

class WordDbWriter {
 public:
  // Builds the database beside `path` and moves it over `path` when every document was
  // written and read back; false (logged) otherwise, leaving any earlier file in place.
  static bool Write(const std::filesystem::path& path, const WordDbContent& content);
};

}  // namespace tessary::tools
