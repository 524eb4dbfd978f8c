#pragma once
// Bonus-word progress: one document, Id 1.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/fields.h"

namespace tessary {

struct BonusWordEntity {
  static constexpr const char* kCollection = "BonusWordEntity";

  int64_t Id = 0;
  int64_t SaveLevelId = 0;      // the level whose bonus words Words holds; 0 = none
  int32_t HasCollectCount = 0;  // new bonus words since the last bonus reward, 0 to 25
  std::optional<std::vector<std::string>> Words;  // bonus words found on SaveLevelId; none at first

  static BonusWordEntity CreateDefault() {
    BonusWordEntity e;
    e.Id = 1;
    return e;
  }

  static void Describe(engine::store::Fields<BonusWordEntity>& f) {
    f.Field("SaveLevelId", &BonusWordEntity::SaveLevelId);
    f.Field("HasCollectCount", &BonusWordEntity::HasCollectCount);
    f.Field("Words", &BonusWordEntity::Words);
  }
  bool operator==(const BonusWordEntity&) const = default;
};

}  // namespace tessary
