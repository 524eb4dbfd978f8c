#pragma once
// For the tests of the loading, home and settings screens: the widgets' scene (shipped
// packages, data services over in-memory databases, the top bar, fakes of the widget ports, a
// record of signals) and, over it, one run's container (scripted input, the home screen's
// run state), renewed by NewRun. Screens are made from their package item as their class and
// opened as the screen manager opens them; UISignal is recorded, not routed.
#include <memory>
#include <string>

#include "engine/core/frame_clock.h"
#include "engine/di/container.h"
#include "engine/gui/groot.h"
#include "engine/gui/gui_context.h"
#include "engine/gui/ui_object_factory.h"
#include "engine/input/input.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/tween/tween_manager.h"
#include "framework/ui_system.h"
#include "screens/main/ui_main_data.h"
#include "ui/widgets/widget_test_scene.h"

namespace tessary::run_test {

class RunScreenScene : public widget_test::WidgetScene {
 public:
  RunScreenScene() { NewRun(); }
  ~RunScreenScene() {
    engine::Gui().Root().RemoveChildren(0, -1, true);
    if (run) run->Dispose();
  }

  // A new run of the app over the same save.
  void NewRun() {
    if (run) run->Dispose();
    run = scene->CreateChild();
    run->BindInstance(input);
    run->Bind<MainRunState>().AsSingle();
    run->Start();
  }

  // Creates the screen as UISystem::OpenUI does: on the root under its key, widgets and
  // screen injected, then OnCreate, OnShow, OnLanguage.
  template <class T>
  std::shared_ptr<T> Open(const std::string& package, const std::string& item,
                          const std::shared_ptr<IUIData>& data = nullptr) {
    engine::UIObjectFactory::SetPackageItemExtension<T>(std::string(T::URL));
    auto made = std::dynamic_pointer_cast<T>(engine::UIPackage::CreateObject(package, item));
    EXPECT_TRUE(made) << package << "/" << item << " is not made as the screen class";
    if (!made) return nullptr;
    made->MakeFullScreen();
    made->SetName(item);
    engine::Gui().Root().AddChild(made);
    UISystem::GetChildsInject(*made, *run);
    run->Inject(*made);
    made->OnCreate(data);
    made->OnShow(data);
    made->OnLanguage();
    return made;
  }
  // As UISystem::CloseUI: OnHide, OnClose, then off the root.
  template <class T>
  void Close(std::shared_ptr<T>& screen) {
    screen->OnHide(nullptr);
    screen->OnClose(nullptr);
    engine::Gui().Root().RemoveChild(screen.get(), true);
    screen.reset();
  }

  // One frame in the game's order: the clock, routines, tweens, end-of-frame routines.
  static void Frame() {
    engine::Time().Advance(1.0f / 60.0f);
    engine::Routines().StepFrame();
    engine::Tweens().Step(engine::Time().DeltaTime(), engine::Time().UnscaledDeltaTime());
    engine::UITweens().Step(engine::Time().DeltaTime(), engine::Time().UnscaledDeltaTime());
    engine::Routines().StepEndOfFrame();
  }

  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& s : screens) n += s == name;
    return n;
  }

  engine::Input input{false};
  std::unique_ptr<engine::Container> run;
};

}  // namespace tessary::run_test
