#pragma once
// The storage service of the start-up context. It owns the word database (ReadOnly) and the
// save database "WordData.db" (Writeable): Initialize starts the load routine on
// ProjectManager, which copies and opens the word database, opens the save database and
// then sets IsLoadComplete (also when the word database could not be had, but never when
// the save database was refused: see LoadFailure). Collections are
// named after their document class (T::kCollection).
//
//   auto globals = persist.GetWriteableCollection<GlobalEntity>();
//   std::optional<engine::store::Collection<Lexicon>> lexicon;
//   persist.GetCollection(ServiceType::ReadOnly, "Lexicon", lexicon);
//
// ReadOnly lookups without a word database give an unusable collection that reads empty;
// Editor and Memory give no collection at all.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/di/lifecycle.h"
#include "engine/routine/routine.h"
#include "engine/routine/routine_handle.h"
#include "engine/scene/node_handle.h"
#include "engine/store/collection.h"
#include "framework/read_only_service.h"
#include "framework/service_type.h"
#include "framework/writeable_service.h"

namespace engine {
class Container;
}

namespace tessary {

class ProjectManager;

class PersistSystem : public engine::IInitializable, public engine::IDisposable {
 public:
  PersistSystem();
  ~PersistSystem() override;

  void Inject(engine::Container& container);
  // Creates both services and starts LoadDB on ProjectManager.
  void Initialize() override;
  // Stops a load still running, then closes the word database and the save database.
  void Dispose() override;

  // The load routine: word database, then save database, then IsLoadComplete.
  engine::Routine LoadDB();
  bool IsLoadComplete() const { return _isLoadComplete; }
  // Why the save database was refused (the load then never completes); empty otherwise.
  std::string LoadFailure() const;

  // The save database's collection for T, whether or not it exists yet.
  template <engine::store::StoredDocument T>
  engine::store::Collection<T> GetWriteableCollection() {
    engine::store::Collection<T> collection;
    if (_writeableService) _writeableService->GetCollection<T>(T::kCollection, collection);
    return collection;
  }
  // Sets collection to the chosen database's collection `name` and answers whether it
  // existed; Editor and Memory give no collection and false.
  template <engine::store::StoredDocument T>
  bool GetCollection(ServiceType type, std::string_view name,
                     std::optional<engine::store::Collection<T>>& collection) {
    DatabaseService* service = Select(type);
    if (!service) {
      collection.reset();
      return false;
    }
    engine::store::Collection<T> found;
    const bool existed = service->GetCollection<T>(name, found);
    collection = std::move(found);
    return existed;
  }
  template <engine::store::StoredDocument T>
  bool GetCollection(ServiceType type, std::optional<engine::store::Collection<T>>& collection) {
    return GetCollection<T>(type, T::kCollection, collection);
  }

  bool Get(ServiceType type, DatabaseService*& service) const;
  bool CollectionExists(ServiceType type, std::string_view name) const;
  bool GetCollection(ServiceType type, std::string_view name,
                     std::optional<engine::store::RawCollection>& collection);
  std::vector<std::string> GetCollectionNames(ServiceType type) const;
  bool DropCollection(ServiceType type, std::string_view name);
  bool RenameCollection(ServiceType type, std::string_view oldName, std::string_view newName);

  // The services themselves (null before Initialize).
  ReadOnlyService* ReadOnly() const { return _readOnlyService.get(); }
  WriteableService* Writeable() const { return _writeableService.get(); }

 private:
  DatabaseService* Select(ServiceType type) const;

  ProjectManager* _projectManager = nullptr;
  engine::NodeHandle _projectManagerNode;
  std::unique_ptr<ReadOnlyService> _readOnlyService;
  std::unique_ptr<WriteableService> _writeableService;
  engine::RoutineHandle _load;
  bool _isLoadComplete = false;
};

}  // namespace tessary
