/*
 * Checks the tip panel and the top bar against a test scene that owns a UI root and records the
 * board's lock signals. In that record false means the board was locked and true that it was given
 * back, so a test reads the whole history of locks from one list. Step moves the toolkit's time on
 * to run the show and hide transitions, and TestTopBar stands in for the real bar, recording how
 * it was set up.
 */
#include "ui/global_ui_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/gui/gcomponent.h"
#include "engine/gui/groot.h"
#include "engine/gui/gtext_field.h"
#include "engine/gui/gui_test_support.h"
#include "engine/gui/ui_object_factory.h"
#include "engine/gui/ui_package.h"
#include "ui/fgui_ex.h"
#include "ui/ui_controller.h"
#include "ui/ui_test_scene.h"
#include "ui/widget_panel_top.h"

namespace tessary {
namespace {

using engine::gui_test::Step;
using testing::ElementsAre;
using ui_test::UITestScene;

// The top bar as the widget will be: injected, initialised once, arranged per layout.
class TestTopBar : public engine::GComponent, public IWidgetPanelTop {
 public:
  void Inject(engine::Container& container) override { bus = container.Resolve<engine::SignalBus>(); }
  void Initialize() override { ++initialized; }
  void ShowInitData(EWidgetTopType type) override { layouts.push_back(type); }
  // The path leads into the package item's own children, so a result here shows that the bar was
  // built from the package and not as an empty component.
  engine::GObject* GetCoinAnimTarget() override { return GetChildByPath("BtnShop.btnbg"); }
  engine::GObject* GetPaypalAnimTarget() override { return nullptr; }
  void RefreshCoin(const UICoinSignal*) override {}
  void ShowCoinAnim(engine::Vec3, int64_t) override {}
  void ShowPaypal(bool) override {}
  void SetBtnReturnCallback(std::function<void()>) override {}
  void SetBtnShopCallBack(std::function<void()>, bool) override {}
  void SetBtnShopTouch(bool) override {}
  void SetBtnReturnTouch(bool) override {}
  void SetTouch(bool) override {}
  void DisableAllButtons() override {}
  void EnableAllButtons() override {}
  EWidgetTopType TopType() const override { return layouts.empty() ? EWidgetTopType::EMain : layouts.back(); }
  engine::SignalBus* bus = nullptr;
  int initialized = 0;
  std::vector<EWidgetTopType> layouts;
};

std::string TipText(GlobalUIController& global) {
  return global.TipPanel()->GetChildByPath("WidgetTip_GotIt.TxtTip")->Text();
}

// A tap on the got-it button through the root, as the player would.
void Tap(UITestScene& s, GlobalUIController& global) {
  engine::GObject* button = global.TipGotItButton();
  // LocalToGlobal takes a point in the button's own space, so half its size is its centre wherever
  // the panel's layout puts it.
  engine::Vec2 centre = button->LocalToGlobal({button->Width() / 2, button->Height() / 2});
  // Sent through the root and not to the button, so hit testing, visibility and touchability count
  // as they do in play.
  s.Root().DispatchPointer(engine::PointerPhase::Down, centre);
  s.Root().DispatchPointer(engine::PointerPhase::Up, centre);
}

TEST(GlobalUIController, TheTipPanelIsMadeAtStartHiddenFullScreenAtTheTopBarsOrder) {
  UITestScene s;
  engine::GComponent* panel = s.Global().TipPanel();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->Parent(), &s.Root());
  EXPECT_FALSE(panel->Visible());
  EXPECT_EQ(panel->Size(), s.Root().Size());
  EXPECT_EQ(panel->SortingOrder(), UIController::ORDER_TopWidgetBtn);
  // Making the panel must not lock the board; AddTip does that.
  EXPECT_TRUE(s.lockSignals.empty());
}

TEST(GlobalUIController, TipsLockTheBoardUntilGotItAndATapDuringTheHideDoesNothing) {
  UITestScene s;
  GlobalUIController& global = s.Global();
  global.AddTip("first");
  global.AddTip("second");
  EXPECT_EQ(TipText(global), "second");
  EXPECT_TRUE(global.TipPanel()->Visible());
  // Each AddTip signals a lock, even when the board is already locked by the first tip.
  EXPECT_THAT(s.lockSignals, ElementsAre(false, false));
  Step(0.3f);

  Tap(s, global);
  // One release answers both locks, and it comes with the tap, while the panel is still visible.
  EXPECT_THAT(s.lockSignals, ElementsAre(false, false, true));
  EXPECT_FALSE(global.TipGotItButton()->Touchable());
  Step(0.1f);
  Tap(s, global);  // during the hide: untouchable
  EXPECT_THAT(s.lockSignals, ElementsAre(false, false, true));
  EXPECT_TRUE(global.TipPanel()->Visible());
  // Now 0.25 s after the tap, by which time the hide has run out and its callback has hidden the
  // panel.
  Step(0.15f);
  EXPECT_FALSE(global.TipPanel()->Visible());

  // A tip during the hide cuts it short and locks again.
  global.AddTip("third");
  Step(0.3f);
  Tap(s, global);
  Step(0.05f);
  global.AddTip("fourth");
  EXPECT_TRUE(global.TipPanel()->Visible());
  EXPECT_EQ(TipText(global), "fourth");
  EXPECT_TRUE(global.TipGotItButton()->Touchable());
  // Long enough for the hide begun by the last tap to have ended, had it not been stopped.
  Step(0.3f);
  EXPECT_TRUE(global.TipPanel()->Visible());  // the cut hide never completes
  // In order: first, second, the tap, third, its tap, fourth. The tap made during the hide adds
  // nothing.
  EXPECT_THAT(s.lockSignals, ElementsAre(false, false, true, false, true, false));
}

TEST(GlobalUIController, ATipTakenAwayWhileItLocksTheBoardGivesTheBoardBack) {
  {
    UITestScene s;  // the root emptied by someone else
    s.Global().AddTip("locked");
    // From index 0 to the end (-1), disposing the children; the panel's removed-from-stage
    // listener then unlocks the board.
    s.Root().RemoveChildren(0, -1, true);
    EXPECT_THAT(s.lockSignals, ElementsAre(false, true));
  }
  {
    UITestScene s;  // the scene ends while the tip is up
    s.Global().AddTip("locked");
    s.Global().Dispose();
    // A single true: Dispose unlocks and then takes the listener off, so the panel's removal does
    // not signal again.
    EXPECT_THAT(s.lockSignals, ElementsAre(false, true));
    EXPECT_EQ(s.Global().TipPanel(), nullptr);
  }
  {
    UITestScene s;  // a board it did not lock is left alone
    // Fired straight on the bus, past the controller's own lock, so Dispose has nothing of its own
    // to release and sends no true.
    s.bus->Fire(GameLockSignal(false));
    s.Global().Dispose();
    EXPECT_THAT(s.lockSignals, ElementsAre(false));
  }
}

TEST(GlobalUIController, TheTopBarIsSkippedUntilItsClassIsRegistered) {
  UITestScene s;
  EXPECT_EQ(s.Global().WidgetPanelTop(), nullptr);
  engine::LogCapture log;
  EXPECT_EQ(s.Global().ShowPanelTopWidget(EWidgetTopType::EMain), nullptr);
  EXPECT_EQ(s.Global().GetWidgetPanelTop(), nullptr);
  EXPECT_TRUE(log.Contains("the top bar UI_WidgetPanelTop is not built yet"));
  // Both requests above tried to make the bar, but the second found the flag set and logged
  // nothing.
  EXPECT_EQ(log.Records().size(), 1u);  // said once
  EXPECT_FALSE(s.Root().GetChild("WidgetPanelTop"));
}

TEST(GlobalUIController, TheTopBarIsMadeOnceAtTheFirstRequestBelowTheNotchAboveTheTipPanel) {
  struct Case {
    engine::Vec2 stage;
    float y;
  };
  // The tall stage has a notch area of 100 above the bar, the 1920 one has none.
  for (const Case& c : {Case{{1080, 2340}, 100}, Case{{1080, 1920}, 0}}) {
    UITestScene s;
    // Set before the bar is requested, because the bar takes its width and position once, when it
    // is made.
    s.Root().SetStageSize(c.stage);
    engine::UIObjectFactory::SetPackageItemExtension<TestTopBar>("ui://r85ivp9lfwg33e");
    EXPECT_EQ(s.Global().WidgetPanelTop(), nullptr);
    IWidgetPanelTop* bar = s.Global().ShowPanelTopWidget(EWidgetTopType::EGame);
    auto* top = dynamic_cast<TestTopBar*>(bar);
    ASSERT_TRUE(top);
    // A second request returns the same object and adds a layout, without initialising it again.
    EXPECT_EQ(s.Global().ShowPanelTopWidget(EWidgetTopType::EReturn), bar);
    EXPECT_EQ(s.Global().WidgetPanelTop(), bar);
    EXPECT_EQ(top->initialized, 1);
    EXPECT_EQ(top->bus, s.bus);
    EXPECT_THAT(top->layouts, ElementsAre(EWidgetTopType::EGame, EWidgetTopType::EReturn));
    EXPECT_EQ(top->XY(), engine::Vec2(0, c.y));
    EXPECT_EQ(top->Width(), s.Root().Width());
    EXPECT_TRUE(top->Visible());
    EXPECT_EQ(top->SortingOrder(), UIController::ORDER_TopWidgetBtn);
    // Both have the same sorting order, so the one added later, the bar, lies on top.
    EXPECT_GT(s.Root().GetChildIndex(top), s.Root().GetChildIndex(s.Global().TipPanel()));
    EXPECT_TRUE(top->GetCoinAnimTarget());

    const int children = s.Root().NumChildren();
    s.Global().Dispose();
    EXPECT_EQ(s.Global().WidgetPanelTop(), nullptr);
    EXPECT_EQ(s.Root().NumChildren(), children - 2);  // the top bar and the tip panel
  }
}

}  // namespace
}  // namespace tessary
