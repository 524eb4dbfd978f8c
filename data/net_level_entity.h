#pragma once
// A level's content as the level files carry it: an entry of levels.json or of the daily file.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/store/fields.h"

namespace tessary {

struct LevelContent {
  std::string w;      // answer words separated by ","
  std::string theme;  // theme title shown with the level
  std::string rc;     // "rows,columns"
  std::string mtx;    // matrix string, top row first, '0' for an empty cell

  static void Describe(engine::store::Fields<LevelContent>& f) {
    f.Field("w", &LevelContent::w);
    f.Field("theme", &LevelContent::theme);
    f.Field("rc", &LevelContent::rc);
    f.Field("mtx", &LevelContent::mtx);
  }
  bool operator==(const LevelContent&) const = default;
};

struct NetLevelEntity {
  std::string content_id;
  int32_t level_id = 0;
  LevelContent level_content;

  // None (logged) for a text that is not a JSON object holding a level_content object;
  // members the text lacks stay empty.
  static std::optional<NetLevelEntity> Parse(std::string_view text);

  static void Describe(engine::store::Fields<NetLevelEntity>& f) {
    f.Field("content_id", &NetLevelEntity::content_id);
    f.Field("level_id", &NetLevelEntity::level_id);
    f.Field("level_content", &NetLevelEntity::level_content);
  }
  bool operator==(const NetLevelEntity&) const = default;
};

}  // namespace tessary
