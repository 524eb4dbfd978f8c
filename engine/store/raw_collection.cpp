/*
 * Turns calls on one named collection into SQL on a table with the columns Id and Doc, where Doc
 * holds JSON text. The JSON methods parse or dump and leave the database work to the text methods,
 * except that Delete and Count prepare their own SQL. Reads by key and writes keep a raw statement
 * pointer together with the connection generation it was prepared in, and prepare again once that
 * generation has moved. A missing table reads as empty, and the first insert or upsert creates it.
 */
#include "engine/store/raw_collection.h"

#include "engine/core/log.h"
#include "engine/store/connection.h"

namespace engine::store {

namespace {

void BindKey(sqlite3_stmt* st, int index, const DocumentKey& key) {
  if (auto* i = std::get_if<std::int64_t>(&key))
    sqlite3_bind_int64(st, index, *i);
  else {
    const auto& s = std::get<std::string>(key);
    sqlite3_bind_text(st, index, s.data(), int(s.size()), SQLITE_STATIC);  // bound only while it lives
  }
}

// Gives nullopt for a key that is neither integer nor text, such as a blob or a real number, so
// the caller can skip the row.
std::optional<DocumentKey> ColumnKey(sqlite3_stmt* st, int index) {
  switch (sqlite3_column_type(st, index)) {
    case SQLITE_INTEGER: return DocumentKey(std::int64_t(sqlite3_column_int64(st, index)));
    case SQLITE_TEXT: {
      // The text is fetched before its byte count, because sqlite3_column_bytes reports the length
      // of the form the column was last converted to.
      const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, index));
      return DocumentKey(std::string(p, size_t(sqlite3_column_bytes(st, index))));
    }
    default: return std::nullopt;
  }
}

std::string ColumnText(sqlite3_stmt* st, int index) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, index));
  // A NULL column gives an empty string. Taking the length from SQLite keeps zero bytes inside the
  // text.
  return p ? std::string(p, size_t(sqlite3_column_bytes(st, index))) : std::string();
}

}  // namespace

// Text keys get quotes so that a log line tells the text "5" from the integer 5.
std::string KeyToText(const DocumentKey& key) {
  if (auto* i = std::get_if<std::int64_t>(&key)) return std::to_string(*i);
  return "\"" + std::get<std::string>(key) + "\"";
}

RawCollection::RawCollection(std::shared_ptr<detail::Connection> connection, std::string name)
    : _connection(std::move(connection)), _name(std::move(name)), _quoted(detail::QuoteName(_name)) {
  // An invalid name leaves _quoted empty, which makes IsUsable false, so no SQL is ever built from
  // it.
  if (_quoted.empty()) LogError("Store: \"" + _name + "\" is not a valid collection name");
}

bool RawCollection::IsUsable() const { return _connection && _connection->IsOpen() && !_quoted.empty(); }

bool RawCollection::Exists() const { return IsUsable() && _connection->TableExists(_name); }

// Each Cached slot must be used with one value of what: _contains with "1" and _read with "Doc".
// The slot does not remember the column, so mixing them would return the wrong statement.
detail::Statement RawCollection::ReadStatement(const char* what, Cached& cached) const {
  if (cached.stmt && _connection->IsOpen() && cached.generation == _connection->Generation())
    return detail::Statement(cached.stmt);
  // Cleared before anything can fail, so that an early return leaves no stale pointer behind.
  cached.stmt = nullptr;
  if (!Exists()) return {};
  detail::Statement st = _connection->Prepare(std::string("SELECT ") + what + " FROM " + _quoted + " WHERE Id = ?1", _name);
  if (st) {
    cached.stmt = st.get();
    cached.generation = _connection->Generation();
  }
  return st;
}

