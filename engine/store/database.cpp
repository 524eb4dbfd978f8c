/*
 * Opens a SQLite file as a set of named collections and looks after its life: drops and renames,
 * batches, checkpoints, and moving or removing the files. Open works in a fixed order: get the
 * handle, read the header, set the journal and sync modes, check the contents, then give the
 * handle to a Connection. Collections and batches share that Connection, so closing the database
 * closes it for them too. A batch is a transaction on the same connection, so writes made through
 * it in the meantime join the batch.
 */
#include "engine/store/database.h"

#include <cctype>
#include <system_error>

#include "engine/core/log.h"
#include "engine/store/connection.h"

namespace engine::store {

namespace {

OpenFailure FailureOf(int code) {
  // Extended codes keep the primary code in their low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
  // 0xff is 5, SQLITE_BUSY.
  switch (code & 0xff) {
    case SQLITE_NOTADB: return OpenFailure::NotADatabase;
    case SQLITE_CORRUPT: return OpenFailure::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return OpenFailure::Busy;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_CANTOPEN: return OpenFailure::Permission;
    default: return OpenFailure::Other;
  }
}

// "file:" + the path with every byte outside a safe set percent-encoded, so no part of a
// path is read as a URI parameter.
std::string FileUri(const std::filesystem::path& path) {
  static const char* hex = "0123456789ABCDEF";
  std::string uri = "file:";
  // The bytes must be unsigned: a negative char would be an invalid argument to isalnum and a
  // negative index into hex. A space (0x20) becomes "%20" and '?' (0x3F) becomes "%3F".
  for (unsigned char c : path.string()) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-' || c == '~') {
      uri += char(c);
    } else {
      uri += '%';
      uri += hex[c >> 4];
      uri += hex[c & 15];
    }
  }
  return uri;
}

// Runs a pragma and answers its first column of the first row; error on failure.
bool PragmaText(sqlite3* db, const char* sql, std::string& out, std::string& error) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
      const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      out = p ? p : "";
      // A row and no row both count as success, so the code is normalized to SQLITE_OK for the
      // checks below.
      rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
      out.clear();
      rc = SQLITE_OK;
    }
  }
  // The message belongs to the handle's latest call, so it is copied before the finalize.
  if (rc != SQLITE_OK) error = sqlite3_errmsg(db);
  sqlite3_finalize(st);
  return rc == SQLITE_OK;
}

// sqlite3_open_v2 leaves a null handle only when it cannot allocate one, hence the out-of-memory
// code.
int LastCode(sqlite3* db) { return db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM; }

// "ok", or the first problems the quick check found.
bool QuickCheck(sqlite3* db, std::string& error) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA quick_check(5)", -1, &st, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db);
    sqlite3_finalize(st);
    return false;
  }
  std::string report;
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    if (!report.empty()) report += "; ";
    report += p ? p : "";
  }
  const bool stepFailed = rc != SQLITE_DONE;
  if (stepFailed) report = sqlite3_errmsg(db);
  sqlite3_finalize(st);
  // A sound file gives the single row "ok". Several rows are joined with "; ", and a failed step
  // has replaced the report with its message, so neither can pass here.
  if (report == "ok") return true;
  error = stepFailed ? report : "the file is damaged: " + report;
  return false;
}

}  // namespace

