/*
 * Runs the whole module against a local test server and a recording UI, from the first signed
 * request to credited cash. Most tests create the object, register the UI, call Init and then pump
 * until a visible effect appears, because replies arrive asynchronously. Where nothing should
 * happen, they pump for a fixed time and check that counts stayed the same. The module keeps its
 * live object in static state, so a test that needs another object destroys the world first.
 */
#include "cashreward/qo_sdk.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "cashreward/qo_achievement_manager.h"
#include "cashreward/qo_config_manager.h"
#include "cashreward/qo_test_fixture.h"
#include "engine/core/file_io.h"
#include "engine/core/log.h"
#include "engine/scene/scene_id.h"
#include "framework/remote_settings.h"

namespace tessary {
namespace {

using qo_testing::QoFixture;
using qo_testing::RecordingUI;
using testing_support::QoSwitch;
using AM = QoAchievementManager;

using QoSdkTest = QoFixture;

TEST_F(QoSdkTest, OpensFromTheServerWithSignedRequests) {
  RecordingUI ui;
  // The time is fixed before the object is created, because creation alone leads to the /timestamp
  // request, without waiting for Init.
  server.SetTimeMillis(1767225600000);  // 2026-01-01 UTC
  QoSdk* sdk = OpenModule(ui);
  ASSERT_NE(sdk, nullptr);
  EXPECT_TRUE(QoSdk::HasQo());
  EXPECT_EQ(ui.opened, 1);
  // The time reply is independent of the rules reply, so an open feature does not mean that the
  // active day has been counted yet.
  ASSERT_TRUE(PumpUntil([&] { return QoStore::GetInt(AM::ACTIVE_DAY) == 1; }));
  EXPECT_EQ(server.BadSigns(), 0);

  auto rules = server.Requests("/v1/rule/get");
  ASSERT_EQ(rules.size(), 1u);
  // The signature is worked out again from the body as received, so any change to the bytes after
  // signing would show up here.
  EXPECT_EQ(rules[0].Header("sign"), testing_support::QoTestServer::Sign(rules[0].body, qo_testing::kSecret));
  EXPECT_EQ(rules[0].Header("Content-Type"), "application/json;charset=utf-8");
  // ordered_json keeps members in the order they were sent. The default json type would sort them
  // and hide a change of order.
  auto body = nlohmann::ordered_json::parse(rules[0].body);
  std::vector<std::string> members;
  for (auto& [key, value] : body.items()) members.push_back(key);
  EXPECT_EQ(members, (std::vector<std::string>{"device_id", "isVPN", "timezone", "channel", "device_info",
                                               "package_info", "sdk_version", "timestamp"}));
  EXPECT_EQ(body["device_id"], "device-1");
  EXPECT_EQ(body["isVPN"], "false");
  EXPECT_EQ(body["channel"], "organic");
  EXPECT_EQ(body["package_info"]["game_id"], "tessary");
  EXPECT_EQ(body["package_info"]["game_version"], "1.2.3");
  EXPECT_EQ(body["device_info"]["system"], "android");
  EXPECT_TRUE(body["timestamp"].is_string());
  EXPECT_EQ(server.Requests("/timestamp").size(), 1u);

  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].first, "qo_open");
  EXPECT_EQ(events[0].second.at("is_open"), "1");
  EXPECT_EQ(events[1].first, "qo_status");
  EXPECT_TRUE(events[1].second.count("archieves"));
  // The cache holds the server's reply text unchanged, not a configuration written out again after
  // parsing.
  EXPECT_EQ(QoBase::LoadFile(QoConfigManager::fileName), testing_support::QoTestServer::SampleRules());

  // A second Init changes nothing and sends nothing.
  QoSdk::Init({"other", "9", "device-2", "paid"});
  // A request that must not be sent can only be checked by giving it time to arrive.
  PumpFor(std::chrono::milliseconds(50));
  EXPECT_EQ(server.RequestCount("/v1/rule/get"), 1u);
  // The second Init returns before it stores its info, so the first game id stays.
  EXPECT_EQ(QoSdk::GetInitInfo().gameId, "tessary");
}

