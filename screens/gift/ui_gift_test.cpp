// The daily gift box over the shipped "Gift" package, opened through the router, with the
// real daily gift service and the ad service over the scripted ad network.
#include "screens/gift/ui_gift.h"

#include <gtest/gtest.h>

#include "data/global_data_controller.h"
#include "data/time_helper.h"
#include "engine/gui/controller.h"
#include "engine/gui/gtext_field.h"
#include "screens/screens_test_scene.h"
#include "ui/PkgCommon/UI_BtnClaim.h"
#include "ui/PkgGift/UI_BoxContainer.h"
#include "ui/PkgGift/UI_GiftContent.h"
#include "ui/PkgGift/UI_GiftItem.h"

namespace tessary {
namespace {

using screens_test::Click;
using screens_test::ScreenScene;

class GiftTest : public ::testing::Test {
 protected:
  // rows: the gift table; gainedBefore: a daily gift was taken on an earlier day.
  void Make(std::vector<GiftConfigData> rows, bool gainedBefore) {
    scene.reset();
    scene = std::make_unique<ScreenScene>([rows](ScreenScene& s) { s.gifts.dataArray = rows; });
    scene->Frame();  // the first video loads
    if (gainedBefore) {
      scene->profile->GainReward();
      scene->profile->SetLastGiftTime(TimeHelper::GetLocalTimeStamp(true) - 86400);
    }
    scene->profile->EntryLevel(5);  // every prop unlocked
    scene->Fire("Gift", EState::EShow);
    gift = scene->Screen<UIGift>("Gift");
    ASSERT_NE(gift, nullptr);
  }
  PkgGift::UI_GiftContent& Content() { return *gift->m_Content; }
  bool GiftOpen() { return scene->Screen<UIGift>("Gift") != nullptr; }
  // Taps a box and lets it move, open and reveal the reward.
  void OpenBox(int index) {
    Click(gift->Box(index));
    scene->Frame(2.5f);
  }
  int Closes() const { return static_cast<int>(std::count(scene->screens.begin(), scene->screens.end(), "Gift close")); }

