/*
 * Forwards collection calls to the database and, while there is none, answers with a neutral
 * result: false, an empty list or an unusable collection.
 */
#include "framework/database_service.h"

namespace tessary {

DatabaseService::~DatabaseService() = default;

bool DatabaseService::CollectionExists(std::string_view name) const {
  return _db && _db->CollectionExists(name);
}

bool DatabaseService::GetCollection(std::string_view name, engine::store::RawCollection& collection) {
  if (!_db) {
    collection = engine::store::RawCollection();
    return false;
  }
  // Asked before the collection is fetched, so the answer describes the state before this call.
  const bool existed = _db->CollectionExists(name);
  collection = _db->GetRawCollection(name);
  return existed;
}

std::vector<std::string> DatabaseService::GetCollectionNames() const {
  return _db ? _db->CollectionNames() : std::vector<std::string>{};
}

bool DatabaseService::DropCollection(std::string_view name) { return _db && _db->DropCollection(name); }

bool DatabaseService::RenameCollection(std::string_view oldName, std::string_view newName) {
  return _db && _db->RenameCollection(oldName, newName);
}

void DatabaseService::DestroyService() {
  // A null or already closed database is left alone.
  if (_db && _db->IsOpen()) _db->Close();
}

}  // namespace tessary
