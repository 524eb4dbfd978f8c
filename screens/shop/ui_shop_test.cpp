// The shop over the shipped packages and shop table, opened through the router, with the
// real purchase, ad and offer services over the scripted store and ad network.
#include "screens/shop/ui_shop.h"

#include <gtest/gtest.h>

#include <numeric>

#include "data/limit_gift_entity.h"
#include "data/ui_shop_data.h"
#include "engine/gui/gbutton.h"
#include "engine/gui/glist.h"
#include "engine/store/collection.h"
#include "screens/screens_test_scene.h"
#include "ui/PkgShop/UI_BtnAdCoins.h"
#include "ui/PkgShop/UI_BtnClose.h"
#include "ui/PkgShop/UI_WidgetContent.h"
#include "ui/PkgShop/UI_WidgetShopAD.h"
#include "ui/widgets/shop_cells.h"
#include "ui/widgets/widget_induce_ad.h"

namespace tessary {
namespace {

using screens_test::Click;
using screens_test::kNow;
using screens_test::ScreenScene;

constexpr const char* kMega = "com.tessary.game.mega_pack";

LimitGiftEntity Offer(int32_t id, std::string sku, int64_t expire) {
  LimitGiftEntity offer;
  offer.Id = id;
  offer.PurchaseID = std::move(sku);
  offer.Name = "Offer " + std::to_string(id);
  offer.Gold = 5000;
  offer.Cost = 999;
  offer.ExpireTime = expire;
  offer.RequestTime = kNow - id;
  return offer;
}

// Stored offers: one running, one expired, one whose product is no shop row.
void SeedOffers(ScreenScene& s) {
  auto offers = s.save->GetCollection<LimitGiftEntity>();
  offers.Insert(Offer(18, kMega, kNow + 3600));
  offers.Insert(Offer(15, "com.tessary.game.shuffle_pack", kNow));
  offers.Insert(Offer(40, "com.tessary.game.unknown", kNow + 600));
}

class ShopTest : public ::testing::Test {
 protected:
  void Make(bool videoReady, std::function<void(ScreenScene&)> seed = {}) {
    scene.reset();  // its end unloads the packages
    scene = std::make_unique<ScreenScene>(std::move(seed));
    scene->ads.Settings().noFill = !videoReady;
    scene->Frame();  // the first video loads
  }
  UIShop* Open(std::shared_ptr<IUIData> data = nullptr) {
    scene->Fire("Shop", EState::EShow, std::move(data));
    UIShop* shop = scene->Screen<UIShop>("Shop");
    EXPECT_NE(shop, nullptr);
    return shop;
  }
  engine::GList& List(UIShop& shop) { return *shop.m_WidgetContent->m_ShopList; }
  template <class Cell>
  Cell* CellWithRow(UIShop& shop, int32_t id) {
    for (int i = 0; i < List(shop).NumChildren(); ++i) {
      auto* cell = dynamic_cast<Cell*>(List(shop).GetChildAt(i));
      if (cell && cell->Row() && cell->Row()->Id() == id) return cell;
    }
    return nullptr;
  }
  bool ShopOpen() { return scene->Screen<UIShop>("Shop") != nullptr; }
  int64_t Flown() const {
    int64_t sum = 0;
    for (const UICoinSignal& s : scene->coinSignals)
      if (s.IsTweenValue) sum += s.AddNum;
    return sum;
  }

