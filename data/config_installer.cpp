/*
 * Tells the container how to make the configuration's objects: the two controllers directly, the
 * tables and collections through factory functions. Each factory resolves the system it reads from
 * at the moment it is called and falls back to an empty object when that system is not bound. A
 * scene therefore still starts without a package or a persistence service, and its lookups find
 * nothing.
 */
#include "data/config_installer.h"

#include <memory>
#include <optional>
#include <string>

#include "data/config_controller.h"
#include "data/config_table.h"
#include "data/daily_config.h"
#include "data/daily_data_controller.h"
#include "data/daily_entity.h"
#include "data/gift_config.h"
#include "data/lexicon.h"
#include "data/shop_config.h"
#include "data/theme_config.h"
#include "data/word_table.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "framework/asset_bundle_system.h"
#include "framework/persist_system.h"

namespace tessary {

namespace {

using engine::Container;
using engine::store::Collection;

constexpr const char* kLog = "ConfigInstaller";

// Table has to name its resource in kResourceName, which serves both for the path and for the log.
template <class Table>
std::shared_ptr<Table> LoadTable(Container& c) {
  auto* assets = c.Resolve<AssetBundleSystem>();
  if (!assets) {
    engine::LogError(std::string("no asset-bundle system; ") + Table::kResourceName + " is empty", kLog);
    return std::make_shared<Table>();
  }
  return std::make_shared<Table>(ConfigTable::Load<Table>(*assets, Table::kResourceName));
}

// The word database's collection named after T.
template <class T>
std::shared_ptr<Collection<T>> CreateReadOnlyCollection(Container& c) {
  auto* persist = c.Resolve<PersistSystem>();
  // Stays empty both when there is no persistence system and when that system does not supply the
  // collection, so the one check below covers both cases.
  std::optional<Collection<T>> collection;
  if (persist) persist->GetCollection<T>(ServiceType::ReadOnly, T::kCollection, collection);
  if (!collection) {
    engine::LogError(std::string("no word database collection ") + T::kCollection, kLog);
    return std::make_shared<Collection<T>>();
  }
  // The collection is moved out of the local optional into the shared object that the container
  // hands on.
  return std::make_shared<Collection<T>>(std::move(*collection));
}

std::shared_ptr<Collection<WordTable>> CreateWordCollection(Container& c) {
  return CreateReadOnlyCollection<WordTable>(c);
}

std::shared_ptr<Collection<Lexicon>> CreateLexiconCollection(Container& c) {
  return CreateReadOnlyCollection<Lexicon>(c);
}

// The calendar writes to its collection, so this one comes from the writeable side rather than
// from ServiceType::ReadOnly.
std::shared_ptr<Collection<DailyEntity>> CreateDailyCollection(Container& c) {
  auto* persist = c.Resolve<PersistSystem>();
  if (!persist) return std::make_shared<Collection<DailyEntity>>();
  return std::make_shared<Collection<DailyEntity>>(persist->GetWriteableCollection<DailyEntity>());
}

}  // namespace

void ConfigInstaller::InstallBindings(Container& c) {
  // The lookups are bound ahead of the calendar, which is meant to start after them.
  c.Bind<ConfigController>();
  c.Bind<DailyDataController>();
  c.Bind<ThemeConfig>().FromMethod(&LoadTable<ThemeConfig>);
  c.Bind<ShopConfig>().FromMethod(&LoadTable<ShopConfig>);
  c.Bind<DailyConfig>().FromMethod(&LoadTable<DailyConfig>);
  c.Bind<GiftConfig>().FromMethod(&LoadTable<GiftConfig>);
  c.Bind<Collection<WordTable>>().FromMethod(&CreateWordCollection);
  c.Bind<Collection<Lexicon>>().FromMethod(&CreateLexiconCollection);
  c.Bind<Collection<DailyEntity>>().FromMethod(&CreateDailyCollection);
}

}  // namespace tessary
