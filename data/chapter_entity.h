#pragma once
// The layout of the common-level ladder, parsed from the chapter text.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/store/fields.h"

namespace tessary {

struct ChapterEntity {
  int32_t chapter_level_count = 0;  // levels per chapter
  int32_t level_count = 0;          // levels in the ladder

  // None for an empty text or one that is not a JSON object (logged); members the text
  // lacks stay 0.
  static std::optional<ChapterEntity> Parse(std::string_view text);

  static void Describe(engine::store::Fields<ChapterEntity>& f) {
    f.Field("chapter_level_count", &ChapterEntity::chapter_level_count);
    f.Field("level_count", &ChapterEntity::level_count);
  }
  bool operator==(const ChapterEntity&) const = default;
};

}  // namespace tessary
