#pragma once
// Where the grid model gets level content and new arrangements from. The game binds one
// implementation in the container; each call builds its result anew (nothing is cached).
#include <optional>

#include "data/net_level_entity.h"
#include "data/rebuild_entity.h"
#include "data/shuffle_entity.h"

namespace tessary {

class LevelDataController;

class ILevelContentProviders {
 public:
  virtual ~ILevelContentProviders() = default;
  // The content of the common level levels.Id(); none when there is none (the provider logs why).
  virtual std::optional<NetLevelEntity> GetNetLevelEntity(const LevelDataController& levels) = 0;
  // A daily-challenge puzzle for levels.StartDate().
  virtual std::optional<NetLevelEntity> GetDailyEntity(const LevelDataController& levels) = 0;
  // A rebuilt arrangement of levels.GetRebuildEntityParams(); none when none was found.
  virtual std::optional<RebuildEntity> GetRebuildEntity(const LevelDataController& levels) = 0;
  // A shuffled arrangement of levels.GetRebuildEntityParams(); none when none was found.
  virtual std::optional<ShuffleEntity> GetShuffleEntity(const LevelDataController& levels) = 0;
};

}  // namespace tessary
