#pragma once
// For the shop's, the gift box's and the limited pack's tests: the game's UI packages as the
// build ships them (every binder run), the shipped shop and gift tables, and one game
// scene's worth of the real services those screens use (profile, ads over the scripted ad
// network, purchases over the scripted store, limited offers, daily gift, placement
// settings) with the screen router, the global UI and the store and offer adapters. Coin
// flights and the cash module are fakes; both clocks are held still until Frame moves them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/entity_installer.h"
#include "data/gift_config.h"
#include "data/global_data_controller.h"
#include "data/shop_config.h"
#include "data/signal_installer.h"
#include "data/signals.h"
#include "data/config_table.h"
#include "data/theme_config.h"
#include "engine/core/frame_clock.h"
#include "engine/core/wall_clock.h"
#include "engine/di/container.h"
#include "engine/di/signal_bus.h"
#include "engine/gui/groot.h"
#include "engine/gui/gtween.h"
#include "engine/platform/desktop_store.h"
#include "engine/platform/scripted_ads.h"
#include "engine/render/texture_cache.h"
#include "engine/routine/frame_waits.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/store/database.h"
#include "engine/tween/tween_manager.h"
#include "framework/ui_system.h"
#include "screens/gift/gift_cash_reward.h"
#include "screens/screen_classes.h"
#include "services/ad_controller.h"
#include "services/gift_controller.h"
#include "services/induce_controller.h"
#include "services/limit_gift_controller.h"
#include "services/limit_gift_ports.h"
#include "services/purchase_controller.h"
#include "ui/global_ui_controller.h"
#include "ui/package_binders.h"
#include "ui/service_adapters.h"
#include "ui/ui_class_table.h"
#include "ui/ui_controller.h"
#include "ui/views/all_package_binders.h"
#include "ui/views/built_ui_packages.h"
#include "ui/widgets/widget_panel_top.h"
#include "ui/widgets/widget_ports.h"

namespace tessary::screens_test {

// 2024-03-10 12:00:00 UTC.
inline constexpr int64_t kNow = 1710072000;

// A click on the object, as its listeners see it.
inline void Click(engine::GObject* object) {
  ASSERT_NE(object, nullptr);
  object->onClick.Call(object, "onClick");
}

// Flights that land when the test says so.
struct FakeFlight : ICoinFlight {
  struct Flight {
    int64_t amount;
    std::function<void(int64_t)> land;
    std::function<void()> finish;
    // Lands the whole amount in shares of at most `share`, then finishes.
    void LandAll(int64_t share) {
      for (int64_t left = amount; left > 0; left -= share) land(std::min(share, left));
      if (finish) finish();
    }
  };
  std::vector<Flight> coins;
  void PlayCoinAnim(engine::Vec3, engine::Vec3, int64_t amount, float, int, std::function<void(int64_t)> onLanding,
                    std::function<void()> onFinish) override {
    coins.push_back({amount, std::move(onLanding), std::move(onFinish)});
  }
  void PlayPaypalAnim(engine::Vec3, engine::Vec3, int, float, int, std::function<void()>) override {}
};

// The cash module's daily reward: open or closed; the reward ends when the test says so.
struct FakeCashReward : IGiftCashReward {
  bool open = false;
  bool done = false;
  int asked = 0;
  bool HasQo() const override { return open; }
  engine::Task<> DailyReward() override {
    ++asked;
    co_await engine::WaitUntil([this] { return done; });
  }
};

// The offer source: no offer unless the test sets a reply.
struct FakeOfferSource : ILimitGiftSource {
  std::string reply;
  std::string GetGiftInfo(const nlohmann::ordered_json&) override { return reply; }
};

template <class Table>
Table ShippedTable(const views_test::BuiltUiPackages& packages, const char* name) {
  auto text = packages.ReadAsset(ConfigTable::PathOf(name));
  EXPECT_TRUE(text) << name << " is not in the built bundles";
  return text ? ConfigTable::Parse<Table>(*text, name) : Table();
}

class ScreenScene {
 public:
  // seed runs before the container starts (stored documents the services read at start).
  explicit ScreenScene(std::function<void(ScreenScene&)> seed = {}) {
    engine::Routines().Clear();
    engine::Time().Reset();
    engine::Wall().SetFixed(kNow * 1000);
    engine::Wall().SetUtcOffset(0);
    views_test::BindAllPackages();
    packages.Gui().SetTextureCache(&textures);
    engine::GRoot& root = packages.Gui().Root();
    root.SetStageSize({1080, 1920});
    shop = ShippedTable<ShopConfig>(packages, "ShopConfig");
    gifts = ShippedTable<GiftConfig>(packages, "GiftConfig");
    themes = ShippedTable<ThemeConfig>(packages, "ThemeConfig");
    databases.save = save.get();
    databases.words = words.get();

    auto& c = container;
    c.BindInstance<engine::AdNetwork>(ads);
    c.BindInstance<engine::AppStore>(store);
    c.Bind<UISystem>().AsSingle();
    c.Install<SignalInstaller>();
    c.BindInstance(databases);
    c.Install<EntityInstaller>();
    c.BindInstance(themes);
    c.BindInstance(shop);
    c.BindInstance(gifts);
    c.Bind<PurchaseController>().As<IShopPurchase>().AsSingle();
    c.Bind<ADController>().As<IBoardAds>().AsSingle();
    c.Bind<GiftController>().AsSingle();
    c.Bind<ILimitGiftSource>().FromInstance(offers);
    c.Bind<LimitGiftController>().As<ILimitGiftOffers, ILimitGiftPurchase>().AsSingle();
    c.Bind<InduceController>().AsSingle();
    c.Bind<InducePlacements>().As<IAdPlacements>().AsSingle();
    auto table = std::make_shared<UIClassTable>();
    AddPackageBinders(*table);
    AddScreenClasses(*table);
    c.BindInstance(std::move(table));
    c.Bind<UIController>().AsSingle();
    c.Bind<GlobalUIController>().AsSingle();
    c.Bind<ShopStoreAdapter>().As<IShopStore>().AsSingle();
    c.Bind<LimitOfferAdapter>().As<ILimitOfferSource>().AsSingle();
    c.Bind<ICoinFlight>().FromInstance(flight);
    c.Bind<IGiftCashReward>().FromInstance(cash);
    if (seed) seed(*this);
    c.Start();

    bus = c.Resolve<engine::SignalBus>();
    profile = c.Resolve<GlobalDataController>();
    tokens.push_back(bus->SubscribeScoped<GameLockSignal>([this](GameLockSignal& s) { locks.push_back(s.Touchable); }));
    tokens.push_back(bus->SubscribeScoped<UICoinSignal>([this](UICoinSignal& s) { coinSignals.push_back(s); }));
    tokens.push_back(bus->SubscribeScoped<TipSignal>([this](TipSignal& s) { tips.push_back(s.Message); }));
    tokens.push_back(bus->SubscribeScoped<PurchaseSignal>([this](PurchaseSignal& s) { purchases.push_back(s); }));
    tokens.push_back(bus->SubscribeScoped<UISignal>([this](UISignal& s) {
      screens.push_back(s.Name + (s.eState == EState::EShow ? " show" : s.eState == EState::EClose ? " close" : " hide"));
    }));
    tokens.push_back(bus->SubscribeScoped<UIPanelSwitchWindowSignal>(
        [this](UIPanelSwitchWindowSignal& s) { windows.push_back(s.IsMainToWindow); }));
    tokens.push_back(bus->SubscribeScoped<UIMainFadeSignal>([this](UIMainFadeSignal& s) { fades.push_back(s.FadeOut); }));
  }
  ~ScreenScene() {
    tokens.clear();
    container.Dispose();
    engine::UITweens().KillAll();
    engine::Routines().Clear();
    engine::Wall().UseRealTime();
  }

