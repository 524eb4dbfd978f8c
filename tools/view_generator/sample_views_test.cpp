// The views generated at build time from the toolkit's sample packages, built and bound.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/file_io.h"
#include "engine/core/log.h"
#include "engine/gui/gui_context.h"
#include "tests/support/temp_dir.h"
#include "tools/view_generator/testdata/sample_badge_widget.h"
#include "ui/PkgSample/PkgSampleBinder.h"
#include "ui/PkgSample/UI_Dialog.h"
#include "ui/PkgSample/UI_Panel.h"
#include "ui/PkgSampleIcons/PkgSampleIconsBinder.h"

namespace tessary {
namespace {

using PkgSample::UI_Dialog;
using PkgSample::UI_Panel;

// The samples' parent folder matters too: the fixture's reader joins onto it, because asset paths
// keep their "UI/" part.
std::filesystem::path SampleUi() { return testing_support::SourceDir() / "engine/gui/testdata/UI"; }

// A package file that cannot be read gives empty text and no failure here, so the caller's
// AddPackage check is where trouble has to show.
std::string PackageText(const std::string& name) {
  return engine::ReadFile(SampleUi() / name / (name + "_fui.bytes")).value_or("");
}

// Edits the first match only. A text without the wanted part fails the test and comes back
// unchanged, so a reworded sample package cannot quietly turn a fault test into a test of the
// intact package.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Each test gets its own fixture, and with it its own toolkit context, built before the test body
// runs. Load has to come before any view is created: it supplies the packages and registers the
// classes that CreateInstance depends on.
class SampleViews : public testing::Test {
 protected:
  // Adds the icons package and the sample package (as given) and runs the chosen binders.
  void Load(const std::string& sampleText, bool bindIcons = true) {
    // Serves package assets from the source tree. Only paths below the asset root's "UI/" folder
    // are answered; anything else is reported as absent.
    auto reader = [](const std::string& assetPath) -> std::optional<std::string> {
      std::string_view root = engine::UIPackage::kAssetRoot;
      if (!assetPath.starts_with(root) || !assetPath.starts_with(std::string(root) + "UI/"))
        return std::nullopt;
      // Cutting the root off leaves "UI/PkgSample/...", which is joined to testdata, the parent of
      // SampleUi(). Joining it to SampleUi() itself would double the "UI" folder.
      return engine::ReadFile(SampleUi().parent_path() / assetPath.substr(root.size()));
    };
    ASSERT_TRUE(engine::UIPackage::AddPackage(PackageText("PkgSampleIcons"),
                                              "UI/PkgSampleIcons/PkgSampleIcons", reader));
    ASSERT_TRUE(engine::UIPackage::AddPackage(sampleText, "UI/PkgSample/PkgSample", reader));
    // Without this call the badge item has no registered class and is built as a plain component,
    // which is the state the wrong-class test needs.
    if (bindIcons) PkgSampleIcons::PkgSampleIconsBinder::BindAll();
    PkgSample::PkgSampleBinder::BindAll();
  }

  engine::GuiContext _gui;
};

TEST_F(SampleViews, CreatedViewsBindEveryFieldThroughNestedAndOtherPackagesViews) {
  Load(PackageText("PkgSample"));
  PkgSample::PkgSampleBinder::BindAll();  // again: harmless
  // Set up after Load and before the first view is made, so it is in place when the fields are
  // bound.
  engine::LogCapture log;
  std::shared_ptr<UI_Dialog> dialog = UI_Dialog::CreateInstance();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->ResourceURL(), UI_Dialog::URL);
  ASSERT_TRUE(dialog->m_Content);
  // Compares pointers: the field must be the very child that a lookup by name returns.
  EXPECT_EQ(dialog->m_Content, dialog->GetChild("Content"));
  EXPECT_EQ(dialog->m_EffIn, dialog->GetTransition("EffIn"));
  EXPECT_THAT(dialog->UnboundFields(), testing::IsEmpty());

