#pragma once
// For the tests of the calendar, theme and word library screens: the widgets' scene (the
// shipped packages, the data services over in-memory databases, the port fakes, the top
// bar) with the shipped theme table, the wall clock held at a chosen local moment, and a
// stand-in for the screen manager: Open builds a screen from its package item as its class,
// injects its tree and itself, runs OnCreate and OnShow; a UISignal closing it runs OnHide
// and OnClose and disposes it at once, as the screen manager does, so a screen that touches
// itself after its own close is caught. The root owns the screen; tests hold weak pointers.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/config_table.h"
#include "data/signals.h"
#include "data/theme_config.h"
#include "engine/core/file_io.h"
#include "engine/core/wall_clock.h"
#include "engine/gui/gui_test_support.h"
#include "engine/gui/ui_object_factory.h"
#include "framework/ui_system.h"
#include "tests/support/temp_dir.h"
#include "ui/ingame/create_widget.h"
#include "ui/widgets/widget_test_scene.h"

namespace tessary::window_test {

inline ThemeConfig ShippedThemes() {
  auto text = engine::ReadFile(testing_support::SourceDir() / "content/tables/ThemeConfig.json");
  return ConfigTable::Parse<ThemeConfig>(text.value_or(""), "ThemeConfig");
}

// A UISignal as "<name> <show|hide|close>" and its data.
struct FiredScreen {
  std::string what;
  std::shared_ptr<IUIData> data;
};

class ScreenScene : public widget_test::WidgetScene {
 public:
  // The local (and UTC) date and time of the clock; the calendar is brought to it.
  explicit ScreenScene(engine::DateTime now = engine::DateTime::Make(2025, 3, 15, 12, 0))
      : WidgetScene(true, ShippedThemes()) {
    engine::Wall().SetUtcOffset(0);
    engine::Wall().SetFixed(now.ToUnixMillis());
    data->calendar->CheckDailyData();
    tokens.push_back(bus->SubscribeScoped<UISignal>([this](UISignal& s) {
      static const char* const states[] = {" show", " hide", " close"};
      fired.push_back({s.Name + states[static_cast<int>(s.eState)], s.data});
      if (s.eState == EState::EClose) Close(s.Name, s.data);
    }));
    tokens.push_back(bus->SubscribeScoped<GameStartSignal>([this](GameStartSignal& s) { starts.push_back(s); }));
  }
  ~ScreenScene() {
    engine::UITweens().KillAll();
  }

  // The screen of key `key`, made from item `key` of `package` as Screen; beforeCreate may
  // change the built tree before the screen sees it.
  template <class Screen>
  std::weak_ptr<Screen> Open(const std::string& package, const std::string& key, std::shared_ptr<IUIData> uiData = nullptr,
                             const std::function<void(Screen&)>& beforeCreate = {}) {
    engine::UIObjectFactory::SetPackageItemExtension<Screen>(std::string(Screen::URL));
    std::shared_ptr<Screen> screen = CreateWidget<Screen>(package, key);
    EXPECT_TRUE(screen) << package << "/" << key;
    if (!screen) return {};
    screen->SetName(key);
    screen->MakeFullScreen();
    engine::Gui().Root().AddChild(screen);
    UISystem::GetChildsInject(*screen, *scene);
    scene->Inject(*screen);
    if (beforeCreate) beforeCreate(*screen);
    screen->OnCreate(uiData);
    screen->OnShow(uiData);
    return screen;
  }

  // Names and states of the UISignals fired, in order.
  std::vector<std::string> Fired() const {
    std::vector<std::string> out;
    for (const auto& f : fired) out.push_back(f.what);
    return out;
  }
  void Step(float seconds) { engine::gui_test::Step(seconds); }
  // Sets the balance.
  void SetCoins(int64_t coins) { Profile().AddGold(coins - Profile().Coin(), "test", false); }

  std::vector<FiredScreen> fired;
  std::vector<GameStartSignal> starts;

 private:
  void Close(const std::string& key, const std::shared_ptr<IUIData>& uiData) {
    engine::GRoot& root = engine::Gui().Root();
    engine::GObject* child = root.GetChild(key);
    auto* layout = child ? dynamic_cast<ILayout*>(child) : nullptr;
    if (!layout) return;
    std::shared_ptr<engine::GObject> keep = root.ShareChild(child);
    layout->OnHide(uiData);
    layout->OnClose(uiData);
    keep->Dispose();
  }
};

}  // namespace tessary::window_test
