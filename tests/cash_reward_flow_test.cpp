// The cash-reward feature played through in the app loop, headless, against the stand-in
// server: the signed rules open the module; level 1 is swiped with its last word carrying the
// cash badge, whose "LevelCard" offer holds the win back until it is collected; the
// "LEVEL_COMPLETE" offer is paid by the scripted ad; the cash-out of the first target goes
// through the overview and the form as a signed review, debits the balance and stores its id
// once. The counters move by exactly these steps.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "app/application.h"
#include "board/character_controller.h"
#include "board/game_manager.h"
#include "board/stage_controller.h"
#include "cashreward/qo_achievement_manager.h"
#include "cashreward/qo_sdk.h"
#include "cashreward/qo_store.h"
#include "data/global_data_controller.h"
#include "data/level_data_controller.h"
#include "data/signals.h"
#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/di/signal_bus.h"
#include "engine/gui/groot.h"
#include "engine/gui/gtext_input.h"
#include "engine/input/input.h"
#include "engine/platform/scripted_ads.h"
#include "engine/scene/scene_context.h"
#include "screens/checkout/ui_checkout.h"
#include "screens/qo_event/ui_qo_event.h"
#include "screens/qo_tixian/ui_qo_tixian.h"
#include "services/qo_controller.h"
#include "tests/support/first_gift.h"
#include "tests/support/level_one_swipes.h"
#include "tests/support/qo_test_server.h"
#include "tests/support/temp_dir.h"
#include "ui/PkgCommon/UI_Btn2_Fixsize.h"
#include "ui/PkgCommon/UI_BtnFanxian.h"
#include "ui/PkgCommon/UI_BtnQoAD.h"
#include "ui/PkgCommon/UI_WidgetCheckout.h"
#include "ui/PkgCommon/UI_WidgetFanxianContent.h"
#include "ui/PkgCommon/UI_WidgetQoEventContent.h"
#include "ui/PkgCommon/UI_WidgetQoFreeEventContent.h"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using tessary::QoAchievementManager;

constexpr const char* kSecret = "flowtestsecret-7731";
constexpr const char* kEmail = "player.one@example.com";
constexpr const char* kAccount = "pay.one@example.org";

void Write(const fs::path& path, std::string_view text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

class CashRewardFlow : public testing::Test {
 protected:
  void SetUp() override {
    // The first target is one dollar, so two collects of the sample cash rule reach it.
    std::string rules = testing_support::QoTestServer::SampleRules();
    const std::string g0 = R"("name":"g0","value":"1000")";
    rules.replace(rules.find(g0), g0.size(), R"("name":"g0","value":"100")");
    server.SetRules(rules);
    ASSERT_TRUE(server.Start());
    Write(dir / "conf" / "reward.secret", kSecret);
    ::chmod((dir / "conf" / "reward.secret").c_str(), 0600);
    Write(dir / "conf" / "services.json",
          R"({"cashReward": {"serverUrl": ")" + server.Url() + R"(", "secretFile": "reward.secret"}})");

    tessary::AppOptions options;
    options.headless = true;
    options.seed = 3;
    options.nowMillis = 1798280100000;  // 2026-12-26T10:15:00Z
    options.frameWidth = 270;  // small frames: the test reads no pixels
    options.frameHeight = 480;
    options.streamingAssets = testing_support::BuildDir() / "StreamingAssets";
    options.dataDir = dir / "data";
    options.servicesFile = dir / "conf" / "services.json";
    options.gameScene.install = [this](engine::SceneContext& context) { game = &context; };
    // The desktop forms with the scripted ad network.
    options.platform = [this](engine::GRoot& root, engine::Input& input) {
      engine::PlatformServices services = engine::MakeDesktopPlatform(root, input, dir / "data", true);
      auto scripted = std::make_unique<engine::ScriptedAds>();
      ads = scripted.get();
      services.ads = std::move(scripted);
      return services;
    };
    app = std::make_unique<tessary::Application>(options);
    ASSERT_EQ(app->Start(), tessary::kExitOk);
  }
  void TearDown() override {
    if (app) app->Shutdown();
    server.Stop();
  }

  template <class T>
  T* Get() {
    return game ? game->GetContainer().TryResolve<T>() : nullptr;
  }
  // Frames until done, within a real-time limit.
  bool RunUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(90)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      app->RunFrame();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) app->RunFrame();
  }
  template <class T>
  T* Screen(const char* name) {
    return dynamic_cast<T*>(engine::GRoot::inst()->GetChild(name));
  }
  static void Tap(engine::GObject* button) {
    ASSERT_NE(button, nullptr);
    const engine::Vec2 at = button->LocalToGlobal(button->Size() * 0.5f);
    engine::GRoot::inst()->DispatchPointer(engine::PointerPhase::Down, at);
    engine::GRoot::inst()->DispatchPointer(engine::PointerPhase::Up, at);
  }

  // Level 1's swipes from now on, as the script times them after the start.
  void SwipeLevelOne(int64_t offset) {
    engine::ParsedInputScript parsed = engine::ParseInputScript(testing_support::kLevelOneSwipes);
    ASSERT_EQ(parsed.badLines, 0u);
    for (auto& event : parsed.events) event.frame += offset;
    app->GetInput().SetScript(engine::ScriptedInput(parsed.events));
  }

  testing_support::TempDir dir{"cash-flow"};
  testing_support::QoTestServer server{kSecret};
  LogCapture log;
  std::unique_ptr<tessary::Application> app;
  engine::SceneContext* game = nullptr;
  engine::ScriptedAds* ads = nullptr;
};

