/*
 * Wires the stored documents and their owning services into the container. Each document type gets
 * a collection binding, and its provider later resolves that collection to read the document or
 * create it. The singleton documents are offered to one owner class each, so other classes reach
 * the values through that owner. The level record and the daily-mode level entities are transient
 * instead and are built again at every resolve.
 */
#include "data/entity_installer.h"

#include <memory>
#include <optional>
#include <string>

#include "data/clues_daily_entity.h"
#include "data/entity_defaults.h"
#include "data/global_data_controller.h"
#include "data/hp_controller.h"
#include "data/level_content_source.h"
#include "data/level_data_controller.h"
#include "data/limit_gift_entity.h"
#include "data/photo_daily_entity.h"
#include "data/word_controller.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/store/database.h"
#include "framework/persist_system.h"

namespace tessary {

// A declaration is enough, because the class serves here only as the owner type in a binding
// condition.
class DailyDataController;

namespace {

using engine::Container;
using engine::store::Collection;

// Category under which this installer's log lines appear.
constexpr const char* kLog = "EntityInstaller";

// [SECTION] where the collections come from

// The start-up context's PersistSystem; DocumentDatabases where there is none (tests, tools).
template <class T>
Collection<T> SaveCollection(Container& c) {
  // PersistSystem wins when both sources are bound. TryResolve is used because its absence is an
  // expected case that leads on to DocumentDatabases.
  if (auto* persist = c.TryResolve<PersistSystem>()) return persist->GetWriteableCollection<T>();
  auto* databases = c.TryResolve<DocumentDatabases>();
  if (!databases || !databases->save) {
    engine::LogError(std::string("no save database for ") + T::kCollection, kLog);
    // A default-constructed collection lets the binding still deliver an object, so start-up goes
    // on after the logged error.
    return {};
  }
  return databases->save->GetCollection<T>();
}

// Follows the same two-step search as SaveCollection, but takes the read-only service and the
// words database, so the puzzles never mix with the player's documents.
template <class T>
Collection<T> WordCollection(Container& c) {
  if (auto* persist = c.TryResolve<PersistSystem>()) {
    std::optional<Collection<T>> collection;
    persist->GetCollection<T>(ServiceType::ReadOnly, collection);
    // GetCollection reports through the optional; if that is left empty, the caller receives a
    // default-constructed collection instead of an access to a missing value.
    return collection.value_or(Collection<T>());
  }
  auto* databases = c.TryResolve<DocumentDatabases>();
  if (!databases || !databases->words) {
    engine::LogError(std::string("no word database for ") + T::kCollection, kLog);
    return {};
  }
  return databases->words->GetCollection<T>();
}

// The lambda runs when the collection is resolved, not here, so the database source has to be
// bound by the first resolve rather than before this call.
template <class T>
void BindSaveCollection(Container& c) {
  c.Bind<Collection<T>>().FromMethod(
      [](Container& container) { return std::make_shared<Collection<T>>(SaveCollection<T>(container)); });
}

template <class T>
void BindWordCollection(Container& c) {
  c.Bind<Collection<T>>().FromMethod(
      [](Container& container) { return std::make_shared<Collection<T>>(WordCollection<T>(container)); });
}

// A singleton document: read from its collection, or created there with its first-start
// values (entity_defaults.h).
template <class T, T (*Create)(Collection<T>&)>
std::shared_ptr<T> ProvideDocument(Container& c) {
  auto* collection = c.Resolve<Collection<T>>();
  // Without a collection the document still exists with its defaults, but nothing is inserted, so
  // its values live in memory.
  if (!collection) return std::make_shared<T>(T::CreateDefault());
  return std::make_shared<T>(Create(*collection));
}

// Create is a template argument rather than a parameter, which makes ProvideDocument of T and
// Create a plain function that carries no captured state. Owner limits the binding: a resolve made
// directly on the container finds no such document.
template <class T, T (*Create)(Collection<T>&), class Owner>
void BindDocumentInto(Container& c) {
  // The template keyword is needed because the type of the chained expression depends on T;
  // without it the angle bracket would be read as less-than.
  c.Bind<T>().FromMethod(&ProvideDocument<T, Create>).template WhenInjectedInto<Owner>();
}

}  // namespace

void EntityInstaller::InstallBindings(Container& c) {
  c.Bind<ChapterEntity>()
      .FromMethod([](Container& container) -> std::shared_ptr<ChapterEntity> {
        // Without a word service an empty text is parsed, which yields no layout and therefore a
        // null pointer.
        auto* words = container.Resolve<WordController>();
        auto chapter = GetChapterEntity(words ? words->GetChapter() : std::string());
        return chapter ? std::make_shared<ChapterEntity>(*chapter) : nullptr;
      })
      .AsTransient();

  // Each pair binds a collection and then the document read from it. The provider finds the
  // collection by type, so dropping the first line of a pair would leave that document on unsaved
  // defaults.
  BindSaveCollection<GlobalEntity>(c);
  BindDocumentInto<GlobalEntity, &CreateGlobalEntity, GlobalDataController>(c);
  BindSaveCollection<HPEntity>(c);
  BindDocumentInto<HPEntity, &CreateHPEntity, HPController>(c);
  BindSaveCollection<RewardEntity>(c);
  BindDocumentInto<RewardEntity, &CreateRewardEntity, GlobalDataController>(c);
  BindSaveCollection<SettingEntity>(c);
  BindDocumentInto<SettingEntity, &CreateSettingEntity, GlobalDataController>(c);
  BindSaveCollection<NewerGuideEntity>(c);
  BindDocumentInto<NewerGuideEntity, &CreateGuideEntity, GlobalDataController>(c);
  BindSaveCollection<BonusWordEntity>(c);
  BindDocumentInto<BonusWordEntity, &CreateBonusWordEntity, GlobalDataController>(c);
  BindSaveCollection<CorrectWordFirstEntity>(c);
  BindDocumentInto<CorrectWordFirstEntity, &CreateCorrectEntity, GlobalDataController>(c);
  // Only the collection is bound: offers are keyed by their own ids and written when they are
  // saved, so there is no single document to provide.
  BindSaveCollection<LimitGiftEntity>(c);

  // Made when the scene starts, so the profile is read (or created) in binding order.
  c.Bind<GlobalDataController>().NonLazy();
  c.Bind<HPController>();

  // Each call of the providers builds its answer anew.
  c.Bind<ILevelContentProviders>().To<LevelContentSource>();

  BindSaveCollection<LevelEntity>(c);
  BindSaveCollection<LevelInfoEntity>(c);
  BindSaveCollection<DailyInfoEntity>(c);
  BindWordCollection<CluesDailyEntity>(c);
  BindWordCollection<PhotoDailyEntity>(c);
  BindSaveCollection<TodayDailyEntity>(c);
  BindDocumentInto<TodayDailyEntity, &CreateTodayDailyEntity, DailyDataController>(c);

  // The record of the profile's current level, read or created at every request.
  c.Bind<LevelInfoEntity>()
      .FromMethod([](Container& container) {
        // The level is asked of the profile at each resolve. When the player moves from level 7 to
        // 8, the next request therefore reads or creates record 8; without a profile it falls back
        // to level 1.
        auto* profile = container.Resolve<GlobalDataController>();
        const int32_t level = profile ? profile->CurrentLevel() : 1;
        auto* collection = container.Resolve<Collection<LevelInfoEntity>>();
        if (!collection) return std::make_shared<LevelInfoEntity>(LevelInfoEntity::CreateDefault(level));
        return std::make_shared<LevelInfoEntity>(CreateLevelInfoEntity(*collection, level));
      })
      .AsTransient();
  BindDocumentInto<DailyInfoEntity, &CreateDailyInfoEntity, LevelDataController>(c);
  // Four bindings share the type LevelEntity and are told apart by their ids. Only Common goes
  // through the store and is tied to an owner.
  c.Bind<LevelEntity>()
      .FromMethod(&ProvideDocument<LevelEntity, &CreateLevelEntity>)
      .WithId("Common")
      .WhenInjectedInto<LevelDataController>();
  // This binding has no owner condition, so callers name the id Photo, and two resolves give two
  // separate objects that can be changed independently.
  c.Bind<LevelEntity>()
      .FromMethod([] { return std::make_shared<LevelEntity>(CreatePhotoLevelEntity()); })
      .WithId("Photo")
      .AsTransient();
  c.Bind<LevelEntity>()
      .FromMethod([] { return std::make_shared<LevelEntity>(CreateCluesLevelEntity()); })
      .WithId("Clues")
      .AsTransient();
  c.Bind<LevelEntity>()
      .FromMethod([] { return std::make_shared<LevelEntity>(CreateDailyLevelEntity()); })
      .WithId("Daily")
      .AsTransient();
  c.Bind<LevelDataController>();
}

}  // namespace tessary
