// Headless frames of the loading screen and of the home screen under its top bar, drawn from
// the shipped packages at 540 x 960 and compared with the golden PNGs in testdata/. After a
// deliberate change, look at the new frames first, then write the goldens again:
//   TESSARY_UPDATE_GOLDEN=1 ctest --test-dir <build> -R UiLook
// A failing comparison writes <name>_actual.png to the build folder.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/gui/gbutton.h"
#include "engine/gui/gcomponent.h"
#include "engine/gui/gloader.h"
#include "engine/gui/gprogress_bar.h"
#include "engine/gui/groot.h"
#include "engine/render/render_system.h"
#include "ui/views/built_ui_packages.h"

namespace tessary::views_test {
namespace {

std::filesystem::path TestData() { return std::filesystem::path(__FILE__).parent_path() / "testdata"; }

int PixelDiff(uint32_t a, uint32_t b) {
  int d = 0;
  for (int shift = 0; shift <= 16; shift += 8)
    d = std::max(d, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
  return d;
}

class UiLook : public testing::Test {
 protected:
  UiLook() {
    engine::RenderConfig config;
    config.headless = true;
    config.frameWidth = 540;
    config.frameHeight = 960;
    config.clearColor = engine::Color::FromHex(0x4FA38A);
    _render = std::make_unique<engine::RenderSystem>(
        config, [this](const std::string& path) { return _packages.ReadAsset(path); });
    _packages.Gui().SetTextureCache(&_render->Textures());
    engine::GRoot& root = _packages.Gui().Root();
    root.SetStageSize({540, 960});
    root.SetContentScaleFactor(1080, 1920);
  }
  ~UiLook() override {
    _packages.Gui().Root().RemoveChildren(0, -1, true);
    _packages.Gui().SetTextureCache(nullptr);
  }

  std::shared_ptr<engine::GComponent> Add(std::string_view package, std::string_view item) {
    auto obj = engine::UIPackage::CreateObject(package, item);
    auto comp = std::dynamic_pointer_cast<engine::GComponent>(obj);
    EXPECT_TRUE(comp) << package << "/" << item;
    if (comp) _packages.Gui().Root().AddChild(comp);
    return comp;
  }

  // Draws the root and compares it with testdata/<name>_golden.png.
  void ExpectLooksLikeGolden(const std::string& name) {
    _render->BeginFrame();
    _packages.Gui().Root().DrawTree(_render->GetCanvas());
    _render->EndFrame();
    const std::filesystem::path golden = TestData() / (name + "_golden.png");
    if (std::getenv("TESSARY_UPDATE_GOLDEN")) {
      ASSERT_TRUE(_render->SaveScreenshot(golden));
      GTEST_SKIP() << "golden written to " << golden;
    }
    SDL_Surface* loaded = IMG_Load(golden.string().c_str());
    ASSERT_NE(loaded, nullptr) << "no golden at " << golden << " (see the top of this file)";
    SDL_Surface* expected = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(expected->w, 540);
    ASSERT_EQ(expected->h, 960);
    long total = 0, off = 0;
    engine::FrameTarget& frame = _render->Frame();
    for (int y = 0; y < expected->h; ++y) {
      const auto* row =
          reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(expected->pixels) + y * expected->pitch);
      for (int x = 0; x < expected->w; ++x) {
        int d = PixelDiff(row[x] & 0xFFFFFF, frame.PixelRgb(x, y));
        total += d;
        off += d > 48 ? 1 : 0;
      }
    }
    SDL_FreeSurface(expected);
    const double pixels = 540.0 * 960.0;
    EXPECT_LT(double(total) / pixels, 1.5) << name << ": mean channel difference";
    EXPECT_LT(double(off) / pixels, 0.003) << name << ": share of pixels far from the golden";
    if (HasFailure()) _render->SaveScreenshot(testing_support::BuildDir() / (name + "_actual.png"));
  }

  BuiltUiPackages _packages;
  std::unique_ptr<engine::RenderSystem> _render;
};

TEST_F(UiLook, LoadingScreen) {
  auto loading = Add("PkgLoading", "Loading");
  ASSERT_TRUE(loading);
  loading->MakeFullScreen();
  auto* bar = loading->GetChild<engine::GProgressBar>("Prog_loading");
  ASSERT_NE(bar, nullptr);
  bar->SetMax(100);
  bar->SetValue(40);
  ExpectLooksLikeGolden("loading");
}

TEST_F(UiLook, HomeScreenUnderItsTopBar) {
  // The meadow theme's scene background behind the home screen, as the game shows it.
  auto background = std::make_shared<engine::GLoader>();
  background->SetUrl("Assets/AssetBundle/Texture/bg/t1.png");
  background->SetFill(engine::LoaderFillType::ScaleNoBorder);
  background->SetSize({1080, 1920});
  _packages.Gui().Root().AddChild(background);

  auto main = Add("PkgMain", "Main");
  auto top = Add("PkgCommon", "WidgetPanelTop");
  ASSERT_TRUE(main && top);
  main->MakeFullScreen();
  // What the home screen and the top bar's home layout do at show.
  main->GetChild<engine::GButton>("BtnStart")->SetTitle("LEVEL 12");
  main->GetChild("BtnDaily")->SetVisible(false);
  main->GetChild("DailyNew")->SetVisible(false);
  top->SetWidth(1080);
  top->GetChild("BtnReturn")->SetVisible(false);
  top->GetChild("BtnPaypal")->SetVisible(false);
  top->GetChild<engine::GButton>("BtnShop")->SetTitle("1250");
  top->GetChild<engine::GButton>("BtnHP")->SetTitle("Max");
  ExpectLooksLikeGolden("home");
}

}  // namespace
}  // namespace tessary::views_test
