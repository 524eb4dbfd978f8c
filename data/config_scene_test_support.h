#pragma once
// Test support for the calendar and the configuration lookups: one game scene's worth of
// bindings (signal catalogue, entity installer, the configuration as ConfigInstaller binds it)
// over an in-memory save database and word database that outlive it, with the tables given by
// the test. Header only, for unit tests.
#include <memory>
#include <vector>

#include "data/config_controller.h"
#include "data/daily_config.h"
#include "data/daily_data_controller.h"
#include "data/daily_entity.h"
#include "data/entity_installer.h"
#include "data/global_data_controller.h"
#include "data/lexicon.h"
#include "data/signal_installer.h"
#include "data/signals.h"
#include "data/theme_config.h"
#include "data/word_table.h"
#include "engine/core/wall_clock.h"
#include "engine/di/container.h"
#include "engine/di/signal_bus.h"
#include "engine/store/database.h"

namespace tessary::testing_config {

// Weekday kinds Sunday first: Photo, Daily, Clues, Daily, Photo, Clues, Daily.
inline DailyConfig WeekdayTable() {
  DailyConfig table;
  const int32_t kinds[] = {2, 4, 3, 4, 2, 3, 4};
  for (int32_t day = 0; day < 7; ++day) table.dataArray.push_back({day, "day" + std::to_string(day), kinds[day]});
  return table;
}

// Themes 1 to 5 and the monthly themes 1001 to 1003.
inline ThemeConfig ThemeTable() {
  ThemeConfig table;
  for (int32_t id : {1, 2, 3, 4, 5, 1001, 1002, 1003}) {
    ThemeConfigData row;
    row.id = id;
    row.themename = "theme" + std::to_string(id);
    row.bgid = id;
    row.unlocktype = id > 1000 ? 2 : 1;
    table.dataArray.push_back(row);
  }
  return table;
}

class ConfigScene {
 public:
  ConfigScene(engine::store::Database& save, engine::store::Database& words, ThemeConfig themeTable,
              DailyConfig dailyTable)
      : databases{&save, &words}, themes(std::move(themeTable)), daily(std::move(dailyTable)) {
    using engine::store::Collection;
    auto& c = container;
    c.Install<SignalInstaller>();
    c.BindInstance(databases);
    c.Install<EntityInstaller>();
    c.Bind<ConfigController>();
    c.Bind<DailyDataController>();
    c.BindInstance(themes);
    c.BindInstance(daily);
    c.Bind<Collection<WordTable>>().FromMethod(
        [&words] { return std::make_shared<Collection<WordTable>>(words.GetCollection<WordTable>()); });
    c.Bind<Collection<Lexicon>>().FromMethod(
        [&words] { return std::make_shared<Collection<Lexicon>>(words.GetCollection<Lexicon>()); });
    c.Bind<Collection<DailyEntity>>().FromMethod(
        [&save] { return std::make_shared<Collection<DailyEntity>>(save.GetCollection<DailyEntity>()); });
    c.Resolve<engine::SignalBus>()->Subscribe<UIThemeSignal>([this](UIThemeSignal& s) { themeSignals.push_back(s); });
    c.Start();
    profile = c.Resolve<GlobalDataController>();
    config = c.Resolve<ConfigController>();
    calendar = c.Resolve<DailyDataController>();
  }
  ~ConfigScene() { container.Dispose(); }

  DocumentDatabases databases;
  ThemeConfig themes;
  DailyConfig daily;
  std::vector<UIThemeSignal> themeSignals;
  engine::Container container;
  GlobalDataController* profile = nullptr;
  ConfigController* config = nullptr;
  DailyDataController* calendar = nullptr;
};

// Unix milliseconds of a local clock reading, for Wall().SetFixed with SetUtcOffset(offset).
inline int64_t LocalMillis(int year, int month, int day, int hour, int minute, int64_t offsetSeconds) {
  return engine::DateTime::Make(year, month, day, hour, minute).ToUnixMillis() - offsetSeconds * 1000;
}

}  // namespace tessary::testing_config
