// The screens around the board through the `tessary` executable, headless at 1080 x 1920,
// with taps found by object name in the shipped packages: loading gives way to home, a
// setting changed on the settings window survives a restart, and the back key on home ends
// the game with status 0. Frames are compared with goldens in tests/testdata/ (renew them
// with TESSARY_UPDATE_GOLDEN=1 after looking at the new frames).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "data/global_entity.h"
#include "data/setting_entity.h"
#include "engine/core/file_io.h"
#include "engine/core/wall_clock.h"
#include "engine/store/database.h"
#include "tests/support/gift_taken.h"
#include "tests/support/package_taps.h"
#include "tests/support/run_tessary.h"
#include "tests/support/screenshot_golden.h"
#include "tests/support/scripted_runs.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

using testing_support::PackageTaps;

constexpr const char* kNow = "2026-12-26T10:15:00Z";
// Home is up from about frame 102 (a hundred frames of loading).
constexpr int kHomeUp = 130;

fs::path Golden(const std::string& name) { return testing_support::SourceDir() / "tests/testdata" / (name + "_golden.png"); }
fs::path Actual(const std::string& name) { return testing_support::BuildDir() / (name + "_actual.png"); }

class HomeFlow : public ::testing::Test, protected testing_support::ScriptedRuns {
 protected:
  HomeFlow() : ScriptedRuns("tessary-home-flow", kNow) {}
  using ScriptedRuns::Run;
  // A save whose daily gift box was taken today, so the first home show opens nothing over it.
  void PrepareSaveWithTheGiftTaken() {
    ASSERT_TRUE(testing_support::PrepareSaveWithTheGiftTaken(data, {"--now", kNow}, dir / "prepare.txt"));
  }
  std::optional<tessary::SettingEntity> StoredSetting() {
    auto opened = engine::store::Database::Open(data / "WordData.db");
    if (!opened) return std::nullopt;
    return opened.database->GetCollection<tessary::SettingEntity>().FindById(1);
  }

};

TEST_F(HomeFlow, LoadingGivesWayToHome) {
  PrepareSaveWithTheGiftTaken();
  ASSERT_EQ(Run(50, {}, "loading.png"), 0) << output;
  testing_support::ExpectScreenshotMatchesGolden(dir / "loading.png", Golden("loading"), Actual("loading"));
  ASSERT_EQ(Run(200, {}, "home.png"), 0) << output;
  EXPECT_EQ(output.find("no screen class is set for \"Main\""), std::string::npos) << output;
  testing_support::ExpectScreenshotMatchesGolden(dir / "home.png", Golden("home"), Actual("home"));
}

TEST_F(HomeFlow, ASettingSurvivesARestart) {
  PrepareSaveWithTheGiftTaken();
  std::optional<tessary::SettingEntity> before = StoredSetting();
  ASSERT_TRUE(before);
  ASSERT_TRUE(before->IsMusicOn);
  PackageTaps taps(1080, 1920);
  const std::string openSettings = taps.Tap(kHomeUp, testing_support::TopBar("BtnSet"));
  const std::string music = taps.Tap(kHomeUp + 40, {"PkgSetting", "Setting", "WidgetContent.BtnMusic"});
  ASSERT_FALSE(openSettings.starts_with("#") || music.starts_with("#")) << openSettings << music;
  ASSERT_EQ(Run(kHomeUp + 80, openSettings + music), 0) << output;
  std::optional<tessary::SettingEntity> after = StoredSetting();
  ASSERT_TRUE(after);
  EXPECT_FALSE(after->IsMusicOn) << output;
  EXPECT_EQ(after->IsSoundOn, before->IsSoundOn);

  // The next run opens the window on the stored value.
  ASSERT_EQ(Run(kHomeUp + 60, openSettings, "settings.png"), 0) << output;
  EXPECT_FALSE(StoredSetting().value_or(tessary::SettingEntity{}).IsMusicOn);
  testing_support::ExpectScreenshotMatchesGolden(dir / "settings.png", Golden("settings"), Actual("settings"));
}

TEST_F(HomeFlow, TheBackKeyOnHomeEndsTheGameWithStatusZero) {
  const auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(Run(100000, std::to_string(kHomeUp) + " back\n"), 0) << output;
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::minutes(2)) << "ended by the back key";
  EXPECT_NE(output.find("the back key on the home screen quits the game"), std::string::npos) << output;
}

}  // namespace
