#pragma once
// For the widgets' tests: the game's UI packages as the build ships them with every binder
// run (so items are made as their widget classes), one game scene's worth of data services
// over in-memory databases (profile, lives, themes, calendar), fakes of the widget ports,
// the wall clock held still and a record of the signals the widgets fire.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/config_scene_test_support.h"
#include "data/hp_controller.h"
#include "data/limit_gift_entity.h"
#include "data/shop_config.h"
#include "data/signals.h"
#include "engine/core/frame_clock.h"
#include "engine/core/wall_clock.h"
#include "engine/gui/gcomponent.h"
#include "engine/gui/groot.h"
#include "engine/gui/gui_test_support.h"
#include "engine/gui/ui_package.h"
#include "engine/render/texture_cache.h"
#include "framework/ui_system.h"
#include "ui/views/all_package_binders.h"
#include "ui/views/built_ui_packages.h"
#include "ui/global_ui_controller.h"
#include "ui/widget_panel_top.h"
#include "ui/widgets/widget_ports.h"

namespace tessary::widget_test {

// A click on the object, as its listeners see it.
inline void Click(engine::GObject* object) { object->onClick.Call(object, "onClick"); }

// 2024-03-10 12:00:00 UTC.
inline constexpr int64_t kNow = 1710072000;

// Themes 1 to 3 with the button, block and background numbers of the game's table.
inline ThemeConfig Themes() {
  ThemeConfig table;
  for (int32_t id : {1, 2, 3}) {
    ThemeConfigData row;
    row.id = id;
    row.themename = "theme" + std::to_string(id);
    row.bgid = id;
    row.btnnormalcolor = id * 10 + 1;
    row.btnpresscolor = id * 10 + 2;
    row.blocknormalcolor = id * 10 + 1;
    table.dataArray.push_back(row);
  }
  return table;
}

struct FakePurchase : IShopStore {
  std::vector<int32_t> bought;
  std::string GetPriceString(const ShopConfigData& row) override { return "$" + row.Defaultprice(); }
  void Purchase(const ShopConfigData& row) override { bought.push_back(row.Id()); }
};

struct FakeLimitGift : ILimitOfferSource {
  std::vector<std::shared_ptr<ShopConfigData>> rows;
  std::shared_ptr<LimitGiftEntity> last;
  std::shared_ptr<ShopConfigData> GetShopConfigData(const std::string& id) override {
    for (auto& row : rows)
      if (row->Androidid() == id) return row;
    return nullptr;
  }
  std::shared_ptr<LimitGiftEntity> LastGift() override { return last; }
};

// Flights that land when the test says so.
struct FakeFlight : ICoinFlight {
  struct Flight {
    int64_t amount;
    std::function<void(int64_t)> land;
    std::function<void()> finish;
  };
  std::vector<Flight> coins;
  std::vector<std::function<void()>> cash;
  void PlayCoinAnim(engine::Vec3, engine::Vec3, int64_t amount, float, int,
                    std::function<void(int64_t)> onLanding, std::function<void()> onFinish) override {
    coins.push_back({amount, std::move(onLanding), std::move(onFinish)});
  }
  void PlayPaypalAnim(engine::Vec3, engine::Vec3, int, float, int, std::function<void()> onLanding) override {
    cash.push_back(std::move(onLanding));
  }
};

struct FakeCash : ICashBridge {
  bool open = false;
  int tixian = 0;
  bool HasQo() const override { return open; }
  std::string CashStr(bool withDollar) const override { return withDollar ? "$1.05" : "1.05"; }
  void ShowTixian() override { ++tixian; }
};

struct FakeRating : IStoreRating {
  int opened = 0;
  void OpenAppStoreForRate() override { ++opened; }
};

// The data scene is made first (its container is started), then a child container with the
// fakes (unless bindPorts is false); widgets are injected from the child. The theme table is
// Themes() unless given.
class WidgetScene {
 public:
  explicit WidgetScene(bool bindPorts = true, ThemeConfig themes = Themes()) {
    engine::Routines().Clear();
    engine::Time().Reset();
    engine::Wall().SetFixed(kNow * 1000);
    views_test::BindAllPackages();
    packages.Gui().SetTextureCache(&textures);
    data = std::make_unique<testing_config::ConfigScene>(*save, *words, std::move(themes), testing_config::WeekdayTable());
    scene = data->container.CreateChild();
    if (bindPorts) {
      scene->BindInstance<IShopStore>(purchase);
      scene->BindInstance<ILimitOfferSource>(limitGift);
      scene->BindInstance<ICoinFlight>(flight);
      scene->BindInstance<ICashBridge>(cash);
      scene->BindInstance<IStoreRating>(rating);
    }
    scene->Bind<GlobalUIController>().AsSingle();
    scene->Start();
    global = scene->Resolve<GlobalUIController>();
    bus = data->container.Resolve<engine::SignalBus>();
    tokens.push_back(bus->SubscribeScoped<GameLockSignal>([this](GameLockSignal& s) { locks.push_back(s.Touchable); }));
    tokens.push_back(bus->SubscribeScoped<UICoinSignal>([this](UICoinSignal& s) { coins.push_back(s); }));
    tokens.push_back(bus->SubscribeScoped<UISignal>([this](UISignal& s) { screens.push_back(s.Name); }));
  }
  ~WidgetScene() {
    tokens.clear();
    engine::Gui().Root().RemoveChildren(0, -1, true);
    scene->Dispose();
    scene.reset();
    data.reset();
    engine::Routines().Clear();
    engine::Wall().UseRealTime();
  }

  // Made from the package item as its registered class, injected and initialised.
  template <class T>
  std::shared_ptr<T> Make(const std::string& package, const std::string& item, bool initialise = true) {
    auto made = std::dynamic_pointer_cast<T>(engine::UIPackage::CreateObject(package, item));
    EXPECT_TRUE(made) << package << "/" << item << " is not made as the widget class";
    if (!made) return nullptr;
    engine::Gui().Root().AddChild(made);
    if (auto* component = dynamic_cast<engine::GComponent*>(made.get())) UISystem::GetChildsInject(*component, *scene);
    if constexpr (std::is_base_of_v<IUIElementEx, T>) {
      scene->Inject(static_cast<T&>(*made));
      if (initialise) made->Initialize();
    }
    return made;
  }

  GlobalDataController& Profile() { return *data->profile; }
  HPController& Lives() { return *data->container.Resolve<HPController>(); }

  views_test::BuiltUiPackages packages;
  engine::TextureCache textures{[this](const std::string& path) { return packages.ReadAsset(path); }};
  std::unique_ptr<engine::store::Database> save = engine::store::Database::OpenInMemory();
  std::unique_ptr<engine::store::Database> words = engine::store::Database::OpenInMemory();
  std::unique_ptr<testing_config::ConfigScene> data;
  std::unique_ptr<engine::Container> scene;
  FakePurchase purchase;
  FakeLimitGift limitGift;
  FakeFlight flight;
  FakeCash cash;
  FakeRating rating;
  engine::SignalBus* bus = nullptr;
  GlobalUIController* global = nullptr;  // the top bar is made at its first request
  std::vector<engine::ScopedSignalToken> tokens;
  std::vector<bool> locks;          // Touchable of every GameLockSignal
  std::vector<UICoinSignal> coins;  // every UICoinSignal
  std::vector<std::string> screens; // Name of every UISignal
};

}  // namespace tessary::widget_test
