// Headless frames of the cash screens at 1080 x 1920, drawn from the shipped packages as the
// screens fill them over a live module, compared with the golden PNGs in testdata/. After a
// deliberate change, look at the new frames first, then write the goldens again:
//   TESSARY_UPDATE_GOLDEN=1 ctest --test-dir <build> -R CashScreensLook
// A failing comparison writes <name>_actual.png to the build folder.
#include <gtest/gtest.h>

#include "engine/gui/gtext_input.h"
#include "engine/render/render_system.h"
#include "engine/render/render_test_helpers.h"
#include "screens/cash_screens_test_support.h"
#include "screens/checkout/ui_checkout.h"
#include "screens/qo_event/ui_qo_event.h"
#include "screens/qo_tixian/ui_qo_tixian.h"
#include "services/qo_event_data.h"
#include "ui/PkgCommon/UI_WidgetCheckout.h"

namespace tessary {
namespace {

class CashScreensLook : public cash_test::CashScreensTest {
 protected:
  void SetUp() override {
    CashScreensTest::SetUp();
    engine::RenderConfig config;
    config.headless = true;
    config.frameWidth = 1080;
    config.frameHeight = 1920;
    config.clearColor = engine::Color::FromHex(0x4FA38A);
    _render = std::make_unique<engine::RenderSystem>(
        config, [this](const std::string& path) { return packages.ReadAsset(path); });
    packages.Gui().SetTextureCache(&_render->Textures());
    engine::GRoot& root = packages.Gui().Root();
    root.SetStageSize({1080, 1920});
    root.SetContentScaleFactor(1080, 1920);
    Open();
  }
  void TearDown() override {
    packages.Gui().Root().RemoveChildren(0, -1, true);
    packages.Gui().SetTextureCache(nullptr);
    CashScreensTest::TearDown();
    _render.reset();
  }

  void ExpectLooksLikeGolden(const std::string& name) {
    _render->BeginFrame();
    packages.Gui().Root().DrawTree(_render->GetCanvas());
    _render->EndFrame();
    const auto testData = std::filesystem::path(__FILE__).parent_path() / "testdata";
    engine::render_test::ExpectFrameMatchesGolden(*_render, testData / (name + "_golden.png"),
                                                  testing_support::BuildDir() / (name + "_actual.png"));
  }

  // A fixed offer, so the amount on the frame does not follow the draw.
  std::shared_ptr<QoEventData> Offer(PickCondition pick, const std::string& event) {
    return std::make_shared<QoEventData>(CanShowResult::Success(pick, 75), bridge->QoCallbackManager(), event);
  }

  std::unique_ptr<engine::RenderSystem> _render;
};

TEST_F(CashScreensLook, AdOfferAfterTheNoThanksWait) {
  ASSERT_NE(Show<UIQoEvent>("QoEvent", Offer(PickCondition::ad, "LEVEL_COMPLETE")), nullptr);
  Frames(3.6f);
  ExpectLooksLikeGolden("cash_offer_ad");
}

TEST_F(CashScreensLook, FreeOffer) {
  ASSERT_NE(Show<UIQoEvent>("QoEvent", Offer(PickCondition::direct, "LevelCard")), nullptr);
  Frames(0.5f);
  ExpectLooksLikeGolden("cash_offer_free");
}

TEST_F(CashScreensLook, OverviewWithTheTargetReached) {
  module.SetCash(1234);
  ASSERT_NE(Show<UIQoTixian>("QoTixian"), nullptr);
  Frames(0.5f);
  ExpectLooksLikeGolden("cash_overview");
}

TEST_F(CashScreensLook, CheckoutFilledIn) {
  UICheckout* form = Show<UICheckout>("Checkout");
  ASSERT_NE(form, nullptr);
  form->m_Content->m_EmailInput->SetText("player@example.com");
  form->m_Content->m_AccountInput->SetText("pay@example.com");
  Frames(0.5f);
  ExpectLooksLikeGolden("cash_checkout");
}

}  // namespace
}  // namespace tessary
