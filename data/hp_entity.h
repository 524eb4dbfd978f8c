#pragma once
// Lives: one document, Id 1.
#include <cstdint>

#include "engine/store/fields.h"

namespace tessary {

struct HPEntity {
  static constexpr const char* kCollection = "HPEntity";

  int32_t Id = 0;
  int32_t Num = 0;            // lives; may exceed 10 with bought lives
  int64_t RecoveryTicks = 0;  // UTC second at which the next life is due; 0 = no recovery running

  // 10 lives, no recovery running.
  static HPEntity CreateDefault() {
    HPEntity e;
    e.Id = 1;
    e.Num = 10;
    return e;
  }

  static void Describe(engine::store::Fields<HPEntity>& f) {
    f.Field("Num", &HPEntity::Num);
    f.Field("RecoveryTicks", &HPEntity::RecoveryTicks);
  }
  bool operator==(const HPEntity&) const = default;
};

}  // namespace tessary
