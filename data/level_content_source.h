#pragma once
// The level-content providers: turn WordController's level texts into NetLevelEntity records
// and ask the grid generator (ILevelGenerator) for new arrangements of the remaining words.
// Every call builds its answer anew; nothing is cached. Content that cannot be played (bad rc,
// an mtx of the wrong size, no words) is logged with its level number and answered as none, so
// the grid model keeps the grid it has.
//
// Bound by the entity installer as ILevelContentProviders; it reads WordController from the
// container (Inject), and then the port ILevelGenerator (level_content_services.h).
#include <optional>

#include "data/clues_daily_entity.h"
#include "data/level_content_providers.h"
#include "data/photo_daily_entity.h"

namespace engine {
class Container;
}

namespace tessary {

class WordController;
class ILevelGenerator;

class LevelContentSource : public ILevelContentProviders {
 public:
  // The tutorial content of common level 1, whatever its entry holds.
  static constexpr const char* kTutorialTheme = "COLORS";
  static constexpr const char* kTutorialWords = "PINK,BLACK,RED";
  static constexpr const char* kTutorialRc = "5,5";
  static constexpr const char* kTutorialMtx = "0C0000P0000I0000NREDKKALB";

  void Inject(engine::Container& container);

  std::optional<NetLevelEntity> GetNetLevelEntity(const LevelDataController& levels) override;
  std::optional<NetLevelEntity> GetDailyEntity(const LevelDataController& levels) override;
  std::optional<RebuildEntity> GetRebuildEntity(const LevelDataController& levels) override;
  std::optional<ShuffleEntity> GetShuffleEntity(const LevelDataController& levels) override;
  // The grid model reads picture and clue puzzles from the word database; these answer none.
  std::optional<PhotoDailyEntity> GetPhotoDailyEntity();
  std::optional<CluesDailyEntity> GetCluesDailyEntity();

 private:
  WordController* _words = nullptr;
  ILevelGenerator* _generator = nullptr;
};

}  // namespace tessary
