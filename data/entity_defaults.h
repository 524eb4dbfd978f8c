#pragma once
// First-start defaults of the stored documents and the find-or-create rule the entity
// installer's providers follow: a stored document is returned as read (a member missing
// from an older save keeps its constructor value); a missing one is built with its
// first-start values, inserted, and returned.
#include <cstdint>
#include <optional>
#include <string_view>

#include "data/bonus_word_entity.h"
#include "data/chapter_entity.h"
#include "data/correct_word_first_entity.h"
#include "data/daily_info_entity.h"
#include "data/global_entity.h"
#include "data/hp_entity.h"
#include "data/level_entity.h"
#include "data/level_info_entity.h"
#include "data/newer_guide_entity.h"
#include "data/reward_entity.h"
#include "data/setting_entity.h"
#include "data/today_daily_entity.h"
#include "engine/store/collection.h"
#include "engine/store/key_only_map.h"

namespace tessary {

// The keys "1", "2", ... up to unlockMax in decimal; empty when unlockMax is below 1.
engine::store::KeyOnlyMap CreateInitThemeId(int32_t unlockMax);

// The stored document with that key, or `created` after inserting it. When the insert
// fails (logged by the store) the created document is still returned, so play goes on.
template <class T>
T FindOrCreate(engine::store::Collection<T>& collection, const typename engine::store::Collection<T>::Key& key,
               const T& created) {
  if (auto found = collection.FindById(key)) return std::move(*found);
  collection.Insert(created);
  return created;
}

// The singleton documents, key 1.
GlobalEntity CreateGlobalEntity(engine::store::Collection<GlobalEntity>& collection);
RewardEntity CreateRewardEntity(engine::store::Collection<RewardEntity>& collection);
SettingEntity CreateSettingEntity(engine::store::Collection<SettingEntity>& collection);
NewerGuideEntity CreateGuideEntity(engine::store::Collection<NewerGuideEntity>& collection);
BonusWordEntity CreateBonusWordEntity(engine::store::Collection<BonusWordEntity>& collection);
CorrectWordFirstEntity CreateCorrectEntity(engine::store::Collection<CorrectWordFirstEntity>& collection);
HPEntity CreateHPEntity(engine::store::Collection<HPEntity>& collection);
LevelEntity CreateLevelEntity(engine::store::Collection<LevelEntity>& collection);
DailyInfoEntity CreateDailyInfoEntity(engine::store::Collection<DailyInfoEntity>& collection);
TodayDailyEntity CreateTodayDailyEntity(engine::store::Collection<TodayDailyEntity>& collection);

// The record of the profile's current level, created at the first request for that level.
LevelInfoEntity CreateLevelInfoEntity(engine::store::Collection<LevelInfoEntity>& collection, int32_t currentLevel);

// New, unsaved level entities of the daily modes, built anew at every request.
LevelEntity CreatePhotoLevelEntity();  // Id 2
LevelEntity CreateCluesLevelEntity();  // Id 3
LevelEntity CreateDailyLevelEntity();  // Id 4

// The chapter layout from the chapter text; none when the text is empty or not JSON.
std::optional<ChapterEntity> GetChapterEntity(std::string_view chapterText);

}  // namespace tessary
