// Level 1 played by scripted swipes through the `tessary` executable from a fresh data folder
// to its result panel, the panel's next-level button tapped, and level 2 in play: the save,
// the log, the last frame against its golden, and the same save and frame on a rerun.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "data/global_entity.h"
#include "data/hp_entity.h"
#include "engine/core/file_io.h"
#include "engine/store/database.h"
#include "tests/support/level_one_swipes.h"
#include "tests/support/package_taps.h"
#include "tests/support/run_tessary.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A fresh profile's home opens the daily gift first; then home's start, level 1's swipes after
// it, and the result panel's next-level button once the panel has presented it.
constexpr int kStartFrame = testing_support::kHomeStartTap;
constexpr int kTapNextFrame = kStartFrame + 680;

struct FlowRun {
  std::optional<tessary::GlobalEntity> global;
  std::optional<tessary::HPEntity> lives;
  std::optional<std::string> frame;
  std::string output;
};

FlowRun PlayToLevelTwo(const fs::path& dir, const std::string& name) {
  const fs::path script = dir / "script.txt";
  testing_support::PackageTaps taps(1080, 1920);
  EXPECT_TRUE(engine::WriteFileAtomic(
      script, testing_support::FirstGiftOnHome(taps) + taps.Tap(kStartFrame, {"PkgMain", "Main", "BtnStart"}) +
                  testing_support::ShiftFrames(testing_support::kLevelOneSwipes, kStartFrame) +
                  taps.Tap(kTapNextFrame, {"PkgGame", "WidgetResult", "WidgetContent.BtnLevel"})));
  const fs::path data = dir / name, shot = dir / (name + ".png"), out = dir / (name + ".txt");
  const int status = testing_support::RunTessary({"--headless", "--frames", std::to_string(kTapNextFrame + 200), "--seed", "3", "--now",
                                                  "2026-12-26T10:15:00Z", "--data", data.string(), "--input",
                                                  script.string(), "--screenshot", shot.string()},
                                                 out);
  FlowRun r;
  r.output = engine::ReadFile(out).value_or("");
  EXPECT_EQ(status, 0) << r.output;
  auto opened = engine::store::Database::Open(data / "WordData.db");
  if (!opened) return r;
  r.global = opened.database->GetCollection<tessary::GlobalEntity>().FindById(1);
  r.lives = opened.database->GetCollection<tessary::HPEntity>().FindById(1);
  r.frame = engine::ReadFile(shot);
  return r;
}

// Mean channel difference per pixel of two PNG files of the same size; -1 when unreadable.
double MeanDifference(const fs::path& a, const fs::path& b) {
  SDL_Surface* sa = IMG_Load(a.string().c_str());
  SDL_Surface* sb = IMG_Load(b.string().c_str());
  double mean = -1;
  if (sa && sb) {
    SDL_Surface* ca = SDL_ConvertSurfaceFormat(sa, SDL_PIXELFORMAT_RGB888, 0);
    SDL_Surface* cb = SDL_ConvertSurfaceFormat(sb, SDL_PIXELFORMAT_RGB888, 0);
    if (ca && cb && ca->w == cb->w && ca->h == cb->h) {
      double total = 0;
      for (int y = 0; y < ca->h; ++y) {
        auto* ra = reinterpret_cast<const uint8_t*>(ca->pixels) + y * ca->pitch;
        auto* rb = reinterpret_cast<const uint8_t*>(cb->pixels) + y * cb->pitch;
        for (int x = 0; x < ca->w * 4; ++x)
          if (x % 4 != 3) total += std::abs(int(ra[x]) - int(rb[x]));
      }
      mean = total / (double(ca->w) * ca->h);
    }
    SDL_FreeSurface(ca);
    SDL_FreeSurface(cb);
  }
  SDL_FreeSurface(sa);
  SDL_FreeSurface(sb);
  return mean;
}

TEST(ResultFlow, LevelOneToItsResultPanelThenTheNextButtonPlaysLevelTwoTheSameWayTwice) {
  testing_support::TempDir dir("tessary-result-flow");
  const FlowRun a = PlayToLevelTwo(dir.Path(), "first");
  ASSERT_TRUE(a.global && a.lives && a.frame);
  EXPECT_EQ(a.global->CurrentLevel, 2);
  EXPECT_EQ(a.global->UnlockMaxLevel, 2);
  EXPECT_EQ(a.global->Coin, 200);    // the daily gift's; level 1 earns no coin reward
  EXPECT_EQ(a.lives->Num, 8);        // home's start and the next-level button spent one each
  std::istringstream lines(a.output);
  for (std::string line; std::getline(lines, line);) EXPECT_NE(line.rfind("[error]", 0), 0u) << line;
  // One start from home: level 1; level 2 came from the panel's button.
  EXPECT_NE(a.output.find("starts from home"), std::string::npos) << a.output;
  EXPECT_EQ(a.output.find("starts from home"), a.output.rfind("starts from home")) << a.output;

  const fs::path golden = testing_support::SourceDir() / "tests/testdata/result_flow_level_two_golden.png";
  if (std::getenv("TESSARY_UPDATE_GOLDEN")) {
    ASSERT_TRUE(engine::WriteFileAtomic(golden, *a.frame));
  } else {
    const double mean = MeanDifference(golden, dir / "first.png");
    EXPECT_GE(mean, 0) << "no golden at " << golden;
    EXPECT_LT(mean, 1.5) << golden;
  }

  const FlowRun b = PlayToLevelTwo(dir.Path(), "second");
  EXPECT_TRUE(a.global == b.global);
  ASSERT_TRUE(b.lives);
  EXPECT_EQ(a.lives->Num, b.lives->Num);
  EXPECT_TRUE(a.frame == b.frame);
}

}  // namespace