TEST_F(CashRewardFlow, CollectInLevelPaidAdAndCashOutMoveEveryCounterOnce) {
  using namespace tessary;
  // [SECTION] the signed rules open the module
  ASSERT_TRUE(RunUntil([&] { return log.Contains("open qo for QoController"); }));
  ASSERT_EQ(server.RequestCount("/v1/rule/get"), 1u);
  EXPECT_EQ(server.BadSigns(), 0);
  const auto rule = server.Requests("/v1/rule/get").front();
  EXPECT_EQ(rule.Header("sign"), testing_support::QoTestServer::Sign(rule.body, kSecret));
  QoController* qo = Get<QoController>();
  ASSERT_NE(qo, nullptr);
  ASSERT_TRUE(qo->HasQo());

  // [SECTION] level 1 with the cash badge on its last word, started from home
  ASSERT_TRUE(RunUntil([&] { return engine::GRoot::inst()->GetChild("Main") != nullptr; }));
  ASSERT_TRUE(testing_support::CollectFirstGift([this] { app->RunFrame(); }));
  engine::GObject* start = testing_support::RootDescendant("Main", {"BtnStart"});
  ASSERT_NE(start, nullptr);
  testing_support::TapObject(*start);
  const int64_t startTap = engine::Time().FrameCount();  // the swipes count from the start tap
  ASSERT_TRUE(RunUntil([&] { return Get<GameManager>() && Get<GameManager>()->IsGameStart(); }));
  auto* level = Get<LevelDataController>();
  auto* stage = Get<StageController>();
  auto* characters = Get<CharacterController>();
  ASSERT_TRUE(level && stage && characters);
  std::string red;
  for (const std::string& word : level->Words())
    if (Lower(word) == "red") red = word;
  ASSERT_FALSE(red.empty());
  // Level 1 never draws a cash word: the badge is put on as a later level's draw would.
  level->CurrentLevelEntity().PaypalWord = red;
  const auto ids = stage->GetNodeIdsByWord(red);
  ASSERT_FALSE(ids.empty());
  characters->ShowPaypal(ids.front(), true);
  ASSERT_LT(engine::Time().FrameCount(), startTap + 200);
  SwipeLevelOne(startTap);

  // The badge's tile vanishes: the free "LevelCard" offer opens and the win waits for it.
  ASSERT_TRUE(RunUntil([&] { return Screen<UIQoEvent>("QoEvent") != nullptr; }));
  EXPECT_EQ(qo->EventName(), "LevelCard");
  const int levelCard = qo->Result()->value;
  ASSERT_TRUE(RunUntil([&] { return qo->PPLevelSuccess(); }));
  Frames(30);
  auto* global = Get<GlobalDataController>();
  EXPECT_EQ(global->CurrentLevel(), 1);  // held back
  UIQoEvent* offer = Screen<UIQoEvent>("QoEvent");
  ASSERT_NE(offer, nullptr);
  EXPECT_FALSE(offer->IsAdVariant());
  std::vector<std::string> order;
  auto* bus = Get<engine::SignalBus>();
  auto wins = bus->SubscribeScoped<GameEndSignal>([&](GameEndSignal& e) { order.push_back(e.Success ? "win" : "loss"); });
  auto unlocks = bus->SubscribeScoped<GameLockSignal>([&](GameLockSignal& l) {
    if (l.Touchable) order.push_back("unlock");
  });
  Tap(offer->m_ContentFree->m_BtnAD);
  ASSERT_TRUE(RunUntil([&] { return Screen<UIQoEvent>("QoEvent") == nullptr; }));
  EXPECT_EQ(global->CurrentLevel(), 2);  // the held-back win ran, before the board was unlocked
  ASSERT_GE(order.size(), 2u);
  EXPECT_EQ(order[0], "win");
  EXPECT_EQ(order[1], "unlock");
  wins.Reset();
  unlocks.Reset();
  EXPECT_EQ(QoSdk::GetAchievementManager()->GetCash(), levelCard);
  EXPECT_EQ(QoSdk::GetAchievementManager()->GetAchievement(QoAchievementManager::GET_CASH_NUMBER), 1);
  EXPECT_EQ(QoSdk::GetAchievementManager()->GetAchievement(QoAchievementManager::TODAY_GET_CASH_NUMBER), 1);
  EXPECT_EQ(QoSdk::GetAchievementManager()->GetAchievement(QoAchievementManager::SHOW_AD_NUMBER), 0);

  // [SECTION] "LEVEL_COMPLETE", paid by the scripted ad
  ASSERT_TRUE(qo->MissionComplete());
  ASSERT_TRUE(RunUntil([&] { return Screen<UIQoEvent>("QoEvent") != nullptr; }));
  offer = Screen<UIQoEvent>("QoEvent");
  EXPECT_TRUE(offer->IsAdVariant());
  const int levelComplete = qo->Result()->value;
  Frames(30);
  Tap(offer->m_Content->m_BtnAD);
  ASSERT_TRUE(RunUntil([&] { return Screen<UIQoEvent>("QoEvent") == nullptr; }));
  EXPECT_EQ(ads->ShownEntries().back(), "LEVEL_COMPLETE");
  auto* achievements = QoSdk::GetAchievementManager();
  const int cash = levelCard + levelComplete;
  EXPECT_EQ(achievements->GetCash(), cash);
  EXPECT_EQ(achievements->GetAchievement(QoAchievementManager::GET_CASH_NUMBER), 2);
  EXPECT_EQ(achievements->GetAchievement(QoAchievementManager::TODAY_GET_CASH_NUMBER), 2);
  EXPECT_EQ(achievements->GetAchievement(QoAchievementManager::SHOW_AD_NUMBER), 1);
  EXPECT_EQ(achievements->GetAchievement(QoAchievementManager::TODAY_SHOW_AD_NUMBER), 1);
  ASSERT_GE(cash, 100);

  // [SECTION] the cash-out: overview, form, signed review
  qo->ShowTixian();
  ASSERT_TRUE(RunUntil([&] { return Screen<UIQoTixian>("QoTixian") != nullptr; }));
  Frames(30);
  auto* overview = Screen<UIQoTixian>("QoTixian");
  EXPECT_EQ(overview->m_Content->m_Money->Text(), QoController::CentToString(cash));
  ASSERT_TRUE(overview->m_Content->m_BtnPaypal->Enabled());
  Tap(overview->m_Content->m_BtnPaypal);
  ASSERT_TRUE(RunUntil([&] { return Screen<UICheckout>("Checkout") != nullptr; }));
  Frames(30);
  EXPECT_EQ(Screen<UIQoTixian>("QoTixian"), nullptr);
  auto* form = Screen<UICheckout>("Checkout");
  form->m_Content->m_EmailInput->SetText(kEmail);
  form->m_Content->m_AccountInput->SetText(kAccount);
  std::vector<std::string> tips;
  auto token = bus->SubscribeScoped<TipSignal>([&](TipSignal& t) { tips.push_back(t.Message); });
  Tap(form->m_Content->m_BtnConfirm);
  ASSERT_TRUE(RunUntil([&] { return Screen<UICheckout>("Checkout") == nullptr; }));

  ASSERT_EQ(server.RequestCount("/v1/cash/review"), 1u);
  EXPECT_EQ(server.BadSigns(), 0);
  const auto review = server.Requests("/v1/cash/review").front();
  EXPECT_EQ(review.Header("sign"), testing_support::QoTestServer::Sign(review.body, kSecret));
  auto body = nlohmann::json::parse(review.body, nullptr, false);
  ASSERT_TRUE(body.is_object()) << review.body;
  EXPECT_EQ(body["cash_info"]["email"], kEmail);
  EXPECT_EQ(body["cash_info"]["paypal_account"], kAccount);
  EXPECT_EQ(body["cash_info"]["amount"], cash);
  EXPECT_EQ(body["cash_info"]["item_name"], "g0");
  EXPECT_EQ(body["cash_info"]["item_value"], 100);
  EXPECT_EQ(body["device_id"].get<std::string>().size(), 32u);
  EXPECT_TRUE(body["condition_info"]["achievement"].is_object());
  EXPECT_EQ(body["condition_info"]["achievement"]["QO_SDK_get_cash_number-1"], "2");

  EXPECT_EQ(tips, (std::vector<std::string>{std::string(UICheckout::kSuccessMessage) + "r1"}));
  EXPECT_EQ(achievements->GetCash(), cash - 100);
  EXPECT_EQ(QoStore::GetString(QoAchievementManager::REVIEW_ID, ""), ",r1");
  EXPECT_EQ(achievements->GetAchievement(QoAchievementManager::GET_CASH_NUMBER), 2);

  // Neither the secret nor the addresses reach the log.
  for (const auto& record : log.Records()) {
    EXPECT_EQ(record.text.find(kSecret), std::string::npos) << record.text;
    EXPECT_EQ(record.text.find(kEmail), std::string::npos) << record.text;
    EXPECT_EQ(record.text.find(kAccount), std::string::npos) << record.text;
  }
}

}  // namespace
