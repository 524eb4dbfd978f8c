// The save database is moved aside only when its bytes are bad: a busy file, a file or
// folder the game may not write, are refused and left exactly as they were.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/file_io.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/routine/routine_host.h"
#include "engine/store/database.h"
#include "framework/writeable_service.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using tessary::WriteableService;

// The smallest document that can be stored: an Id and no described fields. WriteSave inserts Id 1,
// which the lock test looks up again afterwards.
struct Saved {
  static constexpr const char* kCollection = "Saved";
  int32_t Id = 0;
  static void Describe(engine::store::Fields<Saved>&) {}
};

// A save database holding one document, folded into one file.
void WriteSave(const fs::path& path) {
  // A failed ASSERT leaves only this helper; the calling test carries on.
  auto opened = engine::store::Database::Open(path);
  ASSERT_TRUE(opened) << opened.error;
  ASSERT_TRUE(opened.database->GetCollection<Saved>().Insert({1}));
  opened.database->Close();
}

// Relies on the word "damaged" that DamagedSuffix puts in the name. If that suffix changes, this
// check must change too, or it will pass without testing anything.
bool NothingKeptAside(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().find("damaged") != std::string::npos) return false;
  return true;
}

// Opens the save in `folder`: the refusal, or "opened".
std::string OpenSave(const fs::path& folder) {
  // This path is global to the process and CreateService reads it when it runs, so it must be set
  // first.
  engine::SetPersistentDataPath(folder);
  WriteableService service;
  // Declared after the service so that it is destroyed first, while the service its routine works
  // on still exists.
  engine::RoutineHost host;
  host.StartRoutine(service.CreateService());
  if (service.Db()) return "opened";
  // The third answer catches a break of the rule that a null Db() comes with a reason.
  return service.Refusal().empty() ? "neither opened nor refused" : service.Refusal();
}

// Runs fn as an unprivileged user (a child process when this one is root, who may write
// anything) and answers whether it returned true.
bool AsUser(const std::function<bool()>& fn) {
  if (::geteuid() != 0) return fn();
  pid_t pid = ::fork();
  if (pid == 0) {
    // The group must change first, because after setuid the process may no longer change it. _exit
    // ends the child without running the parent's exit handlers or the remaining tests.
    bool ok = ::setgid(65534) == 0 && ::setuid(65534) == 0 && fn();
    ::_exit(ok ? 0 : 1);
  }
  int status = 0;
  // Only the exit status comes back from the child, so fn has to return its verdict; a failed
  // EXPECT inside it would be lost. A child killed by a signal counts as false.
  return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(WriteableServiceRefusal, PermissionProblemsAreRefusedWithWhatAndWhereAndNeverMovedAside) {
  struct Case {
    const char* name;
    mode_t file, folder;
    const char* says;
  };
  const Case cases[] = {
      {"read-only file", 0444, 0777, "the save database "},
      {"file without any access", 0000, 0777, "the save database "},
      {"read-only folder", 0666, 0555, "the save folder "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir dir("save-perm");
    // Lets the unprivileged child pass through the directory, so the modes of the case are the
    // only obstacle.
    fs::permissions(dir.Path(), fs::perms(0777));
    const fs::path folder = dir / "data";
    const fs::path save = folder / "WordData.db";
    fs::create_directories(folder);
    WriteSave(save);
    const auto before = engine::ReadFile(save);
    ::chmod(save.c_str(), c.file);
    ::chmod(folder.c_str(), c.folder);

    // The folder is checked before the file, so the 0555 case must name the folder and the others
    // the save.
    const std::string expected = std::string(c.says) + (c.folder == 0555 ? folder : save).string();
    EXPECT_TRUE(AsUser([&] {
      // The capture lives inside the callback because lines logged in a forked child never reach
      // the parent's memory.
      engine::LogCapture log;
      const std::string outcome = OpenSave(folder);
      return outcome.find(expected) != std::string::npos && log.Contains(engine::LogChannel::Error, expected);
    }));
    ::chmod(folder.c_str(), 0777);
    ::chmod(save.c_str(), 0666);
    // Compared after the modes are restored, since a file with mode 0000 could not be read back by
    // an ordinary user.
    EXPECT_EQ(engine::ReadFile(save), before);
    EXPECT_TRUE(NothingKeptAside(folder));
  }
}

TEST(WriteableServiceRefusal, ASaveLockedByAnotherProgramIsWaitedForThenRefusedAndKept) {
  testing_support::TempDir dir("save-busy");
  const fs::path save = dir / "WordData.db";
  WriteSave(save);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(save.c_str(), &other), SQLITE_OK);
  // The exclusive locking mode keeps readers out even with a write-ahead log, where BEGIN
  // EXCLUSIVE alone would admit them. OpenSave then waits out kBusyWaitMs, about two seconds.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
            SQLITE_OK);

  const std::string outcome = OpenSave(dir.Path());
  EXPECT_NE(outcome.find("the save database " + save.string() + " is locked by another program"),
            std::string::npos)
      << outcome;
  // The lock has to go before the reopening below, which would otherwise be refused as busy too.
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  EXPECT_TRUE(NothingKeptAside(dir.Path()));
  auto reopened = engine::store::Database::Open(save);
  ASSERT_TRUE(reopened) << reopened.error;
  EXPECT_TRUE(reopened.database->GetCollection<Saved>().FindById(1));
}

TEST(WriteableServiceRefusal, AnEmptyFileFromAnInterruptedFirstStartIsReplaced) {
  testing_support::TempDir dir("save-empty");
  const fs::path save = dir / "WordData.db";
  ASSERT_TRUE(engine::WriteFileAtomic(save, ""));
  ::chmod(save.c_str(), 0444);  // as the interrupted creation may have left it
  EXPECT_EQ(OpenSave(dir.Path()), "opened");
  EXPECT_TRUE(NothingKeptAside(dir.Path()));
  EXPECT_EQ(::access(save.c_str(), W_OK), 0);
}

}  // namespace
