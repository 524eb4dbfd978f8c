#pragma once
// One collection of a Database, holding plain JSON objects under their keys. Collection<T>
// (collection.h) maps documents onto it. A cheap handle: copy it freely.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

struct sqlite3_stmt;

namespace engine::store {

namespace detail {
class Connection;
class Statement;
}

// A document key: an integer (32-bit keys are stored as 64-bit) or a text.
using DocumentKey = std::variant<std::int64_t, std::string>;

std::string KeyToText(const DocumentKey& key);

class RawCollection {
 public:
  RawCollection() = default;  // a handle to nothing: every read is empty, every write fails

  const std::string& Name() const { return _name; }
  // The name is valid and the database is open.
  bool IsUsable() const;
  bool Exists() const;

  std::optional<nlohmann::json> FindById(const DocumentKey& id) const;
  // Every document in key order (integers ascending, then texts in ordinal order).
  std::vector<std::pair<DocumentKey, nlohmann::json>> FindAll() const;
  // Adds a document; false (logged) when the key is taken or the write failed.
  bool Insert(const DocumentKey& id, const nlohmann::json& doc);
  // Replaces the document with that key; false, with nothing changed, when there is none.
  bool Update(const DocumentKey& id, const nlohmann::json& doc);
  // Inserts or replaces; false only when the write failed.
  bool Upsert(const DocumentKey& id, const nlohmann::json& doc);
  // False when there was no document with that key.
  bool Delete(const DocumentKey& id);
  // A document with that text key is there; reads no document.
  bool Contains(std::string_view id) const;
  std::int64_t Count() const;

  // The stored JSON text as it is, for mapping without a second parse.
  std::optional<std::string> FindTextById(const DocumentKey& id) const;
  std::vector<std::pair<DocumentKey, std::string>> FindAllText() const;
  // Every text key in ordinal order, reading no document; integer keys are left out. Nothing
  // (logged) when the read failed; an empty list when there is no such table.
  std::optional<std::vector<std::string>> FindAllTextKeys() const;
  enum class WriteMode { Insert, Update, Upsert };
  bool WriteText(const DocumentKey& id, std::string_view json, WriteMode mode);

 private:
  friend class Database;
  RawCollection(std::shared_ptr<detail::Connection> connection, std::string name);
  detail::Statement WriteStatement(WriteMode mode);
  struct Cached {
    sqlite3_stmt* stmt = nullptr;
    std::uint64_t generation = 0;
  };
  // "SELECT what FROM the table WHERE Id = ?1", kept for the connection generation it was
  // prepared in; a table that was dropped changes the generation.
  detail::Statement ReadStatement(const char* what, Cached& cached) const;

  std::shared_ptr<detail::Connection> _connection;
  std::string _name;
  std::string _quoted;  // the table name quoted for SQL; empty when the name is not valid
  // The last write statement, kept for the connection generation it was prepared in, so a
  // run of writes through one handle skips the table check and the statement lookup.
  sqlite3_stmt* _written = nullptr;
  WriteMode _writtenMode = WriteMode::Insert;
  std::uint64_t _writtenGeneration = 0;
  mutable Cached _read, _contains;
};

}  // namespace engine::store