bool RawCollection::Contains(std::string_view id) const {
  if (!_connection) return false;
  detail::Statement st = ReadStatement("1", _contains);
  if (!st) return false;
  sqlite3_bind_text(st.get(), 1, id.data(), int(id.size()), SQLITE_STATIC);
  int rc = sqlite3_step(st.get());
  // SQLITE_DONE only means that no row has this key; any other result except a row is a failed
  // read.
  if (rc != SQLITE_ROW && rc != SQLITE_DONE)
    LogError("Store: reading \"" + std::string(id) + "\" failed: " + _connection->ErrorText(), _name);
  return rc == SQLITE_ROW;
}

std::optional<std::string> RawCollection::FindTextById(const DocumentKey& id) const {
  if (!_connection) return std::nullopt;
  detail::Statement st = ReadStatement("Doc", _read);
  if (!st) return std::nullopt;
  BindKey(st.get(), 1, id);
  int rc = sqlite3_step(st.get());
  if (rc == SQLITE_ROW) return ColumnText(st.get(), 0);
  if (rc != SQLITE_DONE) LogError("Store: reading " + KeyToText(id) + " failed: " + _connection->ErrorText(), _name);
  return std::nullopt;
}

std::vector<std::pair<DocumentKey, std::string>> RawCollection::FindAllText() const {
  std::vector<std::pair<DocumentKey, std::string>> result;
  if (!Exists()) return result;
  detail::Statement st = _connection->Prepare("SELECT Id, Doc FROM " + _quoted + " ORDER BY Id", _name);
  if (!st) return result;
  int rc;
  // The loop ends both at the last row and on an error, so rc is kept to tell them apart. After an
  // error the rows read so far are still returned.
  while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
    auto key = ColumnKey(st.get(), 0);
    if (!key) {
      LogWarning("Store: a document with a key that is neither integer nor text; skipped", _name);
      continue;
    }
    result.emplace_back(std::move(*key), ColumnText(st.get(), 1));
  }
  if (rc != SQLITE_DONE) LogError("Store: reading all documents failed: " + _connection->ErrorText(), _name);
  return result;
}

std::optional<std::vector<std::string>> RawCollection::FindAllTextKeys() const {
  std::vector<std::string> keys;
  if (!Exists()) return keys;
  detail::Statement st = _connection->Prepare("SELECT Id FROM " + _quoted + " ORDER BY Id", _name);
  if (!st) return std::nullopt;
  int rc;
  while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
    if (sqlite3_column_type(st.get(), 0) == SQLITE_TEXT) keys.push_back(ColumnText(st.get(), 0));
  }
  if (rc != SQLITE_DONE) {
    LogError("Store: reading all keys failed: " + _connection->ErrorText(), _name);
    // Unlike FindAllText, a partial list is thrown away, so a caller cannot take it for the
    // complete set of keys.
    return std::nullopt;
  }
  return keys;
}

std::optional<nlohmann::json> RawCollection::FindById(const DocumentKey& id) const {
  auto text = FindTextById(id);
  if (!text) return std::nullopt;
  // With exceptions turned off, bad text gives a discarded value instead of a throw.
  auto json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded()) {
    LogError("Store: document " + KeyToText(id) + " is not valid JSON; skipped", _name);
    return std::nullopt;
  }
  return json;
}

std::vector<std::pair<DocumentKey, nlohmann::json>> RawCollection::FindAll() const {
  std::vector<std::pair<DocumentKey, nlohmann::json>> result;
  for (auto& [key, text] : FindAllText()) {
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
      LogError("Store: document " + KeyToText(key) + " is not valid JSON; skipped", _name);
      continue;
    }
    result.emplace_back(std::move(key), std::move(json));
  }
  return result;
}

