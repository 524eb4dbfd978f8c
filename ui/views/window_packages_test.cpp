// The window screens' packages (settings, word library, shop, themes, daily calendar, gift
// box) as the build ships them, beyond their names and kinds: the controller pages their
// screens select, the transition labels they hook, the template variables they fill, the
// list items they take, and the looks their screens start from.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/file_io.h"
#include "engine/gui/gbutton.h"
#include "engine/gui/glist.h"
#include "engine/gui/gtext_field.h"
#include "ui/PkgDaily/UI_Daily.h"
#include "ui/PkgDaily/UI_DailyItem.h"
#include "ui/PkgGift/UI_Gift.h"
#include "ui/PkgShop/UI_Shop.h"
#include "ui/PkgShop/UI_WidgetCommonGift.h"
#include "ui/PkgShop/UI_WidgetLimitGift.h"
#include "ui/PkgTheme/UI_ItemTheme.h"
#include "ui/PkgWords/UI_WidgetWords.h"
#include "ui/views/all_package_binders.h"
#include "ui/views/built_ui_packages.h"

namespace tessary::views_test {
namespace {

// Returns null when the created object is not a component; a null from CreateObject passes through
// the cast too, so callers test the result before they use it.
std::shared_ptr<engine::GComponent> Make(std::string_view package, std::string_view item) {
  return std::dynamic_pointer_cast<engine::GComponent>(engine::UIPackage::CreateObject(package, item));
}

// The page indexes a screen selects on a controller: the controller must have a page there.
struct Pages {
  std::string_view package, item, controller;
  // Zero-based, so the controller needs at least one page more than this number: 4 asks for five
  // pages.
  int highestPage;
};

// Each row holds the largest index, which covers the smaller ones. A screen that starts to select
// a higher page needs its row raised here, or the check passes on a package that lacks the page.
const std::vector<Pages> kPages = {
    {"PkgSetting", "WidgetContent", "CState", 1},
    {"PkgWords", "Words", "CState", 1},
    {"PkgShop", "WidgetLimitGift", "CIcon", 1},
    {"PkgShop", "WidgetLimitGift", "CPropNum", 1},
    {"PkgShop", "WidgetCommonGift", "CPropNum", 1},
    {"PkgTheme", "ItemTheme", "CShow", 1},
    {"PkgDaily", "DailyItem", "Selected", 1},
    {"PkgDaily", "DailyItem", "Played", 2},
    {"PkgDaily", "DailyItem", "BgState", 4},
    {"PkgDaily", "DailyItem", "TextStatus", 1},
    {"PkgDaily", "BtnPlay", "Text", 1},
    {"PkgDaily", "WidgetSlider", "CTheme", 1},
    {"PkgDaily", "LabSliderStar", "CState", 1},
    {"PkgGift", "GiftItem", "Box", 2},
    {"PkgGift", "GiftContent", "RewardState", 2},
    {"PkgLevelChoose", "ItemChapter", "CComplete", 2},
    {"PkgLevelChoose", "ItemLevel", "CBg", 1},
    {"PkgLevelChoose", "ItemLevel", "CLock", 1},
};

// Parsing with exceptions off gives a discarded value for malformed JSON, which is not an object.
// So an unreadable file, bad JSON and a table without dataArray all end as an empty array, and the
// caller has to check for rows.
nlohmann::json ShopRows() {
  std::optional<std::string> text = engine::ReadFile(testing_support::SourceDir() / "content/tables/ShopConfig.json");
  nlohmann::json table = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  return table.is_object() && table.contains("dataArray") ? table["dataArray"] : nlohmann::json::array();
}

TEST(UiWindows, ControllersHaveThePagesTheScreensSelect) {
  BuiltUiPackages packages;
  BindAllPackages();
  std::vector<std::string> problems;
  // Problems are collected rather than asserted, so one run reports every bad row instead of
  // stopping at the first. The controller pointer comes from the view, so it is read before the
  // view is disposed.
  auto check = [&](std::string_view package, std::string_view item, std::string_view controller, int highest) {
    std::string where = std::string(package) + "/" + std::string(item) + " " + std::string(controller);
    auto view = Make(package, item);
    engine::Controller* c = view ? view->GetController(controller) : nullptr;
    if (!c)
      problems.push_back(where + ": missing");
    else if (c->PageCount() <= highest)
      problems.push_back(where + ": " + std::to_string(c->PageCount()) + " pages, page " + std::to_string(highest) +
                         " is selected");
    if (view) view->Dispose();
  };
  for (const Pages& row : kPages) check(row.package, row.item, row.controller, row.highestPage);
  // The pack picture page of a gift pack is its shop row's id - 3.
  int packs = 0;
  // Only rows with shoptype 3 are packs; a row without the field counts as 0 and is skipped. A
  // pack with id 7 selects page 4 and so needs five pages.
  for (const nlohmann::json& row : ShopRows())
    if (row.value("shoptype", 0) == 3) {
      ++packs;
      check("PkgShop", "WidgetCommonGift", "PackageIcon", row.value("id", 0) - 3);
    }
  // Without this an empty or unread table would let the loop pass with nothing checked.
  EXPECT_GT(packs, 0);
  EXPECT_THAT(problems, testing::IsEmpty());
}

TEST(UiWindows, EachPackPictureAndDayLookShowsAPicture) {
  BuiltUiPackages packages;
  BindAllPackages();
  auto gift = PkgShop::UI_WidgetCommonGift::CreateInstance();
  ASSERT_TRUE(gift && gift->m_PackageIcon && gift->m_PackageLoader);
  std::set<std::string> urls;
  // Selecting a page lets the controller swap the loader's picture. The URL must resolve to a
  // package item, and the set drops repeats, so two packs that share a picture leave it smaller
  // than the page count.
  for (int page = 0; page < gift->m_PackageIcon->PageCount(); ++page) {
    gift->m_PackageIcon->SetSelectedIndex(page);
    EXPECT_TRUE(engine::UIPackage::GetItemByURL(gift->m_PackageLoader->Url())) << "page " << page;
    urls.insert(gift->m_PackageLoader->Url());
  }
  EXPECT_EQ(urls.size(), size_t(gift->m_PackageIcon->PageCount())) << "each pack has its own picture";

  auto day = PkgDaily::UI_DailyItem::CreateInstance();
  ASSERT_TRUE(day && day->m_BgState && day->m_bg_current);
  urls.clear();
  // UI_DailyItem::Show selects Type() - 2 for days up to today and 4 for later ones, so pages 0, 1
  // and 2 belong to types 2, 3 and 4. Page 3 is not part of this check.
  for (int page : {0, 1, 2, 4}) {
    day->m_BgState->SetSelectedIndex(page);
    EXPECT_TRUE(engine::UIPackage::GetItemByURL(day->m_bg_current->Url())) << "page " << page;
    urls.insert(day->m_bg_current->Url());
  }
  EXPECT_EQ(urls.size(), 4u) << "each puzzle type and the future look apart";
}

TEST(UiWindows, TemplateTextsTakeTheValueTheScreensSet) {
  BuiltUiPackages packages;
  BindAllPackages();
  struct Case {
    std::string_view package, item, path;
  } cases[] = {
      {"PkgWords", "WidgetWords", "TxtDec"},
      {"PkgShop", "WidgetLimitGift", "TxtLimitTime"},
      {"PkgTheme", "ItemTheme", "TxtCondition"},
      {"PkgDaily", "Daily", "ThemePreview.Text"},
  };
  for (const Case& c : cases) {
    auto view = Make(c.package, c.item);
    ASSERT_TRUE(view) << c.item;
    auto* text = dynamic_cast<engine::GTextField*>(view->GetChildByPath(c.path));
    ASSERT_NE(text, nullptr) << c.item << " " << c.path;
    // FlushVars applies the variable before the text is read. A text with no value placeholder
    // would not show 4321, and the substring match leaves the wording around the placeholder free.
    text->SetVar("value", "4321")->FlushVars();
    EXPECT_THAT(text->DisplayText(), testing::HasSubstr("4321")) << c.item << " " << c.path;
    view->Dispose();
  }
}

TEST(UiWindows, ListsHoldTheItemsTheScreensTake) {
  BuiltUiPackages packages;
  BindAllPackages();
  // The calendar: six leading blanks and 31 days, every one a day cell.
  auto daily = PkgDaily::UI_Daily::CreateInstance();
  ASSERT_TRUE(daily && daily->m_Content && daily->m_Content->m_ListDaily);
  engine::GList* days = daily->m_Content->m_ListDaily;
  EXPECT_GE(days->NumChildren(), 37);
  for (int i = 0; i < days->NumChildren(); ++i)
    EXPECT_TRUE(days->GetChildAt(i)->As<PkgDaily::UI_DailyItem>()) << "cell " << i;
  // The gift cells take their three prop buttons from their prop lists.
  auto pack = PkgShop::UI_WidgetCommonGift::CreateInstance();
  auto limited = PkgShop::UI_WidgetLimitGift::CreateInstance();
  ASSERT_TRUE(pack && limited);
  for (engine::GList* list : {pack->m_ListProp, limited->m_ListProp}) {
    ASSERT_NE(list, nullptr);
    // Folding closes the gap of a hidden prop button, so a gift with fewer than three props still
    // lays out without holes.
    EXPECT_TRUE(list->FoldInvisibleItems());
    ASSERT_GE(list->NumChildren(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(list->GetChildAt(i)->As<engine::GButton>()) << i;
  }
  // The shop and theme lists make their cells from the pool.
  auto shop = PkgShop::UI_Shop::CreateInstance();
  ASSERT_TRUE(shop && shop->m_WidgetContent && shop->m_WidgetContent->m_ShopList);
  EXPECT_EQ(shop->m_WidgetContent->m_ShopList->NumChildren(), 0);
  auto theme = Make("PkgTheme", "WidgetContent");
  auto* themes = theme ? theme->GetChild<engine::GList>("List") : nullptr;
  ASSERT_NE(themes, nullptr);
  // With no URL given the pool makes the list's default item, so the cast proves both that default
  // and the class bound to it.
  EXPECT_TRUE(themes->AddItemFromPool()->As<PkgTheme::UI_ItemTheme>());
}

TEST(UiWindows, TransitionsHaveTheLabelsTheScreensHook) {
  BuiltUiPackages packages;
  BindAllPackages();
  auto slider = Make("PkgDaily", "WidgetSlider");
  ASSERT_TRUE(slider);
  for (std::string_view label : {"LabRewardGold1", "LabRewardGold2", "LabRewardGold3"}) {
    auto* gold = slider->GetChild<engine::GComponent>(label);
    ASSERT_NE(gold, nullptr) << label;
    engine::Transition* gain = gold->GetTransition("EffGain");
    ASSERT_NE(gain, nullptr) << label;
    // Empty when the transition has no such label. The comparison below is strict, so a label
    // placed at the very end of the transition fails too.
    std::optional<float> at = gain->GetLabelTime("LabScale");
    ASSERT_TRUE(at) << label;
    EXPECT_LT(*at, gain->TotalDuration()) << "the coins fly while the label still shows";
  }
}

TEST(UiWindows, ScreensStartFromTheLooksTheirCodeExpects) {
  BuiltUiPackages packages;
  BindAllPackages();
  // The gift box reveals its reward, texts and buttons from nothing.
  auto gift = PkgGift::UI_Gift::CreateInstance();
  ASSERT_TRUE(gift && gift->m_Content);
  PkgGift::UI_GiftContent& box = *gift->m_Content;
  ASSERT_TRUE(box.m_RewardIcon && box.m_Congratulations && box.m_PropNum && box.m_BtnClaim);
  EXPECT_EQ(box.m_RewardIcon->Alpha(), 0);
  EXPECT_EQ(box.m_Congratulations->Alpha(), 0);
  EXPECT_EQ(box.m_PropNum->Alpha(), 0);
  EXPECT_EQ(box.m_BtnClaim->Alpha(), 0);
  // The casts give both pointers one type, which the braced list needs if the button classes
  // differ.
  for (engine::GObject* button : {static_cast<engine::GObject*>(box.m_BtnCollect_once),
                                  static_cast<engine::GObject*>(box.m_BtnCollectAd)}) {
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Scale(), engine::Vec2(0, 0));
  }
  // The boxes stop their idle play at its end: their own size.
  for (auto* item : {box.m_Container->m_Gift1, box.m_Container->m_Gift2, box.m_Container->m_Gift3}) {
    ASSERT_NE(item, nullptr);
    item->m_scale->Play();
    // The first argument jumps to the end values and the second leaves the completion callback
    // out, so the scale read next is the transition's last one, whatever moment it was stopped at.
    item->m_scale->Stop(true, false);
    EXPECT_EQ(item->Scale(), engine::Vec2(1, 1));
  }
  // The shop's close offers and the calendar's preview and reward panel start hidden.
  auto shop = PkgShop::UI_Shop::CreateInstance();
  ASSERT_TRUE(shop && shop->m_WidgetAD && shop->m_WidgetInduceAd);
  EXPECT_FALSE(shop->m_WidgetAD->Visible());
  EXPECT_FALSE(shop->m_WidgetInduceAd->Visible());
  auto daily = PkgDaily::UI_Daily::CreateInstance();
  ASSERT_TRUE(daily && daily->m_ThemePreview && daily->m_Content->m_WidgetGainReward);
  EXPECT_EQ(daily->m_ThemePreview->Alpha(), 0);
  // Alpha is separate from touch, so a preview faded to 0 could still catch taps meant for the
  // calendar unless touch is off as well.
  EXPECT_FALSE(daily->m_ThemePreview->Touchable());
  EXPECT_FALSE(daily->m_Content->m_WidgetGainReward->Visible());
  // The word library's detail popup shows only on its page.
  auto words = Make("PkgWords", "Words");
  ASSERT_TRUE(words);
  // The popup follows the CState page and nothing here calls SetVisible, so IsShown must change
  // with the page alone.
  EXPECT_FALSE(words->GetChild("WidgetDetail")->IsShown());
  words->GetController("CState")->SetSelectedIndex(1);
  EXPECT_TRUE(words->GetChild("WidgetDetail")->IsShown());
}

}  // namespace
}  // namespace tessary::views_test
