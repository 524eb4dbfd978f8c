#pragma once
// A clue puzzle of the read-only word database, keyed by its level number.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/store/fields.h"

namespace tessary {

struct CluesLevelContent {
  std::string w;  // answer words separated by ","
  std::string theme;
  std::string rc;  // "rows,columns"
  std::string mtx;

  static void Describe(engine::store::Fields<CluesLevelContent>& f) {
    f.Field("w", &CluesLevelContent::w);
    f.Field("theme", &CluesLevelContent::theme);
    f.Field("rc", &CluesLevelContent::rc);
    f.Field("mtx", &CluesLevelContent::mtx);
  }
  bool operator==(const CluesLevelContent&) const = default;
};

struct CluesDailyEntity {
  static constexpr const char* kCollection = "CluesDailyEntity";
  int32_t level_id = 0;  // the document key
  static constexpr auto kKey = &CluesDailyEntity::level_id;

  std::string content_id;
  CluesLevelContent level_content;
  // Per answer word (upper-case, as in w), its clue texts in display order.
  std::map<std::string, std::vector<std::string>> words_clues;

  static void Describe(engine::store::Fields<CluesDailyEntity>& f) {
    f.Field("content_id", &CluesDailyEntity::content_id);
    f.Field("level_content", &CluesDailyEntity::level_content);
    f.Field("words_clues", &CluesDailyEntity::words_clues);
  }
  bool operator==(const CluesDailyEntity&) const = default;
};

}  // namespace tessary
