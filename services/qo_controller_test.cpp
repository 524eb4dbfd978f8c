#include "services/qo_controller.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "cashreward/qo_achievement_manager.h"
#include "cashreward/qo_base.h"
#include "cashreward/qo_callback_manager.h"
#include "cashreward/qo_sdk.h"
#include "engine/core/paths.h"
#include "engine/net/http_client.h"
#include "engine/platform/attribution.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/store/preferences.h"
#include "services/ad_controller.h"
#include "services/qo_event_data.h"
#include "services/rule_data.h"
#include "services/sdk_attribution.h"
#include "services/service_ports.h"
#include "services/services_test_support.h"
#include "tests/support/qo_test_server.h"
#include "tests/support/temp_dir.h"

namespace tessary {
namespace {

using testing_services::ServiceScene;
using testing_services::ServiceTest;
using testing_support::QoSwitch;

constexpr const char* kSecret = "bridgetestsecret42";

struct RecordingLog : IEventLog {
  std::vector<std::pair<std::string, std::map<std::string, std::string>>> events;
  void Log(const std::string& name, const std::map<std::string, std::string>& param) override {
    events.emplace_back(name, param);
  }
};

struct FakeSdk : ISdkAttribution {
  Listener listener;
  void SetAttributionInfoListener(Listener l) override { listener = std::move(l); }
  SdkStaticInfo GetStaticInfo() const override { return {"tessary-test", "device-7"}; }
};

class QoControllerTest : public ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    engine::SetPersistentDataPath(dir.Path());
    QoBase::SetDebug(false);
    prefs = std::make_unique<engine::store::Preferences>(dir / "prefs.db");
    ASSERT_TRUE(server.Start());
    settings.enabled = true;
    settings.serverUrl = server.Url();
    settings.secret = Secret(kSecret);
    settings.ruleTimeout = settings.reviewTimeout = settings.timeTimeout = std::chrono::milliseconds(600);
    settings.retryWait = std::chrono::milliseconds(50);
  }
  void TearDown() override {
    scene.reset();  // the bridge goes before the module
    world.reset();
    if (sdkContainer) sdkContainer->Dispose();
    sdkContainer.reset();
    server.Stop();
    ServiceTest::TearDown();
  }

  // The module's object, as the start-up scene holds it.
  void MakeModule() {
    world = std::make_unique<engine::World>();
    sdkContainer = std::make_unique<engine::Container>();
    sdkContainer->BindInstance(http);
    sdkContainer->BindInstance(*prefs);
    sdkContainer->BindInstance(settings);
    sdkContainer->Start();
    engine::World::AwakeBatch batch(*world);
    world->CreateNode("QoSdk")->AddComponent<QoSdk>()->Inject(*sdkContainer);
  }

  // The game scene with the ad service and the bridge; useSdk: attribution through FakeSdk,
  // else through the platform's attribution.
  ServiceScene& StartScene(bool useSdk = true) {
    auto& s = Make([&](engine::Container& c) {
      if (useSdk) {
        c.BindInstance<ISdkAttribution>(sdk);
      } else {
        c.BindInstance<engine::Attribution>(attribution);
      }
      c.BindInstance<IEventLog>(log);
      c.Bind<ADController>();
      c.Bind<QoController>().As<ICashCard, ICashRewardState>();
    });
    s.Bus().Subscribe<QoCollectSignal>([this](QoCollectSignal&) { fired.push_back("collect"); });
    s.Bus().Subscribe<QoCashRefreshSignal>([this](QoCashRefreshSignal&) { fired.push_back("refresh"); });
    s.Bus().Subscribe<UISignal>([this](UISignal& u) { uiData.push_back(u.data); });
    s.Start();
    bridge = s.Get<QoController>();
    return s;
  }

  void Frame() {
    http.Poll();
    attribution.Poll(1.0f / 60);
    scene->Frame(1.0f / 60);
    if (world) {
      world->UpdateBehaviours();
      world->FlushDestroys();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      Frame();
    }
    return true;
  }

  // Module, scene, attribution; waits until the feature opened.
  void Open() {
    MakeModule();
    StartScene();
    ASSERT_TRUE(sdk.listener);
    sdk.listener(engine::AttributionInfo{"Organic", "", "", ""});
    ASSERT_TRUE(PumpUntil([&] { return bridge->HasQo(); }));
    Frame();  // the first loads of the ad network are answered
  }

  int Cash() const { return QoSdk::GetAchievementManager()->GetCash(); }
  int Collects() const {
    return QoSdk::GetAchievementManager()->GetAchievement(QoAchievementManager::GET_CASH_NUMBER);
  }

