// Headless 1080 x 1920 frames of the top overlay's tips and offer and of both interstitial
// notices, opened through the router over the shipped packages, on the meadow background,
// compared with the golden PNGs in testdata/. After a deliberate change, look at the new
// frames first, then write the goldens again:
//   TESSARY_UPDATE_GOLDEN=1 ctest --test-dir <build> -R OverlayLook
// A failing comparison writes <name>_actual.png to the build folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/signals.h"
#include "engine/bundle/bundle_archive.h"
#include "engine/gui/gloader.h"
#include "engine/render/render_system.h"
#include "engine/render/render_test_helpers.h"
#include "screens/overlay_test_scene.h"
#include "ui/global_ui_controller.h"
#include "ui/widget_top_type.h"

namespace tessary {
namespace {

using overlay_test::OverlayScene;
using overlay_test::OverlaySceneOptions;

std::filesystem::path TestData() { return std::filesystem::path(__FILE__).parent_path() / "testdata"; }

// Every built bundle, for the renderer's pictures.
class BundleReader {
 public:
  BundleReader() {
    std::error_code ec;
    const auto folder = testing_support::BuildDir() / "StreamingAssets" / "AssetBundles" / "Linux";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec))
      if (entry.is_regular_file())
        if (auto bundle = engine::BundleArchive::Open(entry.path())) _bundles.push_back(std::move(bundle));
  }
  std::optional<std::string> Read(const std::string& path) const {
    for (const auto& bundle : _bundles)
      if (bundle->Contains(path)) return bundle->Read(path);
    return std::nullopt;
  }

 private:
  std::vector<std::shared_ptr<engine::BundleArchive>> _bundles;
};

class OverlayLook : public ::testing::Test {
 protected:
  // No scene effects: confetti particles would make the frames differ from run to run.
  OverlayLook() : s(OverlaySceneOptions{.withScene = false}) {
    engine::RenderConfig config;
    config.headless = true;
    config.frameWidth = 1080;
    config.frameHeight = 1920;
    config.clearColor = engine::Color::FromHex(0x4FA38A);
    render = std::make_unique<engine::RenderSystem>(
        config, [this](const std::string& path) { return bundles.Read(path); });
    s.gui.SetTextureCache(&render->Textures());
    auto background = std::make_shared<engine::GLoader>();
    background->SetUrl("Assets/AssetBundle/Texture/bg/t1.png");
    background->SetFill(engine::LoaderFillType::ScaleNoBorder);
    background->SetSize({1080, 1920});
    s.gui.Root().AddChildAt(background, 0);
    // The overlay over the home screen's top bar.
    s.Get<GlobalUIController>()->ShowPanelTopWidget(EWidgetTopType::EMain);
    s.Profile().AddGold(1250, "test", false);
    s.bus->Fire(UICoinSignal());
    s.Step(1.0f);  // the top bar has settled
    s.Open("TopPanel");
  }
  ~OverlayLook() override {
    s.gui.Root().RemoveChildren(0, -1, true);
    s.gui.SetTextureCache(nullptr);
  }

  void ExpectLooksLikeGolden(const std::string& name) {
    render->BeginFrame();
    s.gui.Root().DrawTree(render->GetCanvas());
    render->EndFrame();
    engine::render_test::ExpectFrameMatchesGolden(*render, TestData() / (name + "_golden.png"),
                                                  testing_support::BuildDir() / (name + "_actual.png"));
  }

  BundleReader bundles;
  OverlayScene s;
  std::unique_ptr<engine::RenderSystem> render;
};

TEST_F(OverlayLook, MessageBox) {
  s.bus->Fire(TipSignal{"Reach [b][color=#D264DC]level 21[/color][/b] to unlock Daily Challenge.", 2});
  s.Step(0.5f);
  ExpectLooksLikeGolden("overlay_message_box");
}

TEST_F(OverlayLook, Toast) {
  s.bus->Fire(TipSignal{"NO ADS", 1});
  s.Step(0.3f);
  ExpectLooksLikeGolden("overlay_toast");
}

TEST_F(OverlayLook, PushMessage) {
  s.bus->Fire(TipSignal{"Enjoy your uninterrupted experience.", 3});
  s.Step(1.0f);
  ExpectLooksLikeGolden("overlay_push_message");
}

TEST_F(OverlayLook, OfferWithItsGiftBox) {
  auto data = std::make_shared<CloudData>();
  data->open = 1;
  data->current = "coinsReward";
  data->amount = 100;
  UIInduceAdPanelSignal offer(data, "game_gift_box");
  offer.IsShowBox = true;
  s.bus->Fire(offer);
  s.Step(2.2f);
  ExpectLooksLikeGolden("overlay_offer_gift_box");
}

TEST_F(OverlayLook, WakeUpNotice) {
  s.Open("InstTip");
  s.Step(0.1f);
  ExpectLooksLikeGolden("notice_inst_tip");
}

TEST_F(OverlayLook, ExchangeOffer) {
  s.Profile().EntryLevel(20);
  s.Get<ADController>()->ShowInterstitial(1, nullptr);
  s.Step(1.5f);
  ExpectLooksLikeGolden("notice_exchange_offer");
}

}  // namespace
}  // namespace tessary
