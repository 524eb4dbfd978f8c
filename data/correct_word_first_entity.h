#pragma once
// Words found on the newest level: one document, Id 1.
#include <cstdint>

#include "engine/store/fields.h"
#include "engine/store/key_only_map.h"

namespace tessary {

struct CorrectWordFirstEntity {
  static constexpr const char* kCollection = "CorrectWordFirstEntity";

  int64_t Id = 0;
  int64_t RecordLevelID = 0;                 // the level the record belongs to
  engine::store::KeyOnlyMap DicRecordWords;  // the recorded words

  static CorrectWordFirstEntity CreateDefault() {
    CorrectWordFirstEntity e;
    e.Id = 1;
    e.RecordLevelID = 1;
    return e;
  }

  static void Describe(engine::store::Fields<CorrectWordFirstEntity>& f) {
    f.Field("RecordLevelID", &CorrectWordFirstEntity::RecordLevelID);
    f.Field("DicRecordWords", &CorrectWordFirstEntity::DicRecordWords);
  }
  bool operator==(const CorrectWordFirstEntity&) const = default;
};

}  // namespace tessary
