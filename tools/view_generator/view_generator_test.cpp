/*
 * Checks the generator by the text it produces, without compiling it: sample packages cover the
 * normal output, and small packages built in memory cover the faults. Most tests fill a
 * ViewGenerator, call Generate and search the errors, warnings or file texts for expected parts.
 * The last two go further, writing to a temporary folder to check which files change and running
 * the whole command line for its exit codes.
 */
#include "tools/view_generator/view_generator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/file_io.h"
#include "tests/support/temp_dir.h"
#include "tools/view_generator/view_generator_cli.h"

namespace tessary {
namespace {

using testing::HasSubstr;

std::filesystem::path SampleUi() { return testing_support::SourceDir() / "engine/gui/testdata/UI"; }

// Both packages are generated, as the generate argument defaults to true. Each call starts from a
// new generator, which lets a test compare two independent runs.
ViewGeneration GenerateSamples() {
  ViewGenerator generator;
  generator.AddPackageFile(SampleUi() / "PkgSample/PkgSample_fui.bytes");
  generator.AddPackageFile(SampleUi() / "PkgSampleIcons/PkgSampleIcons_fui.bytes");
  return generator.Generate();
}

// The result refers into g, or to a static empty string, so g must outlive it. A path that was not
// generated fails the test but still returns, and the checks after it then run on empty text.
const std::string& FileText(const ViewGeneration& g, const std::string& path) {
  for (const GeneratedFile& f : g.files)
    if (f.path == path) return f.text;
  ADD_FAILURE() << "no file " << path;
  static const std::string kNone;
  return kNone;
}

// A package "PkgT" (id "tpkg0000") with one component "Box" holding the given children.
std::string OneComponent(const std::string& children, const std::string& moreItems = "") {
  // The children go inside Box's array, and an empty string gives an empty box. moreItems lands
  // right after Box's closing brace, so it has to start with a comma. The image, font and button
  // items are there for children to name as their src.
  return R"({ "format": 1, "id": "tpkg0000", "name": "PkgT", "items": [
    { "id": "img0", "type": "image", "name": "dot", "file": "PkgT_dot.png" },
    { "id": "fnt0", "type": "font", "name": "Title", "family": "Lato" },
    { "id": "btn0", "type": "component", "name": "Btn", "extension": "button" },
    { "id": "box0", "type": "component", "name": "Box", "children": [ )" +
         children + " ] }" + moreItems + " ] }";
}

TEST(ViewGenerator, SamplePackagesGiveTypedFieldsInOrderAndOneBinderEach) {
  ViewGeneration g = GenerateSamples();
  ASSERT_TRUE(g.Ok()) << testing::PrintToString(g.errors);
  std::vector<std::string> paths;
  for (const GeneratedFile& f : g.files) paths.push_back(f.path.string());
  // ElementsAre fixes the order as well as the set. ".cpp" comes before ".h", and all of
  // "PkgSample/" before "PkgSampleIcons/", because '/' sorts before 'I'.
  EXPECT_THAT(paths, testing::ElementsAre(
                         "PkgSample/PkgSampleBinder.cpp", "PkgSample/PkgSampleBinder.h", "PkgSample/UI_Bar.h",
                         "PkgSample/UI_BtnMain.h", "PkgSample/UI_Dialog.h", "PkgSample/UI_Panel.h",
                         "PkgSample/UI_StarItem.h", "PkgSampleIcons/PkgSampleIconsBinder.cpp",
                         "PkgSampleIcons/PkgSampleIconsBinder.h", "PkgSampleIcons/UI_Badge.h"));

  // The references taken from FileText stay valid below because g lives to the end of the test.
  const std::string& panel = FileText(g, "PkgSample/UI_Panel.h");
  EXPECT_THAT(panel, HasSubstr("class UI_Panel : public engine::GComponent {"));
  EXPECT_THAT(panel, HasSubstr("static constexpr std::string_view URL = \"ui://t3st0pkgpnl0\";"));
  EXPECT_THAT(panel, HasSubstr("#include \"ui/PkgSampleIcons/UI_Badge.h\""));
  // Controllers, named children in display order (their own or another package's view
  // class, else the kind's class), then transitions; unnamed children get no field.
  EXPECT_THAT(panel, HasSubstr("  engine::Controller* m_CState = nullptr;\n"
                               "  tessary::PkgSampleIcons::UI_Badge* m_Badge = nullptr;\n"
                               "  engine::GList* m_ListStar = nullptr;\n"
                               "  engine::GRichTextField* m_TxtTip = nullptr;\n"
                               "  UI_Bar* m_Progress = nullptr;\n"
                               "  UI_BtnMain* m_BtnOK = nullptr;\n"
                               "  engine::Transition* m_EffShow = nullptr;\n"
                               "  engine::Transition* m_EffPulse = nullptr;\n\n"));
  EXPECT_THAT(panel, testing::Not(HasSubstr("m_title")));
  // A button's own "button" controller is the toolkit's, not a field.
  EXPECT_THAT(FileText(g, "PkgSample/UI_BtnMain.h"), testing::Not(HasSubstr("m_button")));
  // The base class follows the item's kind: a button item derives from GButton and a progress bar
  // from GProgressBar, while the plain Panel above derives from GComponent.
  EXPECT_THAT(FileText(g, "PkgSample/UI_BtnMain.h"), HasSubstr("public engine::GButton"));
  EXPECT_THAT(FileText(g, "PkgSample/UI_Bar.h"), HasSubstr("public engine::GProgressBar"));

  const std::string& binder = FileText(g, "PkgSample/PkgSampleBinder.cpp");
  size_t bar = binder.find("<UI_Bar>"), btn = binder.find("<UI_BtnMain>"), dlg = binder.find("<UI_Dialog>"),
         pnl = binder.find("<UI_Panel>"), str = binder.find("<UI_StarItem>");
  // Registrations in item id order: bar0, btn0, dlg0, pnl0, str0.
  ASSERT_NE(str, std::string::npos);
  // This also proves that all five were found. A failed find gives npos, the largest size_t, so
  // any missing name before the last would break the chain once str is known to be a real
  // position.
  EXPECT_TRUE(bar < btn && btn < dlg && dlg < pnl && pnl < str);
  EXPECT_THAT(binder, HasSubstr("m_Badge = views::BindChild<tessary::PkgSampleIcons::UI_Badge>(*this, "
                                "\"PkgSample/Panel\", \"Badge\", \"PkgSampleIcons::UI_Badge\");"));
  EXPECT_THAT(binder, HasSubstr("m_CState = GetController(\"CState\");"));
  EXPECT_THAT(binder, HasSubstr("return views::CreateView<UI_Dialog>(\"PkgSample\", \"Dialog\");"));

  // Output must be identical from run to run, since WriteFiles rewrites whatever differs from the
  // folder. The sizes are asserted first because the loop indexes both lists.
  ViewGeneration again = GenerateSamples();
  ASSERT_EQ(again.files.size(), g.files.size());
  for (size_t i = 0; i < g.files.size(); ++i)
    EXPECT_EQ(again.files[i].text, g.files[i].text) << g.files[i].path;
}

TEST(ViewGenerator, ChildrenOfTheWrongKindAreErrorsNamingPackageComponentChildAndKinds) {
  // The message is matched as a part of an error, so some rows leave out the "PkgT/Box" prefix. In
  // the first row the child claims to be an image, but btn0 is a component with the button
  // extension, so its kind is button and the two clash. The last row puts Box inside itself.
  struct Case {
    std::string children;
    std::string message;
  } cases[] = {
      {R"({ "id": "b", "name": "BtnGo", "type": "image", "src": "btn0" })",
       "PkgT/Box: child BtnGo (id b): kind image differs from the kind of its src btn0 (PkgT/Btn), button"},
      {R"({ "id": "d", "name": "Dot", "type": "loader", "src": "img0" })",
       "PkgT/Box: child Dot (id d): kind loader differs from the kind of its src img0 (PkgT/dot), image"},
      {R"({ "id": "x", "name": "Thing", "type": "slider" })",
       "PkgT/Box: child Thing (id x): unknown kind \"slider\""},
      {R"({ "id": "m", "name": "Missing", "src": "ui://zzzz0000abc" })",
       "PkgT/Box: child Missing (id m): src ui://zzzz0000abc is no item of the packages given"},
      {R"({ "id": "f", "name": "Font", "src": "fnt0" })",
       "child Font (id f): src fnt0 (PkgT/Title) is a font"},
      {R"({ "id": "n", "name": "Nothing" })", "child Nothing (id n): has neither a type nor a src"},
      {R"({ "id": "self", "src": "box0" })", "PkgT/Box: holds itself: PkgT/Box > PkgT/Box"},
  };
  for (const Case& c : cases) {
    // A new generator for each case keeps one row's errors from satisfying the next row's check.
    ViewGenerator generator;
    generator.AddPackageText(OneComponent(c.children), "t.json");
    ViewGeneration g = generator.Generate();
    EXPECT_THAT(g.errors, testing::Contains(HasSubstr(c.message))) << c.children;
  }
  // An unnamed child has no field: its kind fault is only a warning.
  ViewGenerator generator;
  // The same clash as the first case above, with the name taken out. With no field to get a wrong
  // type, the generation stays Ok.
  generator.AddPackageText(OneComponent(R"({ "id": "b", "type": "image", "src": "btn0" })"), "t.json");
  ViewGeneration g = generator.Generate();
  EXPECT_TRUE(g.Ok());
  EXPECT_THAT(g.warnings, testing::Contains(HasSubstr("child id b: kind image differs")));
}

TEST(ViewGenerator, NamesThatCannotBeCppAreLeftOutAndRepeatsKeepTheFirst) {
  ViewGenerator generator;
  // Four children try four names: "Txt" twice with different kinds, "my label" with a space, and
  // "_title", which is valid after "m_". The extra item "Bad-Name" tests the same rule for a class
  // name.
  generator.AddPackageText(
      OneComponent(
          R"({ "id": "a", "name": "Txt", "type": "text" }, { "id": "b", "name": "Txt", "type": "image" },
                      { "id": "c", "name": "my label", "type": "text" }, { "id": "d", "name": "_title", "type": "text" })",
          R"(, { "id": "bad0", "type": "component", "name": "Bad-Name" })"),
      "t.json");
  ViewGeneration g = generator.Generate();
  // Names that cannot be used are warnings, so the rest of the package is still generated.
  ASSERT_TRUE(g.Ok()) << testing::PrintToString(g.errors);
  const std::string& box = FileText(g, "PkgT/UI_Box.h");
  // One unbroken piece of text proves three things: m_Txt has the text class of the first "Txt"
  // and not the image class of the second, and neither the repeat nor "my label" leaves a line
  // between it and m__title. The double underscore is "m_" followed by the name's own.
  EXPECT_THAT(box,
              HasSubstr("engine::GTextField* m_Txt = nullptr;\n  engine::GTextField* m__title = nullptr;\n"));
  EXPECT_THAT(g.warnings, testing::Contains(HasSubstr("the name Txt repeats")));
  EXPECT_THAT(g.warnings, testing::Contains(HasSubstr("\"my label\" cannot follow \"m_\"")));
  EXPECT_THAT(g.warnings, testing::Contains(HasSubstr("PkgT/Bad-Name: the name cannot follow \"UI_\"")));
  // The item with the unusable name gets no header at all.
  for (const GeneratedFile& f : g.files) EXPECT_THAT(f.path.string(), testing::Not(HasSubstr("Bad")));
}

TEST(ViewGenerator, ReferencedPackagesResolveButAreNotWritten) {
  ViewGenerator generator;
  generator.AddPackageFile(SampleUi() / "PkgSample/PkgSample_fui.bytes");
  // Passing false makes the icons package a reference: its items can be looked up, but no files
  // are made for it.
  generator.AddPackageFile(SampleUi() / "PkgSampleIcons/PkgSampleIcons_fui.bytes", false);
  ViewGeneration g = generator.Generate();
  ASSERT_TRUE(g.Ok());
  // Only generated packages are listed; the referenced one is not.
  EXPECT_THAT(g.packages, testing::ElementsAre("PkgSample"));
  for (const GeneratedFile& f : g.files) EXPECT_THAT(f.path.string(), testing::StartsWith("PkgSample/"));
  // The field still has the badge's view class, so the generated code expects that class to come
  // from another run.
  EXPECT_THAT(FileText(g, "PkgSample/UI_Panel.h"), HasSubstr("tessary::PkgSampleIcons::UI_Badge* m_Badge"));

  // Without the icons package its items cannot be resolved.
  ViewGenerator alone;
  alone.AddPackageFile(SampleUi() / "PkgSample/PkgSample_fui.bytes");
  // The badge's src is a full URL, package id followed by item id, and this generator was given no
  // package with that id.
  EXPECT_THAT(alone.Generate().errors,
              testing::Contains(HasSubstr("child Badge (id badge): src ui://k2b9x0qabdg0")));
}

TEST(ViewGenerator, WidgetsAreRegisteredInsteadOfTheirViewsAndTypeOtherViewsFields) {
  ViewGenerator generator;
  generator.AddPackageFile(SampleUi() / "PkgSample/PkgSample_fui.bytes");
  // The icons are only a reference here, yet a widget can still be named for one of their items.
  // It gives no registration in this run's files, but it does set the class of the panel's field.
  generator.AddPackageFile(SampleUi() / "PkgSampleIcons/PkgSampleIcons_fui.bytes", false);
  generator.AddWidget("PkgSample/BtnMain", "tessary::MainButton", "ui/main_button.h");
  generator.AddWidget("PkgSampleIcons/Badge", "tessary::Badge", "ui/badge.h");
  ViewGeneration g = generator.Generate();
  ASSERT_TRUE(g.Ok()) << testing::PrintToString(g.errors);
  const std::string& binder = FileText(g, "PkgSample/PkgSampleBinder.cpp");
  // The widget takes the view class's place as the registered type, while the URL still comes from
  // UI_BtnMain.
  EXPECT_THAT(binder,
              HasSubstr("SetPackageItemExtension<tessary::MainButton>(std::string(UI_BtnMain::URL));"));
  EXPECT_THAT(binder, HasSubstr("#include \"ui/main_button.h\""));
  // The generated binder checks at compile time that the widget derives from the view class, so a
  // class of another kind stops the build.
  EXPECT_THAT(binder, HasSubstr("static_assert(std::is_base_of_v<UI_BtnMain, tessary::MainButton>"));
  const std::string& panel = FileText(g, "PkgSample/UI_Panel.h");
  // Both fields change class, the one for an item of the same package and the one for an item of
  // the referenced package.
  EXPECT_THAT(panel, HasSubstr("tessary::Badge* m_Badge = nullptr;"));
  EXPECT_THAT(panel, HasSubstr("tessary::MainButton* m_BtnOK = nullptr;"));
  EXPECT_THAT(panel, HasSubstr("#include \"ui/badge.h\""));

  ViewGenerator bad;
  bad.AddPackageFile(SampleUi() / "PkgSampleIcons/PkgSampleIcons_fui.bytes");
  bad.AddWidget("PkgSampleIcons/Nope", "tessary::X", "ui/x.h");
  // The class and header end up in generated source, so text that is more than a class name, or a
  // path that climbs out with "..", is refused. Generate reports these together with the unknown
  // item above.
  bad.AddWidget("PkgSampleIcons/Badge", "tessary::X; int y", "../x.h");
  ViewGeneration e = bad.Generate();
  EXPECT_THAT(e.errors, testing::Contains(HasSubstr("widget PkgSampleIcons/Nope: no component item")));
  EXPECT_THAT(e.errors, testing::Contains(HasSubstr("\"tessary::X; int y\" is no class name")));
  EXPECT_THAT(e.errors, testing::Contains(HasSubstr("\"../x.h\" is no include path")));
}

TEST(ViewGenerator, WritesOnlyChangedFilesAndRemovesItsStaleOnes) {
  testing_support::TempDir dir("viewgen");
  ViewGeneration g = GenerateSamples();
  // The first run finds none of its files in the folder, so the count equals the number generated.
  // The error pointer may be null as long as no write fails.
  ASSERT_EQ(ViewGenerator::WriteFiles(dir.Path(), g, nullptr), static_cast<int>(g.files.size()));
  // Taken before the second run, to show later that an unchanged file was not touched.
  auto stamp = std::filesystem::last_write_time(dir / "PkgSample/UI_Panel.h");
  // Plants two files that are not part of the generation. UI_Gone.h looks like an earlier view and
  // begins with the generator's own line; notes.txt has neither and belongs to someone else.
  ASSERT_TRUE(
      engine::WriteFileAtomic(dir / "PkgSample/UI_Gone.h", "// Generated by view_generator from ...\n"));
  ASSERT_TRUE(engine::WriteFileAtomic(dir / "PkgSample/notes.txt", "mine\n"));

  // Nothing differs, so nothing is written. The stale header is removed in this same call, but the
  // result counts only writes.
  EXPECT_EQ(ViewGenerator::WriteFiles(dir.Path(), g, nullptr), 0);
  EXPECT_EQ(std::filesystem::last_write_time(dir / "PkgSample/UI_Panel.h"), stamp);
  EXPECT_FALSE(std::filesystem::exists(dir / "PkgSample/UI_Gone.h"));
  EXPECT_TRUE(std::filesystem::exists(dir / "PkgSample/notes.txt"));
}

TEST(ViewGenerator, CommandLineFailsOnPackageErrorsAndWritesNothing) {
  testing_support::TempDir dir("viewgen");
  ASSERT_TRUE(engine::WriteFileAtomic(
      dir / "PkgT_fui.bytes",
      OneComponent(R"({ "id": "b", "name": "BtnGo", "type": "list", "src": "btn0" })")));
  std::ostringstream out, err;
  // Btn is a button and the child claims to be a list, so the command line itself is valid and the
  // run fails on the package's content.
  int code = RunViewGenerator(
      {"--out", (dir / "out").string(), "--package", (dir / "PkgT_fui.bytes").string()}, out, err);
  EXPECT_EQ(code, 1);
  EXPECT_THAT(err.str(), HasSubstr("error: "));
  EXPECT_THAT(err.str(),
              HasSubstr("PkgT/Box: child BtnGo (id b): kind list differs from the kind of its src btn0 "
                        "(PkgT/Btn), button"));
  // Not even the output folder may appear, because errors end the run before WriteFiles is called.
  EXPECT_FALSE(std::filesystem::exists(dir / "out"));

  // A file must be named for its package.
  ASSERT_TRUE(engine::WriteFileAtomic(dir / "PkgOther_fui.bytes", OneComponent("")));
  // Empties the stream, so the next check sees only the second run's messages.
  err.str("");
  // The package text is valid and Box is empty. The only fault is that a file called
  // PkgOther_fui.bytes holds a package named PkgT.
  EXPECT_EQ(
      RunViewGenerator({"--out", (dir / "out").string(), "--package", (dir / "PkgOther_fui.bytes").string()},
                       out, err),
      1);
  EXPECT_THAT(err.str(), HasSubstr("the package is named PkgT"));

  // Code 2 stands for a bad command line: here no package is given, and in the next check
  // --package has no value.
  EXPECT_EQ(RunViewGenerator({"--out", (dir / "out").string()}, out, err), 2);
  EXPECT_EQ(RunViewGenerator({"--package"}, out, err), 2);
}

}  // namespace
}  // namespace tessary
