// The shop, the gift box and the limited pack in a scene that binds none of the services they
// use (no profile, tables, ads, store, offers, gift service or top bar): each gives its safe
// answer and still ends.
#include <gtest/gtest.h>

#include "data/limit_gift_entity.h"
#include "data/signal_installer.h"
#include "data/signals.h"
#include "engine/di/container.h"
#include "engine/di/signal_bus.h"
#include "engine/gui/glist.h"
#include "engine/gui/gtween.h"
#include "engine/tween/tween_manager.h"
#include "framework/ui_system.h"
#include "screens/gift/ui_gift.h"
#include "screens/limit_gift/ui_limit_gift_panel.h"
#include "screens/screen_classes.h"
#include "screens/shop/ui_shop.h"
#include "ui/PkgCommon/UI_Btn2_Fixsize.h"
#include "ui/PkgGift/UI_GiftContent.h"
#include "ui/PkgShop/UI_WidgetContent.h"
#include "ui/package_binders.h"
#include "ui/ui_class_table.h"
#include "ui/ui_controller.h"
#include "ui/views/all_package_binders.h"
#include "ui/views/built_ui_packages.h"
#include "ui/widgets/widget_limit_gift_panel.h"

namespace tessary {
namespace {

// Builds the real signal bus, class table and UIController over the shipped packages, and records
// the names of closing screens and the texts of tips for the tests to compare. The bus pointer
// belongs to the container, so it is usable only between Start and Dispose.
class UnboundServices : public ::testing::Test {
 protected:
  UnboundServices() {
    views_test::BindAllPackages();
    packages.Gui().Root().SetStageSize({1080, 1920});
    c.Bind<UISystem>().AsSingle();
    c.Install<SignalInstaller>();
    auto table = std::make_shared<UIClassTable>();
    AddPackageBinders(*table);
    AddScreenClasses(*table);
    // The table has to be filled with package binders and screen classes before it is handed over,
    // because the local pointer is moved away here.
    c.BindInstance(std::move(table));
    c.Bind<UIController>().AsSingle();
    c.Start();
    bus = c.Resolve<engine::SignalBus>();
    token = bus->SubscribeScoped<UISignal>([this](UISignal& s) {
      if (s.eState == EState::EClose) closed.push_back(s.Name);
      // The limited pack is opened straight through UISystem, so the fixture answers its close
      // signal with CloseUI itself. The name is recorded first, so the list also shows a close
      // that removes the screen.
      if (s.eState == EState::EClose && s.Name == "LimitGiftPanel") c.Resolve<UISystem>()->CloseUI(s.Name, nullptr);
    });
    tips = bus->SubscribeScoped<TipSignal>([this](TipSignal& s) { tipTexts.push_back(s.Message); });
  }
  // The tokens let go of the bus before Dispose ends the container that owns it, and their
  // handlers capture this fixture. Tweens are global, so leftovers are killed here to keep them
  // out of the next test.
  ~UnboundServices() override {
    token.Reset();
    tips.Reset();
    c.Dispose();
    engine::UITweens().KillAll();
  }
  // Advances the tweens in fixed frames of 1/60 s until the time is used up, rounding up to a
  // whole frame: 0.3 s is about 18 frames, 2.5 s about 150.
  static void Step(float seconds) {
    for (; seconds > 0; seconds -= 1.0f / 60) engine::UITweens().Step(1.0f / 60, 1.0f / 60);
  }
  // Screens are root children named by their key, so null means the screen is not open.
  engine::GObject* Child(const char* key) { return packages.Gui().Root().GetChild(key); }

