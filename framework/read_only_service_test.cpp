// The word database's copy: made only when the shipped file or the copy changed, never from
// a shipped file without word tables, and cleaned of temporary copies a kill left behind.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/file_io.h"
#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/routine/routine_host.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/store/database.h"
#include "framework/read_only_service.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogChannel;
using tessary::ReadOnlyService;

// Row type for the test databases, stored by default under one of the table names the service
// looks for; the tests need the Id and nothing else.
struct Lexicon {
  static constexpr const char* kCollection = "Lexicon";
  std::string Id;
  static void Describe(engine::store::Fields<Lexicon>&) {}
};

// One installation in a temporary directory: a shipped file, a player's copy and at most one
// running service. The constructor repoints the engine's global data paths, so only one
// WordFolders should be in use at a time.
class WordFolders {
 public:
  WordFolders() {
    engine::SetStreamingAssetsPath(_dir / "StreamingAssets");
    engine::SetPersistentDataPath(_dir / "data");
  }
  fs::path Shipped() const { return _dir / "StreamingAssets" / "WordDB" / "Word.db"; }
  fs::path Copy() const { return _dir / "data" / "WordDB" / "Word.db"; }

  // A shipped word database holding the word, or, with table empty, no table at all.
  void Ship(const std::string& word, const char* table = "Lexicon") {
    fs::create_directories(Shipped().parent_path());
    // Building beside the target and renaming gives the shipped file a new inode, so its stamp
    // differs even if the size stays the same.
    const fs::path building = Shipped().string() + ".new";
    auto opened = engine::store::Database::Open(building, {.bulkBuild = true});
    ASSERT_TRUE(opened) << opened.error;
    // With no insert the bulk build leaves an empty file, which one of the refusal cases relies
    // on.
    if (*table) {
      ASSERT_TRUE(opened.database->GetCollection<Lexicon>(table).Insert({word}));
    }
    opened.database->Close();
    fs::rename(building, Shipped());
  }

  // A database file with a header and no table.
  void ShipWithoutTables() {
    sqlite3* db = nullptr;
    // Needs an earlier Ship: the old file must be gone so that SQLite starts a new database.
    ASSERT_TRUE(fs::remove(Shipped()));
    ASSERT_EQ(sqlite3_open(Shipped().c_str(), &db), SQLITE_OK);
    // SQLite leaves a new database at zero bytes until something is written; setting user_version
    // forces the header out without creating a table.
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version = 7", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    ASSERT_GT(fs::file_size(Shipped()), 0u);
  }

  // One start of the service: the database it opened, or null.
  engine::store::Database* Start() {
    _service = std::make_unique<ReadOnlyService>();
    // CreateService suspends once, for the next frame, so the single step below runs it to its end
    // before the local host goes away.
    engine::RoutineHost host;
    host.StartRoutine(_service->CreateService());
    engine::Time().Advance(engine::FrameClock::kFixedStep);
    engine::Routines().StepFrame();
    return _service->Db();
  }
  bool HasWord(const std::string& word) {
    return _service->Db() && _service->Db()->GetCollection<Lexicon>().FindById(word).has_value();
  }
  void Stop() { _service.reset(); }

 private:
  testing_support::TempDir _dir{"word-db"};
  // Declared after _dir so that it is destroyed first, which lets go of the database before the
  // directory's own cleanup.
  std::unique_ptr<ReadOnlyService> _service;
};