// Follows the counters through the static calls and the callbacks handed to the UI, then reads
// them back from a reopened preferences file.
TEST_F(QoSdkTest, EventsCollectsAndAds) {
  RecordingUI ui;
  OpenModule(ui);
  QoSdk::ShowCollectWithEvent("LevelCard");
  // An event without a rule is refused and only logged, so one panel is recorded for the two
  // calls.
  QoSdk::ShowCollectWithEvent("NoSuchEvent");
  ASSERT_EQ(ui.panels.size(), 1u);
  EXPECT_EQ(ui.panels[0].first, "LevelCard");
  const CanShowResult& offer = ui.panels[0].second;
  EXPECT_EQ(offer.pickCondition, PickCondition::direct);
  EXPECT_GE(offer.value, 50);
  EXPECT_LT(offer.value, 100);

  ui.callbacks->CollectCash(37);
  ui.callbacks->CollectCash(5);
  // The two collects add up, 37 + 5 = 42, and each also raises the total and the daily collect
  // count by one.
  EXPECT_EQ(QoSdk::GetAchievementManager()->GetCash(), 42);
  EXPECT_EQ(QoStore::GetInt(AM::GET_CASH_NUMBER), 2);
  EXPECT_EQ(QoStore::GetInt(AM::TODAY_GET_CASH_NUMBER), 2);

  std::vector<std::string> asked;
  ui.callbacks->TryToPlayAd("LEVEL_COMPLETE");  // no callback set: nothing happens
  QoSdk::SetShowAdDelegate([&](const std::string& name) { asked.push_back(name); });
  ui.callbacks->TryToPlayAd("LEVEL_COMPLETE");
  EXPECT_EQ(asked, std::vector<std::string>{"LEVEL_COMPLETE"});
  EXPECT_TRUE(ui.adFinishes.empty());
  // A failed ad leaves the counters alone but still reaches the UI, which is why adFinishes later
  // holds false and then true.
  QoSdk::CollectAdFinish(false);
  EXPECT_EQ(QoStore::GetInt(AM::SHOW_AD_NUMBER), 0);
  QoSdk::CollectAdFinish(true);
  EXPECT_EQ(QoStore::GetInt(AM::SHOW_AD_NUMBER), 1);
  EXPECT_EQ(QoStore::GetInt(AM::TODAY_SHOW_AD_NUMBER), 1);
  EXPECT_EQ(ui.adFinishes, (std::vector<bool>{false, true}));

  // The state survives a restart of the run.
  DestroyWorld();
  // The new object is constructed before the assignment releases the old one, so the values read
  // below must already have been in the file and cannot come from the old object's destructor.
  prefs = std::make_unique<engine::store::Preferences>(dir / "prefs.db");
  EXPECT_EQ(prefs->GetInt("QO_SDK_cash_amount"), 42);
  EXPECT_EQ(prefs->GetInt("QO_SDK_show_ad_number"), 1);
}

// Covers two stages that behave differently: with no object, a call leaves a log line, while with
// an object that has not opened, offer and ad calls are ignored in silence.
TEST_F(QoSdkTest, BeforeOpeningNothingHappens) {
  engine::LogCapture log;
  QoSdk::ShowCollectWithEvent("LevelCard");  // no object yet
  QoSdk::CollectAdFinish(true);
  QoSdk::Init({});
  EXPECT_EQ(QoSdk::GetAchievementManager(), nullptr);
  EXPECT_TRUE(log.Contains("before the cash-reward object exists"));

  RecordingUI ui;
  MakeSdk();
  QoSdk::SetQoUIInterface(&ui);
  // Clears the lines from the first stage and from creation, so the empty log below speaks only
  // for the two calls that follow.
  log.Clear();
  QoSdk::ShowCollectWithEvent("LevelCard");
  QoSdk::CollectAdFinish(true);
  EXPECT_TRUE(log.Records().empty());
  // The ad was reported as a success, yet it is not counted, because CollectAdFinish returns
  // before its batch while the feature is closed.
  EXPECT_EQ(QoStore::GetInt(AM::SHOW_AD_NUMBER), 0);
  EXPECT_TRUE(ui.adFinishes.empty());
  EXPECT_TRUE(ui.panels.empty());
}

