// Headless frames of the loading screen, of the home screen under its top bar, and of the
// shop and the daily calendar filled as their screens fill them, drawn from the shipped
// packages at 540 x 960 and compared with the golden PNGs in testdata/. After a
// deliberate change, look at the new frames first, then write the goldens again:
//   TESSARY_UPDATE_GOLDEN=1 ctest --test-dir <build> -R UiLook
// A failing comparison writes <name>_actual.png to the build folder.
#include <gtest/gtest.h>

#include <set>

#include "engine/gui/gbutton.h"
#include "engine/gui/gcomponent.h"
#include "engine/gui/gloader.h"
#include "engine/gui/gprogress_bar.h"
#include "engine/gui/glist.h"
#include "engine/gui/groot.h"
#include "engine/gui/scroll_pane.h"
#include "engine/render/render_system.h"
#include "engine/render/render_test_helpers.h"
#include "ui/PkgCommon/UI_CommonDailyItem.h"
#include "ui/PkgDaily/UI_Daily.h"
#include "ui/PkgDaily/UI_DailyItem.h"
#include "ui/PkgShop/UI_Shop.h"
#include "ui/PkgShop/UI_WidgetAds.h"
#include "ui/PkgShop/UI_WidgetCommonGift.h"
#include "ui/PkgShop/UI_WidgetLimitGift.h"
#include "ui/PkgShop/UI_WidgetSub.h"
#include "ui/views/all_package_binders.h"
#include "ui/views/built_ui_packages.h"

namespace tessary::views_test {
namespace {

std::filesystem::path TestData() { return std::filesystem::path(__FILE__).parent_path() / "testdata"; }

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
    engine::render_test::ExpectFrameMatchesGolden(*_render, TestData() / (name + "_golden.png"),
                                                  testing_support::BuildDir() / (name + "_actual.png"));
  }

  // The meadow theme's scene background, as the game shows it behind its screens.
  void AddMeadowBackground() {
    auto background = std::make_shared<engine::GLoader>();
    background->SetUrl("Assets/AssetBundle/Texture/bg/t1.png");
    background->SetFill(engine::LoaderFillType::ScaleNoBorder);
    background->SetSize({1080, 1920});
    _packages.Gui().Root().AddChild(background);
  }