  views_test::BuiltUiPackages packages;
  engine::Container c;
  engine::SignalBus* bus = nullptr;
  engine::ScopedSignalToken token, tips;
  std::vector<std::string> closed;
  std::vector<std::string> tipTexts;
};

// A touch on an empty spot of each screen stays with it: nothing below it is hit.
TEST_F(UnboundServices, EachScreenTakesTheTouchesOverTheScreensBelow) {
  auto below = std::make_shared<engine::GComponent>();
  below->SetSize({1080, 1920});
  // An opaque component is hit even where it has no children; without this the component below
  // could not be hit and the check would prove nothing.
  below->SetOpaque(true);
  packages.Gui().Root().AddChild(below);
  auto offer = std::make_shared<LimitGiftEntity>();
  // The largest timestamp keeps the offer from expiring while the test runs.
  offer->ExpireTime = INT64_MAX;
  for (const char* key : {"Shop", "Gift", "LimitGiftPanel"}) {
    // This panel needs its offer as data, which the plain show signal used for the other two does
    // not carry.
    if (std::string(key) == "LimitGiftPanel") c.Resolve<UISystem>()->OpenUI<UILimitGiftPanel>(key, offer);
    else bus->Fire(UISignal(key, EState::EShow));
    engine::GObject* screen = Child(key);
    ASSERT_NE(screen, nullptr) << key;
    for (engine::Vec2 at : {engine::Vec2{20, 20}, engine::Vec2{540, 1500}, engine::Vec2{1060, 1900}})
      EXPECT_NE(packages.Gui().Root().HitTestGlobal(at), below.get()) << key << " at " << at.x << "," << at.y;
    // Closing each screen before the next leaves only one above the component, so a screen cannot
    // pass thanks to its predecessor.
    c.Resolve<UISystem>()->CloseUI(key, nullptr);
  }
}

// No Step is needed between the back click and the checks: with no video to offer, the close
// signal and the removal both happen inside OnBackClick.
TEST_F(UnboundServices, TheShopListsNothingAndLeavesAtOnce) {
  bus->Fire(UISignal("Shop", EState::EShow));
  auto* shop = dynamic_cast<UIShop*>(Child("Shop"));
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->m_WidgetContent->m_ShopList->NumChildren(), 0);
  shop->OnBackClick();  // no video is ready: no offer
  EXPECT_EQ(closed, (std::vector<std::string>{"Shop"}));
  EXPECT_EQ(Child("Shop"), nullptr);
}

TEST_F(UnboundServices, TheGiftBoxGrantsNothingAndCloses) {
  bus->Fire(UISignal("Gift", EState::EShow));
  auto* gift = dynamic_cast<UIGift*>(Child("Gift"));
  ASSERT_NE(gift, nullptr);
  // The event is raised on the box itself, so the handler the screen attached runs as it would for
  // a tap.
  gift->Box(1)->onClick.Call(gift->Box(1), "onClick");
  // Gives the tweens started by the tap 2.5 s to run before the buttons are used.
  Step(2.5f);
  gift->OnBtnCollection();
  EXPECT_EQ(tipTexts, (std::vector<std::string>{"NO ADS"}));
  gift->OnClaimClick();
  Step(0.4f);
  EXPECT_EQ(closed, (std::vector<std::string>{"Gift"}));
  EXPECT_EQ(Child("Gift"), nullptr);
}

TEST_F(UnboundServices, TheLimitedPackBuysNothingAndClosesByItsButton) {
  auto offer = std::make_shared<LimitGiftEntity>();
  offer->PurchaseID = "com.tessary.game.mega_pack";
  offer->Gold = 100;
  offer->ExpireTime = INT64_MAX;
  c.Resolve<UISystem>()->OpenUI<UILimitGiftPanel>("LimitGiftPanel", offer);
  auto* panel = dynamic_cast<UILimitGiftPanel*>(Child("LimitGiftPanel"));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->ShopConfig(), nullptr);
  // With no tables bound there is no shop row, so collecting starts no close and the panel stays
  // up until ClosePanel asks for one.
  panel->OnCollectClick();
  EXPECT_FALSE(panel->Closing());
  panel->ClosePanel();
  // The panel leaves only after its tweens have run, so the close signal is expected after this
  // step.
  Step(0.3f);
  EXPECT_EQ(closed, (std::vector<std::string>{"LimitGiftPanel"}));
  EXPECT_EQ(Child("LimitGiftPanel"), nullptr);
}

}  // namespace
}  // namespace tessary
