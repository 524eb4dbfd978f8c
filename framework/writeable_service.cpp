#include "framework/writeable_service.h"

#include <cstdio>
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
    suffix = stamp;
    suffix += '-';
    suffix += std::to_string(n);
  }
  return suffix;
}

}  // namespace

engine::Routine WriteableService::CreateService() {
  const fs::path path = engine::PersistentDataPath().string() + "/" + std::string(DB_PATH);
  auto opened = engine::store::Database::Open(path);
  if (!opened) {
    std::error_code ec;
    if (fs::exists(path, ec)) {
      if (auto aside = engine::store::Database::MoveFilesAside(path, DamagedSuffix(path))) {
        _keptAside = *aside;
        engine::LogWarning("the save database could not be opened (" + opened.error + "); kept aside as " +
                               aside->string() + ", starting a new one",
                           kContext);
        opened = engine::store::Database::Open(path);
      }
    }
  }
  if (opened) {
    _db = std::move(opened.database);
  } else {
    engine::LogError(
        "no save database can be used at " + path.string() + "; this run keeps its progress in memory only",
        kContext);
    _db = engine::store::Database::OpenInMemory();
  }
  co_return;
}

}  // namespace tessary
