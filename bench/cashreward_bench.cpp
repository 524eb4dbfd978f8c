// Cash-reward module: reading the rules reply, one pop decision, building and signing a
// review body, and one collect's write to the preferences.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "cashreward/qo_achievement_manager.h"
#include "cashreward/qo_base.h"
#include "cashreward/qo_config.h"
#include "cashreward/qo_pop_manager.h"
#include "cashreward/qo_store.h"
#include "engine/store/preferences.h"

namespace {

// Builds a reply with six items, g0 to g5, worth 1000 to 6000, and six pop rules: one global limit
// and one interval rule for each of five events.
std::string RulesReply() {
  std::string items, rules;
  for (int i = 0; i < 6; ++i) {
    if (i) items += ",";
    items += R"({"name":"g)" + std::to_string(i) + R"(","value":")" + std::to_string(1000 * (i + 1)) +
             R"(","item_conditions":[{"name":"active_day","param":3,"text_id":"t_days","op":"moreThan"}]})";
  }
  // Each rule begins with a comma because the list already opens with the global limit rule below.
  for (const char* event : {"LevelCard", "LEVEL_COMPLETE", "PP_NEW_PLAYER", "AirDrop", "DAILY_REWARD"})
    rules +=
        std::string(
            R"(,{"name":"event_with_interval","style":"direct","pick_condition":"ad","param":"1","event":")") +
        event + R"("})";
  return R"({"state":{"code":0},"data":{"items":[)" + items +
         R"(],"pop_rules":[{"name":"global_date_limit","style":"direct","pick_condition":"direct","param":"1000000"})" +
         rules +
         R"(],"cash_rule":{"name":"cost_total","params":["0,0.5,1","5,0.1,0.3","9,0.01,0.05"]},)"
         R"("text_map":{"t_days":{"en":"Play $value days","zh":"\u6e38\u73a9 $value \u5929"}},)"
         R"("global_config":{"config_version":"bench-1"}}})";
}

// Returns the path of a preferences file that does not exist yet. Both benchmarks that use it
// share one path within a process, so the second would otherwise inherit what the first stored.
std::filesystem::path BenchPrefs() {
  auto dir = std::filesystem::temp_directory_path() / ("qo-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto path = dir / "prefs.db";
  // SQLite's -wal and -shm side files go along with the database, since they can hold data that
  // belongs to the old one.
  for (const char* extra : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + extra);
  return path;
}

void BM_QoConfigParse(benchmark::State& state) {
  // Built once, so the loop times the parsing and not the string building.
  std::string reply = RulesReply();
  for (auto _ : state) benchmark::DoNotOptimize(tessary::QoConfig::Parse(reply));
}
BENCHMARK(BM_QoConfigParse);

void BM_QoPopManagerCanShow(benchmark::State& state) {
  engine::store::Preferences prefs(BenchPrefs());
  // The store is static and is handed a pointer to a local, so it must be bound before the manager
  // is used and unbound before the preferences go out of scope.
  tessary::QoStore::Bind(&prefs);
  tessary::QoPopManager manager(*tessary::QoConfig::Parse(RulesReply()));
  // LevelCard is one of the five events with an interval rule, so the decision has a matching rule
  // to look at.
  for (auto _ : state) benchmark::DoNotOptimize(manager.CanShow("LevelCard"));
  tessary::QoStore::Bind(nullptr);
}
BENCHMARK(BM_QoPopManagerCanShow);

void BM_QoReviewBuildAndSign(benchmark::State& state) {
  for (auto _ : state) {
    // The ordered type keeps keys in the order they are added, so the signed text does not depend
    // on sorting.
    nlohmann::ordered_json body;
    body["game_id"] = "tessary";
    body["pn"] = "org.tessary.game";
    body["device_id"] = "0f8e2c1d-device";
    body["cash_info"] = {{"amount", 1234},
                         {"paypal_account", "player-account"},
                         {"email", "player@example.com"},
                         {"item_name", "g0"},
                         {"item_value", 1000}};
    nlohmann::ordered_json achievement = nlohmann::ordered_json::object();
    // Keys get the prefix here, for example QO_SDK_active_day-1.
    for (const char* key :
         {"active_day-1", "last_date-2", "cash_amount-1", "show_ad_number-1", "get_cash_number-1",
          "today_show_ad_number-1", "today_get_cash_number-1", "review_ids-2"})
      achievement[std::string("QO_SDK_") + key] = "12";
    body["condition_info"] = {{"config_version", "bench-1"}, {"achievement", achievement}};
    std::string text = tessary::QoBase::JsonText(body);
    // The digest covers the serialized text with a fixed suffix appended, so it has to be computed
    // after the body is complete.
    benchmark::DoNotOptimize(tessary::QoBase::MD5(text + "abcdefghijklmnopqr"));
  }
}
BENCHMARK(BM_QoReviewBuildAndSign);

// One collect: the balance and both counters in one batch, committed to disk.
void BM_QoCollectWrite(benchmark::State& state) {
  using AM = tessary::QoAchievementManager;
  engine::store::Preferences prefs(BenchPrefs());
  tessary::QoStore::Bind(&prefs);
  for (auto _ : state) {
    // Opened before the three additions so that one Commit covers them. The balance grows by 37 on
    // each pass, to 370 after ten.
    auto batch = tessary::QoStore::BeginBatch();
    tessary::QoStore::AddInt(AM::CASH_AMOUNT, 37);
    tessary::QoStore::AddInt(AM::TODAY_GET_CASH_NUMBER, 1);
    tessary::QoStore::AddInt(AM::GET_CASH_NUMBER, 1);
    benchmark::DoNotOptimize(batch.Commit());
  }
  tessary::QoStore::Bind(nullptr);
}
BENCHMARK(BM_QoCollectWrite);

}  // namespace