OpenResult Database::Open(const std::filesystem::path& path, OpenOptions options) {
  OpenResult result;
  // Closes the handle, so the reason is taken as an owned string and failCode reads the error code
  // before calling this. It also moves the result out, so callers must return at once.
  auto fail = [&](sqlite3* db, std::string why, OpenFailure failure) {
    if (db) sqlite3_close(db);
    result.error = "cannot open database " + path.string() + ": " + why;
    result.failure = failure;
    LogError("Store: " + result.error);
    return std::move(result);
  };
  auto failCode = [&](sqlite3* db, std::string why) { return fail(db, std::move(why), FailureOf(LastCode(db))); };
  std::error_code ec;
  // Without this check SQLite would report SQLITE_CANTOPEN, which FailureOf counts as Permission
  // rather than a missing file.
  if (options.readOnly && !std::filesystem::exists(path, ec)) return fail(nullptr, "no such file", OpenFailure::Other);
  if (!options.readOnly && path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);

  int flags = options.readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  const bool immutable = options.readOnly && options.immutable;
  // The immutable setting can only be given as a URI parameter. The path "a b?.db" becomes
  // "file:a%20b%3F.db?immutable=1", so its own '?' does not start the parameters.
  const std::string name = immutable ? FileUri(path) + "?immutable=1" : path.string();
  if (immutable) flags |= SQLITE_OPEN_URI;
  sqlite3* db = nullptr;
  // SQLite usually hands back a handle even when the open fails; it carries the error text and
  // still has to be closed. NOMUTEX leaves out SQLite's own locking, so only one thread at a time
  // may use the connection.
  if (sqlite3_open_v2(name.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
    return failCode(db, db ? sqlite3_errmsg(db) : "out of memory");
  sqlite3_extended_result_codes(db, 1);
  // Set before the first read below, so that read already waits for a lock instead of failing at
  // once.
  sqlite3_busy_timeout(db, options.busyTimeoutMs);
  // SQLite falls back to reading a file it may not write; a save must not play on like that.
  if (!options.readOnly && sqlite3_db_readonly(db, "main") == 1)
    return fail(db, "the file cannot be written", OpenFailure::Permission);

  std::string value, error;
  // The first read of the header: a file that is not a database fails here.
  if (!PragmaText(db, "PRAGMA schema_version", value, error)) return failCode(db, error);
  // A file nothing writes is read through a mapping: no read call per page.
  if (immutable && !PragmaText(db, "PRAGMA mmap_size = 268435456", value, error)) return failCode(db, error);
  if (!options.readOnly && options.bulkBuild) {
    // A memory journal still lets a dropped batch roll back.
    if (!PragmaText(db, "PRAGMA journal_mode = MEMORY", value, error)) return failCode(db, error);
    if (value != "memory")
      return fail(db, "cannot keep the journal in memory (journal mode " + value + ")", OpenFailure::Other);
    if (!PragmaText(db, "PRAGMA synchronous = OFF", value, error)) return failCode(db, error);
  } else if (!options.readOnly) {
    if (!PragmaText(db, "PRAGMA journal_mode = WAL", value, error)) return failCode(db, error);
    if (value != "wal")
      return fail(db, "write-ahead logging is not available (journal mode " + value + ")", OpenFailure::Other);
    // Full sync: a commit is on disk before the call returns, even across a power loss.
    if (!PragmaText(db, "PRAGMA synchronous = FULL", value, error)) return failCode(db, error);
  }
  if (options.checkIntegrity && !QuickCheck(db, error)) {
    // Damage reported as rows leaves no error code behind, so it counts as Damaged; a check that
    // could not run, for example on a locked file, is classed by its code.
    const int code = LastCode(db);
    return fail(db, error, code == SQLITE_OK || code == SQLITE_DONE || code == SQLITE_ROW ? OpenFailure::Damaged
                                                                                          : FailureOf(code));
  }

  // From here the Connection owns the handle and closes it, so fail must no longer be called with
  // it.
  auto connection = std::make_shared<detail::Connection>(db);
  connection->LoadTables();
  result.database.reset(new Database(std::move(connection), path, options.readOnly));
  return result;
}

std::unique_ptr<Database> Database::OpenInMemory() {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    LogError("Store: cannot open a database in memory");
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_extended_result_codes(db, 1);
  // The empty path marks a database in memory, which makes Checkpoint skip it.
  return std::unique_ptr<Database>(new Database(std::make_shared<detail::Connection>(db), {}, false));
}

Database::Database(std::shared_ptr<detail::Connection> connection, std::filesystem::path path, bool readOnly)
    : _connection(std::move(connection)), _path(std::move(path)), _readOnly(readOnly) {}

// Collections may still hold shares of the connection, so releasing this one would not be enough
// to close the file.
Database::~Database() { Close(); }

bool Database::IsOpen() const { return _connection && _connection->IsOpen(); }

void Database::Close() {
  if (_connection) _connection->Close();
}

RawCollection Database::GetRawCollection(std::string_view name) { return RawCollection(_connection, std::string(name)); }

bool Database::CollectionExists(std::string_view name) const {
  // The order matters: IsOpen guards the pointer, and QuoteName turns away invalid and reserved
  // names before the schema is asked.
  return IsOpen() && !detail::QuoteName(name).empty() && _connection->TableExists(std::string(name));
}

std::vector<std::string> Database::CollectionNames() const {
  std::vector<std::string> names;
  if (!IsOpen()) return names;
  detail::Statement st = _connection->Prepare(
      "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name",
      "schema");
  if (!st) return names;
  while (sqlite3_step(st.get()) == SQLITE_ROW)
    names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)));
  return names;
}