TEST_F(QoSdkTest, OneObjectKeptAcrossSceneLoads) {
  QoSdk* first = MakeSdk();
  EXPECT_EQ(first->GetNode().Scene(), engine::kDontDestroyOnLoadScene);
  MakeSdk(true);  // a second object destroys itself
  EXPECT_EQ(QoSdk::Instance(), first);
  // Destroy does not have to take effect at once, so the roots are counted only after a frame has
  // run.
  Frame();
  EXPECT_EQ(world->Roots().size(), 1u);
  // Stands in for a scene load: everything in the active scene goes, and the object survives
  // because Awake moved it to the scene that is kept.
  world->DestroyScene(world->ActiveScene());
  world->FlushDestroys();
  ASSERT_EQ(world->Roots().size(), 1u);
  EXPECT_EQ(world->FindRoot("QoSdk"), &first->GetNode());
  EXPECT_EQ(QoSdk::Instance(), first);
}

// Each case builds its container by hand without QoSettings, so Inject falls back to
// RemoteSettings and its own check decides that the module is closed.
TEST_F(QoSdkTest, UnsetSettingsKeepTheFeatureClosed) {
  struct Case {
    const char* name;
    CashRewardSettings remote;
  } cases[] = {
      {"unset", {}},
      {"plain http to another host", {true, "http://example.org", Secret("s")}},
      {"no secret", {true, "https://example.org", Secret()}},
  };
  for (auto& c : cases) {
    RemoteSettings remote;
    remote.cashReward = c.remote;
    bindSettings = false;
    engine::LogCapture log;
    world = std::make_unique<engine::World>();
    container = std::make_unique<engine::Container>();
    container->BindInstance(http);
    container->BindInstance(*prefs);
    container->BindInstance(remote);
    container->Start();
    {
      // Awake reads the client, store and settings that Inject puts in place, so the component is
      // created and injected within one batch and is awake only once the batch ends.
      engine::World::AwakeBatch batch(*world);
      world->CreateNode("QoSdk")->AddComponent<QoSdk>()->Inject(*container);
    }
    RecordingUI ui;
    QoSdk::SetQoUIInterface(&ui);
    QoSdk::Init({"tessary", "1", "d", "c"});
    PumpFor(std::chrono::milliseconds(100));
    // Counts requests to all paths, so a closed module must not ask for the time either.
    EXPECT_EQ(server.RequestCount(), 0u) << c.name;
    EXPECT_FALSE(QoSdk::HasQo()) << c.name;
    int lines = 0;
    for (auto& record : log.Records()) lines += record.text.find("cash rewards are off") != std::string::npos;
    // Exactly one line is expected per case, which also guards the early return in Inject: without
    // it the closed state would be logged a second time.
    EXPECT_EQ(lines, 1) << c.name;
    // Releases the static instance. Otherwise the next case's object would find one alive and
    // destroy itself.
    DestroyWorld();
  }
}

TEST_F(QoSdkTest, FromRemoteSettingsTakesServerAndSecret) {
  // The slash added to the address has to be dropped again, or joining it with "/timestamp" would
  // give a double slash.
  CashRewardSettings remote{true, server.Url() + "/", Secret("abc")};
  QoSettings settings = QoSettings::FromRemote(remote);
  EXPECT_TRUE(settings.enabled);
  EXPECT_EQ(settings.serverUrl, server.Url());
  EXPECT_EQ(settings.secret.Reveal(), "abc");
  EXPECT_EQ(settings.Url("/timestamp"), server.Url() + "/timestamp");
}

// A nonzero code is a valid answer and not a failure: it is cached and reported as is_open "0",
// the UI is never opened, and no retry follows.
TEST_F(QoSdkTest, CodeNotZeroIsCachedAndClosed) {
  server.SetSwitch(QoSwitch::CodeNotZero);
  RecordingUI ui;
  MakeSdk();
  QoSdk::SetQoUIInterface(&ui);
  QoSdk::SetCollectLogDelegate(
      [&](const std::string& n, const std::map<std::string, std::string>& p) { events.emplace_back(n, p); });
  QoSdk::Init({"tessary", "1", "d", "c"});
  ASSERT_TRUE(PumpUntil([&] { return !events.empty(); }));
  EXPECT_EQ(events[0].second.at("is_open"), "0");
  EXPECT_EQ(ui.opened, 0);
  EXPECT_FALSE(QoSdk::HasQo());
  EXPECT_EQ(QoBase::LoadFile(QoConfigManager::fileName), R"({"state":{"code":1}})");
  // Leaves time for a retry, so the single request counted next means that none was made.
  PumpFor(std::chrono::milliseconds(200));
  EXPECT_EQ(server.RequestCount("/v1/rule/get"), 1u);
}

