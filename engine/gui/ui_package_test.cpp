// Package loading, item lookup by name and address, creation, and registered classes for
// items built directly, nested and from another package.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/gui/gui.h"
#include "engine/gui/gimage.h"
#include "engine/gui/glist.h"
#include "engine/gui/gloader.h"
#include "engine/gui/gprogress_bar.h"
#include "engine/gui/grich_text_field.h"
#include "engine/gui/gui_test_support.h"
#include "engine/gui/ui_object_factory.h"

namespace engine {
namespace {

using gui_test::SampleGui;

// View classes as the generator writes them: fields bound by name after the build.
class UI_Badge : public GComponent {
 public:
  static constexpr const char* URL = "ui://k2b9x0qabdg0";
  GGraph* m_bg = nullptr;
  GImage* m_icon = nullptr;
  int constructed = 0;
  // Counting the runs lets a test show that the hook ran once for the object, even after the class
  // was registered twice.
  void OnConstruct() override {
    m_bg = GetChild<GGraph>("bg");
    m_icon = GetChild<GImage>("icon");
    ++constructed;
  }
};

class UI_BtnMain : public GButton {
 public:
  static constexpr const char* URL = "ui://t3st0pkgbtn0";
  GTextField* m_title = nullptr;
  Controller* m_button = nullptr;
  void OnConstruct() override {
    m_title = GetChild<GTextField>("title");
    m_button = GetController("button");
  }
};

// Binds one child from its own package and one from the icons package to further view classes, so
// a single build of this component exercises nested and cross-package registration together.
class UI_Panel : public GComponent {
 public:
  static constexpr const char* URL = "ui://t3st0pkgpnl0";
  Controller* m_CState = nullptr;
  UI_Badge* m_Badge = nullptr;
  UI_BtnMain* m_BtnOK = nullptr;
  GList* m_ListStar = nullptr;
  GRichTextField* m_TxtTip = nullptr;
  Transition* m_EffShow = nullptr;
  bool badgeBoundFirst = false;
  void OnConstruct() override {
    m_CState = GetController("CState");
    m_Badge = GetChild<UI_Badge>("Badge");
    m_BtnOK = GetChild<UI_BtnMain>("BtnOK");
    m_ListStar = GetChild<GList>("ListStar");
    m_TxtTip = GetChild<GRichTextField>("TxtTip");
    m_EffShow = GetTransition("EffShow");
    // Samples the badge while the panel is still binding its own fields. It is true only if the
    // badge's OnConstruct has already run, so it records the build order and not merely the final
    // state.
    badgeBoundFirst = m_Badge && m_Badge->m_icon != nullptr;
  }
};

// Follows a package through its life: found by name and id, addressed by item, asked for things it
// lacks, added a second time and finally removed.
TEST(UIPackage, LoadsFromABundleAndFindsItemsByNameAndAddress) {
  SampleGui s;
  ASSERT_NE(s.sample, nullptr);
  ASSERT_NE(s.icons, nullptr);
  EXPECT_EQ(s.sample->Id(), "t3st0pkg");
  EXPECT_EQ(UIPackage::GetByName("PkgSample"), s.sample);
  EXPECT_EQ(UIPackage::GetById("k2b9x0qa"), s.icons);
  // The folder keeps its trailing slash and drops the file part of the path
  // UI/PkgSample/PkgSample.
  EXPECT_EQ(s.sample->AssetFolder(), "Assets/AssetBundle/UI/PkgSample/");

  // The address joins the package id t3st0pkg with the item id pnl0, not with the item's name.
  EXPECT_EQ(UIPackage::GetItemURL("PkgSample", "Panel"), "ui://t3st0pkgpnl0");
  EXPECT_EQ(UIPackage::GetItemURL("PkgSampleIcons", "coin"), "ui://k2b9x0qacoin0");
  const PackageItem* coin = UIPackage::GetItemByURL("ui://k2b9x0qacoin0");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->name, "coin");
  EXPECT_EQ(coin->size, Vec2(96, 96));  // read from the PNG header
  // The picture is kept as a full asset path inside its own package's folder, the form in which
  // ReadFile takes it.
  EXPECT_EQ(coin->file, "Assets/AssetBundle/UI/PkgSampleIcons/PkgSampleIcons_coin.png");

  // The capture starts after the successful lookups, so the check on its records below concerns
  // the failing calls.
  LogCapture log;
  EXPECT_EQ(UIPackage::GetItemURL("PkgSample", "Nope"), "");
  EXPECT_EQ(UIPackage::GetItemURL("PkgNope", "Panel"), "");
  // This address has a known package id but an item id that is not found, while the next string is
  // not an address at all. Both give null.
  EXPECT_EQ(UIPackage::GetItemByURL("ui://t3st0pkgnope"), nullptr);
  EXPECT_EQ(UIPackage::GetItemByURL("not a url"), nullptr);
  EXPECT_EQ(UIPackage::CreateObject("PkgSample", "Nope"), nullptr);
  EXPECT_FALSE(log.Records().empty());

