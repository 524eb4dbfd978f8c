/*
 * Tests the router through a whole UITestScene: signals are fired on the scene's bus, and the
 * checks read the journal of screen operations, the children of the root, the captured log and the
 * running set. Each test builds its own scene, but within a test the order of the steps matters,
 * because open screens, the running set and the journal carry over from one signal to the next.
 */
#include "ui/ui_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/gui/ui_package.h"
#include "engine/input/scripted_input.h"
#include "ui/ui_test_scene.h"

namespace tessary {
namespace {

using testing::ElementsAre;
using ui_test::Journal;
using ui_test::UITestScene;

// Initialize can write to the journal only if Inject has already set it, so the journal entry
// itself proves the order.
class Widget : public engine::GComponent, public IUIElementEx {
 public:
  void Inject(engine::Container& container) override { journal = container.Resolve<Journal>(); }
  void Initialize() override {
    if (journal) journal->Add("widget initialised");
  }
  Journal* journal = nullptr;
};

TEST(UIController, StartUpAddsTheCommonPackagesRegistersTheTwentyScreensAndRoutesSignals) {
  UITestScene s;
  for (const char* pkg : {"PkgCommon", "PkgDynamic_ThemeIcon", "PkgGame"})
    EXPECT_TRUE(engine::UIPackage::GetByName(pkg)) << pkg;
  EXPECT_FALSE(engine::UIPackage::GetByName("PkgMain"));  // added at the first open of "Main"
  // The scene's class table also holds a PkgMain binder; it must not run at start-up, since only
  // the two common packages with binders are bound there.
  EXPECT_THAT(s.binders, ElementsAre("PkgCommon", "PkgGame"));
  EXPECT_EQ(s.gui.DefaultFont(), "Lato");
  EXPECT_FLOAT_EQ(s.Root().ContentScaleFactor(), 1.0f);

  struct Expected {
    const char* key;
    const char* path;
    bool unload;
  };
  // The paths are spelled out instead of built with PackagePath, so a mistake in that function or
  // in a row of kScreens shows up.
  const Expected table[] = {
      {"Loading", "UI/PkgLoading/PkgLoading", true},   {"Main", "UI/PkgMain/PkgMain", true},
      {"Game", "UI/PkgGame/PkgGame", true},            {"Level", "UI/PkgLevelChoose/PkgLevelChoose", true},
      {"Setting", "UI/PkgSetting/PkgSetting", true},   {"Words", "UI/PkgWords/PkgWords", true},
      {"Shop", "UI/PkgShop/PkgShop", true},            {"Theme", "UI/PkgTheme/PkgTheme", true},
      {"TopPanel", "UI/PkgCommon/PkgCommon", false},   {"Daily", "UI/PkgDaily/PkgDaily", true},
      {"TutorialPanel", "UI/PkgCommon/PkgCommon", false}, {"InstTip", "UI/PkgCommon/PkgCommon", false},
      {"InstTipPanel", "UI/PkgCommon/PkgCommon", false},  {"LimitGiftPanel", "UI/PkgCommon/PkgCommon", false},
      {"QoTixian", "UI/PkgCommon/PkgCommon", false},   {"QoEvent", "UI/PkgCommon/PkgCommon", false},
      {"Rule", "UI/PkgCommon/PkgCommon", false},       {"Checkout", "UI/PkgCommon/PkgCommon", false},
      {"Gift", "UI/PkgGift/PkgGift", false},           {"Revive", "UI/PkgCommon/PkgCommon", false},
  };
  for (size_t i = 0; i < std::size(table); ++i) {
    EXPECT_EQ(UIController::kScreens[i].key, table[i].key);
    const UIInfo* info = s.System().GetUIInfo(table[i].key);
    // Stops the test here, before a null info is read below.
    ASSERT_TRUE(info) << table[i].key;
    EXPECT_EQ(info->UIPKgPath, table[i].path) << table[i].key;
    EXPECT_EQ(info->IsClosePKg, table[i].unload) << table[i].key;
    EXPECT_TRUE(info->DependPkg.empty());
    EXPECT_FALSE(info->Exist);
    EXPECT_EQ(info->DiContainer, s.scene.get());
  }
  // The header writes this path out by hand, so it has to agree with the built one.
  EXPECT_EQ(UIController::PATH_THEMEICONPKG, UIController::PackagePath(UIController::PKG_THEMEICON));
}

TEST(UIController, EverySignalUpdatesTheRunningSetAndOnlyScreenKeysOpenSomething) {
  struct Case {
    const char* what;
    const char* name;
    EState state;
    bool runningAfter;
    bool onRootAfter;
    const char* logged;  // "" for none expected
  };
  // One scene, cases in order.
  const Case cases[] = {
      {"the shop opens and says so", "Shop", EState::EShow, true, true, "UIController -> UI_SHOP"},
      {"the in-level screen opens", "Game", EState::EShow, true, true, ""},
      {"hidden, it stays running", "Game", EState::EHide, true, true, ""},
      {"closed, it stops running", "Game", EState::EClose, false, false, ""},
      {"a key in the wrong case opens nothing but is running", "main", EState::EShow, true, false, ""},
      {"the interstitial dialog logs its state", "InstTipPanel", EState::EShow, true, true, " InstTipPanel : EShow"},
      {"the limited gift pack is recognised but opens nothing", "LimitGiftPanel", EState::EShow, true, false, ""},
      {"a screen whose class is not set says so", "Level", EState::EShow, true, false,
       "no screen class is set for \"Level\""},
      {"a registered screen never opened, closed", "Words", EState::EClose, false, false, ""},
      {"not a screen at all", "Nowhere", EState::EShow, true, false, ""},
  };
  UITestScene s;
  for (const Case& c : cases) {
    // A fresh capture for each case, so a line logged by an earlier case cannot satisfy a later
    // one.
    engine::LogCapture log;
    s.Fire(c.name, c.state);
    EXPECT_EQ(s.Router().HasUI(c.name), c.runningAfter) << c.what;
    EXPECT_EQ(s.Root().GetChild(c.name) != nullptr, c.onRootAfter) << c.what;
    // An empty string means the log is not checked, not that it has to be silent.
    if (*c.logged) {
      EXPECT_TRUE(log.Contains(c.logged)) << c.what;
    }
  }
  // Screen casts to the given type and returns null for any other class, so these checks cover the
  // class behind each key as well as its presence.
  EXPECT_TRUE(s.Screen<ui_test::TestShop>("Shop"));
  EXPECT_TRUE(s.Screen<ui_test::UIInstTip>("InstTipPanel"));
  s.Fire("InstTip", EState::EShow);
  EXPECT_TRUE(s.Screen<ui_test::UIInstPanel>("InstTip"));
  EXPECT_FALSE(s.Router().HasUI("Game"));
}

TEST(UIController, SignalsFiredInsideAScreenOperationAreCarriedOutAtOnceInOrder) {
  UITestScene s;
  s.Fire("Loading", EState::EShow);
  auto* loading = s.Screen<ui_test::TestLoading>("Loading");
  ASSERT_TRUE(loading);
  // The screen closes itself as the last of three signals fired from its own back handler.
  loading->onBack = [&] {
    s.Fire("TopPanel", EState::EShow);
    s.Fire("Main", EState::EShow);
    s.Fire("Loading", EState::EClose);
  };
  // Drops the entries from opening Loading, so the list below starts at the back click.
  s.journal.events.clear();
  loading->OnBackClick();
  // Checked straight after OnBackClick with no frame stepped, so a signal put off until later
  // would be missing. TopPanel is finished before Main begins, and Loading is closed last.
  EXPECT_THAT(s.journal.events, ElementsAre("back Loading", "create TopPanel", "show TopPanel", "language TopPanel",
                                            "create Main", "show Main", "language Main", "hide Loading",
                                            "close Loading"));
  EXPECT_FALSE(s.Root().GetChild("Loading"));
  // Opening Main adds its binder, while TopPanel adds no second PkgCommon because its row has the
  // binder flag off.
  EXPECT_THAT(s.binders, ElementsAre("PkgCommon", "PkgGame", "PkgMain"));
  EXPECT_EQ(s.System().CurrentUI(), s.Screen<ui_test::TestMain>("Main"));
}

TEST(UIController, TheBackKeyGoesToTheCurrentScreenAtMostOncePerFrame) {
  UITestScene s;
  // The input hands out one back per frame: frame 1 gets the first, frame 2 the second, frame 3
  // the third and frame 4 none.
  s.input.SetScript(engine::ScriptedInput::Parse("1 back\n1 back\n3 back\n"));
  auto frame = [&](int64_t n) {
    // The router compares frame counts, so without this step it would take later ticks for the
    // same frame and ignore their backs.
    engine::Time().Advance(1.0f / 60);
    s.input.Update(n);
    s.Router().Tick();
    s.Router().Tick();  // a second tick in the same frame changes nothing
  };
  s.Fire("Loading", EState::EShow);  // the first screen of the run is never current
  frame(1);
  EXPECT_FALSE(s.journal.Has("back Loading"));

  s.Fire("Main", EState::EShow);
  s.Fire("Shop", EState::EShow);
  s.journal.events.clear();
  engine::LogCapture log;
  frame(2);  // the second back of frame 1 arrives now
  EXPECT_THAT(s.journal.events, ElementsAre("back Shop"));
  EXPECT_TRUE(log.Contains("=====> CurrentUI : TestShop"));

  s.Screen<ui_test::TestShop>("Shop")->onBack = [&] { s.Fire("Shop", EState::EClose); };
  log.Clear();
  frame(3);
  // The journal was not cleared after frame 2, so the first "back Shop" is from that frame and the
  // other three entries are from this one.
  EXPECT_THAT(s.journal.events, ElementsAre("back Shop", "back Shop", "hide Shop", "close Shop"));
  EXPECT_TRUE(log.Contains("=====> CurrentUI : TestMain"));  // the screen current after the back
  frame(4);
  EXPECT_EQ(s.journal.events.size(), 4u);
}

TEST(UIController, DynamicItemInjectInjectsThenInitialises) {
  UITestScene s;
  Widget widget;
  s.Router().DynamicItemInject(widget);
  EXPECT_EQ(widget.journal, &s.journal);
  // Nothing else is in the journal, since starting the scene opens no screen.
  EXPECT_THAT(s.journal.events, ElementsAre("widget initialised"));
}

TEST(UIController, IconUrlsAreItemAddressesOfTheirPackages) {
  UITestScene s;
  EXPECT_EQ(UIController::GetThemeIconUrl(12), "ui://dyn0icont12x");
  EXPECT_EQ(UIController::GetLimitGiftIconUrl(3), "ui://r85ivp9llg3");
  // The same address as above, because id 3 is turned into this very item name in the same
  // package.
  EXPECT_EQ(UIController::GetCommonIconUrl("icon_lg_3"), "ui://r85ivp9llg3");
  engine::LogCapture log;
  // No such item is in the test package, which gives an empty string.
  EXPECT_EQ(UIController::GetThemeIconUrl(99), "");
}

TEST(UIController, AfterDisposeSignalsNoLongerOpenScreens) {
  UITestScene s;
  s.Router().Dispose();
  s.Fire("Shop", EState::EShow);
  EXPECT_FALSE(s.Root().GetChild("Shop"));
  // The handler fills the running set before it routes, so a false here shows that it was not
  // called at all.
  EXPECT_FALSE(s.Router().HasUI("Shop"));
}

}  // namespace
}  // namespace tessary
