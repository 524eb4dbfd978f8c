/*
 * Opens the two databases in a routine at start-up and passes later calls to whichever one the
 * caller's ServiceType picks. Inject must come before Initialize, which makes the services and
 * starts LoadDB; Dispose ends that routine and closes what was opened. Calls made before the load
 * completes are not held back here, so callers should check IsLoadComplete.
 */
#include "framework/persist_system.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "framework/project_manager.h"

namespace tessary {

PersistSystem::PersistSystem() = default;

PersistSystem::~PersistSystem() = default;

void PersistSystem::Inject(engine::Container& container) {
  _projectManager = container.Resolve<ProjectManager>();
  // Dispose asks this handle whether the manager's node is still alive before it uses the raw
  // pointer.
  _projectManagerNode = _projectManager ? _projectManager->GetNodeHandle() : engine::NodeHandle();
}

void PersistSystem::Initialize() {
  _readOnlyService = std::make_unique<ReadOnlyService>();
  _writeableService = std::make_unique<WriteableService>();
  if (!_projectManager) {
    engine::LogError("no ProjectManager to run the database load on; nothing is opened", "PersistSystem");
    return;
  }
  // Both services must exist by now, as LoadDB uses them without a null check.
  _load = _projectManager->StartRoutine(LoadDB());
}

engine::Routine PersistSystem::LoadDB() {
  // Named, not temporaries: GCC 12 mishandles temporaries made inside a co_await expression.
  engine::Routine readOnly = _readOnlyService->CreateService();
  // The save database is opened only after this has finished, whether or not a word database was
  // found.
  co_await std::move(readOnly);
  engine::Routine writeable = _writeableService->CreateService();
  co_await std::move(writeable);
  // A save that cannot be used is not played on: the load never completes.
  if (!_writeableService->Refusal().empty()) co_return;
  _isLoadComplete = true;
}

void PersistSystem::Dispose() {
  // The load refers to this service and its databases: it must not run on after them.
  if (_projectManager && _projectManagerNode.IsAlive()) _projectManager->StopRoutine(_load);
  // Db() is null when the load was stopped early or found no usable file, and then there is
  // nothing to close.
  if (_readOnlyService && _readOnlyService->Db()) _readOnlyService->DestroyService();
  if (_writeableService && _writeableService->Db()) _writeableService->DestroyService();
}

std::string PersistSystem::LoadFailure() const {
  return _writeableService ? _writeableService->Refusal() : std::string();
}

DatabaseService* PersistSystem::Select(ServiceType type) const {
  switch (type) {
    case ServiceType::ReadOnly:
      return _readOnlyService.get();
    case ServiceType::Writeable:
      return _writeableService.get();
    default:
      // Editor and Memory land here; ReadOnly and Writeable also yield null before Initialize.
      return nullptr;
  }
}

bool PersistSystem::Get(ServiceType type, DatabaseService*& service) const {
  service = Select(type);
  return service != nullptr;
}

bool PersistSystem::CollectionExists(ServiceType type, std::string_view name) const {
  DatabaseService* service = Select(type);
  return service && service->CollectionExists(name);
}

bool PersistSystem::GetCollection(ServiceType type, std::string_view name,
                                  std::optional<engine::store::RawCollection>& collection) {
  DatabaseService* service = Select(type);
  if (!service) {
    collection.reset();
    return false;
  }
  engine::store::RawCollection found;
  const bool existed = service->GetCollection(name, found);
  // Set even when existed is false, so a false result with a value means the collection is
  // missing, while one without a value means there is no such service.
  collection = std::move(found);
  return existed;
}

std::vector<std::string> PersistSystem::GetCollectionNames(ServiceType type) const {
  DatabaseService* service = Select(type);
  return service ? service->GetCollectionNames() : std::vector<std::string>{};
}

bool PersistSystem::DropCollection(ServiceType type, std::string_view name) {
  DatabaseService* service = Select(type);
  return service && service->DropCollection(name);
}

bool PersistSystem::RenameCollection(ServiceType type, std::string_view oldName, std::string_view newName) {
  DatabaseService* service = Select(type);
  return service && service->RenameCollection(oldName, newName);
}

}  // namespace tessary
