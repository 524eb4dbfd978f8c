#pragma once
// For the UI core's tests: a start-up context (asset bundles holding the test packages of
// ui/testdata, the screen manager) and a game-scene context (signals, scripted input, the
// UI installer with test screen classes), both started; screens that note what happens to
// them; a record of the board locks fired.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/signal_installer.h"
#include "data/signals.h"
#include "engine/di/container.h"
#include "engine/di/signal_bus.h"
#include "engine/gui/gcomponent.h"
#include "engine/gui/gui_context.h"
#include "engine/input/input.h"
#include "framework/ui_system.h"
#include "framework/ui_test_bundles.h"
#include "framework/ui_types.h"
#include "tests/support/temp_dir.h"
#include "ui/game_ui_installer.h"
#include "ui/global_ui_controller.h"
#include "ui/ui_class_table.h"
#include "ui/ui_controller.h"

namespace tessary::ui_test {

// What screens did, in order ("show Main", "back Main"...).
struct Journal {
  std::vector<std::string> events;
  void Add(std::string what) { events.push_back(std::move(what)); }
  bool Has(const std::string& what) const {
    for (const auto& e : events)
      if (e == what) return true;
    return false;
  }
};

class NotingScreen : public engine::GComponent, public ILayout {
 public:
  void Inject(engine::Container& container) { journal = container.Resolve<Journal>(); }
  void OnCreate(const std::shared_ptr<IUIData>&) override { Note("create"); }
  void OnShow(const std::shared_ptr<IUIData>&) override {
    Note("show");
    if (onShow) onShow();
  }
  void OnLanguage() override { Note("language"); }
  void OnHide(const std::shared_ptr<IUIData>&) override { Note("hide"); }
  void OnClose(const std::shared_ptr<IUIData>&) override { Note("close"); }
  void OnBackClick() override {
    Note("back");
    if (onBack) onBack();
  }

  Journal* journal = nullptr;
  std::function<void()> onShow;
  std::function<void()> onBack;

 private:
  void Note(const char* what) {
    if (journal) journal->Add(std::string(what) + " " + Name());
  }
};

class TestLoading : public NotingScreen {};
class TestMain : public NotingScreen {};
class TestGame : public NotingScreen {};
class TestShop : public NotingScreen {};
class TestTopPanel : public NotingScreen {};
// The crossed pair: key "InstTip" is UIInstPanel, key "InstTipPanel" is UIInstTip.
class UIInstPanel : public NotingScreen {};
class UIInstTip : public NotingScreen {};

struct UITestScene {
  UITestScene() : UITestScene(nullptr) {}
  // extraClasses adds to the class table after the standard test classes.
  explicit UITestScene(std::function<void(UIClassTable&)> extraClasses) {
    bundles.AddPackageFolder(testing_support::SourceDir() / "ui/testdata/UI");
    startup.BindInstance(bundles.Write());
    startup.Bind<UISystem>().AsSingle();
    startup.Start();
    scene = startup.CreateChild();
    scene->Install<SignalInstaller>();
    scene->BindInstance(input);
    scene->BindInstance(journal);
    scene->Install<GameUIInstaller>([this, extraClasses](UIClassTable& table) {
      table.SetBinder("PkgCommon", [this] { binders.push_back("PkgCommon"); });
      table.SetBinder("PkgGame", [this] { binders.push_back("PkgGame"); });
      table.SetBinder("PkgMain", [this] { binders.push_back("PkgMain"); });
      table.SetScreen<TestLoading>("Loading");
      table.SetScreen<TestMain>("Main");
      table.SetScreen<TestGame>("Game");
      table.SetScreen<TestShop>("Shop");
      table.SetScreen<TestTopPanel>("TopPanel");
      table.SetScreen<UIInstPanel>("InstTip");
      table.SetScreen<UIInstTip>("InstTipPanel");
      if (extraClasses) extraClasses(table);
    });
    scene->Start();
    bus = scene->Resolve<engine::SignalBus>();
    locks = bus->SubscribeScoped<GameLockSignal>([this](GameLockSignal& s) { lockSignals.push_back(s.Touchable); });
  }
  ~UITestScene() {
    locks.Reset();
    scene->Dispose();
    scene.reset();
    startup.Dispose();
  }

  UISystem& System() { return *startup.Resolve<UISystem>(); }
  UIController& Router() { return *scene->Resolve<UIController>(); }
  GlobalUIController& Global() { return *scene->Resolve<GlobalUIController>(); }
  engine::GRoot& Root() { return gui.Root(); }
  void Fire(const std::string& name, EState state, std::shared_ptr<IUIData> data = nullptr) {
    bus->Fire(UISignal(name, state, std::move(data)));
  }
  template <class T>
  T* Screen(const std::string& key) {
    return dynamic_cast<T*>(Root().GetChild(key));
  }

  engine::GuiContext gui;
  UITestBundles bundles;
  engine::Container startup;
  std::unique_ptr<engine::Container> scene;
  engine::Input input{false};
  Journal journal;
  std::vector<std::string> binders;
  engine::SignalBus* bus = nullptr;
  engine::ScopedSignalToken locks;
  std::vector<bool> lockSignals;  // Touchable of every GameLockSignal, in order
};

}  // namespace tessary::ui_test