ino_t Inode(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST(WordDatabaseCopy, IsMadeOnlyWhenTheShippedFileOrTheCopyChanged) {
  WordFolders folders;
  folders.Ship("CAT");
  LogCapture log;
  ASSERT_TRUE(folders.Start());
  EXPECT_TRUE(folders.HasWord("CAT"));
  EXPECT_TRUE(log.Contains("write db over"));
  folders.Stop();
  const ino_t copied = Inode(folders.Copy());

  // Unchanged: the same copy is opened, not written again.
  log.Clear();
  ASSERT_TRUE(folders.Start());
  EXPECT_FALSE(log.Contains("write db over"));
  // Replacing the copy would give it another inode, so equality shows the file was left in place.
  EXPECT_EQ(Inode(folders.Copy()), copied);
  EXPECT_TRUE(folders.HasWord("CAT"));
  folders.Stop();

  // A new shipped file is copied.
  folders.Ship("DOG");
  log.Clear();
  ASSERT_TRUE(folders.Start());
  EXPECT_TRUE(log.Contains("write db over"));
  EXPECT_TRUE(folders.HasWord("DOG"));
  EXPECT_FALSE(folders.HasWord("CAT"));
  folders.Stop();

  // A copy changed by anything else is replaced.
  ASSERT_TRUE(engine::WriteFileAtomic(folders.Copy(), "scribbled over"));
  log.Clear();
  // The overwritten copy no longer matches its stamp, so CopyIsCurrent fails although the shipped
  // file is unchanged.
  ASSERT_TRUE(folders.Start());
  EXPECT_TRUE(log.Contains("write db over"));
  EXPECT_TRUE(folders.HasWord("DOG"));
}

TEST(WordDatabaseCopy, AShippedFileThatIsEmptyOrHoldsNoWordTableIsRefused) {
  struct Case {
    const char* name;
    std::function<void(WordFolders&)> ship;
    const char* says;
  };
  const Case cases[] = {
      {"empty file", [](WordFolders& f) { ASSERT_TRUE(engine::WriteFileAtomic(f.Shipped(), "")); },
       "the file is empty"},
      {"bulk build with nothing in it", [](WordFolders& f) { f.Ship("CAT", ""); }, "the file is empty"},
      {"no tables", [](WordFolders& f) { f.ShipWithoutTables(); }, "it holds no Lexicon or WordTable table"},
      {"other tables only", [](WordFolders& f) { f.Ship("CAT", "Other"); }, "it holds no Lexicon or WordTable table"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WordFolders folders;
    folders.Ship("KEPT");
    ASSERT_TRUE(folders.Start());  // the previous start's copy
    folders.Stop();
    // Runs while a good copy from the previous start exists, so each refusal can be seen to fall
    // back to it.
    c.ship(folders);
    LogCapture log;
    folders.Start();
    EXPECT_TRUE(log.Contains(LogChannel::Error, "the shipped word database is refused: cannot use " +
                                                    folders.Shipped().string() + ": " + c.says));
    EXPECT_FALSE(log.Contains("write db over"));
    // KEPT is still found because the refusal comes before any copying; the old copy is then
    // opened with its integrity check on.
    EXPECT_TRUE(folders.HasWord("KEPT"));
  }
}

TEST(WordDatabaseCopy, StaleTemporaryCopiesAreRemovedAtStart) {
  WordFolders folders;
  folders.Ship("CAT");
  fs::create_directories(folders.Copy().parent_path());
  const fs::path stale = folders.Copy().string() + ".tmp4242";
  // Only an all-digit ending after .tmp marks a temporary copy, so .tmp4242 goes and .tmpnotes
  // stays.
  const fs::path notOurs = folders.Copy().string() + ".tmpnotes";
  ASSERT_TRUE(engine::WriteFileAtomic(stale, std::string(1 << 16, 'x')));
  ASSERT_TRUE(engine::WriteFileAtomic(notOurs, "kept"));
  ASSERT_TRUE(folders.Start());
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(notOurs));
  for (const auto& entry : fs::directory_iterator(folders.Copy().parent_path()))
    EXPECT_EQ(entry.path().filename().string().find("Word.db.tmp4"), std::string::npos) << entry.path();
}

TEST(WordDatabaseCopy, AWordFolderThatCannotBeCreatedIsNamedWithTheReason) {
  WordFolders folders;
  folders.Ship("CAT");
  // A plain file at the folder's path means the service cannot get its directory, so it gives up
  // before opening anything.
  ASSERT_TRUE(engine::WriteFileAtomic(folders.Copy().parent_path(), "a file where the folder should be"));
  LogCapture log;
  EXPECT_EQ(folders.Start(), nullptr);
  EXPECT_TRUE(log.Contains(LogChannel::Error, "the word database folder " + folders.Copy().parent_path().string() +
                                                  " cannot be created: "));
  // The service returns before it looks for stale temporaries or starts a copy.
  EXPECT_FALSE(log.Contains("Word.db.tmp"));
}

TEST(WordDatabaseCopy, AKillDuringTheRecopyLeavesTheOldCopyOrTheNewOne) {
  // The delays, in microseconds, move the kill to different points of the child's loop.
  for (int delayUs : {0, 300, 1500}) {
    SCOPED_TRACE(delayUs);
    WordFolders folders;
    folders.Ship("ALPHA");
    const fs::path alpha = folders.Shipped().string() + ".alpha", bravo = folders.Shipped().string() + ".bravo";
    fs::copy_file(folders.Shipped(), alpha);
    folders.Ship(std::string(20000, 'B'));  // a bigger file, so a copy takes a while
    fs::copy_file(folders.Shipped(), bravo);
    int acks[2];
    ASSERT_EQ(::pipe(acks), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(acks[0]);
      engine::SetLogSink([](const engine::LogRecord&) {});
      for (int i = 0;; ++i) {
        const fs::path next = folders.Shipped().string() + ".next";
        // Even rounds ship bravo and odd rounds alpha, so every start finds a changed file and
        // copies again.
        fs::copy_file(i % 2 ? alpha : bravo, next, fs::copy_options::overwrite_existing);
        fs::rename(next, folders.Shipped());
        // _exit leaves the forked child without running the test program's exit handlers; codes 3
        // and 4 show up in the parent's assertion on status.
        if (!folders.Start()) ::_exit(3);
        folders.Stop();
        if (::write(acks[1], &i, sizeof i) != sizeof i) ::_exit(4);
      }
    }
    ::close(acks[1]);
    int done = 0;
    // Reads acknowledgements 0 to 10, so eleven starts are complete before the kill; a child that
    // dies early closes the pipe and ends the loop too.
    while (done < 10 && ::read(acks[0], &done, sizeof done) == sizeof done) {
    }
    ::usleep(useconds_t(delayUs));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(acks[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << WEXITSTATUS(status);

    {
      // The enclosing scope releases this database before the next start may replace the file.
      auto copy = engine::store::Database::Open(folders.Copy(), {.readOnly = true});
      ASSERT_TRUE(copy) << copy.error;
      auto words = copy.database->GetCollection<Lexicon>();
      EXPECT_TRUE(words.FindById("ALPHA") || words.FindById(std::string(20000, 'B')));
    }
    // The next start leaves no temporary copy and has the file shipped now.
    ASSERT_TRUE(folders.Start());
    // The kill may have left either version shipped, so the copy is compared with the shipped file
    // and not with a fixed word.
    EXPECT_EQ(engine::ReadFile(folders.Copy()), engine::ReadFile(folders.Shipped()));
    for (const auto& entry : fs::directory_iterator(folders.Copy().parent_path()))
      EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
  }
}

}  // namespace