// The caller must have checked IsUsable first, because the connection is used here without a test
// for null or closed.
detail::Statement RawCollection::WriteStatement(WriteMode mode) {
  if (_written && _writtenMode == mode && _writtenGeneration == _connection->Generation())
    return detail::Statement(_written);
  _written = nullptr;
  // An update never creates the table, while an insert or upsert makes it when needed.
  if (mode == WriteMode::Update) {
    if (!_connection->TableExists(_name)) return {};  // nothing to update
  } else if (!_connection->EnsureTable(_name, _quoted, _name)) {
    return {};
  }
  std::string sql;
  switch (mode) {
    case WriteMode::Insert: sql = "INSERT INTO " + _quoted + " (Id, Doc) VALUES (?1, ?2)"; break;
    case WriteMode::Update: sql = "UPDATE " + _quoted + " SET Doc = ?2 WHERE Id = ?1"; break;
    case WriteMode::Upsert:
      // The name excluded stands for the row that could not be inserted, so its Doc is the new
      // text.
      sql = "INSERT INTO " + _quoted + " (Id, Doc) VALUES (?1, ?2) ON CONFLICT (Id) DO UPDATE SET Doc = excluded.Doc";
      break;
  }
  detail::Statement st = _connection->Prepare(sql, _name);
  if (st) {
    _written = st.get();
    _writtenMode = mode;
    // Read after EnsureTable and Prepare, so a generation change caused by creating the table is
    // already included.
    _writtenGeneration = _connection->Generation();
  }
  return st;
}

bool RawCollection::WriteText(const DocumentKey& id, std::string_view json, WriteMode mode) {
  if (!IsUsable()) {
    LogError("Store: cannot write " + KeyToText(id) + ": " +
                 (_quoted.empty() ? "the collection name is not valid" : "the database is closed"),
             _name);
    return false;
  }
  detail::Statement st = WriteStatement(mode);
  if (!st) return false;
  BindKey(st.get(), 1, id);
  // SQLITE_TRANSIENT makes SQLite take its own copy of the text.
  sqlite3_bind_text(st.get(), 2, json.data(), int(json.size()), SQLITE_TRANSIENT);
  int rc = sqlite3_step(st.get());
  if (rc != SQLITE_DONE) {
    // A taken key is an expected outcome of Insert and is logged as a warning; other failures are
    // errors.
    if (mode == WriteMode::Insert && sqlite3_extended_errcode(_connection->Handle()) == SQLITE_CONSTRAINT_PRIMARYKEY)
      LogWarning("Store: insert of " + KeyToText(id) + " refused: the key is taken", _name);
    else
      LogError("Store: writing " + KeyToText(id) + " failed: " + _connection->ErrorText(), _name);
    return false;
  }
  // An UPDATE that matches no row also finishes with SQLITE_DONE, so the number of changed rows
  // decides whether the document was there.
  return mode != WriteMode::Update || sqlite3_changes(_connection->Handle()) > 0;
}

bool RawCollection::Insert(const DocumentKey& id, const nlohmann::json& doc) {
  // Bytes that are not valid UTF-8 are written as the replacement character; by default dump would
  // throw on them.
  return WriteText(id, doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), WriteMode::Insert);
}

bool RawCollection::Update(const DocumentKey& id, const nlohmann::json& doc) {
  return WriteText(id, doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), WriteMode::Update);
}

bool RawCollection::Upsert(const DocumentKey& id, const nlohmann::json& doc) {
  return WriteText(id, doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), WriteMode::Upsert);
}

bool RawCollection::Delete(const DocumentKey& id) {
  if (!Exists()) return false;
  detail::Statement st = _connection->Prepare("DELETE FROM " + _quoted + " WHERE Id = ?1", _name);
  if (!st) return false;
  BindKey(st.get(), 1, id);
  if (sqlite3_step(st.get()) != SQLITE_DONE) {
    LogError("Store: deleting " + KeyToText(id) + " failed: " + _connection->ErrorText(), _name);
    return false;
  }
  // A DELETE without a match succeeds too, and only the change count shows that nothing was
  // removed.
  return sqlite3_changes(_connection->Handle()) > 0;
}

// Answers 0 for a missing table and also when the count cannot be read.
std::int64_t RawCollection::Count() const {
  if (!Exists()) return 0;
  detail::Statement st = _connection->Prepare("SELECT COUNT(*) FROM " + _quoted, _name);
  if (!st || sqlite3_step(st.get()) != SQLITE_ROW) return 0;
  return sqlite3_column_int64(st.get(), 0);
}

}  // namespace engine::store
