#include "tools/word_content/word_db_writer.h"

#include <sqlite3.h>

#include <system_error>

#include "engine/core/log.h"
#include "engine/store/database.h"

namespace tessary::tools {
namespace {

// The store commits every write on its own; tens of thousands of words would take many
// seconds that way. The database is therefore filled in one transaction over a plain
// connection, in the store's table layout (one table per collection: the key in Id, the
// document without its key as JSON in Doc), and then read back through the store itself.
class BulkWriter {
 public:
  explicit BulkWriter(const std::filesystem::path& path) {
    if (sqlite3_open(path.c_str(), &_db) != SQLITE_OK) Fail("open");
    Exec("BEGIN");
  }
  ~BulkWriter() {
    if (_db) sqlite3_close(_db);
  }
  BulkWriter(const BulkWriter&) = delete;
  BulkWriter& operator=(const BulkWriter&) = delete;

  template <class T>
  void InsertAll(const std::vector<T>& docs) {
    if (!_ok) return;
    std::string quoted = std::string("\"") + T::kCollection + "\"";
    Exec("CREATE TABLE " + quoted + " (Id PRIMARY KEY NOT NULL, Doc TEXT NOT NULL) WITHOUT ROWID");
    sqlite3_stmt* st = nullptr;
    if (!_ok || sqlite3_prepare_v2(_db, ("INSERT INTO " + quoted + " (Id, Doc) VALUES (?1, ?2)").c_str(), -1, &st,
                                   nullptr) != SQLITE_OK) {
      return Fail("prepare");
    }
    constexpr auto key = engine::store::Collection<T>::kKeyMember;
    for (const auto& doc : docs) {
      std::string text =
          engine::store::ToJson(doc).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      if constexpr (std::is_same_v<std::decay_t<decltype(doc.*key)>, std::string>) {
        const std::string& id = doc.*key;
        sqlite3_bind_text(st, 1, id.data(), static_cast<int>(id.size()), SQLITE_TRANSIENT);
      } else {
        sqlite3_bind_int64(st, 1, static_cast<sqlite3_int64>(doc.*key));
      }
      sqlite3_bind_text(st, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      if (sqlite3_step(st) != SQLITE_DONE) {
        sqlite3_finalize(st);
        return Fail(std::string("insert into ") + T::kCollection);
      }
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
  }

  bool Commit() {
    Exec("COMMIT");
    if (_db) sqlite3_close(_db);
    _db = nullptr;
    return _ok;
  }

 private:
  void Exec(const std::string& sql) {
    if (_ok && sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sql);
  }
  void Fail(const std::string& what) {
    if (!_ok) return;
    _ok = false;
    engine::LogError("Word database: " + what + " failed: " + (_db ? sqlite3_errmsg(_db) : "no connection"));
  }

  sqlite3* _db = nullptr;
  bool _ok = true;
};

template <class T>
bool ReadsBack(engine::store::Database& db, const std::vector<T>& docs) {
  auto collection = db.GetCollection<T>();
  if (collection.Count() != static_cast<int64_t>(docs.size())) {
    engine::LogError(std::string("Word database: ") + T::kCollection + " holds " + std::to_string(collection.Count()) +
                     " documents, expected " + std::to_string(docs.size()));
    return false;
  }
  if (docs.empty()) return true;
  constexpr auto key = engine::store::Collection<T>::kKeyMember;
  for (size_t i : {size_t{0}, docs.size() / 2, docs.size() - 1}) {
    auto found = collection.FindById(docs[i].*key);
    if (!found || !(*found == docs[i])) {
      engine::LogError(std::string("Word database: a document of ") + T::kCollection + " does not read back");
      return false;
    }
  }
  return true;
}

}  // namespace

bool WordDbWriter::Write(const std::filesystem::path& path, const WordDbContent& content) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  std::filesystem::path temp = path;
  temp += ".new";
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    std::filesystem::path p = temp;
    p += suffix;
    std::filesystem::remove(p, ec);
  }
  BulkWriter writer(temp);
  writer.InsertAll(content.lexicon);
  writer.InsertAll(content.wordTable);
  writer.InsertAll(content.photos);
  writer.InsertAll(content.clues);
  if (!writer.Commit()) return false;
  {
    auto opened = engine::store::Database::Open(temp, {.readOnly = true, .checkIntegrity = true});
    if (!opened) {
      engine::LogError("Word database: the store cannot open " + temp.string() + ": " + opened.error);
      return false;
    }
    auto& db = *opened.database;
    bool ok = ReadsBack(db, content.lexicon) && ReadsBack(db, content.wordTable) && ReadsBack(db, content.photos) &&
              ReadsBack(db, content.clues);
    db.Close();
    if (!ok) return false;
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    engine::LogError("Word database: cannot move " + temp.string() + " to " + path.string() + ": " + ec.message());
    return false;
  }
  return true;
}

}  // namespace tessary::tools
