#pragma once
// One database of the persistence service: CreateService opens it (a frame-stepped
// routine), the collection calls act on it, DestroyService closes it. Before opening, and
// when opening failed, there is no database: lookups miss (an unusable collection that
// reads empty, false) and nothing is written.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/routine.h"
#include "engine/store/collection.h"
#include "engine/store/database.h"
#include "engine/store/raw_collection.h"

namespace tessary {

class DatabaseService {
 public:
  DatabaseService() = default;
  virtual ~DatabaseService();
  DatabaseService(const DatabaseService&) = delete;
  DatabaseService& operator=(const DatabaseService&) = delete;

  // Opens the database; run it on a routine host (it may wait frames).
  virtual engine::Routine CreateService() = 0;

  // The open database, or null.
  engine::store::Database* Db() const { return _db.get(); }

  bool CollectionExists(std::string_view name) const;
  // Sets collection to the collection `name` (unusable when there is no database) and
  // answers whether it existed already.
  template <engine::store::StoredDocument T>
  bool GetCollection(std::string_view name, engine::store::Collection<T>& collection) {
    if (!_db) {
      collection = engine::store::Collection<T>();
      return false;
    }
    const bool existed = _db->CollectionExists(name);
    collection = _db->GetCollection<T>(name);
    return existed;
  }
  // The same over plain JSON documents.
  bool GetCollection(std::string_view name, engine::store::RawCollection& collection);
  std::vector<std::string> GetCollectionNames() const;
  bool DropCollection(std::string_view name);
  bool RenameCollection(std::string_view oldName, std::string_view newName);

  // Closes the database when it is open.
  void DestroyService();

 protected:
  std::unique_ptr<engine::store::Database> _db;
};

}  // namespace tessary
