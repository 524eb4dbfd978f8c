// The cash overview over the shipped "QoTixian" item and a live module: the balance against
// the first target, and the ways to the checkout and the rules.
#include "screens/qo_tixian/ui_qo_tixian.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/gui/grich_text_field.h"
#include "screens/cash_screens_test_support.h"
#include "services/rule_data.h"
#include "ui/PkgCommon/UI_BtnFanxian.h"
#include "ui/PkgCommon/UI_WidgetFanxianContent.h"

namespace tessary {
namespace {

class QoTixianTest : public cash_test::CashScreensTest {
 protected:
  UIQoTixian* ShowWithCash(int cents) {
    // The balance goes in before the show, since the screen reads it only at creation. Clearing
    // the commands afterwards keeps earlier signals out of the lists the tests compare.
    module.SetCash(cents);
    commands.clear();
    return Show<UIQoTixian>("QoTixian");
  }
};

struct CashCase {
  int cash;
  const char* money;
  bool enabled;
};
// GoogleTest finds this by argument type and prints the balance as the parameter, instead of the
// raw bytes of the struct.
void PrintTo(const CashCase& c, std::ostream* os) { *os << c.cash; }

class QoTixianCashTest : public QoTixianTest, public testing::WithParamInterface<CashCase> {};

TEST_P(QoTixianCashTest, BothButtonsOpenExactlyFromTheFirstTarget) {
  Open();
  UIQoTixian* screen = ShowWithCash(GetParam().cash);
  ASSERT_NE(screen, nullptr);
  auto* content = screen->m_Content;
  EXPECT_EQ(content->m_Money->Text(), GetParam().money);  // no "$": the package shows it
  EXPECT_EQ(content->m_BtnPaypal->Enabled(), GetParam().enabled);
  EXPECT_EQ(content->m_BtnAmazon->Enabled(), GetParam().enabled);
  EXPECT_EQ(content->m_BtnAmazon->m_CShow->SelectedIndex(), 1);
  // Only the amount is searched for, because the tip's template puts other text around it. The
  // target of 1000 cents reads "10.00".
  EXPECT_NE(content->m_TxtTip1->DisplayText().find("10.00"), std::string::npos) << content->m_TxtTip1->DisplayText();
}

// 999 and 1000 sit on either side of the target, so a wrong comparison fails one of them. 123456
// shows that the amount gets no thousands separator.
INSTANTIATE_TEST_SUITE_P(Balances, QoTixianCashTest,
                         testing::Values(CashCase{0, "0.00", false}, CashCase{999, "9.99", false},
                                         CashCase{1000, "10.00", true}, CashCase{123456, "1234.56", true}));

TEST_F(QoTixianTest, PaypalLeavesThenOpensTheCheckoutAndAmazonOpensItAtOnce) {
  Open();
  UIQoTixian* screen = ShowWithCash(1000);
  screen->OnPaypalClick();
  screen->OnAmazonClick();  // the first way out holds
  // Half a second of frames lets the exit scale finish; until then the PayPal path has fired
  // nothing.
  Frames(0.5f);
  EXPECT_EQ(commands, (std::vector<std::string>{"QoTixian close", "Checkout show"}));

  // A fresh screen is needed because the first one has used up its single exit. This time the
  // checkout is recorded before any frame passes, and the close follows after the scale.
  screen = ShowWithCash(1000);
  screen->OnAmazonClick();
  EXPECT_EQ(commands, (std::vector<std::string>{"Checkout show"}));
  Frames(0.5f);
  EXPECT_EQ(commands, (std::vector<std::string>{"Checkout show", "QoTixian close"}));
}

TEST_F(QoTixianTest, HelpOpensTheRulesThatLeadBackAndTheBalanceIsReadAnew) {
  Open();
  UIQoTixian* screen = ShowWithCash(400);
  std::shared_ptr<IUIData> ruleData;
  // The command log holds only names and states, so the payload of the rules screen is caught here
  // to check where it leads back to.
  scene->Bus().Subscribe<UISignal>([&](UISignal& u) {
    if (u.Name == "Rule") ruleData = u.data;
  });
  screen->OnHelpClick();
  Frames(0.5f);
  EXPECT_EQ(commands, (std::vector<std::string>{"QoTixian close", "Rule show"}));
  auto* rule = dynamic_cast<RuleData*>(ruleData.get());
  ASSERT_NE(rule, nullptr);
  EXPECT_EQ(rule->PreUI, "QoTixian");
  // 400 cents was below the target and 1500 is above it, so the enabled button proves that the new
  // screen took a new balance.
  screen = ShowWithCash(1500);
  EXPECT_EQ(screen->CurrentCash(), 1500);
  EXPECT_TRUE(screen->m_Content->m_BtnPaypal->Enabled());
}

TEST_F(QoTixianTest, BackKeyClosesOnce) {
  Open();
  UIQoTixian* screen = ShowWithCash(0);
  screen->OnBackClick();
  // The second press arrives while the exit still plays, and Leave turns it away.
  screen->OnBackClick();
  Frames(0.5f);
  EXPECT_EQ(commands, (std::vector<std::string>{"QoTixian close"}));
}

TEST_F(QoTixianTest, RulesWithoutATargetShowNoneAndKeepCashOutOff) {
  std::string rules = testing_support::QoTestServer::SampleRules();
  // The 9 is the length of the searched text, so the erase starts just after the opening bracket.
  // It stops before the closing one and leaves an empty but valid items list.
  const size_t from = rules.find("\"items\":[") + 9;
  rules.erase(from, rules.find("],\"pop_rules\"") - from);
  module.server.SetRules(rules);
  Open();
  EXPECT_FALSE(bridge->FirstTargetValue());
  // 5000 cents would pass the usual target of 1000, so only the absent target can keep the buttons
  // off.
  UIQoTixian* screen = ShowWithCash(5000);
  EXPECT_FALSE(screen->m_Content->m_BtnPaypal->Enabled());
  EXPECT_FALSE(screen->m_Content->m_BtnAmazon->Enabled());
  EXPECT_FALSE(screen->m_Content->m_TxtTip1->Visible());
}

}  // namespace
}  // namespace tessary
