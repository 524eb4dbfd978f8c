// The cash-out form over the shipped "Checkout" item and a live module on the stand-in
// server: checked inputs, one review at a time under the mask, and the outcome once.
#include "screens/checkout/ui_checkout.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/gui/gtext_input.h"
#include "screens/cash_screens_test_support.h"
#include "ui/PkgCommon/UI_WidgetCheckout.h"

namespace tessary {
namespace {

using testing_support::QoSwitch;

// Tests call Open before ShowWithCash, since showing the form injects it from the scene that Open
// builds.
class CheckoutTest : public cash_test::CashScreensTest {
 protected:
  // Clears the recorded commands and tips before the form appears, so later comparisons against
  // whole lists see just what this form caused.
  UICheckout* ShowWithCash(int cents) {
    module.SetCash(cents);
    commands.clear();
    tips.clear();
    return Show<UICheckout>("Checkout");
  }
  static void Fill(UICheckout* form, const std::string& email, const std::string& account) {
    form->m_Content->m_EmailInput->SetText(email);
    form->m_Content->m_AccountInput->SetText(account);
  }
  // Counted at the server, so it tells whether a review was really sent, whatever the form
  // displayed.
  size_t Reviews() const { return module.server.RequestCount("/v1/cash/review"); }
};

struct InputCase {
  std::string email;
  std::string account;
  std::string tip;  // empty: the review is sent
};
// Used by GoogleTest to name a failing case; a string over 40 characters is printed as its length,
// so kLong reads "255 characters".
void PrintTo(const InputCase& c, std::ostream* os) {
  auto shown = [](const std::string& s) { return s.size() > 40 ? std::to_string(s.size()) + " characters" : s; };
  *os << '"' << shown(c.email) << "\" / \"" << shown(c.account) << '"';
}

class CheckoutInputTest : public CheckoutTest, public testing::WithParamInterface<InputCase> {};

TEST_P(CheckoutInputTest, OnlyTwoAddressesReachTheServer) {
  Open();
  UICheckout* form = ShowWithCash(1000);
  Fill(form, GetParam().email, GetParam().account);
  form->OnConfirmClick();
  if (GetParam().tip.empty()) {
    // The answer arrives through pumped frames, so straight after the click the mask must still be
    // up.
    EXPECT_TRUE(form->MaskShown());
    ASSERT_TRUE(PumpUntil([&] { return !tips.empty(); }));
    EXPECT_EQ(Reviews(), 1u);
  } else {
    EXPECT_EQ(tips, (std::vector<std::string>{GetParam().tip}));
    EXPECT_FALSE(form->MaskShown());
    // About twelve frames give a request sent by mistake a chance to go out before the count is
    // compared with zero.
    Frames(0.2f);
    EXPECT_EQ(Reviews(), 0u);
  }
}

// One more than kMaxInput: 243 letters plus the 12 characters of "@example.com".
const std::string kLong = std::string(243, 'a') + "@example.com";  // 255 characters

// The bad account rows carry a good e-mail, because the form checks the e-mail first and would
// otherwise stop there. The refused forms cover an empty input, a domain without a dot, a
// non-ASCII letter, excess length, a trailing space and trailing text.
INSTANTIATE_TEST_SUITE_P(
    Inputs, CheckoutInputTest,
    testing::Values(InputCase{"user@example.com", "user@example.com", ""},  // the same address twice
                    InputCase{"user@example.com", "pay.me@mail.example.org", ""},
                    InputCase{"", "user@example.com", UICheckout::kEmailMessage},
                    InputCase{"user@example", "user@example.com", UICheckout::kEmailMessage},
                    InputCase{"us\xC3\xA9r@example.com", "user@example.com", UICheckout::kEmailMessage},
                    InputCase{kLong, "user@example.com", UICheckout::kEmailMessage},
                    InputCase{"user@example.com", "user@example.com ", UICheckout::kAccountMessage},
                    InputCase{"user@example.com", "user@example.com aaa", UICheckout::kAccountMessage},
                    InputCase{"user@example.com", "", UICheckout::kAccountMessage}));

TEST_F(CheckoutTest, InputsTakeAtMost254Characters) {
  Open();
  UICheckout* form = ShowWithCash(0);
  for (engine::GTextInput* input : {form->m_Content->m_EmailInput, form->m_Content->m_AccountInput}) {
    // Inserts 300 characters in one go, so the limit has to cut the text rather than refuse it:
    // 254 must remain.
    input->InsertText(std::string(300, 'x'));
    EXPECT_EQ(input->Text().size(), 254u);
  }
}

TEST_F(CheckoutTest, AnAcceptedReviewDebitsStoresTheIdOnceAndCloses) {
  Open();
  module.server.SetReviewId("rv-2026_01");
  UICheckout* form = ShowWithCash(1250);
  Fill(form, "user@example.com", "pay@example.com");
  form->OnConfirmClick();
  form->OnConfirmClick();  // the mask is up: nothing more is sent
  // The tip arrives before the form has left; the half second after it lets the exit scale finish
  // and the close signal fire.
  ASSERT_TRUE(PumpUntil([&] { return !tips.empty(); }));
  Frames(0.5f);
  EXPECT_EQ(tips, (std::vector<std::string>{std::string(UICheckout::kSuccessMessage) + "rv-2026_01"}));
  // The first target costs 1000, so 1250 leaves 250; a second debit from the repeated confirm
  // would show here.
  EXPECT_EQ(module.Cash(), 250);
  // The module's list puts a comma before the id, so a second store of the same id would lengthen
  // the string.
  EXPECT_EQ(module.ReviewIds(), ",rv-2026_01");
  EXPECT_EQ(Reviews(), 1u);
  EXPECT_EQ(module.server.BadSigns(), 0);
  EXPECT_EQ(commands, (std::vector<std::string>{"Checkout close"}));
  EXPECT_FALSE(IsOpen());
}

TEST_F(CheckoutTest, ARefusedOrUnreadableReviewKeepsTheFormAndTheBalance) {
  for (QoSwitch fault : {QoSwitch::ReviewRefused, QoSwitch::ReviewMalformed, QoSwitch::NotJson, QoSwitch::ServerError}) {
    SCOPED_TRACE(static_cast<int>(fault));
    // The first pass opens the scene and the form; later passes reuse them, which itself shows
    // that a failed submit leaves the form usable.
    if (!bridge) Open();
    module.server.SetSwitch(fault);
    UICheckout* form = IsOpen() ? static_cast<UICheckout*>(open.get()) : ShowWithCash(1000);
    // Drops the previous pass's fail message, which would otherwise end the wait below at once.
    tips.clear();
    Fill(form, "user@example.com", "pay@example.com");
    form->OnConfirmClick();
    ASSERT_TRUE(PumpUntil([&] { return !tips.empty(); }));
    EXPECT_EQ(tips, (std::vector<std::string>{UICheckout::kFailMessage}));
    EXPECT_FALSE(form->MaskShown());
    EXPECT_EQ(form->m_Content->m_EmailInput->Text(), "user@example.com");
    EXPECT_EQ(module.Cash(), 1000);
    EXPECT_EQ(module.ReviewIds(), "");
    EXPECT_TRUE(IsOpen());
  }
}

TEST_F(CheckoutTest, AReviewIdWithMarkupIsRefusedByTheModule) {
  Open();
  // The module refuses this id, so the form takes its fail path, shows no part of the id, and no
  // money is debited.
  module.server.SetReviewId("[color=#FF0000]x[/color]");
  UICheckout* form = ShowWithCash(1000);
  Fill(form, "user@example.com", "pay@example.com");
  form->OnConfirmClick();
  ASSERT_TRUE(PumpUntil([&] { return !tips.empty(); }));
  EXPECT_EQ(tips, (std::vector<std::string>{UICheckout::kFailMessage}));
  EXPECT_EQ(module.Cash(), 1000);
}

TEST_F(CheckoutTest, ClosingDuringTheReviewLeavesNoCallbackForTheForm) {
  Open();
  // A delay of 300 ms keeps the review unanswered while the form is closed.
  module.server.SetSlowDelay(std::chrono::milliseconds(300));
  module.server.SetSwitch(QoSwitch::Slow);
  UICheckout* form = ShowWithCash(1000);
  Fill(form, "user@example.com", "pay@example.com");
  form->OnConfirmClick();
  // Closing is allowed under the mask: Leave looks at _leaving, not at MaskShown.
  form->OnCloseClick();
  // Frames advances simulated time without sleeping, so the server may still be waiting
  // afterwards; the PumpUntil below is what waits in real time.
  Frames(0.5f);
  EXPECT_FALSE(IsOpen());
  // The review ends (accepted: the module keeps the debit) without reaching the form.
  ASSERT_TRUE(PumpUntil([&] { return !bridge->QoCallbackManager() || module.ReviewIds() != ""; }));
  // Extra frames after the id is stored, so a callback delivered late would leave a tip for the
  // next check to catch.
  Frames(0.5f);
  EXPECT_TRUE(tips.empty());
  // The accepted review took the 1000 although the form was gone.
  EXPECT_EQ(module.Cash(), 0);
  EXPECT_EQ(commands, (std::vector<std::string>{"Checkout close"}));
}

TEST_F(CheckoutTest, HelpLeavesForTheRulesThatLeadBack) {
  Open();
  UICheckout* form = ShowWithCash(0);
  form->OnHelpHandler();
  // Comes while the exit scale of the help click is running, so Leave refuses it and a single
  // close is recorded, ahead of the rules screen.
  form->OnCloseClick();
  Frames(0.5f);
  EXPECT_EQ(commands, (std::vector<std::string>{"Checkout close", "Rule show"}));
}

}  // namespace
}  // namespace tessary
