/*
 * Supplies the stored documents with their first values. Each provider passes its collection, a
 * key and a default to FindOrCreate, which reads the stored record or inserts the default. The
 * singletons use key 1, while the level record is keyed by the level number. The daily-mode level
 * entities bypass the store and are built in memory.
 */
#include "data/entity_defaults.h"

#include <string>

namespace tessary {

namespace {

// Ids 2, 3 and 4 equal the GameType values of Photo, Clues and Daily and stay clear of key 1,
// which the common level uses.
LevelEntity DailyModeLevelEntity(int64_t id) {
  LevelEntity e;
  e.Id = id;
  e.TipWord = "";
  return e;
}

}  // namespace

// The decimal form has to match the key that GlobalDataController forms with std::to_string when
// it adds or looks up a theme.
engine::store::KeyOnlyMap CreateInitThemeId(int32_t unlockMax) {
  engine::store::KeyOnlyMap keys;
  for (int32_t i = 1; i <= unlockMax; ++i) keys.Add(std::to_string(i));
  return keys;
}

GlobalEntity CreateGlobalEntity(engine::store::Collection<GlobalEntity>& collection) {
  return FindOrCreate(collection, 1, GlobalEntity::CreateDefault());
}

RewardEntity CreateRewardEntity(engine::store::Collection<RewardEntity>& collection) {
  return FindOrCreate(collection, 1, RewardEntity::CreateDefault());
}

SettingEntity CreateSettingEntity(engine::store::Collection<SettingEntity>& collection) {
  return FindOrCreate(collection, 1, SettingEntity::CreateDefault());
}

NewerGuideEntity CreateGuideEntity(engine::store::Collection<NewerGuideEntity>& collection) {
  return FindOrCreate(collection, 1, NewerGuideEntity::CreateDefault());
}

BonusWordEntity CreateBonusWordEntity(engine::store::Collection<BonusWordEntity>& collection) {
  return FindOrCreate(collection, 1, BonusWordEntity::CreateDefault());
}

CorrectWordFirstEntity CreateCorrectEntity(engine::store::Collection<CorrectWordFirstEntity>& collection) {
  return FindOrCreate(collection, 1, CorrectWordFirstEntity::CreateDefault());
}

HPEntity CreateHPEntity(engine::store::Collection<HPEntity>& collection) {
  return FindOrCreate(collection, 1, HPEntity::CreateDefault());
}

LevelEntity CreateLevelEntity(engine::store::Collection<LevelEntity>& collection) {
  return FindOrCreate(collection, 1, LevelEntity::CreateDefault());
}

DailyInfoEntity CreateDailyInfoEntity(engine::store::Collection<DailyInfoEntity>& collection) {
  return FindOrCreate(collection, 1, DailyInfoEntity::CreateDefault());
}

TodayDailyEntity CreateTodayDailyEntity(engine::store::Collection<TodayDailyEntity>& collection) {
  return FindOrCreate(collection, 1, TodayDailyEntity::CreateDefault());
}

// currentLevel serves twice, as the key to look up and as the argument of the default, so the
// inserted record is found again at the next request for that level.
LevelInfoEntity CreateLevelInfoEntity(engine::store::Collection<LevelInfoEntity>& collection, int32_t currentLevel) {
  return FindOrCreate(collection, currentLevel, LevelInfoEntity::CreateDefault(currentLevel));
}

LevelEntity CreatePhotoLevelEntity() { return DailyModeLevelEntity(2); }
LevelEntity CreateCluesLevelEntity() { return DailyModeLevelEntity(3); }
LevelEntity CreateDailyLevelEntity() { return DailyModeLevelEntity(4); }

// An empty result passes straight through; the chapter binding in EntityInstaller turns it into a
// null pointer.
std::optional<ChapterEntity> GetChapterEntity(std::string_view chapterText) { return ChapterEntity::Parse(chapterText); }

}  // namespace tessary