  testing_support::TempDir dir{"qo_bridge"};
  testing_support::QoTestServer server{kSecret};
  engine::HttpClient http;
  std::unique_ptr<engine::store::Preferences> prefs;
  QoSettings settings;
  std::unique_ptr<engine::Container> sdkContainer;
  std::unique_ptr<engine::World> world;
  engine::ScriptedAttribution attribution;
  FakeSdk sdk;
  RecordingLog log;
  QoController* bridge = nullptr;
  std::vector<std::string> fired;
  std::vector<std::shared_ptr<IUIData>> uiData;
};

// [SECTION] opening

TEST_F(QoControllerTest, AttributionStartsTheModuleWhichOpensThroughTheBridge) {
  Open();
  ASSERT_GE(server.RequestCount("/v1/rule/get"), 1u);
  EXPECT_EQ(server.BadSigns(), 0);
  const std::string body = server.Requests("/v1/rule/get").front().body;
  EXPECT_NE(body.find("tessary-test"), std::string::npos);
  EXPECT_NE(body.find("Organic"), std::string::npos);
  EXPECT_NE(bridge->Config(), nullptr);
  EXPECT_NE(bridge->QoCallbackManager(), nullptr);
  EXPECT_EQ(fired, std::vector<std::string>{"refresh"});
  ASSERT_GE(log.events.size(), 2u);
  EXPECT_EQ(log.events[0].first, "qo_open");
  EXPECT_EQ(log.events[0].second.at("is_open"), "1");
  EXPECT_EQ(log.events[1].first, "qo_status");
  EXPECT_EQ(bridge->CashStr(true), "$0.00");
}

TEST_F(QoControllerTest, ThePlatformAttributionStartsTheModuleWithoutTheSdk) {
  MakeModule();
  StartScene(false);
  ASSERT_TRUE(PumpUntil([&] { return bridge->HasQo(); }));
  const std::string body = server.Requests("/v1/rule/get").front().body;
  EXPECT_NE(body.find("Tessary"), std::string::npos);
  EXPECT_NE(body.find("0123456789abcdef0123456789abcdef"), std::string::npos);  // the install id
}

TEST_F(QoControllerTest, ClosedSettingsSendNothingAndEveryEventDoesNothing) {
  settings.enabled = false;
  MakeModule();
  auto& s = StartScene();
  sdk.listener(engine::AttributionInfo{"Organic", "", "", ""});
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(server.RequestCount(), 0u);
  EXPECT_FALSE(bridge->HasQo());
  EXPECT_FALSE(bridge->MissionComplete());
  EXPECT_FALSE(bridge->PPLevelCard(true));
  EXPECT_FALSE(bridge->PPAirDrop());
  auto daily = bridge->DailyReward();
  EXPECT_TRUE(daily.IsCompleted());  // no offer comes, so nothing is waited for
  bridge->CollectCash();
  EXPECT_TRUE(s.signals.screens.empty());
  EXPECT_TRUE(fired.empty());
  EXPECT_EQ(bridge->CashStr(false), "0.00");
}

TEST_F(QoControllerTest, TheCashScreensFindNoTargetAndSendNoReviewBeforeTheFeatureOpens) {
  settings.enabled = false;
  MakeModule();
  StartScene();
  sdk.listener(engine::AttributionInfo{"Organic", "", "", ""});
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_FALSE(bridge->FirstTargetValue());
  EXPECT_EQ(bridge->Cash(), 0);
  int callbacks = 0;
  EXPECT_FALSE(bridge->SendReview(
      {}, "user@example.com", "user@example.com", [&](std::string) { ++callbacks; },
      [&](int64_t, std::string) { ++callbacks; }));
  bridge->TryToPlayAd(QoController::LEVEL_COMPLETE);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(QoControllerTest, ServerFaultsLeaveTheFeatureClosedAndTheGamePlaying) {
  for (QoSwitch fault : {QoSwitch::Down, QoSwitch::ServerError, QoSwitch::NotJson, QoSwitch::Truncated,
                         QoSwitch::WrongTypes, QoSwitch::CodeNotZero}) {
    SCOPED_TRACE(static_cast<int>(fault));
    server.SetSwitch(fault);
    MakeModule();
    auto& s = StartScene();
    sdk.listener(engine::AttributionInfo{"Organic", "", "", ""});
    const auto start = std::chrono::steady_clock::now();
    // Three tries at most, each within its time-out, then the module gives up.
    PumpUntil([] { return false; }, std::chrono::milliseconds(2500));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_FALSE(bridge->HasQo());
    EXPECT_FALSE(bridge->MissionComplete());
    EXPECT_FALSE(bridge->PPLevelCard(false));
    EXPECT_TRUE(s.signals.screens.empty());
    s.Frames(3);  // the scene goes on
    scene.reset();
    world.reset();
    sdkContainer->Dispose();
    sdkContainer.reset();
    log.events.clear();
    fired.clear();
    server.SetSwitch(QoSwitch::None);
  }
}

// [SECTION] offers and collects

TEST_F(QoControllerTest, ADirectOfferOpensTheScreenAndIsCreditedOnce) {
  Open();
  fired.clear();
  ASSERT_TRUE(bridge->PPLevelCard(true));
  ASSERT_EQ(scene->signals.screens.back(), "QoEvent");
  auto data = std::dynamic_pointer_cast<QoEventData>(uiData.back());
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->EventName, "LevelCard");
  EXPECT_EQ(data->QoCallbackManager, bridge->QoCallbackManager());
  EXPECT_EQ(data->Result.pickCondition, PickCondition::direct);
  const int value = data->Result.value;
  ASSERT_GT(value, 0);

  bridge->CollectCash();
  bridge->CollectCash();  // a double tap
  EXPECT_EQ(Cash(), value);
  EXPECT_EQ(Collects(), 1);
  Frame();
  EXPECT_TRUE(fired.empty());
  Frame();
  EXPECT_EQ(fired, (std::vector<std::string>{"collect", "refresh"}));  // two frames after, in this order
  EXPECT_EQ(bridge->CashStr(true), "$" + QoBase::CentToString(value));
}

