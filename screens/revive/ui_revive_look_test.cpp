// Headless 1080 x 1920 frames of the revive dialog, opened through the router over the shipped
// packages on the meadow background, with a rewarded video ready and without one, compared
// with the golden PNGs in testdata/. After a deliberate change, look at the new frames first,
// then write the goldens again:
//   TESSARY_UPDATE_GOLDEN=1 ctest --test-dir <build> -R ReviveLook
// A failing comparison writes <name>_actual.png to the build folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/revive_data.h"
#include "engine/gui/gloader.h"
#include "engine/render/render_system.h"
#include "engine/render/render_test_helpers.h"
#include "screens/revive/revive_ads.h"
#include "screens/revive/ui_revive.h"
#include "screens/screens_test_scene.h"

namespace tessary {
namespace {

using screens_test::ScreenScene;

struct ReadyVideo : IReviveAds {
  bool IsRewardADReady() const override { return true; }
  void ShowRewardedVideo(const std::string&) override {}
};

TEST(ReviveLook, TheDialogWithAndWithoutAReadyVideo) {
  struct Row {
    const char* golden;
    bool video;
  };
  for (const Row& r : {Row{"revive_video_ready", true}, Row{"revive_no_video", false}}) {
    SCOPED_TRACE(r.golden);
    ReadyVideo video;
    ScreenScene scene([&](ScreenScene& s) {
      if (r.video) s.container.BindInstance<IReviveAds>(video);
    });
    engine::RenderConfig config;
    config.headless = true;
    config.frameWidth = 1080;
    config.frameHeight = 1920;
    config.clearColor = engine::Color::FromHex(0x4FA38A);
    engine::RenderSystem render(config, [&scene](const std::string& path) { return scene.packages.ReadAsset(path); });
    scene.packages.Gui().SetTextureCache(&render.Textures());
    scene.profile->AddGold(1250 - scene.profile->Coin(), "look", false);
    auto background = std::make_shared<engine::GLoader>();
    background->SetUrl("Assets/AssetBundle/Texture/bg/t1.png");
    background->SetFill(engine::LoaderFillType::ScaleNoBorder);
    background->SetSize({1080, 1920});
    background->SetSortingOrder(-1);
    scene.packages.Gui().Root().AddChild(background);

    scene.Fire("Revive", EState::EShow, std::make_shared<ReviveData>("Main", nullptr));
    ASSERT_NE(scene.Screen<UIRevive>("Revive"), nullptr);
    scene.Frame(1.0f);
    render.BeginFrame();
    scene.packages.Gui().Root().DrawTree(render.GetCanvas());
    render.EndFrame();
    engine::render_test::ExpectFrameMatchesGolden(
        render, testing_support::SourceDir() / "screens/revive/testdata" / (std::string(r.golden) + "_golden.png"),
        testing_support::BuildDir() / (std::string(r.golden) + "_actual.png"));
    scene.packages.Gui().SetTextureCache(nullptr);
  }
}

}  // namespace
}  // namespace tessary
