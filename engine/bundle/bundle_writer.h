#pragma once
// Writes a new bundle file: an SQLite Archive that `sqlite3 -A` lists and extracts. Entries
// are deflated with zlib's compress() when that is smaller, else stored as they are.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class BundleWriter {
 public:
  static constexpr std::uint32_t kFileMode = 0100644;

  // Starts the archive in a temporary file beside `path`; Commit puts it in place. Nothing
  // (with the reason in *error) when the file cannot be created.
  static std::unique_ptr<BundleWriter> Create(const std::filesystem::path& path, std::string* error = nullptr);

  // Leaves the target untouched unless Commit succeeded.
  ~BundleWriter();
  BundleWriter(const BundleWriter&) = delete;
  BundleWriter& operator=(const BundleWriter&) = delete;

  // Adds one file entry. `mtime` is Unix seconds. False (reason in *error) for a name that
  // is not a relative path of plain segments, a repeated name, or a write failure.
  bool Add(std::string_view name, std::string_view bytes, std::int64_t mtime, std::string* error = nullptr);

  // Finishes the file and renames it over the target. False (reason in *error) on failure.
  bool Commit(std::string* error = nullptr);

  // A relative path of non-empty segments separated by "/", none of them "." or "..", with
  // no backslash or control character.
  static bool IsValidEntryName(std::string_view name);

 private:
  BundleWriter(std::filesystem::path target, std::filesystem::path temp, sqlite3* db, sqlite3_stmt* insert);
  void Discard();

  std::filesystem::path _target;
  std::filesystem::path _temp;
  sqlite3* _db;
  sqlite3_stmt* _insert;
};

}  // namespace engine