  UI_Panel* panel = dialog->m_Content;
  EXPECT_THAT(panel->UnboundFields(), testing::IsEmpty());
  EXPECT_EQ(panel->m_CState->PageCount(), 2);
  EXPECT_EQ(panel->m_EffPulse->Name(), "EffPulse");
  // The badge is the hand-written widget the icons binder registers, and so is its field.
  static_assert(std::is_same_v<decltype(panel->m_Badge), SampleBadgeWidget*>);
  EXPECT_EQ(panel->m_Badge->ResourceURL(), PkgSampleIcons::UI_Badge::URL);
  // Only SampleBadgeWidget::OnConstruct sets this flag, after running UI_Badge's binding, so it
  // shows that the widget's override ran while the panel was being built.
  EXPECT_TRUE(panel->m_Badge->constructed);
  EXPECT_EQ(panel->m_BtnOK->Title(), "CONTINUE");
  EXPECT_EQ(panel->m_ListStar->NumChildren(), 3);
  EXPECT_EQ(panel->m_TxtTip, panel->GetChild("TxtTip"));
  // Both messages in view_support.h begin with "UI view", so this one check covers failed child
  // bindings as well as failed view creation.
  EXPECT_FALSE(log.Contains(engine::LogChannel::Error, "UI view"));

  // An item made by the toolkit directly is its view class too.
  EXPECT_TRUE(engine::UIPackage::CreateObject("PkgSample", "Panel")->As<UI_Panel>());
}

TEST_F(SampleViews, AMissingChildLeavesItsFieldNullAndTheCheckNamesIt) {
  // Takes away just the name and leaves the child itself in the panel. The lookup for "BtnOK" then
  // finds nothing, and BindChild returns null before it reaches its log call.
  Load(Replace(PackageText("PkgSample"), R"("name": "BtnOK", )", ""));
  engine::LogCapture log;
  std::shared_ptr<UI_Panel> panel = UI_Panel::CreateInstance();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->m_BtnOK, nullptr);
  EXPECT_THAT(panel->UnboundFields(), testing::ElementsAre("BtnOK"));
  // An absent child is reported through UnboundFields() alone; the error log is kept for a child
  // that exists with the wrong class.
  EXPECT_FALSE(log.Contains(engine::LogChannel::Error, "UI view"));
}

TEST_F(SampleViews, AChildOfAnotherClassIsLoggedAndLeftNull) {
  struct Case {
    std::string sample;
    bool bindIcons;
    std::string logged;
  } cases[] = {
      {Replace(PackageText("PkgSample"), R"("name": "Badge", "src": "ui://k2b9x0qabdg0")",
               R"("name": "Badge", "type": "graph")"),
       true, "child Badge of PkgSample/Panel is a graph, not a tessary::SampleBadgeWidget"},
      // The icons package's binder has not run: its item is a plain component.
      {PackageText("PkgSample"), false,
       "child Badge of PkgSample/Panel is a component ui://k2b9x0qabdg0, not a tessary::SampleBadgeWidget"},
  };
  for (const Case& c : cases) {
    engine::GuiContext gui;  // a fresh toolkit per case
    Load(c.sample, c.bindIcons);
    engine::LogCapture log;
    std::shared_ptr<UI_Panel> panel = UI_Panel::CreateInstance();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->m_Badge, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogChannel::Error, c.logged)) << c.logged;
    EXPECT_THAT(panel->UnboundFields(), testing::ElementsAre("Badge"));
  }
}

TEST_F(SampleViews, CreateInstanceBeforeTheBinderIsNullAndLogged) {
  // No assets are served: this test needs only the package texts, and both packages must load
  // without them.
  auto reader = [](const std::string&) -> std::optional<std::string> { return std::nullopt; };
  ASSERT_TRUE(engine::UIPackage::AddPackage(PackageText("PkgSampleIcons"), "UI/PkgSampleIcons/PkgSampleIcons",
                                            reader));
  ASSERT_TRUE(engine::UIPackage::AddPackage(PackageText("PkgSample"), "UI/PkgSample/PkgSample", reader));
  engine::LogCapture log;
  // No binder has run, so the item is built but not as a UI_Dialog. CreateView's cast then gives
  // null, and it logs what was built instead.
  EXPECT_EQ(UI_Dialog::CreateInstance(), nullptr);
  EXPECT_TRUE(
      log.Contains(engine::LogChannel::Error, "PkgSample/Dialog was made as a component ui://t3st0pkgdlg0"));
}

}  // namespace
}  // namespace tessary
