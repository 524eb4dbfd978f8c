/*
 * Runs the screen manager on a test package and checks callback order, registrations, the root's
 * children and the current screen. The fixture puts the bundle system in a start-up container and
 * the journal in its child container, which each registration made by Info carries. Screens and
 * widgets injected from there write to that one journal, so a list comparison checks both what ran
 * and in which order. Some tests clear it after their set-up steps, and some set hooks on a screen
 * that re-enter the manager from inside a callback.
 */
#include "framework/ui_system.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/gui/gui_context.h"
#include "engine/gui/ui_object_factory.h"
#include "engine/gui/ui_package.h"
#include "framework/asset_bundle_system.h"
#include "framework/ui_test_bundles.h"
#include "tests/support/temp_dir.h"

namespace tessary {
namespace {

using testing::ElementsAre;

constexpr const char* kPkg = "UI/PkgScreenTest/PkgScreenTest";
const std::string kPkgAsset = "Assets/AssetBundle/UI/PkgScreenTest/PkgScreenTest_fui.bytes";

// What screens and widgets did, in order.
struct Journal {
  std::vector<std::string> events;
  void Add(const std::string& what) { events.push_back(what); }
};

struct NamedData : IUIData {
  explicit NamedData(std::string n) : name(std::move(n)) {}
  std::string name;
};

// Gives "-" for data of another type; null data never gets here, because Note leaves the suffix
// out.
std::string DataName(const std::shared_ptr<IUIData>& data) {
  auto named = std::dynamic_pointer_cast<NamedData>(data);
  return named ? named->name : "-";
}

class TestScreen : public engine::GComponent, public ILayout {
 public:
  void Inject(engine::Container& container) {
    journal = container.Resolve<Journal>();
    // OpenUI names the object before injecting it, which is why the event can read "inject Home".
    journal->Add("inject " + Name());
  }
  void OnCreate(const std::shared_ptr<IUIData>& data) override { Note("create", data); }
  void OnShow(const std::shared_ptr<IUIData>& data) override {
    Note("show", data);
    if (onShow) onShow();
  }
  void OnLanguage() override { Note("language", nullptr); }
  void OnHide(const std::shared_ptr<IUIData>& data) override { Note("hide", data); }
  void OnClose(const std::shared_ptr<IUIData>& data) override {
    Note("close", data);
    if (onClose) onClose();
  }
  void OnBackClick() override { Note("back", nullptr); }

  Journal* journal = nullptr;
  // Both hooks run after the event is noted, so a test can call the manager from inside the
  // callback.
  std::function<void()> onShow;
  std::function<void()> onClose;

 private:
  void Note(const char* what, const std::shared_ptr<IUIData>& data) {
    if (journal) journal->Add(std::string(what) + " " + Name() + (data ? " " + DataName(data) : ""));
  }
};
// The classes add nothing but their types, which lets TryGetUIClass tell the screens apart while
// TestScreen matches all three.
class LoadingScreen : public TestScreen {};
class HomeScreen : public TestScreen {};
class PopupScreen : public TestScreen {};

// A widget of the package's item "Badge".
class BadgeWidget : public engine::GComponent, public IUIElementEx {
 public:
  void Inject(engine::Container& container) override { journal = container.Resolve<Journal>(); }
  void Initialize() override {
    ++initialized;
    if (journal) journal->Add("init " + Name());
  }
  Journal* journal = nullptr;
  int initialized = 0;
};

// Meets the component and constructor parts of ScreenClass, so the missing ILayout alone makes the
// concept false.
class NotALayout : public engine::GComponent {};
static_assert(ScreenClass<HomeScreen>);
static_assert(!ScreenClass<NotALayout>, "a screen class must implement ILayout");
static_assert(!ScreenClass<ILayout>, "a screen class must be a UI component");

class UISystemTest : public testing::Test {
 protected:
  // The bundle system must be open and bound before Instantiate, since UISystem takes it in its
  // Inject. The journal is bound in the scene container only, so screens get it through the
  // registration's container.
  void SetUp() override {
    bundles.AddPackageFolder(testing_support::SourceDir() / "framework/testdata/UI");
    bundles.Open();
    ASSERT_TRUE(bundles.System().IsReady());
    startup.BindInstance(bundles.System());
    scene = startup.CreateChild();
    scene->BindInstance(journal);
    ui = startup.Instantiate<UISystem>();
    ui->Initialize();
    // Without this the package's badges would not be built as BadgeWidget, and GetChildsInject
    // would find no widget to initialise.
    engine::UIObjectFactory::SetPackageItemExtension<BadgeWidget>("ui://scrtst01bdg0");
    // Registering checks no package content, so "Dialog" and "Missing" are accepted here and fail
    // only when a test opens them.
    for (const char* key : {"Loading", "Home", "Popup", "Dialog", "Missing"}) ui->LoadUIInfo(key, Info());
  }

