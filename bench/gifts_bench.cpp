// The limited-offer request the board sends on every third ended touch (with the built-in
// offer source, which never offers), and one offline definition from the word database,
// from Translate to the answer a frame later.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "data/word_controller.h"
#include "data/word_table.h"
#include "engine/core/frame_clock.h"
#include "engine/di/container.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/store/database.h"
#include "services/dictionary_controller.h"
#include "services/gifts_test_support.h"
#include "services/limit_gift_controller.h"

namespace {

using namespace tessary;

void BM_RequestGiftInfo(benchmark::State& state) {
  testing_gifts::Databases dbs;
  dbs.StoreProfile(12, 12, 850);
  ShopConfig shop;
  // Eighteen shop rows, from id 1 with "item.1" to id 18 with "item.18".
  for (int32_t id = 1; id <= 18; ++id) {
    ShopConfigData row;
    row.id = id;
    row.androidid = "item." + std::to_string(id);
    shop.dataArray.push_back(row);
  }
  auto scene = std::make_unique<testing_gifts::GiftScene>(
      dbs,
      [](engine::Container& c) {
        c.Bind<WordController>();
        c.Bind<LimitGiftController>().As<ILimitGiftOffers>();
      },
      shop);
  auto* gifts = scene->container.Resolve<LimitGiftController>();
  for (auto _ : state) benchmark::DoNotOptimize(gifts->RequestGiftInfo("in_game", 12, ""));
  // The scene goes first, then whatever is left in the scheduler is cleared. The scheduler is
  // shared by the whole program, so a routine left there would be stepped by a later benchmark.
  scene.reset();
  engine::Routines().Clear();
}
BENCHMARK(BM_RequestGiftInfo);

void BM_OfflineDefinition(benchmark::State& state) {
  auto words = engine::store::Database::OpenInMemory();
  auto table = words->GetCollection<WordTable>();
  for (int i = 0; i < 2000; ++i) {
    std::string word;
    // Writes i in base 26, lowest digit first, padded with 'a' to four letters: 0 gives "aaaa" and
    // 27 gives "bbaa". Four letters can hold 26^4 values, so the 2000 keys are all different and
    // no Upsert replaces an earlier row.
    for (int n = i; word.size() < 4; n /= 26) word += char('a' + n % 26);
    table.Upsert({word, {"a first sense of " + word, "a second [b]sense[/b]"}});
  }
  engine::Container container;
  container.BindInstance(table);
  DictionaryController dictionary;
  dictionary.Inject(container);
  size_t answered = 0;
  // The callback adds to answered by reference. The listener is declared after both answered and
  // dictionary, so it is destroyed before them.
  DefinitionListener listener = dictionary.OnGetData.Add([&](bool, const std::string& text) { answered += text.size(); });
  for (auto _ : state) {
    dictionary.Translate("bcda");
    // The clock moves one fixed step before the routines are stepped, so each iteration times a
    // whole frame of the scheduler along with the request.
    engine::Time().Advance(engine::FrameClock::kFixedStep);
    engine::Routines().StepFrame();
  }
  benchmark::DoNotOptimize(answered);
  // Cleared while dictionary, container and table still exist, so no routine outlives the locals
  // it may use.
  engine::Routines().Clear();
}
BENCHMARK(BM_OfflineDefinition);

}  // namespace
