/*
 * Runs the word, save and in-memory database services, the first two against real files in a
 * temporary folder, checking the open database, the files left on disk and the log lines. Each
 * file-based test builds Folders first, since it points the process-wide paths at the temporary
 * folder, then plants any files it needs, starts CreateService on a RoutineHost and looks at the
 * result. The read-only service needs one Frame() to finish its load; the other two finish within
 * StartRoutine.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/file_io.h"
#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/wall_clock.h"
#include "engine/routine/routine_host.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/store/database.h"
#include "framework/memory_service.h"
#include "framework/read_only_service.h"
#include "framework/writeable_service.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogChannel;
using engine::store::Collection;
using engine::store::Database;
using tessary::ReadOnlyService;
using tessary::WriteableService;

// A word of the dictionary, as the word database stores it.
struct Lexicon {
  static constexpr const char* kCollection = "Lexicon";
  std::string Id;
  // Nothing is described because the tests look words up by Id alone.
  static void Describe(engine::store::Fields<Lexicon>&) {}
};

// A streaming-assets folder and a player's data folder, set as the process's two roots.
class Folders {
 public:
  // Sets the paths without creating either folder, so a test can check when Data() first appears
  // or plant a file in its place.
  Folders() {
    engine::SetStreamingAssetsPath(Streaming());
    engine::SetPersistentDataPath(Data());
  }
  fs::path Streaming() const { return _dir / "StreamingAssets"; }
  fs::path Data() const { return _dir / "data"; }
  fs::path Shipped() const { return Streaming() / "WordDB" / "Word.db"; }
  fs::path Copy() const { return Data() / "WordDB" / "Word.db"; }
  fs::path Save() const { return Data() / "WordData.db"; }

  // A word database holding the given words.
  static void WriteWords(const fs::path& path, std::initializer_list<const char*> words) {
    fs::create_directories(path.parent_path());
    auto opened = Database::Open(path);
    // The ASSERT macros need a function returning void, and a failure here leaves only this
    // helper, not the calling test.
    ASSERT_TRUE(opened) << opened.error;
    auto lexicon = opened.database->GetCollection<Lexicon>();
    for (const char* word : words) ASSERT_TRUE(lexicon.Insert({word}));
    opened.database->Close();  // folds the write-ahead log in: one self-contained file
    ASSERT_FALSE(fs::exists(path.string() + "-wal"));
  }

 private:
  testing_support::TempDir _dir{"persist"};
};

// The clock moves first, so a routine resumed in the step already sees the new frame's time.
void Frame() {
  engine::Time().Advance(engine::FrameClock::kFixedStep);
  engine::Routines().StepFrame();
}

// A word counts as absent both when the collection lacks it and when there is no database, as a
// collection without one finds nothing.
bool HasWord(ReadOnlyService& service, const char* word) {
  Collection<Lexicon> lexicon;
  service.GetCollection<Lexicon>("Lexicon", lexicon);
  return lexicon.FindById(word).has_value();
}

TEST(ReadOnlyService, FirstStartCopiesTheShippedFileOnTheNextFrameAndOpensTheCopy) {
  Folders folders;
  Folders::WriteWords(folders.Shipped(), {"CAT", "DOG"});
  ReadOnlyService service;
  engine::RoutineHost host;
  LogCapture log;

  // StartRoutine runs the routine up to its first wait, which is enough to log both paths but not
  // to open anything.
  host.StartRoutine(service.CreateService());
  ASSERT_EQ(log.Records().size(), 1u);
  EXPECT_EQ(log.Records()[0].text, "ReadOnlyService -> firstPath : " + folders.Copy().string() +
                                       ", secPath : " + folders.Shipped().string());
  EXPECT_EQ(service.Db(), nullptr);  // the read is not done within the frame it started
  EXPECT_FALSE(fs::exists(folders.Data()));

  Frame();
  ASSERT_NE(service.Db(), nullptr);
  EXPECT_TRUE(service.Db()->IsReadOnly());
  EXPECT_EQ(engine::ReadFile(folders.Copy()), engine::ReadFile(folders.Shipped()));
  ASSERT_EQ(log.Records().size(), 3u);
  // The part after the comma is the read's error, empty here; the tests below with no readable
  // shipped file find it filled.
  EXPECT_EQ(log.Records()[1].text, "ReadOnlyService -> True, ");
  EXPECT_EQ(log.Records()[2].text, "ReadOnlyService -> write db over");
  EXPECT_TRUE(HasWord(service, "CAT"));
  // Zero shows that the routine ended, not only that the database opened.
  EXPECT_EQ(host.RoutineCount(), 0u);
}

TEST(ReadOnlyService, ADamagedCopyAndItsStaleLogAreReplacedByTheShippedFile) {
  Folders folders;
  Folders::WriteWords(folders.Shipped(), {"TILE"});
  // These bytes are no database, and the log planted beside them plays the one left with it. If
  // only the main file were replaced, that log would sit next to a copy it does not belong to.
  ASSERT_TRUE(engine::WriteFileAtomic(folders.Copy(), "not a database at all, just some bytes"));
  ASSERT_TRUE(engine::WriteFileAtomic(fs::path(folders.Copy().string() + "-wal"), "a stale log"));
  ReadOnlyService service;
  engine::RoutineHost host;

  host.StartRoutine(service.CreateService());
  Frame();
  ASSERT_NE(service.Db(), nullptr);
  EXPECT_EQ(engine::ReadFile(folders.Copy()), engine::ReadFile(folders.Shipped()));
  // A read-only open of a file in WAL mode may make a fresh log; never the stale one.
  EXPECT_NE(engine::ReadFile(folders.Copy().string() + "-wal"), std::optional<std::string>("a stale log"));
  EXPECT_TRUE(HasWord(service, "TILE"));
}

TEST(ReadOnlyService, AnUnreadableShippedFileFallsBackToThePreviousCopy) {
  Folders folders;
  Folders::WriteWords(folders.Copy(), {"WORD"});  // last run's copy; nothing shipped now
  // Kept to prove at the end that the fallback opens the old copy without changing a byte.
  const auto before = engine::ReadFile(folders.Copy());
  ReadOnlyService service;
  engine::RoutineHost host;
  LogCapture log;

  host.StartRoutine(service.CreateService());
  Frame();
  EXPECT_TRUE(log.Contains(LogChannel::Info, "ReadOnlyService -> True, cannot read " +
                                                 folders.Shipped().string() + ": no such file"));
  EXPECT_FALSE(log.Contains("write db over"));
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "opening the previous copy"));
  ASSERT_NE(service.Db(), nullptr);
  EXPECT_TRUE(HasWord(service, "WORD"));
  EXPECT_EQ(engine::ReadFile(folders.Copy()), before);
}

TEST(ReadOnlyService, WithoutAShippedFileOrACopyLookupsMissCleanly) {
  Folders folders;
  fs::create_directories(folders.Shipped());  // a folder where the file should be
  ReadOnlyService service;
  engine::RoutineHost host;
  LogCapture log;

  host.StartRoutine(service.CreateService());
  Frame();
  // A folder gives "not a file", where the missing path in the test above gives "no such file".
  EXPECT_TRUE(
      log.Contains("ReadOnlyService -> True, cannot read " + folders.Shipped().string() + ": not a file"));
  EXPECT_TRUE(log.Contains(LogChannel::Error, "no word database"));
  EXPECT_EQ(service.Db(), nullptr);
  EXPECT_FALSE(fs::exists(folders.Copy()));

  Collection<Lexicon> lexicon;
  // From here on each look-up must give false or an empty result instead of failing on the null
  // database.
  EXPECT_FALSE(service.GetCollection<Lexicon>("Lexicon", lexicon));
  EXPECT_FALSE(lexicon.IsUsable());
  EXPECT_FALSE(lexicon.FindById("CAT"));
  EXPECT_TRUE(lexicon.FindAll().empty());
  engine::store::RawCollection raw;
  EXPECT_FALSE(service.GetCollection("WordTable", raw));
  EXPECT_FALSE(service.CollectionExists("Lexicon"));
  EXPECT_TRUE(service.GetCollectionNames().empty());
  EXPECT_FALSE(service.DropCollection("Lexicon"));
  EXPECT_FALSE(service.RenameCollection("Lexicon", "Words"));
  service.DestroyService();  // nothing to close
}

TEST(WriteableService, CreatesAnEmptySaveDatabaseWithinTheCall) {
  Folders folders;
  WriteableService service;
  engine::RoutineHost host;

  host.StartRoutine(service.CreateService());
  // No Frame() is needed: the save database opens before StartRoutine returns.
  ASSERT_NE(service.Db(), nullptr);
  EXPECT_EQ(service.Db()->Path(), folders.Save());
  EXPECT_TRUE(fs::exists(folders.Save()));
  EXPECT_TRUE(service.GetCollectionNames().empty());
  EXPECT_TRUE(service.KeptAside().empty());

  // A collection never written does not exist yet but is usable; written, it exists.
  Collection<Lexicon> words;
  EXPECT_FALSE(service.GetCollection<Lexicon>("Lexicon", words));
  EXPECT_TRUE(words.IsUsable());
  ASSERT_TRUE(words.Insert({"CAT"}));
  EXPECT_TRUE(service.GetCollection<Lexicon>("Lexicon", words));
  service.DestroyService();
  // Db() still gives the closed database, so a non-null pointer alone does not mean it is open.
  EXPECT_FALSE(service.Db()->IsOpen());
}

TEST(WriteableService, ADamagedSaveDatabaseIsKeptAsideUnderADatedNameAndANewOneStarts) {
  Folders folders;
  // Fixed so that the expected file name can be written out, and so that both starts fall in the
  // same second and compete for one name.
  engine::Wall().SetFixed(*engine::ParseIsoTime("2026-12-26T10:15:00Z"));
  const std::string damaged = "this was a save database once";
  ASSERT_TRUE(engine::WriteFileAtomic(folders.Save(), damaged));
  LogCapture log;

  WriteableService first;
  {
    engine::RoutineHost host;
    host.StartRoutine(first.CreateService());
  }
  const fs::path aside = folders.Data() / "WordData.db.damaged-20261226T101500";
  EXPECT_EQ(first.KeptAside(), aside);
  EXPECT_EQ(engine::ReadFile(aside), damaged);
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "kept aside as " + aside.string()));
  ASSERT_NE(first.Db(), nullptr);
  EXPECT_EQ(first.Db()->Path(), folders.Save());
  EXPECT_TRUE(first.GetCollectionNames().empty());
  first.DestroyService();

  // Damaged again within the same second: the first kept file stays as it was.
  ASSERT_TRUE(Database::RemoveFiles(folders.Save()));
  // Different bytes from the first time, so the checks below can tell the two kept files apart.
  ASSERT_TRUE(engine::WriteFileAtomic(folders.Save(), "damaged twice"));
  WriteableService second;
  {
    engine::RoutineHost host;
    host.StartRoutine(second.CreateService());
  }
  // The plain name is taken, so the second file gets "-2" after it.
  EXPECT_EQ(second.KeptAside(), fs::path(aside.string() + "-2"));
  EXPECT_EQ(engine::ReadFile(aside), damaged);
  EXPECT_EQ(engine::ReadFile(second.KeptAside()), "damaged twice");
  ASSERT_NE(second.Db(), nullptr);
  second.DestroyService();
  // The clock is shared by the whole process, so later tests need the real one back.
  engine::Wall().UseRealTime();
}

TEST(WriteableService, WhenNoFileCanBeUsedTheSaveIsRefusedAndNothingIsTouched) {
  Folders folders;
  ASSERT_TRUE(engine::WriteFileAtomic(folders.Data(), "a file where the data folder should be"));
  // This must follow the Folders constructor, which set the root to Data(). With a plain file at
  // Data(), the folder "player" cannot be made below it.
  engine::SetPersistentDataPath(folders.Data() / "player");
  WriteableService service;
  engine::RoutineHost host;
  LogCapture log;

  host.StartRoutine(service.CreateService());
  EXPECT_EQ(service.Db(), nullptr);
  // A filled Refusal() is what keeps PersistSystem::LoadDB from setting its load-complete flag.
  EXPECT_NE(service.Refusal().find("the save folder " + (folders.Data() / "player").string()), std::string::npos)
      << service.Refusal();
  EXPECT_TRUE(log.Contains(LogChannel::Error, "the game stops rather than play without saving"));
  EXPECT_EQ(engine::ReadFile(folders.Data()), "a file where the data folder should be");
}

TEST(MemoryService, OpensAnEmptyDatabaseInMemory) {
  tessary::MemoryService service;
  engine::RoutineHost host;
  host.StartRoutine(service.CreateService());
  ASSERT_NE(service.Db(), nullptr);
  // An empty path marks a database with no file behind it.
  EXPECT_TRUE(service.Db()->Path().empty());
  EXPECT_TRUE(service.GetCollectionNames().empty());
}

}  // namespace
