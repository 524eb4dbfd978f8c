/*
 * Checks the offer panel's texts, its close rules and its board lock through a WidgetScene, with
 * offers built by a small helper. Lock signals and callbacks are recorded in lists or counters, so
 * the tests can compare their order and number. Shows with isPublic true need Step to finish their
 * 0.3 s tweens, while the others open and close at once.
 */
#include "ui/widgets/widget_induce_ad.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/cloud_data.h"
#include "engine/gui/controller.h"
#include "engine/gui/gloader.h"
#include "engine/gui/grich_text_field.h"
#include "ui/widgets/widget_test_scene.h"

namespace tessary {
namespace {

using engine::gui_test::Step;
using testing::ElementsAre;
using testing::HasSubstr;
using widget_test::WidgetScene;

// The place becomes the signal's AdName, which the panel compares with a reward signal's PlaceID.
UIInduceAdPanelSignal Offer(const std::string& place, const std::string& current, int amount) {
  auto data = std::make_shared<CloudData>();
  data->current = current;
  data->amount = amount;
  return UIInduceAdPanelSignal(data, place);
}

TEST(WidgetInduceAd, OffersShowTheirIconAndAmount) {
  WidgetScene s;
  auto panel = s.Make<UI_WidgetInduceAd>("PkgCommon", "WidgetInduceAd");
  ASSERT_TRUE(panel);
  struct Case {
    const char* place;
    const char* current;
    int amount;
    int icon;
    const char* base;  // TxtBaseNum
    const char* shown; // the amount after the "x"
  };
  // One panel runs the rows in order, so they can't be shuffled freely: the last row expects the
  // icon and the "50" left by the row before it. The first row also shows the two amounts parting,
  // since the base keeps the raw 0 while the tip takes the fallback of 25.
  const Case cases[] = {
      {"game_gift_box", "coinsReward", 0, 0, "0", "x25"},
      {"game_gift_box", "shuffle", 0, 1, "1", "x1"},
      {"game_gift_box", "get_start", 0, 2, "1", "x1"},
      {"game_gift_box", "lightning", 0, 3, "1", "x1"},
      {"game_gift_box", "coinsReward", 80, 0, "80", "x80"},
      {"shop_close_coin", "coinsReward", 0, 0, "0", "x0"},
      {"home_coin", "coinsFree", 60, 4, "60", "x60"},
      {"home_coin", "coinsReward", 50, 0, "50", "x50"},
      {"other", "unknown", 7, 0, "50", "x7"},  // an unknown kind keeps the previous icon and base
  };
  for (const Case& c : cases) {
    // The panel is not closed between rows, so each later show replaces an offer that is still
    // open.
    panel->Show(Offer(c.place, c.current, c.amount), nullptr, false, nullptr);
    EXPECT_EQ(panel->m_CIcon->SelectedIndex(), c.icon) << c.place << " " << c.current;
    EXPECT_EQ(panel->m_TxtBaseNum->Text(), c.base) << c.place << " " << c.current;
    EXPECT_THAT(panel->m_TxtTip->DisplayText(), HasSubstr(c.shown)) << c.place << " " << c.current;
    EXPECT_EQ(panel->m_CState->SelectedIndex(), 2);
    EXPECT_EQ(panel->AdId(), c.place);
  }
}

TEST(WidgetInduceAd, AHeldPanelClosesAtOnceAndRunsItsHoldersCallbackBeforeUnlocking) {
  WidgetScene s;
  auto panel = s.Make<UI_WidgetInduceAd>("PkgCommon", "WidgetInduceAd");
  ASSERT_TRUE(panel);
  std::vector<std::string> order;
  // Locks, unlocks and the close callback go into one list, which makes their relative order
  // testable.
  auto token = s.bus->SubscribeScoped<GameLockSignal>(
      [&](GameLockSignal& l) { order.push_back(l.Touchable ? "unlock" : "lock"); });
  panel->OnCollectionClick();  // before any show: nothing
  EXPECT_TRUE(order.empty());

  UIInduceAdPanelSignal offer = Offer("shop_close_coin", "coinsReward", 50);
  offer.IsShowBox = true;
  panel->Show(offer, [&] { order.push_back("closed"); }, false, nullptr);
  EXPECT_FALSE(panel->m_IconReward->Visible());
  // With isPublic false the scale is left alone, so the panel is at full size without a Step.
  EXPECT_FLOAT_EQ(panel->ScaleX(), 1.0f);
  panel->m_BtnClaim->FireClick();
  EXPECT_THAT(order, ElementsAre("lock", "closed", "unlock"));
}

TEST(WidgetInduceAd, OnlyTheOpenPanelsPlacementClosesItAndOnlyOnce) {
  WidgetScene s;
  auto panel = s.Make<UI_WidgetInduceAd>("PkgCommon", "WidgetInduceAd");
  ASSERT_TRUE(panel);
  int closed = 0, opened = 0;
  panel->Show(Offer("home_coin", "coinsFree", 60), [&] { ++closed; }, true, [&] { ++opened; });
  // A public show starts at scale 0; the 0.35 s step then runs past the 0.3 s tween, which calls
  // the opened callback.
  EXPECT_FLOAT_EQ(panel->ScaleX(), 0.0f);
  Step(0.35f);
  EXPECT_EQ(opened, 1);
  EXPECT_FLOAT_EQ(panel->ScaleX(), 1.0f);

  s.bus->Fire(RewardADSignal{"game_coin", ADStatus::REWARD});  // another placement
  EXPECT_TRUE(panel->IsOpen());
  // SHOW rather than REWARD, to prove that the matching placement closes the panel whatever the
  // status is.
  s.bus->Fire(RewardADSignal{"home_coin", ADStatus::SHOW});
  EXPECT_FALSE(panel->IsOpen());
  // The list holds the Touchable value of each lock signal: false from the show, true from the
  // close.
  EXPECT_THAT(s.locks, ElementsAre(false, true));  // unlocked at once, before the tween
  Step(0.35f);
  // The close callback waits for the shrinking tween, so it is counted after the step.
  EXPECT_EQ(closed, 1);
  EXPECT_FLOAT_EQ(panel->ScaleX(), 0.0f);

  // Later statuses of that placement, and a second close, do nothing.
  s.bus->Fire(RewardADSignal{"home_coin", ADStatus::CLOSE});
  panel->OnInduceCloseClick();
  Step(0.35f);
  EXPECT_EQ(closed, 1);
  EXPECT_THAT(s.locks, ElementsAre(false, true));

  // Every show locks, also when already open; one close unlocks.
  panel->Show(Offer("home_coin", "coinsFree", 60), nullptr, false, nullptr);
  panel->Show(Offer("home_coin", "coinsFree", 60), nullptr, false, nullptr);
  panel->OnInduceCloseClick();
  // The two new shows add false twice and the single close adds one true.
  EXPECT_THAT(s.locks, ElementsAre(false, true, false, false, true));
}

TEST(WidgetInduceAd, APanelDisposedWhileOpenGivesTheBoardBack) {
  WidgetScene s;
  auto panel = s.Make<UI_WidgetInduceAd>("PkgCommon", "WidgetInduceAd");
  ASSERT_TRUE(panel);
  panel->Show(Offer("home_coin", "coinsFree", 60), nullptr, true, nullptr);
  panel->Dispose();
  // Show gave the false; the true comes from Dispose, without any close.
  EXPECT_THAT(s.locks, ElementsAre(false, true));
  // The subscription ended with the panel, so a reward for its placement must not unlock the board
  // a second time.
  s.bus->Fire(RewardADSignal{"home_coin", ADStatus::REWARD});
  EXPECT_THAT(s.locks, ElementsAre(false, true));
}

}  // namespace
}  // namespace tessary
