#pragma once
// The daily-mode puzzle in play (Photo, Clues and Daily share it): one document, Id 1.
#include <cstdint>
#include <string>

#include "engine/store/fields.h"

namespace tessary {

struct DailyInfoEntity {
  static constexpr const char* kCollection = "DailyInfoEntity";

  int64_t Id = 0;              // always 1
  std::string TodayContentId;  // content_id of the puzzle in play
  std::string TodayTheme;
  bool TodayComplete = false;
  int32_t TodayTryCount = 0;  // loads of this content

  static DailyInfoEntity CreateDefault() {
    DailyInfoEntity e;
    e.Id = 1;
    return e;
  }

  static void Describe(engine::store::Fields<DailyInfoEntity>& f) {
    f.Field("TodayContentId", &DailyInfoEntity::TodayContentId);
    f.Field("TodayTheme", &DailyInfoEntity::TodayTheme);
    f.Field("TodayComplete", &DailyInfoEntity::TodayComplete);
    f.Field("TodayTryCount", &DailyInfoEntity::TodayTryCount);
  }
  bool operator==(const DailyInfoEntity&) const = default;
};

}  // namespace tessary
