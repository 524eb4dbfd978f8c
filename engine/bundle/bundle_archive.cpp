/*
 * Reads entries out of an SQLite archive through one prepared lookup that Contains and Read share.
 * Open checks the file and compiles that lookup, so an object exists only with an open connection
 * and a usable table. Each lookup binds the name, steps once, looks at the row and resets the
 * statement, so calls on one object must not overlap, const or not; the connection is opened
 * without SQLite's own locking.
 */
#include "engine/bundle/bundle_archive.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <zlib.h>

namespace engine {

namespace {

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

bool IsFileMode(std::int64_t mode) {
  // sqlite3 -A records folders (S_IFDIR) and links (S_IFLNK) as rows too; a mode of 0 comes
  // from writers that do not record one and means a plain file.
  std::int64_t type = mode & S_IFMT;
  // The mask keeps only the type bits: 33188 (octal 100644) leaves S_IFREG and passes, 16877
  // (octal 40755) leaves S_IFDIR and does not.
  return type == 0 || type == S_IFREG;
}

}  // namespace

std::unique_ptr<BundleArchive> BundleArchive::Open(const std::filesystem::path& path, std::string* error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    SetError(error, "no bundle file at " + path.string());
    return nullptr;
  }
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    SetError(error, "cannot open " + path.string() + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
    // SQLite can hand back a handle even when opening fails, and it must still be closed; closing
    // null does nothing.
    sqlite3_close(db);
    return nullptr;
  }
  // Preparing against the table checks the file is a database and holds the archive columns.
  sqlite3_stmt* read = nullptr;
  rc = sqlite3_prepare_v3(db, "SELECT mode, sz, data FROM sqlar WHERE name = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                          &read, nullptr);
  if (rc != SQLITE_OK) {
    // The message is built before the close, which frees the text sqlite3_errmsg points to.
    SetError(error, path.string() + " is not a bundle: " + sqlite3_errmsg(db));
    sqlite3_finalize(read);
    sqlite3_close(db);
    return nullptr;
  }
  return std::unique_ptr<BundleArchive>(new BundleArchive(path, db, read));
}

BundleArchive::BundleArchive(std::filesystem::path path, sqlite3* db, sqlite3_stmt* read)
    : _path(std::move(path)), _db(db), _read(read) {}

BundleArchive::~BundleArchive() {
  // The statement goes first: sqlite3_close refuses to close a connection that still has one.
  sqlite3_finalize(_read);
  sqlite3_close(_db);
}

std::vector<std::string> BundleArchive::Names() const {
  std::vector<std::string> names;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(_db, "SELECT name, mode, sz FROM sqlar ORDER BY name", -1, &stmt, nullptr) != SQLITE_OK) {
    return names;
  }
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    const unsigned char* name = sqlite3_column_text(stmt, 0);
    // Contains applies the same mode and size tests, so the two agree on what counts as an entry.
    if (!name || !IsFileMode(sqlite3_column_int64(stmt, 1)) || sqlite3_column_int64(stmt, 2) < 0) continue;
    names.emplace_back(reinterpret_cast<const char*>(name), size_t(sqlite3_column_bytes(stmt, 0)));
  }
  sqlite3_finalize(stmt);
  return names;
}

bool BundleArchive::Contains(std::string_view name) const {
  // SQLITE_STATIC makes no copy, so the statement points into the caller's name until the bindings
  // are cleared below.
  sqlite3_bind_text(_read, 1, name.data(), int(name.size()), SQLITE_STATIC);
  bool found = sqlite3_step(_read) == SQLITE_ROW && IsFileMode(sqlite3_column_int64(_read, 0)) &&
               sqlite3_column_int64(_read, 1) >= 0;
  sqlite3_reset(_read);
  sqlite3_clear_bindings(_read);
  return found;
}

std::optional<std::string> BundleArchive::Read(std::string_view name, std::string* error) const {
  const std::string where = std::string(name) + " in " + _path.string();
  sqlite3_bind_text(_read, 1, name.data(), int(name.size()), SQLITE_STATIC);
  int rc = sqlite3_step(_read);
  std::optional<std::string> result;
  if (rc != SQLITE_ROW) {
    SetError(error, rc == SQLITE_DONE ? "no entry " + where : "cannot read " + where + ": " + sqlite3_errmsg(_db));
  } else if (!IsFileMode(sqlite3_column_int64(_read, 0))) {
    SetError(error, where + " is not a file");
  } else {
    const std::int64_t size = sqlite3_column_int64(_read, 1);
    // This pointer belongs to the statement and dies at the reset, so the bytes are copied or
    // inflated before that.
    const void* blob = sqlite3_column_blob(_read, 2);
    const std::int64_t stored = sqlite3_column_bytes(_read, 2);
    if (size < 0) {
      SetError(error, where + " has a bad size " + std::to_string(size));
    } else if (size > kMaxEntrySize) {
      SetError(error, where + " states a size of " + std::to_string(size) + " bytes, more than the " +
                          std::to_string(kMaxEntrySize) + " an entry may have");
    } else if (stored == size) {
      // Equal sizes mean the data was stored as it is. An empty blob comes back as a null pointer,
      // which must not reach the string constructor.
      result.emplace(stored > 0 ? std::string(static_cast<const char*>(blob), size_t(stored)) : std::string());
    } else if (stored == 0 || size > stored * kMaxInflateRatio) {
      // Checked before the output is allocated: the stated size is a claim of the file.
      SetError(error, where + " holds " + std::to_string(stored) + " stored bytes, which cannot inflate to its size " +
                          std::to_string(size));
    } else {
      std::string out(size_t(size), '\0');
      uLongf outLen = uLongf(size);
      int z = uncompress(reinterpret_cast<Bytef*>(out.data()), &outLen, static_cast<const Bytef*>(blob), uLong(stored));
      // Both tests are needed: data longer than the stated size makes uncompress fail, while
      // shorter data gives Z_OK with a smaller outLen.
      if (z != Z_OK || outLen != uLongf(size)) {
        SetError(error, where + " does not inflate to its size " + std::to_string(size) +
                            (z == Z_OK ? "" : std::string(" (") + zError(z) + ")"));
      } else {
        result = std::move(out);
      }
    }
  }
  sqlite3_reset(_read);
  sqlite3_clear_bindings(_read);
  return result;
}

}  // namespace engine
