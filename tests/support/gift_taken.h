#pragma once
// Whole-game runs that play past the home screen take the daily gift box out of the way: its
// first home show of a day opens the box over home. A save whose gift is marked taken far in
// the future never opens it.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/global_data_controller.h"
#include "data/global_entity.h"
#include "engine/store/database.h"
#include "tests/support/run_tessary.h"

namespace testing_support {

// 2100-01-01: the daily gift box is not due on any day before.
inline constexpr int64_t kGiftTakenUntil = 4102444800;

// In process, before home shows (loading takes a hundred frames).
inline void TakeTheDailyGift(tessary::GlobalDataController& profile) { profile.SetLastGiftTime(kGiftTakenUntil); }

// Through the executable: a short run makes the save in the data folder, then its gift is
// marked taken. False when either step fails.
inline bool PrepareSaveWithTheGiftTaken(const std::filesystem::path& data, const std::vector<std::string>& runArgs,
                                        const std::filesystem::path& outputFile) {
  std::vector<std::string> args = {"--headless", "--frames", "3", "--data", data.string()};
  args.insert(args.end(), runArgs.begin(), runArgs.end());
  if (RunTessary(args, outputFile) != 0) return false;
  auto opened = engine::store::Database::Open(data / "WordData.db");
  if (!opened) return false;
  auto globals = opened.database->GetCollection<tessary::GlobalEntity>();
  std::optional<tessary::GlobalEntity> g = globals.FindById(1);
  if (!g) return false;
  g->LastGiftTime = kGiftTakenUntil;
  return globals.Upsert(*g);
}

}  // namespace testing_support
