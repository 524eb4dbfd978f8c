#pragma once
// The player's switches: one document, Id 1.
#include <cstdint>

#include "engine/store/fields.h"

namespace tessary {

struct SettingEntity {
  static constexpr const char* kCollection = "SettingEntity";

  int64_t Id = 0;
  bool IsMusicOn = false;
  bool IsSoundOn = false;
  bool IsNotiOn = false;  // the settings screen's notification switch

  // Music and sound on, notifications off.
  static SettingEntity CreateDefault() {
    SettingEntity e;
    e.Id = 1;
    e.IsMusicOn = true;
    e.IsSoundOn = true;
    return e;
  }

  static void Describe(engine::store::Fields<SettingEntity>& f) {
    f.Field("IsMusicOn", &SettingEntity::IsMusicOn);
    f.Field("IsSoundOn", &SettingEntity::IsSoundOn);
    f.Field("IsNotiOn", &SettingEntity::IsNotiOn);
  }
  bool operator==(const SettingEntity&) const = default;
};

}  // namespace tessary