TEST_F(QoControllerTest, AnAdOfferPlaysLevelCompleteAndItsRewardCreditsTheOfferOnce) {
  Open();
  ASSERT_TRUE(bridge->PPAirDrop());
  ASSERT_EQ(bridge->Result()->pickCondition, PickCondition::ad);
  const int value = bridge->Result()->value;
  bridge->QoCallbackManager()->TryToPlayAd("AirDrop");
  EXPECT_EQ(scene->ads.ShownEntries().back(), "LEVEL_COMPLETE");
  ASSERT_TRUE(PumpUntil([&] { return Cash() == value; }, std::chrono::seconds(3)));
  EXPECT_EQ(QoSdk::GetAchievementManager()->GetAchievement(QoAchievementManager::SHOW_AD_NUMBER), 1);
  // A second REWARD, and rewards that are not this bridge's, credit nothing.
  scene->Bus().Fire(RewardADSignal{"LEVEL_COMPLETE", ADStatus::REWARD});
  scene->Bus().Fire(RewardADSignal{"game_coin", ADStatus::REWARD});
  EXPECT_EQ(Cash(), value);
  EXPECT_EQ(Collects(), 1);
}

TEST_F(QoControllerTest, NoAdOrNoRewardLeavesTheOfferUncredited) {
  Open();
  ASSERT_TRUE(bridge->MissionComplete());
  scene->Bus().Fire(RewardADSignal{"LEVEL_COMPLETE", ADStatus::CLOSE});
  scene->ads.Settings().reward = false;
  bridge->QoCallbackManager()->TryToPlayAd("LEVEL_COMPLETE");
  for (int i = 0; i < 6; ++i) Frame();
  EXPECT_EQ(Cash(), 0);
  EXPECT_TRUE(bridge->OfferPending());
}

TEST_F(QoControllerTest, DailyRewardCompletesWithItsOfferAndRuleScreensCarryTheirData) {
  Open();
  auto daily = bridge->DailyReward();
  EXPECT_TRUE(daily.IsCompleted());
  EXPECT_EQ(bridge->EventName(), "DAILY_REWARD");
  bridge->OpenRule("QoTixian");
  auto rule = std::dynamic_pointer_cast<RuleData>(uiData.back());
  ASSERT_NE(rule, nullptr);
  EXPECT_EQ(rule->PreUI, "QoTixian");
  bridge->ShowTixian();
  EXPECT_EQ(scene->signals.screens.back(), "QoTixian");
}

TEST_F(QoControllerTest, CashStrFormatsTheBalance) {
  Open();
  struct Case {
    int cents;
    bool flag;
    const char* text;
  };
  for (const Case& c : {Case{1234, true, "$12.34"}, Case{5, true, "$0.05"}, Case{100, true, "$1.00"},
                        Case{1234, false, "12.34"}}) {
    QoSdk::GetAchievementManager()->SetAchievement(QoAchievementManager::CASH_AMOUNT, c.cents);
    EXPECT_EQ(bridge->CashStr(c.flag), c.text);
  }
}

TEST_F(QoControllerTest, DisposeUnregistersFromTheModule) {
  Open();
  scene->Dispose();
  QoSdk::ShowCollectWithEvent("LevelCard");  // no call into the disposed bridge
  EXPECT_EQ(scene->Bus().SubscriberCount<RewardADSignal>(), 1u);  // the recorder's only
  EXPECT_TRUE(scene->signals.screens.empty());
}

}  // namespace
}  // namespace tessary
