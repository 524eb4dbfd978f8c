#pragma once
// For tests above the cash-reward bridge: the module's object over the stand-in server, as
// the start-up scene holds it (its own world and container, the HTTP client, preferences in a
// temporary folder, short time-outs), and reads of its stored state. The secret is the test's.
//
//   testing_support::QoModule module("screenssecret");
//   ASSERT_TRUE(module.Start());       // the server; settings point at it
//   module.MakeObject();               // the QoSdk object, awoken
//   ... bind module.http in the scene, start the bridge, pump module.Frame() ...
//   module.Cash(), module.ReviewIds()
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "cashreward/qo_achievement_manager.h"
#include "cashreward/qo_base.h"
#include "cashreward/qo_sdk.h"
#include "cashreward/qo_settings.h"
#include "cashreward/qo_store.h"
#include "engine/core/paths.h"
#include "engine/di/container.h"
#include "engine/net/http_client.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/store/preferences.h"
#include "tests/support/qo_test_server.h"
#include "tests/support/temp_dir.h"

namespace testing_support {

class QoModule {
 public:
  explicit QoModule(std::string secret) : server(secret), _secret(std::move(secret)) {}
  ~QoModule() { DestroyObject(); }

  // Starts the server and points the settings at it; the data folder is the temporary one.
  bool Start() {
    engine::SetPersistentDataPath(dir.Path());
    tessary::QoBase::SetDebug(false);
    prefs = std::make_unique<engine::store::Preferences>(dir / "prefs.db");
    if (!server.Start()) return false;
    settings.enabled = true;
    settings.serverUrl = server.Url();
    settings.secret = tessary::Secret(_secret);
    settings.ruleTimeout = settings.reviewTimeout = settings.timeTimeout = std::chrono::milliseconds(800);
    settings.retryWait = std::chrono::milliseconds(50);
    return true;
  }

  void MakeObject() {
    world = std::make_unique<engine::World>();
    container = std::make_unique<engine::Container>();
    container->BindInstance(http);
    container->BindInstance(*prefs);
    container->BindInstance(settings);
    container->Start();
    engine::World::AwakeBatch batch(*world);
    world->CreateNode("QoSdk")->AddComponent<tessary::QoSdk>()->Inject(*container);
  }

  // The object goes (after the bridge that registered with it).
  void DestroyObject() {
    world.reset();
    if (container) container->Dispose();
    container.reset();
  }

  // The HTTP poll and the object's frame; a short sleep lets the server answer.
  void Frame() {
    http.Poll();
    if (world) {
      world->UpdateBehaviours();
      world->FlushDestroys();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  static int Cash() {
    auto* achievements = tessary::QoSdk::GetAchievementManager();
    return achievements ? achievements->GetCash() : 0;
  }
  static int Achievement(std::string_view name) {
    auto* achievements = tessary::QoSdk::GetAchievementManager();
    return achievements ? achievements->GetAchievement(name) : 0;
  }
  static int Collects() { return Achievement(tessary::QoAchievementManager::GET_CASH_NUMBER); }
  static int AdsShown() { return Achievement(tessary::QoAchievementManager::SHOW_AD_NUMBER); }
  // The stored review ids, as the module keeps them (",r1,r2").
  static std::string ReviewIds() {
    return tessary::QoStore::GetString(tessary::QoAchievementManager::REVIEW_ID, "");
  }
  // Sets the balance, as collects before the test would have.
  static void SetCash(int cents) {
    tessary::QoStore::SetInt(tessary::QoAchievementManager::CASH_AMOUNT, cents);
  }

  TempDir dir{"qo_module"};
  QoTestServer server;
  engine::HttpClient http;
  std::unique_ptr<engine::store::Preferences> prefs;
  tessary::QoSettings settings;
  std::unique_ptr<engine::Container> container;
  std::unique_ptr<engine::World> world;

 private:
  std::string _secret;
};

}  // namespace testing_support
