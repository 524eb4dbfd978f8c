/*
 * Creates the first reward record and names the fields that are stored.
 */
#include "data/reward_entity.h"

namespace tessary {

RewardEntity RewardEntity::CreateDefault() {
  RewardEntity e;
  e.Id = 1;
  return e;
}

// RRESULT_GOLD_LEVEL is left out on purpose: being memory only, it keeps its initial 5.
void RewardEntity::Describe(engine::store::Fields<RewardEntity>& f) {
  using T = RewardEntity;
  f.Field("NextRewardThemeId", &T::NextRewardThemeId);
  f.Field("LastRewardThemeLevel", &T::LastRewardThemeLevel);
  f.Field("NextRewardGoldLevel", &T::NextRewardGoldLevel);
  f.Field("LastRewardGoldLevel", &T::LastRewardGoldLevel);
  f.Field("Gain", &T::Gain);
  f.Field("LastGamePopGiftTime", &T::LastGamePopGiftTime);
  f.Field("LastPopLevel", &T::LastPopLevel);
}

}  // namespace tessary