  UIInfo Info() {
    UIInfo info;
    info.UIPKgPath = kPkg;
    info.DiContainer = scene.get();
    info.Bind = [this] { ++binds; };
    return info;
  }

  // Null when the open left no child of that name or the child is not a T, so tests can assert on
  // the result.
  template <class T>
  T* Open(const std::string& key, std::shared_ptr<IUIData> data = nullptr) {
    ui->ExcuteUI<T>(EState::EShow, key, data);
    return dynamic_cast<T*>(Root().GetChild(key));
  }
  // ExcuteUI needs a screen type, but the hide and close branches ignore it, so TestScreen serves
  // for every key.
  void Hide(const std::string& key) { ui->ExcuteUI<TestScreen>(EState::EHide, key, nullptr); }
  void Close(const std::string& key) { ui->ExcuteUI<TestScreen>(EState::EClose, key, nullptr); }
  engine::GRoot& Root() { return gui.Root(); }
  int AssetReferences(const std::string& path) {
    for (const auto& asset : bundles.System().LiveAssets())
      if (asset->assetPath == path) return asset->references;
    return 0;
  }

  // Members are destroyed in reverse order, so ui goes before the containers and bundles it points
  // to, and the toolkit context goes last.
  engine::GuiContext gui;
  ui_test::UITestBundles bundles;
  engine::Container startup;
  std::unique_ptr<engine::Container> scene;
  Journal journal;
  std::unique_ptr<UISystem> ui;
  int binds = 0;
};

TEST_F(UISystemTest, FirstOpenInitialisesNestedWidgetsBeforeInjectingTheScreenThenCreatesAndShows) {
  auto* home = Open<HomeScreen>("Home", std::make_shared<NamedData>("d1"));
  ASSERT_TRUE(home);
  // Widgets depth first in child order (the badge inside the plain Frame, then Star), then
  // the screen's own injection, then its lifecycle.
  EXPECT_THAT(journal.events, ElementsAre("init Badge", "init Star", "inject Home", "create Home d1",
                                          "show Home d1", "language Home"));
  EXPECT_EQ(binds, 1);
  EXPECT_TRUE(ui->GetUIInfo("Home")->Exist);
  EXPECT_TRUE(home->Visible());
  EXPECT_EQ(home->Size(), Root().Size());
  EXPECT_EQ(home->XY(), engine::Vec2(0, 0));
  EXPECT_EQ(Root().GetChildAt(Root().NumChildren() - 1), home);
  EXPECT_EQ(ui->ClassNameOf(home), "HomeScreen");
}

TEST_F(UISystemTest, ReopeningAShownScreenMovesItToTheTopWithoutCreatingIt) {
  auto* home = Open<HomeScreen>("Home");
  auto* popup = Open<PopupScreen>("Popup");
  EXPECT_EQ(ui->CurrentUI(), popup);
  journal.events.clear();
  EXPECT_EQ(Open<HomeScreen>("Home", std::make_shared<NamedData>("again")), home);
  EXPECT_THAT(journal.events, ElementsAre("show Home again", "language Home"));
  EXPECT_EQ(Root().GetChildAt(Root().NumChildren() - 1), home);
  // Home had stamp 0 and Popup 1; reopening gave Home 2, so even the first screen can become
  // current.
  EXPECT_EQ(ui->CurrentUI(), home);
  EXPECT_EQ(binds, 2);  // once per creation: Home and Popup
}

TEST_F(UISystemTest, HideKeepsTheObjectAndCloseDisposesItSoTheNextOpenCreatesAnew) {
  auto* home = Open<HomeScreen>("Home");
  // The handle keeps the closed object in memory, so IsDisposed can be asked and a new screen
  // cannot get the same address, which the comparison with held below relies on.
  std::shared_ptr<engine::GObject> held = Root().ShareChild(home);
  journal.events.clear();

  Hide("Home");
  EXPECT_THAT(journal.events, ElementsAre("hide Home"));
  EXPECT_FALSE(home->Visible());
  EXPECT_EQ(home->Parent(), &Root());
  EXPECT_TRUE(ui->GetUIInfo("Home")->Exist);
  EXPECT_EQ(Open<HomeScreen>("Home"), home);  // reused, no OnCreate
  EXPECT_THAT(journal.events, ElementsAre("hide Home", "show Home", "language Home"));
  EXPECT_TRUE(home->Visible());

  journal.events.clear();
  Close("Home");
  EXPECT_THAT(journal.events, ElementsAre("hide Home", "close Home"));
  EXPECT_TRUE(held->IsDisposed());
  EXPECT_FALSE(Root().GetChild("Home"));
  EXPECT_FALSE(ui->GetUIInfo("Home")->Exist);

  journal.events.clear();
  auto* again = Open<HomeScreen>("Home");
  ASSERT_TRUE(again);
  EXPECT_NE(again, held.get());
  EXPECT_THAT(journal.events, testing::Contains("create Home"));
  EXPECT_EQ(binds, 2);  // the binder runs before every creation
}

TEST_F(UISystemTest, CurrentIsTheShownScreenWithTheHighestStampAndNeverTheFirstOne) {
  auto* loading = Open<LoadingScreen>("Loading");  // stamp 0
  EXPECT_EQ(ui->CurrentUI(), nullptr);
  auto* home = Open<HomeScreen>("Home");
  EXPECT_EQ(ui->CurrentUI(), home);
  auto* popup = Open<PopupScreen>("Popup");
  EXPECT_EQ(ui->CurrentUI(), popup);
  // Stamps so far are Loading 0, Home 1 and Popup 2. Hiding removes an entry, so 2 goes, then 1,
  // and the later open gives Loading 3.
  Hide("Popup");
  EXPECT_EQ(ui->CurrentUI(), home);
  Hide("Home");
  EXPECT_EQ(ui->CurrentUI(), nullptr);  // only the stamp-0 screen is shown
  EXPECT_EQ(Open<LoadingScreen>("Loading"), loading);
  EXPECT_EQ(ui->CurrentUI(), loading);  // opened again: a new stamp above 0
  Close("Loading");
  EXPECT_EQ(ui->CurrentUI(), nullptr);
}

TEST_F(UISystemTest, AScreenWhoseObjectLeftTheRootIsCreatedAnewAtItsNextOpen) {
  auto* home = Open<HomeScreen>("Home");
  std::shared_ptr<engine::GObject> held = Root().ShareChild(home);
  home->Dispose();  // gone without a close: its registration still says it exists
  ASSERT_TRUE(ui->GetUIInfo("Home")->Exist);
  // The stamp entry is still there; CurrentUI passes over it because the object is disposed.
  EXPECT_EQ(ui->CurrentUI(), nullptr);

  engine::LogCapture log;
  journal.events.clear();
  auto* again = Open<HomeScreen>("Home");
  ASSERT_TRUE(again);
  EXPECT_NE(again, held.get());
  EXPECT_TRUE(log.Contains(engine::LogChannel::Warning, "Home is no longer under the UI root"));
  EXPECT_THAT(journal.events, testing::Contains("create Home"));
  EXPECT_EQ(ui->CurrentUI(), again);

  // The same after the whole root was emptied by Dispose.
  ui->Dispose();
  EXPECT_EQ(Root().NumChildren(), 0);
  EXPECT_FALSE(engine::UIPackage::GetByName("PkgScreenTest"));
  // Dispose left Exist true, so this open takes the same recovery path, and AddPackage loads the
  // package a second time.
  ASSERT_TRUE(Open<HomeScreen>("Home"));
  EXPECT_TRUE(engine::UIPackage::GetByName("PkgScreenTest"));
}

TEST_F(UISystemTest, TryGetUIClassFindsTheTopmostOfAClassHiddenIncludedClosedNot) {
  Open<HomeScreen>("Home");
  Open<PopupScreen>("Popup");
  Hide("Home");
  HomeScreen* home = nullptr;
  // Hiding leaves Home a child of the root; the search starts at the top, passes Popup because it
  // is not a HomeScreen, and ends at Home.
  ASSERT_TRUE(ui->TryGetUIClass(home));
  EXPECT_EQ(home->Name(), "Home");
  TestScreen* top = nullptr;
  ASSERT_TRUE(ui->TryGetUIClass(top));
  EXPECT_EQ(top->Name(), "Popup");  // the topmost screen of the base class
  ILayout* layout = nullptr;
  EXPECT_TRUE(ui->TryGetUIClass(layout));
  Close("Home");
  EXPECT_FALSE(ui->TryGetUIClass(home));
  EXPECT_EQ(home, nullptr);
}

TEST_F(UISystemTest, CommandsThatChangeNothing) {
  struct Case {
    const char* what;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"an unregistered key, shown", [&] { ui->ExcuteUI<HomeScreen>(EState::EShow, "Nowhere", nullptr); }},
      {"an unregistered key, hidden", [&] { Hide("Nowhere"); }},
      {"an unregistered key, closed", [&] { Close("Nowhere"); }},
      {"a state outside the three", [&] { ui->ExcuteUI<HomeScreen>(static_cast<EState>(3), "Home", nullptr); }},
      {"a registered screen never opened, hidden", [&] { Hide("Home"); }},
      {"a registered screen never opened, closed", [&] { Close("Home"); }},
  };
  // The cases share one manager and run in turn, so each is checked to leave no child, no event
  // and no flag for the next.
  for (const Case& c : cases) {
    c.run();
    EXPECT_EQ(Root().NumChildren(), 0) << c.what;
    EXPECT_TRUE(journal.events.empty()) << c.what;
    EXPECT_FALSE(ui->GetUIInfo("Home")->Exist) << c.what;
  }
}

TEST_F(UISystemTest, AScreenThatCannotBeBuiltIsNotOpenedAndSaysWhy) {
  struct Case {
    const char* key;
    std::function<void()> open;
    const char* logged;
  };
  // "Missing" stops in PrepareCreate, as the package has no such component; "Dialog" is a
  // component but of another kind than HomeScreen, so CheckKind stops it.
  const Case cases[] = {
      {"Missing", [&] { Open<HomeScreen>("Missing"); }, "has no component Missing"},
      {"Dialog", [&] { Open<HomeScreen>("Dialog"); }, "is not of the kind of the item Dialog"},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    c.open();
    EXPECT_FALSE(Root().GetChild(c.key)) << c.key;
    EXPECT_FALSE(ui->GetUIInfo(c.key)->Exist) << c.key;
    EXPECT_TRUE(log.Contains(engine::LogChannel::Error, c.logged)) << c.key;
  }
  // Both failures come before injection, so no widget or screen wrote an event.
  EXPECT_TRUE(journal.events.empty());
}

TEST_F(UISystemTest, AddPackageLoadsOnceWithOneAssetReferenceAndRefusesBadPaths) {
  engine::UIPackage* first = ui->AddPackage(kPkg);
  ASSERT_TRUE(first);
  EXPECT_EQ(ui->AddPackage(kPkg), first);
  EXPECT_EQ(AssetReferences(kPkgAsset), 1);
  Open<HomeScreen>("Home");
  // PrepareCreate asks for the package again and finds it by name, so the count stays at 1.
  EXPECT_EQ(AssetReferences(kPkgAsset), 1);

  engine::LogCapture log;
  // The first path is refused by the path check before any loading; the second is well formed and
  // fails when its bundle is looked up.
  EXPECT_FALSE(ui->AddPackage("UI/../secret/PkgScreenTest"));
  EXPECT_FALSE(ui->AddPackage("UI/PkgNone/PkgNone"));
  EXPECT_TRUE(log.Contains("not a package path"));
  EXPECT_TRUE(log.Contains("PkgNone_fui.bytes is not in the asset bundles"));

  ui->UnloadPackage(kPkg);
  EXPECT_FALSE(engine::UIPackage::GetByName("PkgScreenTest"));
  EXPECT_EQ(AssetReferences(kPkgAsset), 0);
}

TEST_F(UISystemTest, ASecondRegistrationOfAKeyIsRefused) {
  engine::LogCapture log;
  UIInfo other = Info();
  other.UIPKgPath = "UI/PkgOther/PkgOther";
  ui->LoadUIInfo("Home", other);
  EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "Home is registered already"));
  EXPECT_EQ(ui->GetUIInfo("Home")->UIPKgPath, kPkg);
}

