// Every package item the game reaches by name or address exists in the shipped packages:
// the items the code names, the package item URLs it keeps as constants, each screen's
// component, and the pictures the configuration tables name (theme skins, blocks, theme
// icons, limited-offer icons, window backgrounds). Each table below is a list of rows: add rows for a package
// when its code names more.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/file_io.h"
#include "ui/views/built_ui_packages.h"

namespace tessary::views_test {
namespace {

using engine::PackageItemType;

// One expected item. Missing accepts it when the package is loaded, holds an item of that name,
// and that item has the same type. The strings are owned rather than viewed because TablePictures
// puts its names together at run time.
struct Named {
  // Kept apart because the package is looked up first and the item inside it; they are joined as
  // "package/item" only for the report.
  std::string package, item;
  // Image also makes Missing read the picture's bytes out of a bundle; any other type is checked
  // for presence and type alone.
  PackageItemType type;
};

// Items the code names.
const std::vector<Named> kNamedItems = {
    {"PkgCommon", "lab_preview", PackageItemType::Image},
    {"PkgCommon", "reward_coin", PackageItemType::Image},
    {"PkgCommon", "reward_prop_reset", PackageItemType::Image},
    {"PkgCommon", "reward_prop_tip", PackageItemType::Image},
    {"PkgCommon", "reward_prop_search", PackageItemType::Image},
    {"PkgCommon", "reward_prop_parrot", PackageItemType::Image},
    // Screens: the component named by each screen key, in its package.
    {"PkgLoading", "Loading", PackageItemType::Component},
    {"PkgMain", "Main", PackageItemType::Component},
    {"PkgGame", "Game", PackageItemType::Component},
    {"PkgLevelChoose", "Level", PackageItemType::Component},
    {"PkgCommon", "TopPanel", PackageItemType::Component},
    {"PkgCommon", "TutorialPanel", PackageItemType::Component},
    {"PkgCommon", "InstTip", PackageItemType::Component},
    {"PkgCommon", "InstTipPanel", PackageItemType::Component},
    {"PkgCommon", "LimitGiftPanel", PackageItemType::Component},
    {"PkgCommon", "QoTixian", PackageItemType::Component},
    {"PkgCommon", "QoEvent", PackageItemType::Component},
    {"PkgCommon", "Rule", PackageItemType::Component},
    {"PkgCommon", "Checkout", PackageItemType::Component},
    {"PkgCommon", "Revive", PackageItemType::Component},
    {"PkgSetting", "Setting", PackageItemType::Component},
    {"PkgWords", "Words", PackageItemType::Component},
    {"PkgShop", "Shop", PackageItemType::Component},
    {"PkgTheme", "Theme", PackageItemType::Component},
    {"PkgDaily", "Daily", PackageItemType::Component},
    {"PkgGift", "Gift", PackageItemType::Component},
    // Widgets the code creates by name.
    {"PkgCommon", "WidgetTipPanel", PackageItemType::Component},
    {"PkgCommon", "WidgetPanelTop", PackageItemType::Component},
    {"PkgCommon", "TipWidget", PackageItemType::Component},
    {"PkgCommon", "PopInduceGiftBox", PackageItemType::Component},
    {"PkgCommon", "WidgetSpecicalGoldReward", PackageItemType::Component},
    {"PkgCommon", "WidgetEvaluate", PackageItemType::Component},
    {"PkgGame", "WidgetWorldHorList", PackageItemType::Component},
    {"PkgGame", "WidgetWordPoint", PackageItemType::Component},
    {"PkgGame", "LabTipChar", PackageItemType::Component},
    {"PkgGame", "LabPointGold", PackageItemType::Component},
    {"PkgGame", "LabChar", PackageItemType::Component},
    {"PkgGame", "WidgetResult", PackageItemType::Component},
    {"PkgGame", "WidgetDictionary", PackageItemType::Component},
    {"PkgShop", "WidgetAds", PackageItemType::Component},
    {"PkgShop", "WidgetCommonGift", PackageItemType::Component},
    {"PkgShop", "WidgetSub", PackageItemType::Component},
    {"PkgShop", "WidgetLimitGift", PackageItemType::Component},
    {"PkgWords", "WidgetWords", PackageItemType::Component},
    {"PkgGift", "Gift", PackageItemType::Component},
};

// Package item URLs the code keeps, with the item each must be.
const std::vector<std::pair<std::string, std::string>> kUrls = {
    {"ui://24cmzxr3zxwx0", "Loading"},
    {"ui://ygm11ohjmtwi0", "Main"},
    {"ui://894pazw6fwg30", "Game"},
    {"ui://894pazw6fwg3p", "WidgetWorldVerList"},
    {"ui://894pazw6fwg3f", "WidgetWordPoint"},
    {"ui://894pazw6fwg3o", "T_LabWord"},
    {"ui://894pazw6fwg3b", "WidgetResult"},
    {"ui://894pazw6nk1h4l", "WidgetResultContent"},
    {"ui://894pazw6vfjn64", "WidgetResultDaily"},
    {"ui://894pazw6e4r34s", "WidgetBonus"},
    {"ui://894pazw6ok1t5a", "WidgetDictionary"},
    {"ui://894pazw6k8676k", "WidgetParrot"},
    {"ui://894pazw6rw663f", "WidgetCustomTxt"},
    {"ui://894pazw6wphi3t", "WidgetGetIt"},
    {"ui://894pazw6g1d25l", "LabChar"},
    {"ui://r85ivp9lhz8h8t", "WidgetSpecicalGoldReward"},
    {"ui://r85ivp9ll2o6s6l", "WidgetInduceAd"},
    {"ui://r85ivp9lo3jms5x", "WidgetEvaluate"},
    {"ui://r85ivp9lpf6us69", "WidgetLimitGiftPanel"},
    {"ui://r85ivp9lqaz77u", "TitleComp"},
    {"ui://7idcd8a0wphi46", "BtnFbCon"},
    {"ui://7idcd8a0wphi40", "BtnSeleted"},
    {"ui://7idcd8a0wphi42", "BtnTheme"},
    {"ui://7idcd8a0fwg33i", "Setting"},
    {"ui://7idcd8a0nk1h47", "WidgetContent"},
    {"ui://78vyyaigwphia", "ItemCountInfo"},
    {"ui://78vyyaignk1h4e", "WidgetContent"},
    {"ui://78vyyaigwphic", "WidgetWords"},
    {"ui://78vyyaigwphi0", "Words"},
    {"ui://7yj3dr3sde1dm", "BtnProp"},
    {"ui://7yj3dr3swphi3", "Shop"},
    {"ui://7yj3dr3swphi8", "WidgetAds"},
    {"ui://7yj3dr3swphi6", "WidgetCommonGift"},
    {"ui://7yj3dr3sqaz7o", "WidgetContent"},
    {"ui://7yj3dr3swphi9", "WidgetLimitGift"},
    {"ui://7yj3dr3sbhafp", "WidgetShopAD"},
    {"ui://7yj3dr3swphi7", "WidgetSub"},
    {"ui://7fn2l54ywphi7", "ItemTheme"},
    {"ui://7fn2l54ywphi6", "Theme"},
    {"ui://7fn2l54yqaz78", "WidgetContent"},
    {"ui://71k0w3zqk53fo", "BtnPlay"},
    {"ui://71k0w3zqjmkck", "Daily"},
    {"ui://71k0w3zqnyptw", "DailyDialog"},
    {"ui://71k0w3zqsd8qn", "DailyItem"},
    {"ui://71k0w3zqs5xx10", "DailyThemePreview"},
    {"ui://71k0w3zqjmkcm", "DailyTop"},
    {"ui://71k0w3zqk53fs", "LabRewardGold"},
    {"ui://71k0w3zqk53ft", "LabSliderStar"},
    {"ui://71k0w3zqs5xxz", "themeBtn"},
    {"ui://71k0w3zqk53fp", "WidgetSlider"},
    {"ui://dlhe0psnjjlp9", "BoxContainer"},
    {"ui://dlhe0psnjjlp6", "Gift"},
    {"ui://dlhe0psnjjlp7", "GiftContent"},
    {"ui://dlhe0psnmc5ps70", "GiftItem"},
    {"ui://dlhe0psnngf8g", "RewardItem"},
};

// Reads content/tables/<name>.json from the source tree, not from the build, and returns its
// dataArray. A file that is absent, malformed or of another shape fails the running test and gives
// an empty array, so the callers' loops run zero times instead of throwing.
nlohmann::json Table(const std::string& name) {
  std::optional<std::string> text = engine::ReadFile(testing_support::SourceDir() / "content/tables" / (name + ".json"));
  // The null callback and false turn parse exceptions off: bad text gives a discarded value, and
  // an unread file gives a null one. Neither is an object, so the single check below covers both.
  nlohmann::json table = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  // EXPECT, not ASSERT: the ASSERT macros return without a value, which does not compile in a
  // function that returns one.
  EXPECT_TRUE(table.is_object() && table.contains("dataArray")) << name;
  // The condition is tested again because a failed EXPECT_TRUE carries on, and the value may still
  // be null or discarded here.
  return table.is_object() && table.contains("dataArray") ? table["dataArray"] : nlohmann::json::array();
}

// The pictures the configuration tables name: each theme row's button skins (normal and
// pressed), found-word cell, small and title backgrounds, chapter band, letter block and theme
// icon, and the icon of each limited-time offer.
std::vector<Named> TablePictures() {
  // Theme rows come first, then the offers. Nothing removes duplicates, and the size check in
  // PicturesTheTablesNameExist counts them too.
  std::vector<Named> rows;
  // Gives each row the Image type, so Missing also reads the picture behind every name added here.
  auto add = [&](std::string package, std::string item) {
    rows.push_back({std::move(package), std::move(item), PackageItemType::Image});
  };
  // Each theme row adds 14 names: four button styles for each of two colours make 8, and the six
  // single pictures after them make 14.
  for (const nlohmann::json& row : Table("ThemeConfig")) {
    // A column that is absent reads as 0, so the names become t0_... and are reported unless the
    // package really holds them.
    const std::string normal = std::to_string(row.value("btnnormalcolor", 0));
    const std::string pressed = std::to_string(row.value("btnpresscolor", 0));
    // With normal 3 and pressed 4 this gives t3_img_btn1, t3_img_btn2, t3_img_btn4, t3_img_btn5
    // and the same four for t4. Equal colours add the same names twice, so a picture that is
    // absent is then listed twice.
    for (const std::string& n : {normal, pressed})
      for (int style : {1, 2, 4, 5}) add("PkgCommon", "t" + n + "_img_btn" + std::to_string(style));
    // Style 3 is asked for in the normal colour only, which is why the loop above leaves it out.
    add("PkgCommon", "t" + normal + "_img_btn3");
    add("PkgCommon", "theme_bg_" + normal);
    add("PkgCommon", "theme_title_t" + normal + "_bg2");
    add("PkgLevelChoose", "theme_t" + normal + "_bg1");
    // The block and the icon below take their numbers from columns of their own, so they need not
    // match the button colour.
    add("PkgCommon", "t" + std::to_string(row.value("blocknormalcolor", 0)) + "_block");
    add("PkgDynamic_ThemeIcon", "t" + std::to_string(row.value("bgid", 0)));
  }
  // Only rows of shoptype 1 have such an icon: id 1 asks for icon_lg_1. A row without the column
  // reads 0 and is skipped.
  for (const nlohmann::json& row : Table("ShopConfig"))
    if (row.value("shoptype", 0) == 1) add("PkgCommon", "icon_lg_" + std::to_string(row.value("id", 0)));
  return rows;
}

// Returns one text for each row that fails, in row order and for its first fault only, so an empty
// result means that all rows passed. Packages are found through the static lookup of UIPackage,
// which the BuiltUiPackages constructor fills; the argument itself serves to read pictures.
std::vector<std::string> Missing(const BuiltUiPackages& packages, const std::vector<Named>& rows) {
  std::vector<std::string> missing;
  for (const Named& row : rows) {
    std::string where = row.package + "/" + row.item;
    engine::UIPackage* pkg = engine::UIPackage::GetByName(row.package);
    // A null package gives a null item, so both cases meet in the next branch and the suffix there
    // tells them apart.
    const engine::PackageItem* item = pkg ? pkg->GetItemByName(row.item) : nullptr;
    if (!item) {
      missing.push_back(where + (pkg ? "" : " (package not built)"));
    } else if (item->type != row.type) {
      // Tested before the picture is read, since only an Image row expects a picture file behind
      // its item.
      missing.push_back(where + ": of another type");
    } else if (row.type == PackageItemType::Image && !packages.ReadAsset(item->file)) {
      // ReadAsset searches every bundle, so the picture may lie in another bundle than its
      // package.
      missing.push_back(where + ": no picture " + item->file);
    }
  }
  return missing;
}

// The packages object has to exist before Missing runs, as its constructor loads what the lookups
// find.
TEST(UiAddresses, ItemsTheCodeNamesExist) {
  BuiltUiPackages packages;
  EXPECT_THAT(Missing(packages, kNamedItems), testing::IsEmpty());
}

// Compares the name and the type behind each URL. The name alone would not do: WidgetContent
// stands in the table under four URLs, one for each of four packages.
TEST(UiAddresses, UrlsTheCodeKeepsNameTheirItems) {
  BuiltUiPackages packages;
  std::vector<std::string> wrong;
  for (const auto& [url, name] : kUrls) {
    // Null for a URL that leads to no item, hence the null test before the item is read, here and
    // again in the message.
    const engine::PackageItem* item = engine::UIPackage::GetItemByURL(url);
    if (!item || item->name != name || item->type != PackageItemType::Component)
      wrong.push_back(url + " is " + (item ? item->name : "nothing") + ", not the component " + name);
  }
  EXPECT_THAT(wrong, testing::IsEmpty());
}

TEST(UiAddresses, PicturesTheTablesNameExist) {
  BuiltUiPackages packages;
  std::vector<Named> rows = TablePictures();
  // 17 * 14 is 238 and the comparison is strict, so 17 theme rows alone are not enough: at least
  // one offer must follow. It also stops an empty table from passing with nothing checked.
  EXPECT_GT(rows.size(), 17u * 14u);
  EXPECT_THAT(Missing(packages, rows), testing::IsEmpty());
}

// Backgrounds are checked by full asset path and not through Missing, because they are not items
// of a package.
TEST(UiAddresses, WindowBackgroundOfEveryThemeExists) {
  BuiltUiPackages packages;
  std::vector<std::string> missing;
  for (const nlohmann::json& row : Table("ThemeConfig")) {
    // A row with bgid 1003 asks for Assets/AssetBundle/Texture/BackGround1003.png.
    std::string path = "Assets/AssetBundle/Texture/BackGround" + std::to_string(row.value("bgid", 0)) + ".png";
    if (!packages.ReadAsset(path)) missing.push_back(path);
  }
  EXPECT_THAT(missing, testing::IsEmpty());
}

}  // namespace
}  // namespace tessary::views_test