// Every fault ends in bounded time: without a cache, three requests and then closed; with a
// cached good reply, open after the first failure without another request.
TEST_F(QoSdkTest, EveryServerFaultEndsInBoundedTime) {
  struct Case {
    QoSwitch fault;
    const char* name;
    // A server that is down sees none of the three attempts, so its count is 0, while the other
    // faults let each attempt arrive.
    size_t arrive;  // rule requests the server sees without a cache
  } cases[] = {{QoSwitch::Down, "down", 0},
               {QoSwitch::Slow, "slow", 3},
               {QoSwitch::ServerError, "500", 3},
               {QoSwitch::NotJson, "not json", 3},
               {QoSwitch::Truncated, "truncated", 3},
               {QoSwitch::Huge, "huge", 3},
               {QoSwitch::WrongTypes, "wrong types", 3}};
  server.SetSlowDelay(std::chrono::milliseconds(2000));  // beyond the 800 ms time-out
  for (bool cached : {false, true}) {
    for (auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (cached ? " with cache" : ""));
      server.SetSwitch(QoSwitch::None);
      server.SetSwitch(c.fault);
      server.SetSwitch(c.fault);
      std::error_code ec;
      // Removes the file left by an earlier round. The error_code overload keeps a missing file
      // from throwing.
      std::filesystem::remove(dir / "qo_config.dat", ec);
      if (cached) {
        ASSERT_TRUE(
            QoBase::SaveFile(QoConfigManager::fileName, testing_support::QoTestServer::SampleRules()));
      }
      prefs = std::make_unique<engine::store::Preferences>(dir / "prefs.db");
      // Counted from here.
      size_t before = server.RequestCount("/v1/rule/get");
      events.clear();
      RecordingUI ui;
      MakeSdk();
      QoSdk::SetQoUIInterface(&ui);
      QoSdk::SetCollectLogDelegate([&](const std::string& n, const std::map<std::string, std::string>& p) {
        events.emplace_back(n, p);
      });
      // Starts after creation, so the text awaited below can come only from this round's load.
      engine::LogCapture log;
      auto start = std::chrono::steady_clock::now();
      QoSdk::Init({"tessary", "1", "d", "c"});
      if (cached) {
        ASSERT_TRUE(PumpUntil([&] { return ui.opened == 1; }));
        // The module is already open here. The extra wait would expose a second request made after
        // the cached rules were used.
        PumpFor(std::chrono::milliseconds(150));
        // At most one and not exactly one, because a server that is down never sees the attempt.
        EXPECT_LE(server.RequestCount("/v1/rule/get") - before, 1u);
        EXPECT_TRUE(QoSdk::HasQo());
      } else {
        // The final log line is the only sign that loading gave up, since neither the UI nor the
        // log callback is called in that case.
        ASSERT_TRUE(PumpUntil([&] { return log.Contains("could not be loaded"); }));
        EXPECT_EQ(server.RequestCount("/v1/rule/get") - before, c.arrive);
        EXPECT_TRUE(events.empty());
        EXPECT_FALSE(QoSdk::HasQo());
        // A reply that could not be used must not be written to the cache, or the next start would
        // read it back.
        EXPECT_FALSE(std::filesystem::exists(dir / "qo_config.dat"));
      }
      // The slowest case is three time-outs of 800 ms, 2.4 seconds in all, which leaves room for
      // the waits between attempts.
      EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
      DestroyWorld();
      server.SetSwitch(QoSwitch::None);
    }
  }
}

