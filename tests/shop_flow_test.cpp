// Buying a pack in the running game, in process: the game scene opens the shop at its start
// (a binding added through GameSceneHooks.install), a scripted tap on the pack's cell asks the
// desktop store, a tap on its "Buy" confirms, the top bar's counter counts up to the new
// balance as the coins land, and the balance is there again after a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "app/application.h"
#include "app/game_scene.h"
#include "data/global_data_controller.h"
#include "data/signals.h"
#include "engine/core/frame_clock.h"
#include "engine/di/container.h"
#include "engine/di/lifecycle.h"
#include "engine/di/signal_bus.h"
#include "engine/gui/gbutton.h"
#include "engine/gui/glist.h"
#include "engine/gui/groot.h"
#include "engine/gui/gui_context.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/scene/scene_context.h"
#include "engine/scene/scene_manager.h"
#include "framework/fgui_pos_util.h"
#include "screens/shop/ui_shop.h"
#include "tests/support/gift_taken.h"
#include "tests/support/in_process_run.h"
#include "tests/support/temp_dir.h"
#include "ui/PkgShop/UI_WidgetContent.h"
#include "ui/global_ui_controller.h"
#include "ui/widgets/shop_cells.h"
#include "ui/widgets/widget_panel_top.h"

namespace tessary {
namespace {

namespace fs = std::filesystem;

// Opens the shop once the game scene's UI is up (bound after the UI installer, so it starts
// after the router).
class ShopOpener : public engine::IInitializable {
 public:
  void Inject(engine::Container& container) { _bus = container.Resolve<engine::SignalBus>(); }
  void Initialize() override {
    if (_bus) _bus->Fire(UISignal("Shop", EState::EShow));
  }

 private:
  engine::SignalBus* _bus = nullptr;
};

class ShopFlowTest : public ::testing::Test {
 protected:
  void SetUp() override { testing_support::PrivateStreamingAssets(Streaming()); }
  void TearDown() override { app.reset(); }
  fs::path Streaming() const { return dir / "StreamingAssets"; }

  void Start(bool openShop) {
    app.reset();
    // 2026-12-27 12:00 UTC
    AppOptions options = testing_support::HeadlessRun(Streaming(), dir / "data", 5, int64_t{1798372800} * 1000);
    if (openShop)
      options.gameScene.install = [](engine::SceneContext& scene) { scene.GetContainer().Bind<ShopOpener>().AsSingle(); };
    app = std::make_unique<Application>(std::move(options));
    ASSERT_EQ(app->Start(), kExitOk);
    engine::SceneContext* scene = testing_support::RunToGameScene(*app);
    ASSERT_TRUE(scene);
    profile = scene->GetContainer().Resolve<GlobalDataController>();
    global = scene->GetContainer().Resolve<GlobalUIController>();
    ASSERT_TRUE(profile && global);
    testing_support::TakeTheDailyGift(*profile);
  }
  engine::GRoot& Root() { return engine::Gui().Root(); }
  std::string Counter() {
    auto* top = dynamic_cast<UI_WidgetPanelTop*>(global->WidgetPanelTop());
    return top && top->m_BtnShop ? top->m_BtnShop->Title() : std::string();
  }
  // A press and a release at the object's centre, through the scripted input, two frames on.
  void Tap(engine::GObject* object) {
    ASSERT_NE(object, nullptr);
    const engine::Vec2 at = FGUIPosUtil::LocalToLogicPos(object, true);
    const int64_t frame = engine::Time().FrameCount() + 2;
    const std::string script = std::to_string(frame) + " down " + std::to_string(at.x) + " " + std::to_string(at.y) +
                               "\n" + std::to_string(frame + 2) + " up " + std::to_string(at.x) + " " +
                               std::to_string(at.y) + "\n";
    app->GetInput().SetScript(engine::ScriptedInput::Parse(script, "shop flow"));
    for (int i = 0; i < 6; ++i) app->RunFrame();
  }

  testing_support::TempDir dir{"shop-flow"};
  std::unique_ptr<Application> app;
  GlobalDataController* profile = nullptr;
  GlobalUIController* global = nullptr;
};

TEST_F(ShopFlowTest, APackBoughtThroughTheStoreCountsUpAndSurvivesARestart) {
  Start(true);
  for (int i = 0; i < 120; ++i) app->RunFrame();  // the shop fades in, its cells pop in
  auto* shop = dynamic_cast<UIShop*>(Root().GetChild("Shop"));
  ASSERT_NE(shop, nullptr);
  engine::GList& list = *shop->m_WidgetContent->m_ShopList;
  UI_WidgetCommonGift* pack = nullptr;
  for (int i = 0; i < list.NumChildren() && !pack; ++i) {
    auto* cell = dynamic_cast<UI_WidgetCommonGift*>(list.GetChildAt(i));
    if (cell && cell->Row() && cell->Row()->Name() == "Value Pack") pack = cell;
  }
  ASSERT_NE(pack, nullptr);
  const int64_t before = profile->Coin();
  ASSERT_EQ(Counter(), std::to_string(before));

  Tap(pack);
  auto* card = dynamic_cast<engine::GComponent*>(Root().GetChild("StoreConfirm"));
  ASSERT_NE(card, nullptr) << "the desktop store asks for a confirmation";
  Tap(card->GetChild("Buy"));
  EXPECT_EQ(Root().GetChild("StoreConfirm"), nullptr);
  EXPECT_EQ(profile->Coin(), before + 1500);

  // The counter counts up as the coins land, in several steps, to the new balance.
  std::set<std::string> shown;
  for (int i = 0; i < 180 && Counter() != std::to_string(before + 1500); ++i) {
    shown.insert(Counter());
    app->RunFrame();
  }
  EXPECT_EQ(Counter(), std::to_string(before + 1500));
  EXPECT_GE(shown.size(), 3u) << "the counter jumped instead of counting up";

  Start(false);
  EXPECT_EQ(profile->Coin(), before + 1500);
}

}  // namespace
}  // namespace tessary
