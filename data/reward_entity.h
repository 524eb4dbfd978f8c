#pragma once
// Progress of the level-ladder rewards and of the in-level gift: one document, Id 1.
#include <cstdint>

#include "engine/store/fields.h"

namespace tessary {

struct RewardEntity {
  static constexpr const char* kCollection = "RewardEntity";

  int64_t Id = 0;
  int32_t NextRewardThemeId = 2;  // next theme to win on the ladder
  int32_t LastRewardThemeLevel = 0;
  int32_t NextRewardGoldLevel = 5;  // passed-level count of the next coin reward
  int32_t LastRewardGoldLevel = 0;
  int32_t RRESULT_GOLD_LEVEL = 5;  // levels between coin rewards; memory only, 5 after every read
  bool Gain = false;               // the daily gift has been taken at least once
  int64_t LastGamePopGiftTime = 0;
  int64_t LastPopLevel = 0;

  static RewardEntity CreateDefault();

  static void Describe(engine::store::Fields<RewardEntity>& f);
  bool operator==(const RewardEntity&) const = default;
};

}  // namespace tessary
