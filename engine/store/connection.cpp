/*
 * Wraps one SQLite handle with a cache of prepared statements, keyed by SQL text, and a set of
 * table names known to exist. Prepare lends a statement out as a Statement, whose destructor
 * readies it for the next borrower, while the cache owns it until ForgetStatements finalizes it. A
 * generation counter rises when statements or tables are forgotten. No borrowed Statement may
 * outlive ForgetStatements or Close, because its destructor would touch a finalized statement.
 */
#include "engine/store/connection.h"

#include "engine/core/log.h"
#include "engine/store/fields.h"

namespace engine::store::detail {

Statement::~Statement() {
  if (_stmt) {
    sqlite3_reset(_stmt);
    sqlite3_clear_bindings(_stmt);
  }
}

void Connection::Close() {
  if (!_db) return;
  // SQLite refuses to close a handle that still has unfinalized statements, so the cache goes
  // first.
  ForgetStatements();
  if (sqlite3_close(_db) != SQLITE_OK) LogError(std::string("Store: closing failed: ") + sqlite3_errmsg(_db));
  _db = nullptr;
  _tables.clear();
}

Statement Connection::Prepare(const std::string& sql, std::string_view context) {
  if (!_db) {
    LogError("Store: the database is closed", context);
    return {};
  }
  // The key is the exact SQL text, so two live Statements with the same text would share one
  // cursor and one set of bindings.
  if (auto it = _statements.find(sql); it != _statements.end()) return Statement(it->second);
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v3(_db, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
    LogError("Store: " + ErrorText(), context);
    sqlite3_finalize(stmt);
    return {};
  }
  _statements.emplace(sql, stmt);
  return Statement(stmt);
}

bool Connection::Exec(const std::string& sql, std::string_view context) {
  if (!_db) {
    LogError("Store: the database is closed", context);
    return false;
  }
  if (sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    LogError("Store: " + ErrorText(), context);
    return false;
  }
  return true;
}

void Connection::ForgetStatements() {
  for (auto& [sql, stmt] : _statements) sqlite3_finalize(stmt);
  _statements.clear();
  ++_generation;
}

void Connection::LoadTables() {
  _tables.clear();
  ++_generation;
  // The escape makes the underscore literal; as a bare wildcard it would also hide a table named
  // "sqliteX".
  Statement st = Prepare("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                         "schema");
  if (!st) return;
  while (sqlite3_step(st.get()) == SQLITE_ROW)
    _tables.insert(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)));
}

bool Connection::TableExists(const std::string& name) {
  if (!_db) return false;
  if (_tables.count(name)) return true;
  // SQLite matches table names without regard to ASCII case, so the query does too. A miss is not
  // remembered, so a table created later is found.
  Statement st = Prepare("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?1 COLLATE NOCASE", name);
  if (!st) return false;
  sqlite3_bind_text(st.get(), 1, name.data(), int(name.size()), SQLITE_TRANSIENT);
  bool found = sqlite3_step(st.get()) == SQLITE_ROW;
  if (found) _tables.insert(name);
  return found;
}

bool Connection::EnsureTable(const std::string& name, const std::string& quoted, std::string_view context) {
  if (TableExists(name)) return true;
  // No declared type on Id: integer keys stay integers and text keys stay texts.
  if (!Exec("CREATE TABLE IF NOT EXISTS " + quoted + " (Id PRIMARY KEY NOT NULL, Doc TEXT NOT NULL) WITHOUT ROWID",
            context))
    return false;
  _tables.insert(name);
  return true;
}

std::string Connection::ErrorText() const {
  if (!_db) return "the database is closed";
  return std::string(sqlite3_errmsg(_db)) + " (code " + std::to_string(sqlite3_extended_errcode(_db)) + ")";
}

// A table name cannot be bound as a parameter, so callers join this text into their SQL and must
// treat an empty result as a refusal.
std::string QuoteName(std::string_view name) {
  if (!IsValidName(name)) return {};
  if (name.size() >= 7 && sqlite3_strnicmp(name.data(), "sqlite_", 7) == 0) return {};  // reserved by SQLite
  // Valid names hold no quote; quoting still keeps keywords ("Order", "Group") usable.
  std::string quoted;
  quoted.reserve(name.size() + 2);
  quoted.push_back('"');
  quoted.append(name);
  quoted.push_back('"');
  return quoted;
}

}  // namespace engine::store::detail