TEST_F(UISystemTest, GetChildsInjectReachesWidgetsInsidePlainComponentsButNotTheComponentItself) {
  ASSERT_TRUE(ui->AddPackage(kPkg));
  auto frame = engine::UIPackage::CreateObject("PkgScreenTest", "Frame");
  ASSERT_TRUE(frame);
  UISystem::GetChildsInject(*frame->As<engine::GComponent>(), *scene);
  auto* badge = frame->As<engine::GComponent>()->GetChild<BadgeWidget>("Badge");
  ASSERT_TRUE(badge);
  EXPECT_EQ(badge->initialized, 1);
  EXPECT_EQ(badge->journal, &journal);

  auto lone = std::dynamic_pointer_cast<BadgeWidget>(engine::UIPackage::CreateObject("PkgScreenTest", "Badge"));
  ASSERT_TRUE(lone);
  // The walk starts at the children, so the component passed in is the caller's to inject, as
  // OpenUI does for the screen.
  UISystem::GetChildsInject(*lone, *scene);
  EXPECT_EQ(lone->initialized, 0);
}

TEST_F(UISystemTest, ScreensMayCloseThemselvesFromTheirOwnOperations) {
  // Closed from inside OnShow: not stamped, not current, no crash.
  ui->ExcuteUI<LoadingScreen>(EState::EShow, "Loading", nullptr);
  auto* home = Open<HomeScreen>("Home");
  // Set after the first open, so that open completes; the next one reuses the hidden object and
  // closes it from OnShow, and FinishOpen returns before it would stamp.
  home->onShow = [&] { Close("Home"); };
  Hide("Home");
  ui->ExcuteUI<HomeScreen>(EState::EShow, "Home", nullptr);
  EXPECT_FALSE(Root().GetChild("Home"));
  EXPECT_EQ(ui->CurrentUI(), nullptr);
  EXPECT_FALSE(ui->GetUIInfo("Home")->Exist);

  // A close asked for again from inside OnClose runs OnClose once.
  auto* popup = Open<PopupScreen>("Popup");
  // The inner call finds the key in _closing and skips the callbacks; otherwise the close would
  // call itself without end.
  popup->onClose = [&] { Close("Popup"); };
  journal.events.clear();
  Close("Popup");
  EXPECT_THAT(journal.events, ElementsAre("hide Popup", "close Popup"));
  EXPECT_FALSE(ui->GetUIInfo("Popup")->Exist);
}

}  // namespace
}  // namespace tessary