  std::unique_ptr<ScreenScene> scene;
  UIGift* gift = nullptr;
};

TEST_F(GiftTest, TheFirstGiftEverIsTwoHundredCoinsClaimedOnceAndClosesAtTheFirstLanding) {
  Make({{1, 100, 50, 40}, {2, 1, 1, 15}}, false);
  const int64_t before = scene->profile->Coin();
  OpenBox(2);
  EXPECT_EQ(gift->ConfigData().Count(), 200);
  EXPECT_EQ(Content().m_RewardState->SelectedIndex(), 2);
  EXPECT_EQ(Content().m_PropNum->Text(), "+200 Coins");
  EXPECT_FLOAT_EQ(Content().m_BtnCollect_once->ScaleX(), 1.0f);
  EXPECT_FLOAT_EQ(Content().m_BtnCollectAd->ScaleX(), 0.0f);
  Click(Content().m_BtnCollect_once);
  Click(Content().m_BtnCollect_once);  // a second press grants nothing
  EXPECT_EQ(scene->profile->Coin() - before, 200);
  EXPECT_TRUE(scene->profile->IsRewardGain());
  EXPECT_FALSE(scene->container.Resolve<GiftController>()->ShowGift());
  ASSERT_EQ(scene->flight.coins.size(), 1u);
  EXPECT_EQ(scene->flight.coins[0].amount, 200);
  EXPECT_TRUE(GiftOpen());
  scene->flight.coins[0].land(20);
  scene->Frame(0.35f);
  EXPECT_FALSE(GiftOpen());
  EXPECT_EQ(Closes(), 1);
  // The other nine coins land after the popup is gone and still count.
  scene->flight.coins[0].amount -= 20;
  scene->flight.coins[0].LandAll(20);
  int64_t flown = 0;
  for (const UICoinSignal& s : scene->coinSignals) flown += s.IsTweenValue ? s.AddNum : 0;
  EXPECT_EQ(flown, 200);
  EXPECT_EQ(scene->fades, (std::vector<bool>{true, false}));
}

// Later gifts: the video doubles, the plain claim does not, and either grants once.
TEST_F(GiftTest, LaterGiftsGrantOnceByClaimOrByVideo) {
  struct Case {
    GiftConfigData row;
    bool video;
    const char* text;
    int32_t shuffle, hint, spyglass;
    int64_t coins;
  };
  const Case cases[] = {
      {{3, 2, 3, 10}, true, "+3 Hint", 0, 6, 0, 0},
      {{2, 1, 2, 10}, false, "+2 Shuffle", 2, 0, 0, 0},
      {{4, 3, 1, 10}, true, "+1 Spyglass", 0, 0, 2, 0},
      {{5, 100, 100, 10}, true, "+100 Coins", 0, 0, 0, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Make({{1, 100, 50, 0}, c.row}, true);
    GlobalDataController& p = *scene->profile;
    const int32_t shuffle = p.Prop1(), hint = p.Prop2(), spyglass = p.Prop3();
    const int64_t coins = p.Coin();
    OpenBox(1);
    EXPECT_EQ(Content().m_PropNum->Text(), c.text);
    EXPECT_EQ(Content().m_RewardState->SelectedIndex(), 1);
    EXPECT_FLOAT_EQ(Content().m_BtnCollectAd->ScaleX(), 1.0f);
    if (c.video) {
      Click(Content().m_BtnCollectAd);
      scene->Frame(0.1f);  // the video plays; its reward comes two frames after the close
    } else {
      Click(Content().m_BtnClaim);
    }
    // Whatever comes after the first grant grants nothing.
    Click(Content().m_BtnClaim);
    scene->bus->Fire(RewardADSignal{UIGift::kPlace, ADStatus::REWARD});
    EXPECT_EQ(p.Prop1() - shuffle, c.shuffle);
    EXPECT_EQ(p.Prop2() - hint, c.hint);
    EXPECT_EQ(p.Prop3() - spyglass, c.spyglass);
    EXPECT_EQ(p.Coin() - coins, c.coins);
    for (auto& flight : scene->flight.coins) flight.LandAll(20);
    scene->Frame(0.35f);
    EXPECT_FALSE(GiftOpen());
    EXPECT_EQ(Closes(), 1);
  }
}

TEST_F(GiftTest, OnlyTheFirstBoxTapCounts) {
  Make({{1, 100, 50, 40}}, false);
  Click(gift->Box(3));
  Click(gift->Box(3));
  Click(gift->Box(1));
  EXPECT_EQ(gift->SelectedGift(), gift->Box(3));
  EXPECT_FALSE(gift->Box(1)->Touchable());
  EXPECT_FALSE(gift->Box(2)->Touchable());
  scene->Frame(2.0f);
  EXPECT_NEAR(gift->Box(3)->X(), UIGift::centerPos.x, 0.5f);
  EXPECT_NEAR(gift->Box(3)->Y(), UIGift::centerPos.y, 0.5f);
  EXPECT_FLOAT_EQ(gift->Box(1)->ScaleX(), 0.0f);
  EXPECT_FLOAT_EQ(gift->Box(3)->Alpha(), 0.0f);
  EXPECT_FLOAT_EQ(Content().m_RewardIcon->Alpha(), 1.0f);
}

TEST_F(GiftTest, AKindTheTableDoesNotKnowGrantsNothingAndStillCloses) {
  Make({{1, 7, 3, 40}}, false);
  const int64_t coins = scene->profile->Coin();
  OpenBox(1);
  EXPECT_EQ(Content().m_PropNum->Text(), "+200 ");
  Click(Content().m_BtnCollect_once);
  scene->Frame(0.35f);
  EXPECT_EQ(scene->profile->Coin(), coins);
  EXPECT_TRUE(scene->profile->IsRewardGain());
  EXPECT_FALSE(GiftOpen());
}

// A cash gift goes to the cash module; the box closes when its reward is done, when the
// module is closed, or after the bounded wait.
TEST_F(GiftTest, ACashGiftClosesOnceTheCashModuleIsDoneOrAfterTheWait) {
  struct Case {
    const char* name;
    bool open;
    float doneAfter;  // seconds until the module's reward ends; < 0: never
    float closedBy;   // seconds after the tap by which the box is closed
    int asked;
  };
  const Case cases[] = {
      {"module closed", false, -1, 0.4f, 0},
      {"reward done", true, 2.0f, 2.4f, 1},
      {"reward never ends", true, -1, UIGift::kCashWaitSeconds + 0.4f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Make({{1, 5, 1, 40}}, false);
    scene->cash.open = c.open;
    const int64_t coins = scene->profile->Coin();
    Click(gift->Box(1));
    float elapsed = 0;
    if (c.doneAfter >= 0) {
      scene->Frame(c.doneAfter);
      elapsed = c.doneAfter;
      scene->cash.done = true;
    }
    if (c.closedBy - 0.5f > elapsed) {
      scene->Frame(c.closedBy - 0.5f - elapsed);
      EXPECT_TRUE(GiftOpen());
    }
    scene->Frame(0.5f);
    EXPECT_FALSE(GiftOpen());
    EXPECT_EQ(scene->cash.asked, c.asked);
    EXPECT_EQ(scene->profile->Coin(), coins);
    EXPECT_EQ(Closes(), 1);
  }
}

TEST_F(GiftTest, WhenTheVideoFailsThePlainClaimStillWorks) {
  Make({{1, 100, 50, 0}, {2, 100, 40, 10}}, true);
  scene->ads.Settings().playFails = true;
  OpenBox(1);
  Click(Content().m_BtnCollectAd);
  scene->Frame(0.1f);
  const int64_t coins = scene->profile->Coin();
  Click(Content().m_BtnClaim);
  EXPECT_EQ(scene->profile->Coin() - coins, 40);
}

}  // namespace
}  // namespace tessary