  std::unique_ptr<ScreenScene> scene;
};

TEST_F(ShopTest, ListsTheRunningOffersThenTheTableRowsByKind) {
  Make(false, SeedOffers);
  UIShop* shop = Open();
  ASSERT_NE(shop, nullptr);
  std::vector<std::string> kinds;
  for (int i = 0; i < List(*shop).NumChildren(); ++i) {
    engine::GObject* cell = List(*shop).GetChildAt(i);
    kinds.push_back(dynamic_cast<UI_WidgetLimitGift*>(cell)   ? "offer"
                    : dynamic_cast<UI_WidgetAds*>(cell)       ? "ads"
                    : dynamic_cast<UI_WidgetCommonGift*>(cell) ? "pack"
                    : dynamic_cast<UI_WidgetSub*>(cell)       ? "coins"
                                                              : "?");
  }
  // The expired offer is left out; the one with no shop row is listed, empty.
  EXPECT_EQ(kinds, (std::vector<std::string>{"offer", "offer", "ads", "pack", "pack", "pack", "coins", "coins"}));
  EXPECT_EQ(CellWithRow<UI_WidgetCommonGift>(*shop, 4)->m_BtnLimit->Text(), "$4.99");
  EXPECT_EQ(scene->locks, (std::vector<bool>{false}));
  EXPECT_EQ(scene->windows, (std::vector<bool>{true}));
}

TEST_F(ShopTest, CellsPopInOneAfterAnother) {
  Make(false);
  UIShop* shop = Open();
  ASSERT_GE(List(*shop).NumChildren(), 3);
  engine::GObject* first = List(*shop).GetChildAt(0);
  engine::GObject* second = List(*shop).GetChildAt(1);
  scene->Frame(0.05f);
  EXPECT_GT(first->ScaleX(), 0.0f);
  EXPECT_FLOAT_EQ(second->ScaleX(), 0.0f);
  scene->Frame(0.1f);
  EXPECT_FLOAT_EQ(first->ScaleX(), 1.0f);
  EXPECT_GT(second->ScaleX(), 0.0f);
  scene->Frame(1.0f);
  for (int i = 0; i < List(*shop).NumChildren(); ++i) EXPECT_FLOAT_EQ(List(*shop).GetChildAt(i)->ScaleX(), 1.0f) << i;
}

// The coin protocol: the store grants the pack, the top bar flies its coins, each landing
// counts the counter up by its share; landings after the shop closed still count.
TEST_F(ShopTest, ABoughtPackCountsTheCounterUpEvenAfterTheShopClosed) {
  Make(false);
  scene->profile->AddGold(250 - scene->profile->Coin(), "test", true);
  UIShop* shop = Open();
  ASSERT_EQ(scene->Counter(), "250");
  Click(CellWithRow<UI_WidgetCommonGift>(*shop, 4));
  scene->Frame();
  ASSERT_EQ(scene->purchases.size(), 1u);
  EXPECT_EQ(scene->profile->Coin(), 250 + 1500);
  ASSERT_EQ(scene->flight.coins.size(), 1u);
  EXPECT_EQ(scene->flight.coins[0].amount, 1500);
  EXPECT_EQ(scene->Counter(), "250");  // nothing landed yet
  scene->flight.coins[0].land(150);
  EXPECT_EQ(scene->Counter(), "400");
  shop->OnBtnReturn();  // no video: the shop closes at once
  EXPECT_FALSE(ShopOpen());
  scene->flight.coins[0].amount -= 150;
  scene->flight.coins[0].LandAll(150);
  EXPECT_EQ(scene->Counter(), "1750");
  EXPECT_EQ(Flown(), 1500);
}

TEST_F(ShopTest, BuyingAdRemovalTakesItsCellAwayAndItIsNotListedAgain) {
  Make(false);
  UIShop* shop = Open();
  ASSERT_NE(shop->RemoveADSCell(), nullptr);
  const int before = List(*shop).NumChildren();
  Click(shop->RemoveADSCell());
  scene->Frame();
  EXPECT_TRUE(scene->profile->RemoveADs());
  EXPECT_EQ(shop->RemoveADSCell(), nullptr);
  EXPECT_EQ(List(*shop).NumChildren(), before - 1);
  shop->OnBtnReturn();
  shop = Open();
  EXPECT_EQ(shop->RemoveADSCell(), nullptr);
  EXPECT_EQ(CellWithRow<UI_WidgetAds>(*shop, 2), nullptr);
}

TEST_F(ShopTest, ABoughtOfferTakesItsCellAwayAndAnOfferWithoutARowBuysNothing) {
  Make(false, SeedOffers);
  UIShop* shop = Open();
  auto* orphan = dynamic_cast<UI_WidgetLimitGift*>(List(*shop).GetChildAt(1));
  ASSERT_NE(orphan, nullptr);
  EXPECT_EQ(orphan->Row(), nullptr);
  Click(orphan);
  scene->Frame();
  EXPECT_TRUE(scene->purchases.empty());
  EXPECT_EQ(shop->LimitPackage(), nullptr);

  auto* mega = dynamic_cast<UI_WidgetLimitGift*>(List(*shop).GetChildAt(0));
  ASSERT_TRUE(mega && mega->Row());
  Click(mega);
  EXPECT_EQ(shop->LimitPackage(), mega);
  scene->Frame();
  ASSERT_EQ(scene->purchases.size(), 1u);
  EXPECT_EQ(shop->LimitPackage(), nullptr);
  EXPECT_NE(dynamic_cast<UI_WidgetLimitGift*>(List(*shop).GetChildAt(0)), nullptr);  // the orphan stays
  EXPECT_EQ(dynamic_cast<UI_WidgetLimitGift*>(List(*shop).GetChildAt(1)), nullptr);
}

TEST_F(ShopTest, LeavingShowsThePreviousScreenOrGoesBackHome) {
  Make(false);
  UIShop* shop = Open(std::make_shared<UIShopData>("Daily"));
  shop->OnBackClick();
  EXPECT_EQ(scene->screens, (std::vector<std::string>{"Shop show", "Daily show", "Shop close"}));
  EXPECT_EQ(scene->windows, (std::vector<bool>{true}));
  EXPECT_EQ(scene->locks, (std::vector<bool>{false, true}));
  scene->screens.clear();
  shop = Open();
  shop->OnBtnReturn();
  EXPECT_EQ(scene->screens, (std::vector<std::string>{"Shop show", "Shop close"}));
  EXPECT_EQ(scene->windows, (std::vector<bool>{true, true, false}));
}

// The close offer against the ad network: no fill, a watched video, a video closed early.
TEST_F(ShopTest, TheCloseOfferFollowsTheVideo) {
  struct Case {
    const char* name;
    bool fill;
    bool reward;
    bool playFails;
    bool offerUp;       // the coin offer pops up at the return
    bool leftAtReturn;  // the shop closes without an offer
    int64_t coins;      // granted by the video
    bool openAfterVideo;
  };
  const Case cases[] = {
      {"no fill", false, true, false, false, true, 0, false},
      {"reward", true, true, false, true, false, 50, false},
      {"closed early", true, false, false, true, false, 0, true},
      {"play fails", true, true, true, true, false, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Make(c.fill);
    const int64_t before = scene->profile->Coin();
    UIShop* shop = Open();
    shop->OnBtnReturn();
    EXPECT_EQ(!ShopOpen(), c.leftAtReturn);
    if (c.leftAtReturn) continue;
    scene->Frame(0.31f);  // the content fades out
    ASSERT_TRUE(shop->OfferShown());
    ASSERT_TRUE(shop->m_WidgetAD->Visible());
    EXPECT_EQ(shop->m_WidgetAD->m_BtnAD->Title(), "50");
    EXPECT_FALSE(shop->m_WidgetInduceAd->Visible());
    scene->Frame(0.31f);
    EXPECT_FLOAT_EQ(shop->m_WidgetAD->ScaleX(), 1.0f);
    scene->ads.Settings().reward = c.reward;
    scene->ads.Settings().playFails = c.playFails;
    Click(shop->m_WidgetAD->m_BtnAD);
    scene->Frame(0.2f);  // the video plays and closes; a reward follows two frames later
    EXPECT_EQ(scene->profile->Coin() - before, c.coins);
    if (c.coins > 0) {
      ASSERT_EQ(scene->flight.coins.size(), 1u);
      EXPECT_EQ(scene->flight.coins[0].amount, c.coins);
      scene->bus->Fire(RewardADSignal{UIShop::kPlace, ADStatus::REWARD});  // a second reward
      EXPECT_EQ(scene->profile->Coin() - before, c.coins);
    }
    scene->Frame(0.5f);
    EXPECT_EQ(ShopOpen(), c.openAfterVideo);
    if (c.openAfterVideo) {
      Click(shop->m_WidgetAD->m_BtnClose);
      Click(shop->m_WidgetAD->m_BtnClose);
      scene->Frame(0.5f);
      EXPECT_FALSE(ShopOpen());
    }
    EXPECT_EQ(std::count(scene->screens.begin(), scene->screens.end(), "Shop close"), 1);
    // Coins still flying after the shop closed count the counter up.
    for (auto& flight : scene->flight.coins) flight.LandAll(5);
    EXPECT_EQ(Flown(), c.coins);
  }
}

TEST_F(ShopTest, TheRichOfferPanelClosesTheShopOnceWhenItsVideoRewards) {
  Make(true);
  scene->container.Resolve<InduceController>()->ShopClose()->clickReward = 1;
  scene->ads.Settings().watchSeconds = 40;  // this placement rewards a long watch
  const int64_t before = scene->profile->Coin();
  UIShop* shop = Open();
  shop->OnBtnReturn();
  shop->OnBackClick();  // a second return during the fade opens no second offer
  scene->Frame(0.7f);
  ASSERT_TRUE(shop->m_WidgetInduceAd->Visible());
  EXPECT_FALSE(shop->m_WidgetAD->Visible());
  EXPECT_TRUE(shop->m_WidgetInduceAd->IsOpen());
  shop->OnADClick();
  scene->Frame(41.0f);
  EXPECT_EQ(scene->profile->Coin() - before, 50);
  EXPECT_FALSE(ShopOpen());
  EXPECT_EQ(std::count(scene->screens.begin(), scene->screens.end(), "Shop close"), 1);
}

}  // namespace
}  // namespace tessary
