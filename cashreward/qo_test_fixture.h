#pragma once
// Test fixture of the cash-reward module: a world with the module's object, the run's
// preferences in a temp folder, an HTTP client and settings aimed at the stand-in server,
// short time-outs, and a frame pump. Header only: used by the module's tests.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "cashreward/qo_base.h"
#include "cashreward/qo_callback_manager.h"
#include "cashreward/qo_config.h"
#include "cashreward/qo_pop_manager.h"
#include "cashreward/qo_sdk.h"
#include "cashreward/qo_store.h"
#include "engine/core/frame_clock.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/di/container.h"
#include "engine/net/http_client.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/store/preferences.h"
#include "tests/support/qo_test_server.h"
#include "tests/support/temp_dir.h"

namespace tessary::qo_testing {

inline constexpr const char* kSecret = "fixturesecretabcde";

// A UI side that records what the module told it.
struct RecordingUI : QoUIInterface {
  int opened = 0;
  std::vector<std::pair<std::string, CanShowResult>> panels;
  std::vector<bool> adFinishes;
  QoCallbackManager* callbacks = nullptr;
  void OpenQo(const QoConfig&, QoCallbackManager& c) override {
    ++opened;
    callbacks = &c;
  }
  void ShowCollectPanel(const std::string& name, const CanShowResult& result) override {
    panels.emplace_back(name, result);
  }
  void CollectAdFinish(bool ok) override { adFinishes.push_back(ok); }
};

class QoFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time().Reset();
    engine::Routines().Clear();
    engine::GlobalRandom().Seed(7);
    engine::SetPersistentDataPath(dir.Path());
    QoBase::SetDebug(false);
    QoBase::SetLanguageName("en");
    prefs = std::make_unique<engine::store::Preferences>(dir / "prefs.db");
    ASSERT_TRUE(server.Start());
    settings.enabled = true;
    settings.serverUrl = server.Url();
    settings.secret = Secret(kSecret);
    settings.ruleTimeout = settings.reviewTimeout = settings.timeTimeout = std::chrono::milliseconds(800);
    settings.retryWait = std::chrono::milliseconds(50);
  }

  void TearDown() override {
    DestroyWorld();
    engine::Routines().Clear();
    server.Stop();
  }

  // Makes the module's object, injected and awoken.
  QoSdk* MakeSdk(bool debug = false) {
    if (!world) world = std::make_unique<engine::World>();
    container = std::make_unique<engine::Container>();
    container->BindInstance(http);
    container->BindInstance(*prefs);
    if (bindSettings) container->BindInstance(settings);
    container->Start();
    QoSdk* sdk = nullptr;
    {
      engine::World::AwakeBatch batch(*world);
      auto* node = world->CreateNode("QoSdk");
      sdk = node->AddComponent<QoSdk>();
      sdk->debug = debug;
      sdk->Inject(*container);
    }
    return sdk;
  }

  void DestroyWorld() {
    world.reset();
    if (container) container->Dispose();
    container.reset();
  }

  void Frame() {
    engine::Time().Advance(engine::FrameClock::kFixedStep);
    http.Poll();
    engine::Routines().StepFrame();
    if (world) {
      world->UpdateBehaviours();
      world->FlushDestroys();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  // Pumps frames until done() or the real-time limit; true when done.
  bool PumpUntil(const std::function<bool()>& done,
                 std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      Frame();
    }
    return true;
  }

  void PumpFor(std::chrono::milliseconds time) {
    auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end) Frame();
  }

  // Starts the module with the recording UI and the given log sink, waits for the rules.
  QoSdk* OpenModule(RecordingUI& ui) {
    QoSdk* sdk = MakeSdk();
    QoSdk::SetQoUIInterface(&ui);
    QoSdk::SetCollectLogDelegate(
        [this](const std::string& name, const std::map<std::string, std::string>& p) {
          events.emplace_back(name, p);
        });
    QoSdk::Init({"tessary", "1.2.3", "device-1", "organic"});
    EXPECT_TRUE(PumpUntil([&] { return ui.opened > 0; }));
    return sdk;
  }

  testing_support::TempDir dir{"qo"};
  testing_support::QoTestServer server{kSecret};
  engine::HttpClient http;
  std::unique_ptr<engine::store::Preferences> prefs;
  QoSettings settings;
  bool bindSettings = true;
  std::unique_ptr<engine::Container> container;
  std::unique_ptr<engine::World> world;
  std::vector<std::pair<std::string, std::map<std::string, std::string>>> events;
};

}  // namespace tessary::qo_testing