// The date is compared for difference, not for order. One hour later is the same day, so the today
// counters stay at 1. One day later, and then a day before the first, each add an active day and
// reset them to 0.
TEST_F(QoSdkTest, DayRollByTheServerClock) {
  struct Step {
    int64_t millis;
    int activeDay;
    const char* lastDate;
    int today;  // the today counters after the run (1 was added before it)
  } steps[] = {
      {1767225600000, 1, "2026-01-01", 1},             // first run
      {1767225600000 + 3600000, 1, "2026-01-01", 1},   // same day
      {1767225600000 + 86400000, 2, "2026-01-02", 0},  // next day
      {1767225600000 - 86400000, 3, "2025-12-31", 0},  // an earlier day counts too
  };
  // Fixes the time zone so that the expected dates hold on any machine. tzset makes the C library
  // take up the new value.
  setenv("TZ", "UTC0", 1);
  tzset();
  for (auto& s : steps) {
    SCOPED_TRACE(s.lastDate);
    server.SetTimeMillis(s.millis);
    MakeSdk();
    // The first run has no saved day, so the counters are seeded only from the second run on. This
    // has to happen before any pumping, while the time reply is still unhandled.
    if (QoStore::GetInt(AM::ACTIVE_DAY) > 0) {
      prefs->SetInt("QO_SDK_today_get_cash_number", 1);
      prefs->SetInt("QO_SDK_today_show_ad_number", 1);
    }
    size_t before = server.RequestCount("/timestamp");
    // The server having seen the request does not mean the client has its reply, so the wait also
    // needs the client to have nothing in flight.
    ASSERT_TRUE(
        PumpUntil([&] { return server.RequestCount("/timestamp") > before && http.InFlight() == 0; }));
    Frame();
    EXPECT_EQ(QoStore::GetInt(AM::ACTIVE_DAY), s.activeDay);
    EXPECT_EQ(QoStore::GetString(AM::LAST_DATE), s.lastDate);
    if (s.activeDay > 1) {
      EXPECT_EQ(QoStore::GetInt(AM::TODAY_GET_CASH_NUMBER), s.today);
      EXPECT_EQ(QoStore::GetInt(AM::TODAY_SHOW_AD_NUMBER), s.today);
    }
    DestroyWorld();
  }
  auto all = QoStore::GetAll();  // unbound now
  EXPECT_TRUE(all.empty());
  // Puts the process-wide time zone back so that later tests do not inherit UTC.
  unsetenv("TZ");
  tzset();
}

TEST_F(QoSdkTest, TimeRepliesThatCannotBeRead) {
  RecordingUI ui;
  QoSdk* sdk = MakeSdk();
  (void)sdk;
  // A good reply comes first, so the stored day is 1 and a bad reply taken for another day would
  // show up as 2.
  ASSERT_TRUE(PumpUntil([&] { return QoStore::GetInt(AM::ACTIVE_DAY) == 1; }));
  auto* am = QoSdk::GetAchievementManager();
  // Covers empty text, a wrong top-level type, a number given as text, a fraction, a missing
  // member, a negative value and one far beyond a plausible date. Each must be refused without
  // changing the store.
  const char* bad[] = {"",
                       "[]",
                       R"({"timestamp":"1"})",
                       R"({"timestamp":1.5})",
                       R"({"time":1})",
                       R"({"timestamp":-1})",
                       R"({"timestamp":99999999999999999})"};
  for (const char* body : bad) EXPECT_FALSE(am->OnTimestamp(body)) << body;
  EXPECT_EQ(QoStore::GetInt(AM::ACTIVE_DAY), 1);
  server.SetSwitch(QoSwitch::WrongTypes);
  DestroyWorld();
  MakeSdk();
  // No effect is expected from the bad reply, so there is nothing to wait for except time.
  PumpFor(std::chrono::milliseconds(200));
  EXPECT_EQ(QoStore::GetInt(AM::ACTIVE_DAY), 1);
}

}  // namespace
}  // namespace tessary

