#include "framework/read_only_service.h"

#include <optional>
#include <string>
#include <system_error>

#include "engine/core/file_io.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/routine/frame_waits.h"

namespace tessary {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kContext = "ReadOnlyService";

// The shipped file's bytes, read the way a request for it would be: done on the next
// frame, with an error text instead of bytes when it cannot be read.
struct ShippedFile {
  std::optional<std::string> bytes;
  std::string error;
};

ShippedFile ReadShipped(const fs::path& path) {
  ShippedFile file;
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    file.error = "cannot read " + path.string() + ": no such file";
  } else if (!fs::is_regular_file(path, ec)) {
    file.error = "cannot read " + path.string() + ": not a file";
  } else if (!(file.bytes = engine::ReadFile(path))) {
    file.error = "cannot read " + path.string();
  }
  return file;
}

// A copy must not inherit the journal or write-ahead log of the file it replaces.
void RemoveCompanions(const fs::path& path) {
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    fs::path companion = path;
    companion += suffix;
    std::error_code ec;
    fs::remove(companion, ec);
  }
}

}  // namespace

engine::Routine ReadOnlyService::CreateService() {
  const fs::path first = engine::PersistentDataPath() / READONLY_PATH;
  const fs::path sec = engine::StreamingAssetsPath() / READONLY_PATH;
  engine::Log("ReadOnlyService -> firstPath : " + first.string() + ", secPath : " + sec.string());

  // The read is done on the next frame, as a request for the file would be.
  engine::NextFrame readDone;
  co_await readDone;
  ShippedFile shipped = ReadShipped(sec);
  engine::Log("ReadOnlyService -> True, " + shipped.error);

  std::error_code ec;
  if (shipped.bytes) {
    fs::create_directories(first.parent_path(), ec);
    RemoveCompanions(first);
    if (engine::WriteFileAtomic(first, *shipped.bytes)) {
      engine::Log("ReadOnlyService -> write db over");
      Open(first);
      co_return;
    }
    engine::LogError("the word database could not be copied to " + first.string(), kContext);
  }
  if (fs::exists(first, ec)) {
    engine::LogWarning(
        "the shipped word database was not copied; opening the previous copy " + first.string(), kContext);
    Open(first);
  } else {
    engine::LogError("no word database: word lookups will find nothing in this run", kContext);
  }
}

void ReadOnlyService::Open(const fs::path& copy) {
  auto opened = engine::store::Database::Open(copy, {.readOnly = true, .checkIntegrity = true});
  if (!opened) {
    engine::LogError("no word database: " + opened.error, kContext);
    return;
  }
  _db = std::move(opened.database);
}

}  // namespace tessary
