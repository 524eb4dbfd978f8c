// Buying a pack through the `tessary` executable, headless at 1080 x 1920: home's shop button
// opens the shop, a tap on the pack's cell asks the desktop store, a tap on its "Buy"
// confirms; the coins are in the save, and still there after a restart. The taps are found
// by name: the top bar's button in the shipped packages, the pack's cell and the store's
// button where the shop and the store lay them out.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/global_entity.h"
#include "engine/core/file_io.h"
#include "engine/gui/glist.h"
#include "engine/platform/platform_card.h"
#include "engine/store/database.h"
#include "framework/fgui_pos_util.h"
#include "screens/screens_test_scene.h"
#include "screens/shop/ui_shop.h"
#include "tests/support/gift_taken.h"
#include "tests/support/package_taps.h"
#include "tests/support/run_tessary.h"
#include "tests/support/scripted_runs.h"
#include "tests/support/temp_dir.h"
#include "ui/PkgShop/UI_WidgetContent.h"
#include "ui/widgets/shop_cells.h"

namespace tessary {
namespace {

namespace fs = std::filesystem;

constexpr const char* kNow = "2026-12-26T10:15:00Z";
constexpr int kHomeUp = 130;  // home is up after about a hundred frames of loading

std::string TapAt(int frame, engine::Vec2 at) {
  const std::string xy = std::to_string(int(at.x + 0.5f)) + " " + std::to_string(int(at.y + 0.5f));
  return std::to_string(frame) + " down " + xy + "\n" + std::to_string(frame + 2) + " up " + xy + "\n";
}

// Where the shop lays out the named pack's cell on a fresh save (design pixels), and where
// the desktop store puts its "Buy" button, found by opening both as the game does.
struct ShopPoints {
  std::optional<engine::Vec2> pack;
  std::optional<engine::Vec2> buy;
};

ShopPoints FindShopPoints(const std::string& packName) {
  ShopPoints points;
  screens_test::ScreenScene scene;
  scene.ads.Settings().noFill = true;
  scene.Fire("Shop", EState::EShow);
  scene.Frame(1.5f);
  if (auto* shop = scene.Screen<UIShop>("Shop")) {
    engine::GList& list = *shop->m_WidgetContent->m_ShopList;
    for (int i = 0; i < list.NumChildren(); ++i) {
      auto* cell = dynamic_cast<UI_WidgetCommonGift*>(list.GetChildAt(i));
      if (cell && cell->Row() && cell->Row()->Name() == packName) points.pack = FGUIPosUtil::LocalToLogicPos(cell, true);
    }
  }
  engine::PlatformCardSpec spec;
  spec.name = "StoreConfirm";
  spec.buttons.push_back({"Cancel", "Cancel", {}});
  spec.buttons.push_back({"Buy", "Buy", {}});
  auto card = engine::OpenPlatformCard(scene.packages.Gui().Root(), spec);
  if (engine::GObject* buy = card ? card->GetChild("Buy") : nullptr) points.buy = FGUIPosUtil::LocalToLogicPos(buy, true);
  if (card) card->Dispose();
  return points;
}

class ShopRun : public ::testing::Test, protected testing_support::ScriptedRuns {
 protected:
  ShopRun() : ScriptedRuns("tessary-shop-run", kNow) {}
  using ScriptedRuns::Run;
  std::optional<GlobalEntity> Stored() {
    auto opened = engine::store::Database::Open(data / "WordData.db");
    if (!opened) return std::nullopt;
    return opened.database->GetCollection<GlobalEntity>().FindById(1);
  }

};

TEST_F(ShopRun, APackBoughtThroughTheStoreIsKeptAfterARestart) {
  // A save whose daily gift is taken, so nothing opens over home.
  ASSERT_TRUE(testing_support::PrepareSaveWithTheGiftTaken(data, {"--now", kNow}, dir / "prepare.txt"));
  const int64_t before = Stored()->Coin;

  const ShopPoints points = FindShopPoints("Value Pack");
  ASSERT_TRUE(points.pack && points.buy);
  testing_support::PackageTaps taps(1080, 1920);
  std::string script = taps.Tap(kHomeUp, testing_support::TopBar("BtnShop"));
  script += TapAt(kHomeUp + 90, *points.pack);
  script += TapAt(kHomeUp + 120, *points.buy);
  ASSERT_EQ(Run(kHomeUp + 240, script), 0) << output;
  EXPECT_NE(output.find("UIController -> UI_SHOP"), std::string::npos) << output;
  EXPECT_EQ(Stored()->Coin, before + 1500) << output;

  ASSERT_EQ(Run(kHomeUp), 0) << output;
  EXPECT_EQ(Stored()->Coin, before + 1500);
}

}  // namespace
}  // namespace tessary
