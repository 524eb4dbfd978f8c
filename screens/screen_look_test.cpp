// Headless frames, at the 1080 x 1920 design size, of the shop, the gift box, the limited
// pack and the gold reward popup, each opened and filled by its own code over the shipped
// packages and tables, and compared with the golden PNGs in testdata/. After a deliberate
// change, look at the new frames first, then write the goldens again:
//   TESSARY_UPDATE_GOLDEN=1 ctest --test-dir <build> -R ScreenLook
// A failing comparison writes <name>_actual.png to the build folder.
#include <gtest/gtest.h>

#include "data/limit_gift_entity.h"
#include "engine/gui/gloader.h"
#include "engine/gui/ui_package.h"
#include "engine/render/render_system.h"
#include "engine/render/render_test_helpers.h"
#include "screens/gift/ui_gift.h"
#include "screens/limit_gift/ui_limit_gift_panel.h"
#include "screens/screens_test_scene.h"
#include "screens/shop/ui_shop.h"
#include "ui/fgui_ex.h"
#include "ui/widgets/gold_reward_popup.h"
#include "ui/widgets/widget_evaluate.h"

namespace tessary {
namespace {

using screens_test::Click;
using screens_test::kNow;
using screens_test::ScreenScene;

std::filesystem::path TestData() { return std::filesystem::path(__FILE__).parent_path() / "testdata"; }

void SeedMegaOffer(ScreenScene& s) {
  LimitGiftEntity offer;
  offer.Id = 18;
  offer.PurchaseID = "com.tessary.game.mega_pack";
  offer.Name = "Mega Pack";
  offer.Badge = "-60%";
  offer.Badge2 = "Best deal";
  offer.Gold = 5000;
  offer.Prop1 = offer.Prop2 = offer.Prop3 = 10;
  offer.Cost = 999;
  offer.ExpireTime = kNow + 5 * 3600 + 42 * 60 + 17;
  offer.RequestTime = kNow;
  s.save->GetCollection<LimitGiftEntity>().Insert(offer);
}

class ScreenLook : public ::testing::Test {
 protected:
  void Make(std::function<void(ScreenScene&)> seed = {}) {
    scene = std::make_unique<ScreenScene>(std::move(seed));
    engine::RenderConfig config;
    config.headless = true;
    config.frameWidth = 1080;
    config.frameHeight = 1920;
    config.clearColor = engine::Color::FromHex(0x4FA38A);
    render = std::make_unique<engine::RenderSystem>(
        config, [this](const std::string& path) { return scene->packages.ReadAsset(path); });
    scene->packages.Gui().SetTextureCache(&render->Textures());
    scene->profile->AddGold(1250 - scene->profile->Coin(), "look", true);
    // The meadow theme's scene background, as the game shows it behind its screens.
    auto background = std::make_shared<engine::GLoader>();
    background->SetUrl("Assets/AssetBundle/Texture/bg/t1.png");
    background->SetFill(engine::LoaderFillType::ScaleNoBorder);
    background->SetSize({1080, 1920});
    background->SetSortingOrder(-1);
    scene->packages.Gui().Root().AddChild(background);
  }
  void TearDown() override {
    if (scene) scene->packages.Gui().SetTextureCache(nullptr);
    render.reset();
    scene.reset();
  }
  void ExpectLooksLikeGolden(const std::string& name) {
    render->BeginFrame();
    scene->packages.Gui().Root().DrawTree(render->GetCanvas());
    render->EndFrame();
    engine::render_test::ExpectFrameMatchesGolden(*render, TestData() / (name + "_golden.png"),
                                                  testing_support::BuildDir() / (name + "_actual.png"));
  }

  std::unique_ptr<ScreenScene> scene;
  std::unique_ptr<engine::RenderSystem> render;
};

TEST_F(ScreenLook, ShopWithAnOfferAndTheTableRows) {
  Make(SeedMegaOffer);
  scene->ads.Settings().noFill = true;
  scene->Fire("Shop", EState::EShow);
  ASSERT_NE(scene->Screen<UIShop>("Shop"), nullptr);
  scene->Frame(1.5f);
  ExpectLooksLikeGolden("shop_1080");
}

TEST_F(ScreenLook, GiftBoxWithTheFirstGiftRevealed) {
  Make();
  scene->Fire("Gift", EState::EShow);
  auto* gift = scene->Screen<UIGift>("Gift");
  ASSERT_NE(gift, nullptr);
  scene->Frame(0.5f);
  Click(gift->Box(2));
  scene->Frame(3.0f);
  ExpectLooksLikeGolden("gift_1080");
}

TEST_F(ScreenLook, LimitedPackOfTheMegaOffer) {
  Make(SeedMegaOffer);
  auto offer = scene->container.Resolve<LimitGiftController>()->LastGift();
  ASSERT_NE(offer, nullptr);
  scene->System().OpenUI<UILimitGiftPanel>("LimitGiftPanel", offer);
  scene->Frame(0.5f);
  ExpectLooksLikeGolden("limit_gift_1080");
}

TEST_F(ScreenLook, GoldRewardPopupOfAReturningPlayer) {
  Make();
  auto popup = std::dynamic_pointer_cast<UI_WidgetSpecicalGoldReward>(
      engine::UIPackage::CreateObject("PkgCommon", "WidgetSpecicalGoldReward"));
  ASSERT_NE(popup, nullptr);
  scene->container.Inject(*popup);
  FGUIEX::AddChild_ShowDynamicCreateWin(&scene->packages.Gui().Root(), popup, true);
  popup->ShowRegress(150, {});
  scene->Frame(0.5f);
  ExpectLooksLikeGolden("gold_reward_1080");
}

TEST_F(ScreenLook, RateDialogWithItsFiveStars) {
  Make();
  auto rate =
      std::dynamic_pointer_cast<UI_WidgetEvaluate>(engine::UIPackage::CreateObject("PkgCommon", "WidgetEvaluate"));
  ASSERT_NE(rate, nullptr);
  scene->container.Inject(*rate);
  rate->Initialize();
  scene->Frame(0.8f);
  ExpectLooksLikeGolden("rate_dialog_1080");
}

}  // namespace
}  // namespace tessary
