// The cash offer popup over the shipped "QoEvent" item, the bridge and a live module on the
// stand-in server: each way out credits at most once, closes once, and unlocks the board
// where the level would otherwise stay locked.
#include "screens/qo_event/ui_qo_event.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/gui/gloader.h"
#include "screens/cash_screens_test_support.h"
#include "ui/PkgCommon/UI_BtnQoAD.h"
#include "ui/PkgCommon/UI_BtnText.h"
#include "ui/PkgCommon/UI_WidgetQoEventContent.h"
#include "ui/PkgCommon/UI_WidgetQoFreeEventContent.h"

namespace tessary {
namespace {

class QoEventTest : public cash_test::CashScreensTest {
 protected:
  // Asks the bridge for the event and shows the popup with the offer it made.
  UIQoEvent* Offer(const std::string& event) {
    const size_t before = offers.size();
    EXPECT_TRUE(bridge->SendEvent(event)) << event;
    if (offers.size() == before) return nullptr;
    offerValue = bridge->Result()->value;
    locks.clear();
    commands.clear();
    return Show<UIQoEvent>("QoEvent", offers.back());
  }
  size_t Closes() const { return std::count(commands.begin(), commands.end(), "QoEvent close"); }

  int offerValue = 0;
};

// [SECTION] the free variant, for each event that offers it

class QoFreeOfferTest : public QoEventTest, public testing::WithParamInterface<const char*> {};

TEST_P(QoFreeOfferTest, OneCollectCreditsOnceUnlocksAndClosesOnce) {
  Open();
  UIQoEvent* popup = Offer(GetParam());
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->IsAdVariant());
  EXPECT_EQ(popup->m_Collect->SelectedIndex(), 0);
  // The title names the first target, the money the offer.
  EXPECT_EQ(popup->m_ContentFree->m_Title->Text(), "Win $10.00 to Cash out");
  EXPECT_EQ(popup->m_ContentFree->m_Money->Text(), "$" + QoController::CentToString(offerValue));
  EXPECT_FALSE(popup->m_ContentFree->m_BtnAD->m_Icon->Visible());
  Frames(0.5f);
  popup->OnFreeClick();
  popup->OnFreeClick();  // a second tap during the exit
  Frames(1.0f);          // the collect signal arrives two frames after the credit
  EXPECT_EQ(module.Cash(), offerValue);
  EXPECT_EQ(module.Collects(), 1);
  EXPECT_EQ(Closes(), 1u);
  EXPECT_EQ(locks, (std::vector<bool>{false, true}));
  EXPECT_FALSE(IsOpen());
}

INSTANTIATE_TEST_SUITE_P(DirectEvents, QoFreeOfferTest, testing::Values("LevelCard", "PP_NEW_PLAYER", "DAILY_REWARD"));

// [SECTION] the ad variant: the in-level "AirDrop" unlocks the board it locked; the level-end
// offer leaves that to the next level

struct AdCase {
  const char* event;
  std::vector<bool> locks;
};
void PrintTo(const AdCase& c, std::ostream* os) { *os << c.event; }

class QoAdOfferTest : public QoEventTest, public testing::WithParamInterface<AdCase> {};

TEST_P(QoAdOfferTest, TheScriptedAdPaysAndItsCollectClosesThePopup) {
  Open();
  UIQoEvent* popup = Offer(GetParam().event);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->IsAdVariant());
  EXPECT_EQ(popup->m_Collect->SelectedIndex(), 1);
  EXPECT_TRUE(popup->m_Content->m_BtnAD->Enabled());
  EXPECT_EQ(popup->m_Content->m_Money->Text(), "$" + QoController::CentToString(offerValue));
  popup->OnADClick();
  EXPECT_TRUE(IsOpen());  // open until the collect arrives
  ASSERT_TRUE(PumpUntil([&] { return !IsOpen(); }, std::chrono::seconds(5)));
  Frames(0.5f);
  EXPECT_EQ(module.Cash(), offerValue);
  EXPECT_EQ(module.Collects(), 1);
  EXPECT_EQ(module.AdsShown(), 1);
  EXPECT_EQ(Closes(), 1u);
  EXPECT_EQ(locks, GetParam().locks);
}

TEST_P(QoAdOfferTest, NoThanksShowsAfterThreeSecondsAndClosesWithoutCredit) {
  Open();
  UIQoEvent* popup = Offer(GetParam().event);
  ASSERT_NE(popup, nullptr);
  auto* noThanks = popup->m_Content->m_BtnNoThanks;
  Frames(0.3f + 2.8f);  // the enter scale, then not quite the wait
  EXPECT_FALSE(noThanks->Visible());
  Frames(0.3f);
  EXPECT_TRUE(noThanks->Visible());
  popup->OnCloseClick();
  popup->OnCloseClick();
  Frames(1.0f);
  EXPECT_EQ(module.Cash(), 0);
  EXPECT_EQ(Closes(), 1u);
  EXPECT_EQ(locks, GetParam().locks);
}

INSTANTIATE_TEST_SUITE_P(AdEvents, QoAdOfferTest,
                         testing::Values(AdCase{"AirDrop", {false, true}}, AdCase{"LEVEL_COMPLETE", {false}}),
                         [](const testing::TestParamInfo<AdCase>& info) {
                           std::string name = info.param.event;
                           name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
                           return name;
                         });

// [SECTION] faults

TEST_F(QoEventTest, WithoutAReadyAdOnlyNoThanksLeadsOut) {
  Open(engine::ScriptedAdSettings{.noFill = true});
  UIQoEvent* popup = Offer("LEVEL_COMPLETE");
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->m_Content->m_BtnAD->Enabled());
  popup->OnADClick();  // the module hears at once that no ad played
  Frames(0.5f);
  EXPECT_TRUE(IsOpen());
  EXPECT_EQ(module.Cash(), 0);
  EXPECT_TRUE(bridge->OfferPending());
}

TEST_F(QoEventTest, AnAdThatPaysAfterNoThanksCreditsOnceButReachesNoClosedScreen) {
  Open(engine::ScriptedAdSettings{.watchSeconds = 1.0f});
  UIQoEvent* popup = Offer("AirDrop");
  ASSERT_NE(popup, nullptr);
  popup->OnADClick();
  popup->OnCloseClick();
  Frames(0.5f);
  EXPECT_FALSE(IsOpen());  // closed and gone before the ad ends
  Frames(2.0f);
  EXPECT_EQ(module.Cash(), offerValue);  // the watched ad still pays, once
  EXPECT_EQ(module.Collects(), 1);
  EXPECT_EQ(Closes(), 1u);
}

}  // namespace
}  // namespace tessary
