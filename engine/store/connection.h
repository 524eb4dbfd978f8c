#pragma once
// The SQLite connection shared by a Database and its collections, with a cache of
// prepared statements. Internal to engine/store.
#include <sqlite3.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine::store::detail {

// A prepared statement borrowed from the cache; reset and unbound when it goes out of scope.
class Statement {
 public:
  Statement() = default;
  explicit Statement(sqlite3_stmt* stmt) : _stmt(stmt) {}
  ~Statement();
  Statement(Statement&& o) noexcept : _stmt(o._stmt) { o._stmt = nullptr; }
  Statement& operator=(Statement&&) = delete;
  Statement(const Statement&) = delete;

  explicit operator bool() const { return _stmt != nullptr; }
  sqlite3_stmt* get() const { return _stmt; }

 private:
  sqlite3_stmt* _stmt = nullptr;
};

class Connection {
 public:
  explicit Connection(sqlite3* db) : _db(db) {}
  ~Connection() { Close(); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  sqlite3* Handle() const { return _db; }
  bool IsOpen() const { return _db != nullptr; }
  void Close();

  // A cached statement for the SQL text; empty (logged) when it cannot be prepared.
  Statement Prepare(const std::string& sql, std::string_view context);
  // Runs SQL without results; false (logged) on failure.
  bool Exec(const std::string& sql, std::string_view context);
  // Drops every cached statement (after the schema changed).
  void ForgetStatements();
  // Changes whenever cached statements or known tables are forgotten, so a statement or a
  // table kept from an earlier generation must be looked up again.
  std::uint64_t Generation() const { return _generation; }

  // Tables known to exist; refreshed from the schema when a name is not in it.
  bool TableExists(const std::string& name);
  bool EnsureTable(const std::string& name, const std::string& quoted, std::string_view context);
  void ForgetTable(const std::string& name) {
    _tables.erase(name);
    ++_generation;
  }
  void LoadTables();

  std::string ErrorText() const;

 private:
  sqlite3* _db = nullptr;
  std::unordered_map<std::string, sqlite3_stmt*> _statements;
  std::set<std::string> _tables;
  std::uint64_t _generation = 1;
};

// "name" with inner quotes doubled; empty when the name is not valid.
std::string QuoteName(std::string_view name);

}  // namespace engine::store::detail