namespace tessary {
namespace {

TEST_F(QoSdkTest, OutsideTextIsSentAsAsciiAndSignedOnTheExactBytes) {
  struct Case {
    const char* channel;
    // The first channel is the UTF-8 form of U+6E20 and U+9053. The invalid byte 0xff becomes
    // U+FFFD, the slash stays as it is, and U+1F600 lies above U+FFFF, so it is written as the
    // surrogate pair d83d and de00.
    const char* escaped;  // as it must stand in the body
  } cases[] = {{"\xe6\xb8\xa0\xe9\x81\x93", R"("channel":"\u6e20\u9053")"},
               {"bad\xff", R"("channel":"bad\ufffd")"},
               {"q\"/\\\n\x7f", R"("channel":"q\"/\\\n\u007f")"},
               {"\xf0\x9f\x98\x80", R"("channel":"\ud83d\ude00")"}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.escaped);
    RecordingUI ui;
    MakeSdk();
    QoSdk::SetQoUIInterface(&ui);
    QoSdk::Init({"tessary", "1", "d", c.channel});
    ASSERT_TRUE(PumpUntil([&] { return ui.opened == 1; }));
    auto rules = server.Requests("/v1/rule/get");
    // Earlier rounds' requests remain in the list, so the last one belongs to this round.
    const std::string& body = rules.back().body;
    EXPECT_NE(body.find(c.escaped), std::string::npos) << body;
    // Only printable ASCII, 32 to 126, may appear. With such a body, no later re-encoding of text
    // can alter the bytes that were signed.
    for (unsigned char b : body) EXPECT_TRUE(b >= 32 && b < 127) << int(b);
    DestroyWorld();
  }
  EXPECT_EQ(server.BadSigns(), 0);
}

TEST_F(QoSdkTest, AWrongSecretIsRefusedByTheServer) {
  // Changed before MakeSdk, because Inject copies the settings into the object and a later change
  // would not reach it.
  settings.secret = Secret("not-the-shared-one");
  MakeSdk();
  RecordingUI ui;
  QoSdk::SetQoUIInterface(&ui);
  engine::LogCapture log;
  QoSdk::Init({"tessary", "1", "d", "c"});
  ASSERT_TRUE(PumpUntil([&] { return log.Contains("could not be loaded"); }));
  // A refused signature is retried like the other faults, so all three attempts arrive and each is
  // counted as badly signed.
  EXPECT_EQ(server.BadSigns(), 3);
  EXPECT_EQ(ui.opened, 0);
  // The secret must not leak into any log line, the failure messages included.
  for (auto& record : log.Records()) EXPECT_EQ(record.text.find("not-the-shared-one"), std::string::npos);
}

}  // namespace
}  // namespace tessary

namespace tessary {
namespace {

// The path of an ad-collected offer: decision, ad asked, ad reported, reward credited.
TEST_F(QoSdkTest, AnAdOfferIsPaidAfterTheAd) {
  struct PayingUI : RecordingUI {
    std::optional<CanShowResult> held;
    void ShowCollectPanel(const std::string& name, const CanShowResult& result) override {
      RecordingUI::ShowCollectPanel(name, result);
      // Stored before the ad is asked for, because the callback below reports success at once and
      // CollectAdFinish needs the held offer while this method is still running.
      held = result;
      callbacks->TryToPlayAd(name);
    }
    void CollectAdFinish(bool ok) override {
      RecordingUI::CollectAdFinish(ok);
      // Credits the amount that was shown. Asking for a new decision here could draw a different
      // one.
      if (ok && held) callbacks->CollectCash(held->value);
    }
  } ui;
  OpenModule(ui);
  // Answers synchronously, so decision, ad, report and credit all nest inside the single
  // ShowCollectWithEvent call and no pumping is needed.
  QoSdk::SetShowAdDelegate([](const std::string&) { QoSdk::CollectAdFinish(true); });
  QoSdk::ShowCollectWithEvent("LEVEL_COMPLETE");
  ASSERT_TRUE(ui.held);
  EXPECT_EQ(ui.held->pickCondition, PickCondition::ad);
  // The balance started at zero, so it must equal the one offer exactly. A reward credited twice
  // would double it.
  EXPECT_EQ(QoSdk::GetAchievementManager()->GetCash(), ui.held->value);
  EXPECT_EQ(QoStore::GetInt(AM::SHOW_AD_NUMBER), 1);
  EXPECT_EQ(QoStore::GetInt(AM::GET_CASH_NUMBER), 1);
  auto all = QoSdk::GetAchievementManager()->GetAllAchievement();
  // GetAllAchievement returns pairs of text, so the balance is compared as a decimal string.
  EXPECT_NE(
      std::find(all.begin(), all.end(),
                std::pair<std::string, std::string>{"QO_SDK_cash_amount-1", std::to_string(ui.held->value)}),
      all.end());
}

}  // namespace
}  // namespace tessary
