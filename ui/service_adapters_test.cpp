#include "ui/service_adapters.h"

#include <gtest/gtest.h>

#include "data/limit_gift_entity.h"
#include "data/shop_config.h"
#include "engine/di/container.h"
#include "ui/ui_test_scene.h"

namespace tessary {
namespace {

using ui_test::UITestScene;

// The UI installer binds the board's screen port over the router: HasUI follows each screen
// state, and the top bar's touch switch is safe before the bar exists.
TEST(ServiceAdapters, TheScreenPortAnswersTheRoutersStateAndTheTopBarPortWaitsForTheBar) {
  struct Case {
    const char* name;
    EState state;
    bool open;
  };
  const Case cases[] = {
      {"Game", EState::EShow, true},
      {"Game", EState::EHide, true},
      {"Game", EState::EClose, false},
      {"Shop", EState::EShow, true},
  };
  UITestScene s;
  IScreenState* screens = s.scene->TryResolve<IScreenState>();
  ITopBarTouch* topBar = s.scene->TryResolve<ITopBarTouch>();
  ASSERT_TRUE(screens);
  ASSERT_TRUE(topBar);
  for (const Case& c : cases) {
    s.Fire(c.name, c.state);
    EXPECT_EQ(screens->HasUI(c.name), c.open) << c.name << " " << static_cast<int>(c.state);
    EXPECT_EQ(screens->HasUI(c.name), s.Router().HasUI(c.name)) << c.name;
  }
  topBar->SetTouch(false);  // no top bar made in this scene: nothing to switch, no fault
  topBar->SetTouch(true);
}

// Without the service behind it, each adapter gives its port's safe answer.
TEST(ServiceAdapters, WithoutTheirServicesTheAdaptersGiveTheSafeAnswers) {
  engine::Container c;
  BindServiceAdapters(c);
  c.Start();
  ShopConfigData row;
  row.defaultprice = "$0.99";
  EXPECT_EQ(c.Resolve<IShopStore>()->GetPriceString(row), "$0.99");
  c.Resolve<IShopStore>()->Purchase(row);
  EXPECT_EQ(c.Resolve<ILimitOfferSource>()->GetShopConfigData("pack"), nullptr);
  EXPECT_EQ(c.Resolve<ILimitOfferSource>()->LastGift(), nullptr);
  EXPECT_FALSE(c.Resolve<ICashBridge>()->HasQo());
  EXPECT_EQ(c.Resolve<ICashBridge>()->CashStr(true), "");
  c.Resolve<ICashBridge>()->ShowTixian();
  c.Resolve<IStoreRating>()->OpenAppStoreForRate();
  c.Resolve<IBottomStrip>()->HideBottom(true);
  EXPECT_FALSE(c.Resolve<IScreenState>()->HasUI("Game"));
  c.Resolve<ITopBarTouch>()->SetTouch(false);
  c.Dispose();
}

}  // namespace
}  // namespace tessary