  // Adding again finds the loaded package.
  EXPECT_EQ(UIPackage::AddPackage(s.bundle, "UI/PkgSample/PkgSample"), s.sample);
  // Still the sample and its icons: the repeated add made no second entry.
  EXPECT_EQ(UIPackage::GetPackages().size(), 2u);
  UIPackage::RemoveAllPackages();
  EXPECT_EQ(UIPackage::GetByName("PkgSample"), nullptr);
}

// Builds one component that holds most kinds of child and checks that the values set on each
// instance reach the finished objects.
TEST(UIPackage, BuildsComponentsWithTheirChildrenControllersAndTransitions) {
  SampleGui s;
  auto obj = UIPackage::CreateObject("PkgSample", "Panel");
  ASSERT_NE(obj, nullptr);
  auto* panel = obj->As<GComponent>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Name(), "Panel");
  EXPECT_EQ(panel->Size(), Vec2(880, 1000));
  EXPECT_EQ(panel->ResourceURL(), "ui://t3st0pkgpnl0");
  EXPECT_NE(panel->GetController("CState"), nullptr);
  EXPECT_NE(panel->GetTransition("EffShow"), nullptr);
  auto* ok = panel->GetChild<GButton>("BtnOK");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->Title(), "CONTINUE");  // the instance's title
  EXPECT_EQ(ok->GetTextField()->Text(), "CONTINUE");
  auto* stars = panel->GetChild<GList>("ListStar");
  ASSERT_NE(stars, nullptr);
  EXPECT_EQ(stars->NumChildren(), 3);
  // The second star starts after the first one's width of 96 and a gap of 24, so at 120.
  EXPECT_EQ(stars->GetChildAt(1)->X(), 96 + 24);  // a row with its gap
  auto* coin = panel->GetChild<GLoader>("coinIcon");
  ASSERT_NE(coin, nullptr);
  EXPECT_NE(coin->ImageItem(), nullptr);  // an image of the other package
  auto* bar = panel->GetChild<GProgressBar>("Progress");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->Value(), 60);
  // A value of 60 fills 60% of the bar, so its full width of 640 becomes 384.
  EXPECT_FLOAT_EQ(bar->GetChild("bar")->Width(), 640 * 0.6f);
  EXPECT_EQ(bar->GetChild("title")->Text(), "60%");
  // The item built from another package came along with its own children.
  auto* badge = panel->GetChild<GComponent>("Badge");
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->ResourceURL(), "ui://k2b9x0qabdg0");
  EXPECT_NE(badge->GetChild<GImage>("icon"), nullptr);
  // A dotted path descends one child name at a time: first the button, then its title. It must end
  // at the very object the button uses as its text field.
  EXPECT_EQ(panel->GetChildByPath("BtnOK.title"), ok->GetTextField());
}

// Registration is looked up when an object is built, so it has to come before CreateObject. The
// test goes from a registered root to registered children, then to a registered child of an
// unregistered parent, and last to no registration.
TEST(UIPackage, RegisteredClassesAreMadeDirectlyNestedAndAcrossPackages) {
  SampleGui s;
  UIObjectFactory::SetPackageItemExtension<UI_Panel>(UI_Panel::URL);
  UIObjectFactory::SetPackageItemExtension<UI_BtnMain>(UI_BtnMain::URL);
  UIObjectFactory::SetPackageItemExtension<UI_Badge>(UI_Badge::URL);
  UIObjectFactory::SetPackageItemExtension<UI_Badge>(UI_Badge::URL);  // again: harmless

  // CreateObject returns the base type, so it is the success of this cast that shows the
  // registered class was made.
  auto panel = std::dynamic_pointer_cast<UI_Panel>(UIPackage::CreateObject("PkgSample", "Panel"));
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->m_BtnOK, nullptr);
  EXPECT_EQ(panel->m_BtnOK->m_title->Text(), "CONTINUE");
  EXPECT_NE(panel->m_BtnOK->m_button, nullptr);
  ASSERT_NE(panel->m_Badge, nullptr);  // a child of another package, as its registered class
  // One run of the hook, although UI_Badge was registered twice above.
  EXPECT_EQ(panel->m_Badge->constructed, 1);
  EXPECT_TRUE(panel->badgeBoundFirst);  // the child's fields were bound before the parent's
  EXPECT_NE(panel->m_CState, nullptr);
  EXPECT_NE(panel->m_EffShow, nullptr);
  EXPECT_NE(panel->m_TxtTip, nullptr);

  // Nested two deep: the dialog holds the panel, which holds the button.
  auto dialog = UIPackage::CreateObjectFromURL("ui://t3st0pkgdlg0");
  ASSERT_NE(dialog, nullptr);
  // This test registers no class for the dialog. It is reached as a plain GComponent, and its
  // content is still made as the registered UI_Panel.
  auto* content = dialog->As<GComponent>()->GetChild<UI_Panel>("Content");
  ASSERT_NE(content, nullptr);
  EXPECT_NE(content->m_BtnOK, nullptr);

  // Without the registration the toolkit's class is made.
  UIObjectFactory::ClearExtensions();
  auto plain = UIPackage::CreateObject("PkgSample", "Panel");
  // Clearing affects later builds only; the panel and dialog objects made above keep the class
  // they were built with.
  EXPECT_EQ(dynamic_cast<UI_Panel*>(plain.get()), nullptr);
  EXPECT_NE(plain->As<GComponent>()->GetChild<GButton>("BtnOK"), nullptr);
}

