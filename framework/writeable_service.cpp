/*
 * Opens the save database, or records why it can't be used. CreateService goes from the cheapest
 * check to the most drastic step: permissions first, then removal of an empty leftover, then
 * opening, and only for bad bytes a move aside and a second opening. Every path ends either with
 * _db set or in Refuse, which callers see as a null Db() and a non-empty Refusal(). The helpers
 * that probe the file system use the error_code overloads, so those probes report trouble as a
 * value instead of throwing.
 */
#include "framework/writeable_service.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/wall_clock.h"

namespace tessary {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kContext = "WriteableService";

// ".damaged-YYYYMMDDTHHMMSS" (UTC), with "-2", "-3"... when that name is taken already.
std::string DamagedSuffix(const fs::path& path) {
  const engine::DateTime now = engine::Wall().UtcNow();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, ".damaged-%04d%02d%02dT%02d%02d%02d", now.year, now.month, now.day,
                now.hour, now.minute, now.second);
  std::string suffix = stamp;
  std::error_code ec;
  for (int n = 2; fs::exists(fs::path(path.string() + suffix), ec); ++n) {
    // Starts again from the bare stamp each round, so the third name ends in "-3" and not "-2-3".
    suffix = stamp;
    suffix += '-';
    suffix += std::to_string(n);
  }
  return suffix;
}

// A permission problem with the save folder or an existing save file, as one line; empty
// when both can be read and written.
std::string PermissionProblem(const fs::path& path) {
  const fs::path folder = path.parent_path();
  std::error_code ec;
  // The error is not read here: if the folder could not be made, the access check below fails and
  // reports it.
  fs::create_directories(folder, ec);
  // SQLite creates its journal files beside the database, so a writable file in a read-only folder
  // is not enough.
  if (::access(folder.c_str(), W_OK | X_OK) != 0)
    return "the save folder " + folder.string() + " cannot be written: " + std::strerror(errno);
  // A missing file is no problem, since opening creates it.
  if (fs::exists(path, ec) && ::access(path.c_str(), R_OK | W_OK) != 0)
    return "the save database " + path.string() + " cannot be read and written: " + std::strerror(errno);
  return {};
}

// A 0-byte save (a crash during its first creation) with no write-ahead log holds nothing.
void RemoveEmptySave(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) != 0 || ec) return;
  // Committed pages may still sit in the log alone, so a non-empty log means the 0-byte file is
  // not proof of an empty save.
  const fs::path wal = path.string() + "-wal";
  if (fs::exists(wal, ec) && fs::file_size(wal, ec) != 0) return;
  if (engine::store::Database::RemoveFiles(path))
    engine::LogWarning("the save database " + path.string() + " was empty; a new one is made", kContext);
}

}  // namespace

engine::Routine WriteableService::CreateService() {
  const fs::path path = engine::PersistentDataPath().string() + "/" + std::string(DB_PATH);
  _refusal.clear();
  if (std::string problem = PermissionProblem(path); !problem.empty()) {
    Refuse(problem);
    co_return;
  }
  RemoveEmptySave(path);
  engine::store::OpenOptions options;
  options.busyTimeoutMs = kBusyWaitMs;
  auto opened = engine::store::Database::Open(path, options);
  const bool damaged = opened.failure == engine::store::OpenFailure::NotADatabase ||
                       opened.failure == engine::store::OpenFailure::Damaged;
  // Only these two failures allow the file to be moved; a busy file may be perfectly good and in
  // use.
  if (!opened && damaged) {
    if (auto aside = engine::store::Database::MoveFilesAside(path, DamagedSuffix(path))) {
      _keptAside = *aside;
      engine::LogWarning("the save database could not be opened (" + opened.error + "); kept aside as " +
                             aside->string() + ", starting a new one",
                         kContext);
      // Replaces the first result, so the branches below judge the new file. If the move failed,
      // the first failure stands and is refused.
      opened = engine::store::Database::Open(path, options);
    }
  }
  if (opened) {
    _db = std::move(opened.database);
  } else if (opened.failure == engine::store::OpenFailure::Busy) {
    Refuse("the save database " + path.string() + " is locked by another program (waited " +
           std::to_string(kBusyWaitMs) + " ms); it is left as it is");
  } else {
    Refuse("the save database " + path.string() + " cannot be used: " + opened.error);
  }
  co_return;
}

// Records and logs only; it neither throws nor ends the routine, so the caller must leave _db
// unset.
void WriteableService::Refuse(std::string why) {
  _refusal = std::move(why);
  engine::LogError(_refusal + "; the game stops rather than play without saving", kContext);
}

}  // namespace tessary
