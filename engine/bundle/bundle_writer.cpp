/*
 * Builds an SQLite archive in a temporary file and moves it over the target once it is complete.
 * Create opens the database, starts one transaction and prepares the insert statement; each Add
 * runs that statement for one entry; Commit ends the transaction, closes the database and renames
 * the file. _db doubles as the open flag: once it is null, Add and Commit refuse and Discard
 * leaves the files alone. Destroying a writer that was not committed removes the temporary file.
 */
#include "engine/bundle/bundle_writer.h"

#include <sqlite3.h>
#include <unistd.h>
#include <zlib.h>

#include <system_error>
#include <vector>

namespace engine {

namespace {

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// The table exactly as the sqlite3 shell creates it, so the shell reads our files and we read its.
constexpr const char* kSchema =
    "CREATE TABLE sqlar(\n"
    "  name TEXT PRIMARY KEY,  -- name of the file\n"
    "  mode INT,               -- access permissions\n"
    "  mtime INT,              -- last modification time\n"
    "  sz INT,                 -- original file size\n"
    "  data BLOB               -- compressed content\n"
    ")";

}  // namespace

// Walks the name from slash to slash and checks each piece, so "a//b" fails on its empty middle
// segment and "a/../b" on "..".
bool BundleWriter::IsValidEntryName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view segment = name.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    // Steps past the slash. For the last segment this gives size + 1, which ends the loop: "a/b"
    // visits 0 and 2, then stops at 4.
    start = end + 1;
  }
  // Read as unsigned, since with a signed char the bytes of UTF-8 letters would be negative and
  // count as control characters.
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7f || c == '\\') return false;
  }
  return true;
}

std::unique_ptr<BundleWriter> BundleWriter::Create(const std::filesystem::path& path, std::string* error) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  std::filesystem::path temp = path;
  // The file stays in the target's folder, so the final rename does not cross file systems; the
  // process id keeps two processes from sharing it.
  temp += ".tmp" + std::to_string(::getpid());
  // A leftover file of the same name would already hold the table, and creating it again would
  // fail.
  std::filesystem::remove(temp, ec);
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  sqlite3_stmt* insert = nullptr;
  if (rc == SQLITE_OK) {
    // Without a journal SQLite cannot roll back, but a failed archive is deleted whole. BEGIN puts
    // all later inserts into one transaction, which Commit closes.
    rc = sqlite3_exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN", nullptr, nullptr, nullptr);
  }
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_prepare_v2(db, "INSERT INTO sqlar(name, mode, mtime, sz, data) VALUES(?1, ?2, ?3, ?4, ?5)", -1,
                            &insert, nullptr);
  }
  if (rc != SQLITE_OK) {
    // The text has to be built before the close, because sqlite3_errmsg reads it from the
    // connection.
    SetError(error, "cannot create " + temp.string() + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
    sqlite3_finalize(insert);
    sqlite3_close(db);
    std::filesystem::remove(temp, ec);
    return nullptr;
  }
  return std::unique_ptr<BundleWriter>(new BundleWriter(path, temp, db, insert));
}

BundleWriter::BundleWriter(std::filesystem::path target, std::filesystem::path temp, sqlite3* db,
                           sqlite3_stmt* insert)
    : _target(std::move(target)), _temp(std::move(temp)), _db(db), _insert(insert) {}

BundleWriter::~BundleWriter() { Discard(); }

// The statement goes first: sqlite3_close refuses a connection that still has one. Clearing both
// pointers makes a second call, such as the destructor's after a failed Commit, do nothing.
void BundleWriter::Discard() {
  sqlite3_finalize(_insert);
  _insert = nullptr;
  if (_db) {
    sqlite3_close(_db);
    _db = nullptr;
    std::error_code ec;
    std::filesystem::remove(_temp, ec);
  }
}

bool BundleWriter::Add(std::string_view name, std::string_view bytes, std::int64_t mtime, std::string* error) {
  if (!_db) {
    SetError(error, "bundle " + _target.string() + " is already closed");
    return false;
  }
  if (!IsValidEntryName(name)) {
    SetError(error, "bad entry name \"" + std::string(name) + "\" for " + _target.string());
    return false;
  }
  // compressBound gives the worst-case size, so compress cannot run out of room.
  std::vector<Bytef> packed(compressBound(uLong(bytes.size())));
  uLongf packedLen = uLongf(packed.size());
  // Packed data must be strictly smaller. A reader compares sz with the blob's length and takes
  // equal lengths as stored data, so 100 bytes that deflate to 100 have to be stored as they are.
  bool deflate = !bytes.empty() &&
                 compress(packed.data(), &packedLen, reinterpret_cast<const Bytef*>(bytes.data()),
                          uLong(bytes.size())) == Z_OK &&
                 packedLen < bytes.size();
  // SQLITE_STATIC makes no copy, so name, bytes and packed must stay alive until the step below
  // has run.
  sqlite3_bind_text(_insert, 1, name.data(), int(name.size()), SQLITE_STATIC);
  sqlite3_bind_int64(_insert, 2, kFileMode);
  sqlite3_bind_int64(_insert, 3, mtime);
  sqlite3_bind_int64(_insert, 4, std::int64_t(bytes.size()));
  if (deflate) {
    sqlite3_bind_blob64(_insert, 5, packed.data(), packedLen, SQLITE_STATIC);
  } else {
    // An empty view may hold a null pointer, which SQLite would bind as NULL instead of a
    // zero-length blob.
    sqlite3_bind_blob64(_insert, 5, bytes.empty() ? "" : bytes.data(), bytes.size(), SQLITE_STATIC);
  }
  int rc = sqlite3_step(_insert);
  // Runs after failures too, so the statement is ready for the next Add and keeps no pointers to
  // this call's buffers.
  sqlite3_reset(_insert);
  sqlite3_clear_bindings(_insert);
  if (rc != SQLITE_DONE) {
    SetError(error, "cannot add \"" + std::string(name) + "\" to " + _target.string() + ": " +
                        (rc == SQLITE_CONSTRAINT ? std::string("the name is already there") : sqlite3_errmsg(_db)));
    return false;
  }
  return true;
}

bool BundleWriter::Commit(std::string* error) {
  if (!_db) {
    SetError(error, "bundle " + _target.string() + " is already closed");
    return false;
  }
  sqlite3_finalize(_insert);
  _insert = nullptr;
  int rc = sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    SetError(error, "cannot finish " + _target.string() + ": " + sqlite3_errmsg(_db));
    Discard();
    return false;
  }
  rc = sqlite3_close(_db);
  // Cleared before the result is checked. From here Discard does nothing, so the failure paths
  // below remove the temporary file themselves.
  _db = nullptr;
  std::error_code ec;
  if (rc != SQLITE_OK) {
    SetError(error, "cannot close " + _temp.string());
    std::filesystem::remove(_temp, ec);
    return false;
  }
  std::filesystem::rename(_temp, _target, ec);
  if (ec) {
    SetError(error, "cannot replace " + _target.string() + ": " + ec.message());
    std::filesystem::remove(_temp, ec);
    return false;
  }
  return true;
}

}  // namespace engine