// Every case after the first is well-formed JSON with a single fault, so a null result points to
// that one rule.
TEST(UIPackage, ABadPackageIsRefusedWithAReason) {
  gui_test::SampleGui s;
  struct Case {
    const char* name;
    const char* json;
  } cases[] = {
      {"not json", "{ nope"},
      {"wrong format", R"({"format": 2, "id": "abcdefgh", "name": "PkgBad", "items": []})"},
      {"short id", R"({"format": 1, "id": "abc", "name": "PkgBad", "items": []})"},
      {"name not the path's", R"({"format": 1, "id": "abcdefgh", "name": "Other", "items": []})"},
      {"no items", R"({"format": 1, "id": "abcdefgh", "name": "PkgBad"})"},
  };
  // Each case gets its own capture, so a reason logged for one case cannot satisfy the check of
  // another.
  for (const Case& c : cases) {
    LogCapture log;
    // The reader can be empty because none of these files names a picture. The path matters,
    // though: its last part, PkgBad, is the name the package must carry.
    EXPECT_EQ(UIPackage::AddPackage(c.json, "UI/PkgBad/PkgBad", {}), nullptr) << c.name;
    EXPECT_FALSE(log.Records().empty()) << c.name;
  }
  LogCapture log;
  // Two failures through the bundle: a path that climbs with "..", and one that is well formed but
  // names a package the bundle does not hold.
  EXPECT_EQ(UIPackage::AddPackage(s.bundle, "../etc/passwd"), nullptr);
  EXPECT_EQ(UIPackage::AddPackage(s.bundle, "UI/PkgMissing/PkgMissing"), nullptr);
  // A doubled slash and a leading slash both leave an empty segment, which is not a plain name.
  EXPECT_FALSE(UIPackage::IsValidPackagePath("UI//PkgA"));
  EXPECT_FALSE(UIPackage::IsValidPackagePath("/UI/PkgA"));
  EXPECT_TRUE(UIPackage::IsValidPackagePath("UI/PkgCommon/PkgCommon"));
}

// Faults in the package's own fields refuse the whole file, as tested above. Faults further down
// cost only the smallest part that holds them: an item, a child or a single field.
TEST(UIPackage, BadItemsAndChildrenAreSkippedAndTheRestLoads) {
  gui_test::SampleGui s;
  // Only c1 is expected to survive as an item. Among its children, a and d have one field of the
  // wrong type, b has an unknown type, c points to an item the icons package lacks, one has no id,
  // and self names the component that contains it, which would never finish building if it were
  // followed.
  const char* json = R"({"format": 1, "id": "b4dpkg00", "name": "PkgBad", "items": [
    {"id": "img", "type": "image", "name": "escape", "file": "../../secret.png"},
    {"id": "x", "type": "sound", "name": "noise"},
    {"id": "c1", "type": "component", "name": "Box", "size": [200, 100],
     "children": [
       {"id": "a", "type": "graph", "shape": "rect", "size": "wide"},
       {"id": "b", "type": "spinner"},
       {"id": "c", "src": "ui://k2b9x0qanothere"},
       {"type": "graph"},
       {"id": "d", "type": "text", "text": "kept", "fontSize": "big"},
       {"id": "self", "src": "c1"}
     ]}
  ]})";
  LogCapture log;
  UIPackage* bad = UIPackage::AddPackage(json, "UI/PkgBad/PkgBad", {});
  ASSERT_NE(bad, nullptr);
  EXPECT_EQ(bad->GetItemByName("escape"), nullptr);
  EXPECT_EQ(bad->GetItemByName("noise"), nullptr);
  auto box = UIPackage::CreateObject("PkgBad", "Box");
  ASSERT_NE(box, nullptr);
  auto* comp = box->As<GComponent>();
  EXPECT_NE(comp->GetChild("a"), nullptr);  // wrong size type: default size
  EXPECT_EQ(comp->GetChild("a")->Size(), Vec2(100, 100));
  EXPECT_EQ(comp->GetChild("b"), nullptr);
  EXPECT_EQ(comp->GetChild("c"), nullptr);
  // The unusable font size costs only that field; the child and its text remain.
  EXPECT_EQ(comp->GetChild<GTextField>("d")->Text(), "kept");
  // A lower bound, so that further messages about the same faults do not break the test.
  EXPECT_GE(log.Records().size(), 6u);
}

}  // namespace
}  // namespace engine