bool Database::DropCollection(std::string_view name) {
  std::string quoted = detail::QuoteName(name);
  if (!CollectionExists(name)) return false;
  // SQLite will not drop a table while a statement is still reading from it, and the cached ones
  // may refer to this table.
  _connection->ForgetStatements();
  bool ok = _connection->Exec("DROP TABLE " + quoted, name);
  // Done even when the drop failed; the cost is one more look at the schema.
  _connection->ForgetTable(std::string(name));
  return ok;
}

bool Database::RenameCollection(std::string_view oldName, std::string_view newName) {
  std::string quotedOld = detail::QuoteName(oldName), quotedNew = detail::QuoteName(newName);
  if (quotedOld.empty() || quotedNew.empty()) {
    LogError("Store: cannot rename \"" + std::string(oldName) + "\" to \"" + std::string(newName) +
             "\": not a valid collection name");
    return false;
  }
  // Names match without regard to ASCII case, so renaming "words" to "Words" finds the new name
  // taken and answers false.
  if (!CollectionExists(oldName) || CollectionExists(newName)) return false;
  _connection->ForgetStatements();
  bool ok = _connection->Exec("ALTER TABLE " + quotedOld + " RENAME TO " + quotedNew, oldName);
  _connection->ForgetTable(std::string(oldName));
  return ok;
}

void Database::Checkpoint() {
  if (IsOpen() && !_readOnly && !_path.empty())
    sqlite3_wal_checkpoint_v2(_connection->Handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

WriteBatch Database::BeginBatch() {
  if (!IsOpen()) {
    LogError("Store: cannot start a batch: the database is closed");
    return {};
  }
  // IMMEDIATE takes the write lock now, so a conflict with another writer shows here and not
  // halfway through the batch. SQLite does not nest BEGIN, so a second batch started inside an
  // active one comes back inactive.
  if (!_connection->Exec("BEGIN IMMEDIATE", "batch")) return {};
  return WriteBatch(_connection);
}

namespace {

// Tables the batch created are gone again: the connection must not think they exist.
void RollBack(detail::Connection& connection) {
  connection.Exec("ROLLBACK", "batch");
  connection.LoadTables();
}

}  // namespace

WriteBatch::~WriteBatch() {
  // A batch that was moved from or committed has no connection left, so it does nothing here. If
  // the database was closed first, SQLite has already rolled the transaction back.
  if (_connection && _connection->IsOpen()) {
    LogWarning("Store: a batch was dropped without commit; its writes are rolled back");
    RollBack(*_connection);
  }
}

bool WriteBatch::Commit() {
  // Taking the connection out first ends the batch whatever happens next: the destructor will not
  // roll back again, and a second Commit fails.
  auto connection = std::move(_connection);
  if (!connection || !connection->IsOpen()) {
    LogError("Store: no batch to commit");
    return false;
  }
  if (connection->Exec("COMMIT", "batch")) return true;
  // A COMMIT that fails, for example because the database is busy, can leave the transaction open,
  // which would block the next BEGIN.
  RollBack(*connection);
  return false;
}

namespace {

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
  std::filesystem::path p = path;
  p += std::string(suffix);
  return p;
}

}  // namespace

std::optional<std::filesystem::path> Database::MoveFilesAside(const std::filesystem::path& path,
                                                              std::string_view suffix) {
  std::filesystem::path aside = WithSuffix(path, suffix);
  std::error_code ec;
  // Clears an earlier set with the same suffix, so an old log cannot end up beside the newly moved
  // file.
  RemoveFiles(aside);
  std::filesystem::rename(path, aside, ec);
  if (ec) {
    LogError("Store: cannot move " + path.string() + " aside: " + ec.message());
    return std::nullopt;
  }
  // SQLite finds the log by the main file's name, so the suffix goes before the companion's
  // ending: "a.db-wal" becomes "a.db.damaged-wal". The main file moves first, so if that fails the
  // set stays together.
  for (const char* companion : {"-wal", "-shm"}) {
    auto from = WithSuffix(path, companion);
    if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, WithSuffix(aside, companion), ec);
  }
  return aside;
}

bool Database::RemoveFiles(const std::filesystem::path& path) {
  bool ok = true;
  for (const char* companion : {"", "-wal", "-shm", "-journal"}) {
    std::error_code ec;
    auto file = WithSuffix(path, companion);
    std::filesystem::remove(file, ec);
    // Removing a file that does not exist sets no error, so a missing companion still counts as
    // success. The loop goes on after a failure to remove as much as it can.
    if (ec || std::filesystem::exists(file, ec)) ok = false;
  }
  return ok;
}

}  // namespace engine::store
