#pragma once
// A bundle file opened for reading: an SQLite Archive (the `sqlar` table that `sqlite3 -A`
// reads and writes). Entries are named by their full asset path; each entry's data is
// zlib-compressed when that was smaller, else stored as it is.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class BundleArchive {
 public:
  // Largest entry this reader returns; a larger stated size is treated as damage.
  static constexpr std::int64_t kMaxEntrySize = std::int64_t(256) << 20;
  // zlib's deflate never shrinks data more than this, so a compressed entry whose stated size
  // exceeds its stored bytes times this ratio is damaged. The stored bytes lie inside the
  // file, so nothing is allocated for a size the file cannot hold.
  static constexpr std::int64_t kMaxInflateRatio = 1032;

  // Opens the file read-only. Nothing when it is missing, is not an SQLite database or has
  // no usable `sqlar` table; the reason goes to *error (nothing is logged here).
  static std::unique_ptr<BundleArchive> Open(const std::filesystem::path& path, std::string* error = nullptr);

  ~BundleArchive();
  BundleArchive(const BundleArchive&) = delete;
  BundleArchive& operator=(const BundleArchive&) = delete;

  const std::filesystem::path& Path() const { return _path; }

  // Names of the file entries in name order; folders and links are left out.
  std::vector<std::string> Names() const;
  bool Contains(std::string_view name) const;

  // The entry's bytes, inflated and checked against the stored size. Nothing when the entry
  // is missing or damaged (a stated size beyond kMaxEntrySize or beyond what its stored bytes
  // can inflate to included); the reason goes to *error.
  std::optional<std::string> Read(std::string_view name, std::string* error = nullptr) const;

 private:
  BundleArchive(std::filesystem::path path, sqlite3* db, sqlite3_stmt* read);

  std::filesystem::path _path;
  sqlite3* _db;
  sqlite3_stmt* _read;  // SELECT mode, sz, data by name; reset after every use
};

}  // namespace engine