  // One frame of `seconds` (in 1/60 s steps): the clocks move together, the platform forms
  // are polled, the container ticks, routines and tweens step, as the app loop does.
  void Frame(float seconds = 1.0f / 60.0f) {
    while (seconds > 1e-6f) {
      const float dt = std::min(seconds, 1.0f / 60.0f);
      engine::Wall().Advance(dt);
      engine::Time().Advance(dt);
      ads.Poll(dt);
      store.Poll(dt);
      container.Tick();
      engine::Routines().StepFrame();
      engine::Tweens().Step(engine::Time().DeltaTime(), engine::Time().UnscaledDeltaTime());
      engine::UITweens().Step(engine::Time().DeltaTime(), engine::Time().UnscaledDeltaTime());
      engine::Routines().StepEndOfFrame();
      seconds -= dt;
    }
  }

  void Fire(const std::string& name, EState state, std::shared_ptr<IUIData> data = nullptr) {
    bus->Fire(UISignal(name, state, std::move(data)));
  }
  template <class T>
  T* Screen(const std::string& key) {
    return dynamic_cast<T*>(packages.Gui().Root().GetChild(key));
  }
  UISystem& System() { return *container.Resolve<UISystem>(); }
  const ShopConfigData* Row(int32_t id) const {
    for (const ShopConfigData& row : shop.dataArray)
      if (row.Id() == id) return &row;
    return nullptr;
  }
  // The top bar's coin counter text.
  std::string Counter() {
    auto* top = dynamic_cast<UI_WidgetPanelTop*>(container.Resolve<GlobalUIController>()->WidgetPanelTop());
    return top && top->m_BtnShop ? top->m_BtnShop->Title() : std::string();
  }

  views_test::BuiltUiPackages packages;
  engine::TextureCache textures{[this](const std::string& path) { return packages.ReadAsset(path); }};
  std::unique_ptr<engine::store::Database> save = engine::store::Database::OpenInMemory();
  std::unique_ptr<engine::store::Database> words = engine::store::Database::OpenInMemory();
  DocumentDatabases databases;
  ThemeConfig themes;
  ShopConfig shop;
  GiftConfig gifts;
  engine::ScriptedAds ads;
  engine::ScriptedStore store;
  FakeFlight flight;
  FakeCashReward cash;
  FakeOfferSource offers;
  engine::Container container;
  engine::SignalBus* bus = nullptr;
  GlobalDataController* profile = nullptr;
  std::vector<engine::ScopedSignalToken> tokens;
  std::vector<bool> locks;
  std::vector<UICoinSignal> coinSignals;
  std::vector<std::string> tips;
  std::vector<PurchaseSignal> purchases;
  std::vector<std::string> screens;
  std::vector<bool> windows;
  std::vector<bool> fades;
};

}  // namespace tessary::screens_test
