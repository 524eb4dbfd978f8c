// Taps found by object name: the same child gives the same script point at every frame size
// of the design's shape, its frame point scales with the frame, and a missing name taps nothing.
#include "tests/support/package_taps.h"

#include <gtest/gtest.h>

#include "tests/support/level_one_swipes.h"

namespace {

using testing_support::PackageTaps;
using testing_support::TapTarget;

TEST(PackageTaps, ANamedChildsCentreInFrameAndScriptPixels) {
  const TapTarget start{"PkgMain", "Main", "BtnStart"};
  PackageTaps full(1080, 1920);
  PackageTaps half(540, 960);
  std::optional<engine::Vec2> big = full.FrameCentre(start), small = half.FrameCentre(start);
  ASSERT_TRUE(big && small);
  // The start button sits anchored on the screen's middle column.
  EXPECT_NEAR(big->x, 540, 1);
  EXPECT_GT(big->y, 960);
  EXPECT_LT(big->y, 1920);
  EXPECT_NEAR(small->x, big->x / 2, 1);
  EXPECT_NEAR(small->y, big->y / 2, 1);
  EXPECT_EQ(full.ScriptPoint(start)->x, half.ScriptPoint(start)->x);
  EXPECT_NEAR(full.ScriptPoint(start)->y, half.ScriptPoint(start)->y, 1);

  // A nested child, and a top-bar button across the root's width.
  EXPECT_TRUE(full.FrameCentre({"PkgSetting", "Setting", "WidgetContent.BtnMusic"}));
  std::optional<engine::Vec2> settings = full.FrameCentre(testing_support::TopBar("BtnSet"));
  ASSERT_TRUE(settings);
  EXPECT_LT(settings->y, 400) << "at the top";

  for (const TapTarget& missing : {TapTarget{"PkgMain", "Main", "NoSuchButton"},
                                   TapTarget{"PkgMain", "NoSuchScreen", "BtnStart"},
                                   TapTarget{"PkgNone", "Main", "BtnStart"}}) {
    SCOPED_TRACE(missing.package + "/" + missing.component + " " + missing.path);
    EXPECT_FALSE(full.FrameCentre(missing));
    EXPECT_TRUE(full.Tap(10, missing).starts_with("#"));
  }
  const std::string tap = full.Tap(100, start);
  EXPECT_TRUE(tap.starts_with("100 down 540 ")) << tap;
  EXPECT_NE(tap.find("\n102 up 540 "), std::string::npos) << tap;
}

}  // namespace

namespace {

// Every tap of the shared level-one script names a child that exists, at the place it is
// drawn: the middle gift box and the collect button of the first gift.
TEST(PackageTaps, TheLevelOneScriptTapsOnlyExistingChildren) {
  const std::string script = testing_support::LevelOneFromHome();
  EXPECT_EQ(script.find("# no "), std::string::npos) << script;
  PackageTaps taps(1080, 1920);
  std::optional<engine::Vec2> box = taps.ScriptPoint({"PkgGift", "Gift", "Content.Container.Gift2"});
  std::optional<engine::Vec2> collect = taps.ScriptPoint({"PkgGift", "Gift", "Content.BtnCollect_once"});
  ASSERT_TRUE(box && collect);
  EXPECT_NEAR(box->x, 540, 2);
  EXPECT_NEAR(collect->x, 540, 2);
  EXPECT_GT(collect->y, box->y);
}

}  // namespace
