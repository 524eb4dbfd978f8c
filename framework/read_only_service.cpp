#include "framework/read_only_service.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <sstream>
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
// A word database holding none of these is not one.
constexpr const char* kExpectedTables[] = {"Lexicon", "WordTable"};

// What identifies a file's version cheaply: a file put in place gets a new inode, and any
// write changes the change time.
struct FileStamp {
  long long inode = -1, size = -1, modifiedNs = -1, changedNs = -1;
};

std::optional<FileStamp> StampOf(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return FileStamp{static_cast<long long>(st.st_ino), static_cast<long long>(st.st_size),
                   static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec,
                   static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec};
}

// The stamp file: the shipped file's and the copy's stamps as they were right after a copy.
fs::path StampFile(const fs::path& copy) { return copy.string() + ".stamp"; }

std::string StampText(const FileStamp& shipped, const FileStamp& copy) {
  std::ostringstream out;
  for (const FileStamp* f : {&shipped, &copy})
    out << f->inode << ' ' << f->size << ' ' << f->modifiedNs << ' ' << f->changedNs << ' ';
  out << '\n';
  return out.str();
}

// The copy is the shipped file as copied last time, and neither has changed since.
bool CopyIsCurrent(const fs::path& shipped, const fs::path& copy) {
  auto s = StampOf(shipped), c = StampOf(copy);
  if (!s || !c) return false;
  auto stored = engine::ReadFile(StampFile(copy));
  return stored && *stored == StampText(*s, *c);
}

// A torn or lost stamp only costs a copy at the next start, so it is written without a sync.
void WriteStamp(const fs::path& shipped, const fs::path& copy) {
  auto s = StampOf(shipped), c = StampOf(copy);
  if (!s || !c) return;
  std::ofstream(StampFile(copy), std::ios::binary | std::ios::trunc) << StampText(*s, *c);
}

// Why the shipped file cannot be copied; empty when it can.
std::string ShippedProblem(const fs::path& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return "cannot read " + path.string() + ": no such file";
  if (!fs::is_regular_file(path, ec)) return "cannot read " + path.string() + ": not a file";
  if (fs::file_size(path, ec) == 0) return "cannot use " + path.string() + ": the file is empty";
  auto opened = engine::store::Database::Open(path, {.readOnly = true, .checkIntegrity = false, .immutable = true});
  if (!opened) return "cannot use " + opened.error;
  const bool any = std::any_of(std::begin(kExpectedTables), std::end(kExpectedTables),
                               [&](const char* table) { return opened.database->CollectionExists(table); });
  if (!any) return "cannot use " + path.string() + ": it holds no Lexicon or WordTable table";
  return {};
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

// Temporary copies ("Word.db.tmp<pid>") that a killed start left behind. The data folder is
// held by this game alone, so none of them is being written.
void RemoveStaleTemporaries(const fs::path& copy) {
  const std::string prefix = copy.filename().string() + ".tmp";
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(copy.parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    if (!std::all_of(name.begin() + long(prefix.size()), name.end(), [](unsigned char c) { return std::isdigit(c); }))
      continue;
    std::error_code removed;
    if (fs::remove(entry.path(), removed))
      engine::Log("ReadOnlyService -> removed the stale temporary copy " + entry.path().string());
    else
      engine::LogWarning("the stale temporary copy " + entry.path().string() +
                             " cannot be removed: " + removed.message(),
                         kContext);
  }
}

}  // namespace

engine::Routine ReadOnlyService::CreateService() {
  const fs::path first = engine::PersistentDataPath() / READONLY_PATH;
  const fs::path sec = engine::StreamingAssetsPath() / READONLY_PATH;
  engine::Log("ReadOnlyService -> firstPath : " + first.string() + ", secPath : " + sec.string());

  // The shipped file is looked at on the next frame, as a request for it would be.
  engine::NextFrame readDone;
  co_await readDone;

  const fs::path folder = first.parent_path();
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder)) {
    engine::LogError("the word database folder " + folder.string() + " cannot be created: " +
                         (ec ? ec.message() : std::string("something else is in its place")),
                     kContext);
    engine::LogError("no word database: word lookups will find nothing in this run", kContext);
    co_return;
  }
  RemoveStaleTemporaries(first);

  if (CopyIsCurrent(sec, first)) {
    engine::Log("ReadOnlyService -> True, ");
    engine::Log("ReadOnlyService -> the copy is up to date");
    if (Open(first, false)) co_return;
  }
  const std::string problem = ShippedProblem(sec);
  engine::Log("ReadOnlyService -> True, " + problem);
  if (problem.empty()) {
    RemoveCompanions(first);
    std::string error;
    if (engine::CopyFileAtomic(sec, first, error)) {
      WriteStamp(sec, first);
      engine::Log("ReadOnlyService -> write db over");
      // Just copied from a file whose tables were looked at: no second check of its bytes.
      if (Open(first, false)) co_return;
    } else {
      engine::LogError("the word database could not be copied to " + first.string() + ": " + error, kContext);
    }
  } else if (fs::exists(sec, ec)) {
    engine::LogError("the shipped word database is refused: " + problem, kContext);
  }
  if (fs::exists(first, ec)) {
    engine::LogWarning(
        "the shipped word database was not copied; opening the previous copy " + first.string(), kContext);
    Open(first, true);
  } else {
    engine::LogError("no word database: word lookups will find nothing in this run", kContext);
  }
}

bool ReadOnlyService::Open(const fs::path& copy, bool check) {
  // The copy is private to this game and never written while open.
  auto opened =
      engine::store::Database::Open(copy, {.readOnly = true, .checkIntegrity = check, .immutable = true});
  if (!opened) {
    engine::LogError("no word database: " + opened.error, kContext);
    return false;
  }
  _db = std::move(opened.database);
  return true;
}

}  // namespace tessary
