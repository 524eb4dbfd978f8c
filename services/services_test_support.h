#pragma once
// Test fixtures of the game services: one game scene's worth of bindings (signal catalogue,
// stored documents and profile) over in-memory databases, the scripted platform forms, a
// recorder of the signals the services fire, and the clocks held still.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/entity_installer.h"
#include "data/global_data_controller.h"
#include "data/signal_installer.h"
#include "data/signals.h"
#include "data/theme_config.h"
#include "engine/core/frame_clock.h"
#include "engine/core/wall_clock.h"
#include "engine/di/container.h"
#include "engine/di/signal_bus.h"
#include "engine/platform/desktop_notifications.h"
#include "engine/platform/desktop_store.h"
#include "engine/platform/device_info.h"
#include "engine/platform/scripted_ads.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/store/database.h"

namespace tessary::testing_services {

// 2024-03-10 12:00:00 UTC.
inline constexpr int64_t kLaunch = 1710072000;

// Every signal the services fire, in order.
struct SignalLog {
  std::vector<RewardADSignal> rewards;
  std::vector<std::string> screens;
  std::vector<TipSignal> tips;
  std::vector<bool> locks;
  std::vector<UIInduceAdPanelSignal> panels;
  std::vector<PurchaseSignal> purchases;
  int64_t coinsAtPurchase = -1;  // the balance the first PurchaseSignal handler saw

  void Listen(engine::SignalBus& bus, GlobalDataController* profile) {
    bus.Subscribe<RewardADSignal>([this](RewardADSignal& s) { rewards.push_back(s); });
    bus.Subscribe<UISignal>([this](UISignal& s) { screens.push_back(s.Name); });
    bus.Subscribe<TipSignal>([this](TipSignal& s) { tips.push_back(s); });
    bus.Subscribe<UILockSignal>([this](UILockSignal& s) { locks.push_back(s.Touchable); });
    bus.Subscribe<UIInduceAdPanelSignal>([this](UIInduceAdPanelSignal& s) { panels.push_back(s); });
    bus.Subscribe<PurchaseSignal>([this, profile](PurchaseSignal& s) {
      if (purchases.empty() && profile) coinsAtPurchase = profile->Coin();
      purchases.push_back(s);
    });
  }
};

// One game scene: the run-wide platform forms are bound first (as the start-up context
// binds them), then the signals and the profile, then what `bind` adds.
class ServiceScene {
 public:
  using Bind = std::function<void(engine::Container&)>;

  explicit ServiceScene(const Bind& bind) {
    databases.save = save.get();
    databases.words = words.get();
    container.BindInstance<engine::AdNetwork>(ads);
    container.BindInstance<engine::AppStore>(store);
    container.BindInstance<engine::LocalNotifications>(notifications);
    container.BindInstance<engine::DeviceInfo>(device);
    container.Install<SignalInstaller>();
    container.BindInstance(databases);
    container.Install<EntityInstaller>();
    container.BindInstance(themes);
    bind(container);
    profile = container.Resolve<GlobalDataController>();
    signals.Listen(*container.Resolve<engine::SignalBus>(), profile);
  }
  ~ServiceScene() { Dispose(); }

  void Start() { container.Start(); }
  void Dispose() {
    if (disposed) return;
    disposed = true;
    container.Dispose();
  }
  template <class T>
  T* Get() {
    return container.Resolve<T>();
  }
  engine::SignalBus& Bus() { return *container.Resolve<engine::SignalBus>(); }

  // One frame of `seconds`: the wall clock and the frame clock move together, the platform
  // forms are polled, then the routines are stepped, as the app loop does.
  void Frame(float seconds = 1.0f) {
    engine::Wall().Advance(seconds);
    engine::Time().Advance(seconds);
    ads.Poll(seconds);
    store.Poll(seconds);
    notifications.Poll();
    container.Tick();
    engine::Routines().StepFrame();
    engine::Routines().StepEndOfFrame();
  }
  void Frames(int count, float seconds = 1.0f) {
    for (int i = 0; i < count; ++i) Frame(seconds);
  }

  std::unique_ptr<engine::store::Database> save = engine::store::Database::OpenInMemory();
  std::unique_ptr<engine::store::Database> words = engine::store::Database::OpenInMemory();
  DocumentDatabases databases;
  ThemeConfig themes;
  engine::ScriptedAds ads;
  engine::ScriptedStore store;
  engine::ScriptedNotifications notifications;
  engine::ScriptedDevice device;
  engine::Container container;
  GlobalDataController* profile = nullptr;
  SignalLog signals;
  bool disposed = false;
};

// Holds both clocks still at kLaunch (wall, UTC offset 0) and 0 (frame) around a test.
class ServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Routines().Clear();
    engine::Time().Reset();
    engine::Wall().SetFixed(kLaunch * 1000);
    engine::Wall().SetUtcOffset(0);
  }
  void TearDown() override {
    scene.reset();
    engine::Routines().Clear();
    engine::Time().Reset();
    engine::Wall().UseRealTime();
  }

  ServiceScene& Make(const ServiceScene::Bind& bind) {
    scene = std::make_unique<ServiceScene>(bind);
    return *scene;
  }

  std::unique_ptr<ServiceScene> scene;
};

}  // namespace tessary::testing_services
