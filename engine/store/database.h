#pragma once
// The embedded document database: one SQLite file (or memory) holding named collections.
// Each collection is one table of (Id, Doc): the document key and the document as JSON
// text. Writes commit at once in WAL mode with full sync, so a killed process loses
// nothing a call had already written and never leaves a half-written file.
//
//   auto opened = Database::Open(PersistentDataPath() / "WordData.db");
//   if (!opened) { /* keep the file aside: opened.error says why */ }
//   auto globals = opened.database->GetCollection<GlobalEntity>();
//   if (auto g = globals.FindById(1)) ...
//
// One thread. Collections are handles that share the connection; after Close() (or the
// database's destruction) they log an error and answer nothing.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/collection.h"
#include "engine/store/raw_collection.h"

namespace engine::store {

namespace detail {
class Connection;
}

struct OpenOptions {
  bool readOnly = false;        // the file must exist; nothing is written to it
  bool checkIntegrity = true;   // run a quick check of the whole file on open
  // For a file a tool builds whole and then moves into place: a rollback journal kept in
  // memory and no syncs, so writing is fast and the finished file stands alone (no -wal or
  // -shm to ship with it). A crash while writing leaves a broken file: never for saved data.
  bool bulkBuild = false;
  // With readOnly, for a file nothing changes while it is open (a private copy): no locks
  // and no checks for other writers on each read.
  bool immutable = false;
  // How long a busy or locked file is waited for before the open gives up.
  int busyTimeoutMs = 2000;
};

// Why an open failed. Only NotADatabase and Damaged say anything about the file's bytes.
enum class OpenFailure {
  None,
  NotADatabase,  // SQLite says the file is not a database
  Damaged,       // the quick check found problems
  Busy,          // another connection holds the file's lock
  Permission,    // the file or its folder cannot be read or written
  Other,
};

class Database;

// Groups many writes into one commit, for tools that write thousands of documents. Nothing
// of the batch is on disk until Commit; a batch dropped without Commit is rolled back.
class WriteBatch {
 public:
  WriteBatch() = default;
  ~WriteBatch();
  WriteBatch(WriteBatch&& o) noexcept : _connection(std::move(o._connection)) {}
  WriteBatch& operator=(WriteBatch&&) = delete;
  WriteBatch(const WriteBatch&) = delete;

  bool IsActive() const { return _connection != nullptr; }
  // False (logged) when the commit failed; the writes are then rolled back.
  bool Commit();

 private:
  friend class Database;
  explicit WriteBatch(std::shared_ptr<detail::Connection> connection) : _connection(std::move(connection)) {}
  std::shared_ptr<detail::Connection> _connection;
};

struct OpenResult {
  std::unique_ptr<Database> database;
  std::string error;  // why the file could not be opened; empty on success
  OpenFailure failure = OpenFailure::None;
  explicit operator bool() const { return database != nullptr; }
};

class Database {
 public:
  // Opens the file, creating it when missing (unless read-only). A file that is not a
  // database or fails the quick check gives an error text and no database; the file is
  // left untouched. Never throws.
  static OpenResult Open(const std::filesystem::path& path, OpenOptions options = {});
  // A new empty database in memory; gone when closed.
  static std::unique_ptr<Database> OpenInMemory();

  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // The file; empty for a database in memory.
  const std::filesystem::path& Path() const { return _path; }
  bool IsOpen() const;
  bool IsReadOnly() const { return _readOnly; }
  void Close();

  // The collection named after T (T::kCollection) or given a name. The table is created
  // by the first write, so a collection that was never written does not exist yet.
  template <class T>
  Collection<T> GetCollection() {
    return Collection<T>(GetRawCollection(T::kCollection));
  }
  template <class T>
  Collection<T> GetCollection(std::string_view name) {
    return Collection<T>(GetRawCollection(name));
  }
  // A collection of plain JSON documents.
  RawCollection GetRawCollection(std::string_view name);

  bool CollectionExists(std::string_view name) const;
  // Every collection, in ordinal order of name.
  std::vector<std::string> CollectionNames() const;
  // Removes the collection and its documents; false when there was none.
  bool DropCollection(std::string_view name);
  // False when oldName does not exist, newName already does, or a name is not valid.
  bool RenameCollection(std::string_view oldName, std::string_view newName);

  // Folds the write-ahead log into the main file. Writes are durable without it.
  void Checkpoint();

  // Starts a batch (see WriteBatch); an inactive one (logged) when it cannot start.
  WriteBatch BeginBatch();

  // Renames a database file and its -wal and -shm companions by appending `suffix`, so a
  // damaged file is kept for a look later and a new one can take its place. Answers the
  // new path of the main file, or nothing when it could not be moved.
  static std::optional<std::filesystem::path> MoveFilesAside(const std::filesystem::path& path,
                                                            std::string_view suffix = ".damaged");
  // Removes a database file and its companions (before a copy is written over it, so a
  // stale write-ahead log is never applied to another file). False when one remains.
  static bool RemoveFiles(const std::filesystem::path& path);

 private:
  Database(std::shared_ptr<detail::Connection> connection, std::filesystem::path path, bool readOnly);

  std::shared_ptr<detail::Connection> _connection;
  std::filesystem::path _path;
  bool _readOnly = false;
};

}  // namespace engine::store
