#pragma once
// The stored record of one common level, keyed by the level number.
#include <cstdint>
#include <string>

#include "engine/store/fields.h"

namespace tessary {

struct LevelInfoEntity {
  static constexpr const char* kCollection = "LevelInfoEntity";

  int64_t Id = 0;         // level number
  std::string Theme;      // the content's theme
  std::string ContentId;  // content_id of the content last loaded for this level
  int32_t PlayedCount = 0;  // completions
  int32_t TryCount = 0;     // starts since the last completion

  // The record of a level at its first load.
  static LevelInfoEntity CreateDefault(int64_t level) {
    LevelInfoEntity e;
    e.Id = level;
    return e;
  }

  static void Describe(engine::store::Fields<LevelInfoEntity>& f) {
    f.Field("Theme", &LevelInfoEntity::Theme);
    f.Field("ContentId", &LevelInfoEntity::ContentId);
    f.Field("PlayedCount", &LevelInfoEntity::PlayedCount);
    f.Field("TryCount", &LevelInfoEntity::TryCount);
  }
  bool operator==(const LevelInfoEntity&) const = default;
};

}  // namespace tessary
