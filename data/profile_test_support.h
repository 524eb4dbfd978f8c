#pragma once
// Test fixtures of the profile and the lives: one game scene's worth of bindings (signal
// catalogue, entity installer) over an in-memory save database that outlives it, fakes of the
// services above, a recorder of the signals they fire, and the clocks held still.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/entity_installer.h"
#include "data/global_data_controller.h"
#include "data/hp_controller.h"
#include "data/profile_services.h"
#include "data/signal_installer.h"
#include "data/signals.h"
#include "data/theme_config.h"
#include "engine/core/frame_clock.h"
#include "engine/core/wall_clock.h"
#include "engine/di/container.h"
#include "engine/di/signal_bus.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/store/database.h"

namespace tessary::testing_profile {

// 2024-03-10 12:00:00 UTC.
inline constexpr int64_t kLaunch = 1710072000;

struct FakeCoinTrace : ICoinTrace {
  struct Call {
    bool add;
    std::string reason;
    int64_t coin, balance;
  };
  std::vector<Call> calls;
  void TraceAddCoin(const std::string& reason, int64_t coin, int64_t balance) override {
    calls.push_back({true, reason, coin, balance});
  }
  void TraceUseCoin(const std::string& reason, int64_t coin, int64_t balance) override {
    calls.push_back({false, reason, coin, balance});
  }
};

struct FakePlayInfo : IPlayInfo {
  std::vector<int64_t> added, used;
  std::vector<std::pair<int32_t, std::string>> coinEvents;
  std::vector<bool> gameEnds;
  void AddCoin(int64_t coin) override { added.push_back(coin); }
  void UseCoin(int64_t coin) override { used.push_back(coin); }
  void GameCoinEventLog(int32_t coin, const std::string& place) override {
    coinEvents.emplace_back(coin, place);
  }
  void GameEndLog(bool success) override { gameEnds.push_back(success); }
};

struct FakeGameRun : IGameRunState {
  bool started = false;
  bool IsGameStart() const override { return started; }
};

// Every signal the profile and the lives fire, in order.
struct SignalLog {
  int coin = 0;
  std::vector<UIThemeSignal> themes;
  std::vector<HPSignal> lives;
  std::vector<UISignal> screens;
  std::vector<GameStartSignal> starts;
  std::vector<UIPanelSwitchWindowSignal> switches;

  void Listen(engine::SignalBus& bus) {
    bus.Subscribe<UICoinSignal>([this] { ++coin; });
    bus.Subscribe<UIThemeSignal>([this](UIThemeSignal& s) { themes.push_back(s); });
    bus.Subscribe<HPSignal>([this](HPSignal& s) { lives.push_back(s); });
    bus.Subscribe<UISignal>([this](UISignal& s) { screens.push_back(s); });
    bus.Subscribe<GameStartSignal>([this](GameStartSignal& s) { starts.push_back(s); });
    bus.Subscribe<UIPanelSwitchWindowSignal>([this](UIPanelSwitchWindowSignal& s) { switches.push_back(s); });
  }
};

// One game scene over `save` (and `words`, the word database); a second scene on the same
// databases reads what the first wrote. The stand-ins of the services above are bound after
// the entity installer, as the game binds them, unless bindPorts is false.
class ProfileScene {
 public:
  ProfileScene(engine::store::Database& save, engine::store::Database& words, bool bindPorts = true)
      : databases{&save, &words} {
    container.Install<SignalInstaller>();
    container.BindInstance(databases);
    container.Install<EntityInstaller>();
    if (bindPorts) {
      container.BindInstance<ICoinTrace>(trace);
      container.BindInstance<IPlayInfo>(info);
      container.BindInstance<IGameRunState>(game);
    }
    container.BindInstance(themes);
    signals.Listen(*container.Resolve<engine::SignalBus>());
    container.Start();
    profile = container.Resolve<GlobalDataController>();
    hp = container.Resolve<HPController>();
  }
  ~ProfileScene() { container.Dispose(); }

  DocumentDatabases databases;
  FakeCoinTrace trace;
  FakePlayInfo info;
  FakeGameRun game;
  ThemeConfig themes;
  SignalLog signals;
  engine::Container container;
  GlobalDataController* profile = nullptr;
  HPController* hp = nullptr;
};

// Holds both clocks still at kLaunch (wall) and 0 (frame) and clears routines around a test.
class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Routines().Clear();
    engine::Time().Reset();
    engine::Wall().SetFixed(kLaunch * 1000);
  }
  void TearDown() override {
    scene.reset();
    engine::Routines().Clear();
    engine::Time().Reset();
    engine::Wall().UseRealTime();
  }

  // Writes a stored document before the scene reads it.
  template <class T>
  void Store(const T& doc) {
    ASSERT_TRUE(save->GetCollection<T>().Upsert(doc));
  }
  template <class T>
  T Stored(int64_t id = 1) {
    auto found =
        save->GetCollection<T>().FindById(static_cast<typename engine::store::Collection<T>::Key>(id));
    EXPECT_TRUE(found.has_value()) << T::kCollection << " " << id << " is not stored";
    return found.value_or(T{});
  }
  // A new scene over the save database (the previous one is disposed first).
  ProfileScene& Launch(bool bindPorts = true) {
    scene.reset();
    scene = std::make_unique<ProfileScene>(*save, *words, bindPorts);
    return *scene;
  }
  // Frames of game time that move the wall clock along with them.
  static void Play(double seconds, float step = 0.25f) {
    for (double t = 0; t < seconds; t += step) {
      engine::Wall().Advance(step);
      engine::Time().Advance(step);
      engine::Routines().StepFrame();
      engine::Routines().StepEndOfFrame();
    }
  }

  std::unique_ptr<engine::store::Database> save = engine::store::Database::OpenInMemory();
  std::unique_ptr<engine::store::Database> words = engine::store::Database::OpenInMemory();
  std::unique_ptr<ProfileScene> scene;
};

}  // namespace tessary::testing_profile