  // The top bar as a window screen with a shop and a return button lays it out.
  void AddTopBarWithShopAndReturn(const std::string& coins) {
    auto top = Add("PkgCommon", "WidgetPanelTop");
    ASSERT_TRUE(top);
    top->SetWidth(1080);
    for (const char* hidden : {"BtnSet", "BtnLevelC", "BtnFBLogin", "BtnPaypal", "BtnHP"}) top->GetChild(hidden)->SetVisible(false);
    top->GetChild<engine::GButton>("BtnShop")->SetTitle(coins);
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
  AddMeadowBackground();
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

TEST_F(UiLook, ShopWithItsCells) {
  BindAllPackages();
  AddMeadowBackground();
  std::shared_ptr<PkgShop::UI_Shop> shop = PkgShop::UI_Shop::CreateInstance();
  ASSERT_TRUE(shop && shop->m_WidgetContent && shop->m_WidgetContent->m_ShopList);
  shop->MakeFullScreen();
  _packages.Gui().Root().AddChild(shop);
  AddTopBarWithShopAndReturn("1250");
  engine::GList& list = *shop->m_WidgetContent->m_ShopList;
  // The cells as the shop fills them from its table: a limited offer, ad removal, the packs.
  auto props = [](engine::GList& props, int shuffle, int hint, int spyglass, bool limited) {
    const int counts[3] = {shuffle, limited ? spyglass : hint, limited ? hint : spyglass};
    for (int i = 0; i < 3; ++i) {
      props.GetChildAt(i)->SetVisible(counts[i] > 0);
      props.GetChildAt(i)->SetText(std::to_string(counts[i]));
    }
  };
  auto limited = PkgShop::UI_WidgetLimitGift::CreateInstance();
  ASSERT_TRUE(limited);
  limited->m_PackageTitle->SetText("Mega Pack");
  limited->m_BtnLimit->SetText("$9.99");
  limited->m_PackageLoader->SetUrl(engine::UIPackage::GetItemURL("PkgCommon", "icon_lg_1"));
  limited->m_LabGoldInfo->SetText("5000");
  props(*limited->m_ListProp, 10, 10, 10, true);
  limited->m_Txt_OtherInfo->SetText("-60%\nBest deal");
  limited->m_TxtLimitTime->SetVar("value", "05:42:17")->FlushVars();
  list.AddChild(limited);
  auto ads = PkgShop::UI_WidgetAds::CreateInstance();
  ASSERT_TRUE(ads);
  ads->m_BtnADS->SetText("$2.99");
  list.AddChild(ads);
  struct Pack {
    const char* name;
    int gold, shuffle, hint, spyglass;
    const char* discount;
    const char* price;
  } packs[] = {{"Starter Pack", 500, 2, 1, 1, "None", "$1.99"},
               {"Value Pack", 1500, 3, 3, 3, "Popular", "$4.99"},
               {"Super Pack", 4000, 6, 6, 6, "Best Value", "$9.99"}};
  for (int i = 0; i < 3; ++i) {
    auto pack = PkgShop::UI_WidgetCommonGift::CreateInstance();
    ASSERT_TRUE(pack);
    pack->m_PackageTitle->SetText(packs[i].name);
    pack->m_LabGoldInfo->SetText(std::to_string(packs[i].gold));
    props(*pack->m_ListProp, packs[i].shuffle, packs[i].hint, packs[i].spyglass, false);
    pack->m_BtnLimit->SetText(packs[i].price);
    pack->m_PackageIcon->SetSelectedIndex(i);
    if (std::string(packs[i].discount) == "None")
      pack->m_GroupSellInfo->SetVisible(false);
    else
      pack->m_Txt_OtherInfo->SetText(packs[i].discount);
    list.AddChild(pack);
  }
  auto coins = PkgShop::UI_WidgetSub::CreateInstance();
  ASSERT_TRUE(coins);
  coins->m_LabGoldInfo->SetText("1000");
  coins->m_BtnBuff->SetText("$1.99");
  coins->m_Discount->SetText("");
  list.AddChild(coins);
  list.ResizeToFit();
  EXPECT_GT(shop->m_WidgetContent->GetScrollPane()->MaxPos().y, 0) << "the list scrolls below the fold";
  ExpectLooksLikeGolden("shop");
}

TEST_F(UiLook, DailyCalendarOfAMonth) {
  BindAllPackages();
  AddMeadowBackground();
  std::shared_ptr<PkgDaily::UI_Daily> daily = PkgDaily::UI_Daily::CreateInstance();
  ASSERT_TRUE(daily && daily->m_Content);
  daily->MakeFullScreen();
  _packages.Gui().Root().AddChild(daily);
  AddTopBarWithShopAndReturn("325");
  PkgDaily::UI_DailyDialog& dialog = *daily->m_Content;
  // March 2025: the 1st is a Saturday, today is the 15th, the 12th is chosen to play; the
  // weekday puzzle types of the calendar table (Sunday first: photo, daily, clues, daily,
  // photo, clues, daily) on the day-cell pages (type - 2).
  dialog.m_DailyTop->m_YearMonth->SetText("2025\nMARCH");
  dialog.m_DailyTop->m_DayIndex->SetText("15");
  const int typePage[7] = {0, 2, 1, 2, 0, 1, 2};
  const int firstWeekday = 6, days = 31, today = 15, chosen = 12;
  const std::set<int> completed = {1, 2, 4, 5, 8, 9, 10, 13};
  engine::GList& grid = *dialog.m_ListDaily;
  for (int i = 0; i < grid.NumChildren(); ++i) {
    auto* cell = grid.GetChildAt(i)->As<PkgDaily::UI_DailyItem>();
    ASSERT_NE(cell, nullptr);
    const int day = i - firstWeekday + 1;
    cell->SetVisible(day >= 1 && day <= days);
    if (day < 1 || day > days) continue;
    cell->m_DayNum->SetText(std::to_string(day));
    if (day > today) {
      cell->m_BgState->SetSelectedIndex(4);
      cell->m_Played->SetSelectedIndex(2);
      cell->m_Selected->SetSelectedIndex(1);
      continue;
    }
    cell->m_Played->SetSelectedIndex(completed.contains(day) ? 1 : 0);
    cell->m_BgState->SetSelectedIndex(typePage[i % 7]);
    cell->m_Selected->SetSelectedIndex(day == chosen ? 0 : 1);
    cell->m_TextStatus->SetSelectedIndex(day == today ? 1 : 0);
  }
  // Eight stars this month: the first reward is paid, the month's theme is ahead.
  PkgDaily::UI_WidgetSlider& slider = *dialog.m_Slider;
  slider.SetMax(20);
  slider.SetValue(8);
  slider.m_Title->SetText("8/20");
  slider.m_Star->m_CState->SetSelectedIndex(1);
  slider.m_LabRewardGold1->SetVisible(false);
  slider.m_IconTheme->m_IconTheme->SetUrl(engine::UIPackage::GetItemURL("PkgDynamic_ThemeIcon", "t1003"));
  // The chosen day was not unlocked yet: the play button asks for the coins.
  dialog.m_BtnPlay->m_Text->SetSelectedIndex(1);
  PkgCommon::UI_CommonDailyItem& badge = *dialog.m_BtnPlay->m_DailyItem;
  badge.m_Title->SetText("12");
  badge.m_CBg->SetSelectedIndex(typePage[(firstWeekday + chosen - 1) % 7]);
  badge.m_CState->SetSelectedIndex(0);
  ExpectLooksLikeGolden("daily");
}

}  // namespace
}  // namespace tessary::views_test
