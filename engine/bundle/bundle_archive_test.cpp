/*
 * Checks the archive reader and writer against each other, against the sqlite3 command-line shell
 * and against hand-made damaged tables. Most tests build a file in a temporary folder, open it
 * with BundleArchive and compare names, bytes or error texts. WriteSample supplies the shared
 * three-entry bundle, and RunShell drives the external tool whose path comes from
 * TESSARY_SQLITE3_SHELL. The last tests cover the writer's own rules on names, commit and
 * replacement.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "engine/bundle/bundle_archive.h"
#include "engine/bundle/bundle_writer.h"
#include "engine/core/file_io.h"
#include "tests/support/sqlite_exec.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::BundleArchive;
using engine::BundleWriter;
using testing_support::TempDir;

// Wraps a path in single quotes for the shell. A quote inside ends the string, adds an escaped
// quote and starts a new string, so it's becomes 'it'\''s'.
std::string Quote(const fs::path& path) {
  std::string out = "'";
  for (char c : path.string()) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Runs a shell command; its standard output, or nothing when it failed.
std::optional<std::string> RunShell(const std::string& command) {
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string out;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  // Output counts only when the command exits with status 0, so a failing command gives nothing
  // instead of partial text. The loop above has drained the pipe by then, so the command is not
  // cut off while writing.
  return ::pclose(pipe) == 0 ? std::optional<std::string>(out) : std::nullopt;
}

// The seed is fixed, so equal lengths give equal bytes on each call. Tests rely on this when they
// compare an entry with a fresh NoiseBytes(3000) instead of keeping the first copy.
std::string NoiseBytes(size_t n) {
  std::mt19937 rng(7);
  std::string out(n, '\0');
  for (auto& c : out) c = char(rng());
  return out;
}


const std::string kText = "Assets/AssetBundle/NetConfig/levels.json";
const std::string kNoise = "Assets/AssetBundle/Texture/noise.png";
const std::string kEmpty = "Assets/AssetBundle/Audio/empty.ogg";

// The three entries cover the ways data can be stored: repetitive text that compresses, noise that
// does not, and an empty entry. Checks here are EXPECT because the ASSERT macros work only in
// functions that return void.
fs::path WriteSample(const TempDir& dir) {
  fs::path file = dir / "sample";
  auto writer = BundleWriter::Create(file);
  EXPECT_TRUE(writer);
  std::string levels;
  // Only the repetition matters here. The trailing comma leaves the whole text invalid as JSON,
  // which is harmless because these tests compare it as plain bytes.
  for (int i = 0; i < 200; ++i) levels += R"({"level_id":)" + std::to_string(i) + R"(,"w":"CAT,DOG"},)";
  EXPECT_TRUE(writer->Add(kText, levels, 1700000000));
  EXPECT_TRUE(writer->Add(kNoise, NoiseBytes(3000), 1700000001));
  EXPECT_TRUE(writer->Add(kEmpty, "", 1700000002));
  EXPECT_TRUE(writer->Commit());
  return file;
}

// Follows the sample through a full round trip, then asks the sqlite3 shell for the stored
// lengths, because Read alone cannot show whether an entry was compressed.
TEST(BundleArchive, WrittenEntriesReadBackAndCompressOnlyWhenSmaller) {
  TempDir dir;
  fs::path file = WriteSample(dir);
  auto archive = BundleArchive::Open(file);
  ASSERT_TRUE(archive);
  // The order is by full path (Audio, NetConfig, Texture), not the order in which WriteSample
  // added the entries.
  EXPECT_EQ(archive->Names(), (std::vector<std::string>{kEmpty, kText, kNoise}));
  EXPECT_TRUE(archive->Contains(kText));
  // A lookup matches the full asset path only; the bare file name finds nothing.
  EXPECT_FALSE(archive->Contains("levels.json"));
  EXPECT_EQ(archive->Read(kNoise), NoiseBytes(3000));
  EXPECT_EQ(archive->Read(kEmpty), "");
  ASSERT_TRUE(archive->Read(kText));
  EXPECT_TRUE(archive->Read(kText)->starts_with(R"({"level_id":0,)"));

  // The JSON shrinks under zlib; the noise does not and is stored raw with sz == length(data).
  auto sizes = RunShell(std::string(TESSARY_SQLITE3_SHELL) + " " + Quote(file) + " \"SELECT name, sz, length(data) FROM sqlar ORDER BY name\"");
  ASSERT_TRUE(sizes);
  // The shell prints columns separated by "|", so equal second and third numbers mean that the
  // 3000 bytes were stored raw.
  EXPECT_NE(sizes->find(kNoise + "|3000|3000"), std::string::npos) << *sizes;
  // This is the opposite check: a line with the text's size in both columns must be absent, since
  // it would mean the text was stored uncompressed.
  EXPECT_EQ(sizes->find(kText + "|" + std::to_string(archive->Read(kText)->size()) + "|" +
                        std::to_string(archive->Read(kText)->size())),
            std::string::npos)
      << *sizes;

  std::string error;
  EXPECT_FALSE(archive->Read("Assets/AssetBundle/missing.txt", &error));
  EXPECT_NE(error.find("no entry"), std::string::npos);
}

// Holds the writer to the format the sqlite3 tool understands: the tool must list the entries and
// unpack them to the same bytes that BundleArchive reads.
TEST(BundleArchive, TheSqliteShellListsAndExtractsWhatTheWriterWrote) {
  TempDir dir;
  fs::path file = WriteSample(dir);
  auto listing = RunShell(std::string(TESSARY_SQLITE3_SHELL) + " -A -t -f " + Quote(file));
  ASSERT_TRUE(listing);
  EXPECT_EQ(*listing, kEmpty + "\n" + kText + "\n" + kNoise + "\n");

  fs::path out = dir / "out";
  fs::create_directories(out);
  ASSERT_TRUE(RunShell("cd " + Quote(out) + " && " + TESSARY_SQLITE3_SHELL + " -A -x -f " + Quote(file)));
  auto archive = BundleArchive::Open(file);
  for (const auto& name : archive->Names()) {
    EXPECT_EQ(engine::ReadFile(out / name), archive->Read(name)) << name;
  }
  struct stat st {};
  ASSERT_EQ(::stat((out / kText).c_str(), &st), 0);
  // The time given to Add for this entry comes back as the modification time of the extracted
  // file, so it is in whole seconds since the epoch.
  EXPECT_EQ(st.st_mtime, 1700000000);
}

// The other direction: the tool packs a folder and BundleArchive reads it. Noise and a run of 4000
// equal letters are used so that both raw and compressed storage occur.
TEST(BundleArchive, ReadsWhatTheSqliteShellWrote) {
  TempDir dir;
  fs::path src = dir / "src";
  fs::create_directories(src / "Assets/AssetBundle/Audio");
  std::string clip = NoiseBytes(5000);
  std::string text(4000, 'a');
  ASSERT_TRUE(engine::WriteFileAtomic(src / "Assets/AssetBundle/Audio/click.ogg", clip));
  ASSERT_TRUE(engine::WriteFileAtomic(src / "Assets/AssetBundle/Audio/notes.txt", text));
  fs::path file = dir / "audio";
  ASSERT_TRUE(RunShell("cd " + Quote(src) + " && " + TESSARY_SQLITE3_SHELL + " -A -c -f " + Quote(file) + " Assets"));

  auto archive = BundleArchive::Open(file);
  ASSERT_TRUE(archive);
  // The shell also records the folders; they are not entries.
  EXPECT_EQ(archive->Names(), (std::vector<std::string>{"Assets/AssetBundle/Audio/click.ogg",
                                                        "Assets/AssetBundle/Audio/notes.txt"}));
  EXPECT_EQ(archive->Read("Assets/AssetBundle/Audio/click.ogg"), clip);
  EXPECT_EQ(archive->Read("Assets/AssetBundle/Audio/notes.txt"), text);
  // The folder does have a row in the table, so this is refused by its mode and not for want of an
  // entry.
  EXPECT_FALSE(archive->Read("Assets/AssetBundle/Audio"));
}

// The names fail at different steps of Open. "missing" and "folder" are no regular files; "text"
// is no database, which shows when the query is prepared; "empty.db" has no sqlar table, and
// "columns.db" has one without the mode, sz and data columns.
TEST(BundleArchive, FilesThatAreNoBundleAreRefused) {
  TempDir dir;
  ASSERT_TRUE(engine::WriteFileAtomic(dir / "text", "this is not a database, only some text"));
  testing_support::SqliteExec(dir / "empty.db", "CREATE TABLE other(x)");
  testing_support::SqliteExec(dir / "columns.db", "CREATE TABLE sqlar(name TEXT PRIMARY KEY, blob BLOB)");
  fs::create_directories(dir / "folder");
  for (const char* name : {"missing", "text", "empty.db", "columns.db", "folder"}) {
    std::string error;
    EXPECT_FALSE(BundleArchive::Open(dir / name, &error)) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
}

// Each row except "ok" breaks one expectation of Read. With 12 stored bytes that inflate to 4, a
// stated size of 3 overflows the output buffer and 9 leaves it partly filled; both must fail.
// "huge" passes the size limit, "null-data" has nothing to inflate, and "dir" has a folder's mode.
TEST(BundleArchive, DamagedEntriesAreReportedNotReturned) {
  TempDir dir;
  fs::path file = dir / "damaged";
  // x'789c...' is zlib's compress() of "test".
  testing_support::SqliteExec(file,
       "CREATE TABLE sqlar(name TEXT PRIMARY KEY, mode INT, mtime INT, sz INT, data BLOB);"
       "INSERT INTO sqlar VALUES('ok', 33188, 0, 4, x'789c2b492d2e0100045d01c1');"
       "INSERT INTO sqlar VALUES('shorter', 33188, 0, 2, x'00112233');"
           "INSERT INTO sqlar VALUES('not-zlib', 33188, 0, 100, x'00112233');"
           "INSERT INTO sqlar VALUES('inflates-larger', 33188, 0, 3, x'789c2b492d2e0100045d01c1');"
           "INSERT INTO sqlar VALUES('inflates-smaller', 33188, 0, 9, x'789c2b492d2e0100045d01c1');"
           "INSERT INTO sqlar VALUES('negative', 33188, 0, -1, 'target');"
           "INSERT INTO sqlar VALUES('huge', 33188, 0, 1099511627776, x'789c2b492d2e0100045d01c1');"
           "INSERT INTO sqlar VALUES('null-data', 33188, 0, 10, NULL);"
           "INSERT INTO sqlar VALUES('dir', 16877, 0, 0, NULL);");
  auto archive = BundleArchive::Open(file);
  ASSERT_TRUE(archive);
  EXPECT_EQ(archive->Read("ok"), "test");
  for (const char* name : {"shorter", "not-zlib", "inflates-larger", "inflates-smaller", "negative", "huge",
                           "null-data", "dir"}) {
    std::string error;
    EXPECT_FALSE(archive->Read(name, &error)) << name;
    // Each refusal must name its entry, so that a message can be traced to the damaged row.
    EXPECT_NE(error.find(name), std::string::npos) << name << ": " << error;
  }
  auto names = archive->Names();
  // Names drops rows by mode and negative size alone and inflates nothing, so the other damaged
  // entries are still listed although Read refuses them.
  EXPECT_EQ(std::count(names.begin(), names.end(), "negative"), 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), "dir"), 0);
}

// A stated size is a claim of the file: one that the stored bytes cannot inflate to, or that
// passes the size limit, is refused before any output is allocated for it.
TEST(BundleArchive, StatedSizesBeyondWhatTheStoredBytesCanHoldAreRefusedUnread) {
  TempDir dir;
  fs::path file = dir / "lies";
  // "test" deflated: 12 stored bytes, which inflate to at most 12 * 1032.
  const std::string test = "x'789c2b492d2e0100045d01c1'";
  const std::int64_t limit = BundleArchive::kMaxEntrySize;
  struct Case {
    const char* name;
    std::int64_t size;
    const char* reason;
  };
  // The reasons show which check answers first. The limit of 268435456 is tested before the ratio,
  // so limit + 1 gives "more than the" while the limit itself falls through to the ratio. With 12
  // stored bytes the ratio allows 12384: 12385 is refused before inflating, and 12384 is inflated
  // but yields only 4 bytes.
  const Case cases[] = {
      {"a-gibibyte", std::int64_t(1) << 30, "more than the"},
      {"at-the-limit", limit, "cannot inflate to its size"},
      {"just-past-the-ratio", 12 * BundleArchive::kMaxInflateRatio + 1, "cannot inflate to its size"},
      {"within-the-ratio", 12 * BundleArchive::kMaxInflateRatio, "does not inflate to its size"},
      {"past-the-limit", limit + 1, "more than the"},
  };
  std::string sql = "CREATE TABLE sqlar(name TEXT PRIMARY KEY, mode INT, mtime INT, sz INT, data BLOB);";
  for (const auto& c : cases) {
    sql += "INSERT INTO sqlar VALUES('" + std::string(c.name) + "', 33188, 0, " + std::to_string(c.size) + ", " +
           test + ");";
  }
  testing_support::SqliteExec(file, sql);
  auto archive = BundleArchive::Open(file);
  ASSERT_TRUE(archive);
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(archive->Read(c.name, &error)) << c.name;
    EXPECT_NE(error.find(c.name), std::string::npos) << c.name << ": " << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    EXPECT_NE(error.find(std::to_string(c.size)), std::string::npos) << c.name << ": " << error;
  }
}

// Guards the ratio check from the other side: honest data that shrinks extremely well must pass.
// For 1048576 zero bytes Read needs at least 1017 stored bytes, since 1016 * 1032 is 1048512, just
// short of the size.
TEST(BundleArchive, HighlyCompressedEntriesStillRead) {
  TempDir dir;
  fs::path file = dir / "zeros";
  const std::string zeros(std::size_t(1) << 20, '\0');
  auto writer = BundleWriter::Create(file);
  ASSERT_TRUE(writer);
  ASSERT_TRUE(writer->Add("zeros.bin", zeros, 0));
  ASSERT_TRUE(writer->Commit());
  auto archive = BundleArchive::Open(file);
  ASSERT_TRUE(archive);
  EXPECT_EQ(archive->Read("zeros.bin"), zeros);
}

// A cut file may fail to open, lose entries or fail to read them, and all of these are accepted.
// What must not happen is a successful Read with bytes that differ from the original.
TEST(BundleArchive, ATruncatedFileNeverGivesWrongBytes) {
  TempDir dir;
  fs::path file = WriteSample(dir);
  auto bytes = engine::ReadFile(file);
  ASSERT_TRUE(bytes);
  auto original = BundleArchive::Open(file);
  std::map<std::string, std::string> expected;
  for (const auto& name : original->Names()) expected[name] = *original->Read(name);
  original.reset();
  // Keeping 0 bytes is a case of its own: SQLite takes an empty file for an empty database, so
  // Open refuses it only because the sqlar table is absent.
  for (size_t keep : {size_t(0), size_t(100), bytes->size() / 2, bytes->size() - 1}) {
    ASSERT_TRUE(engine::WriteFileAtomic(dir / "cut", std::string_view(*bytes).substr(0, keep)));
    auto archive = BundleArchive::Open(dir / "cut");
    if (!archive) continue;
    for (const auto& [name, data] : expected) {
      auto read = archive->Read(name);
      if (read) {
        EXPECT_EQ(*read, data) << "kept " << keep;
      }
    }
  }
}

// The inner block matters: the writer is destroyed at its end without a Commit, and the checks
// after it then expect neither the bundle nor any leftover file in the folder.
TEST(BundleWriter, RefusesBadAndRepeatedNamesAndLeavesNoFileWithoutCommit) {
  TempDir dir;
  {
    auto writer = BundleWriter::Create(dir / "b");
    ASSERT_TRUE(writer);
    struct Case {
      const char* name;
      bool ok;
    };
    for (const Case& c : std::initializer_list<Case>{{"Assets/AssetBundle/a.txt", true},
                                                     {"a", true},
                                                     {" leading space.txt", true},
                                                     {"", false},
                                                     {"/abs/path", false},
                                                     {"a/../b", false},
                                                     {"a/./b", false},
                                                     {"a//b", false},
                                                     {"trailing/", false},
                                                     {"back\\slash", false},
                                                     {"new\nline", false},
                                                     {"tab\tname", false}}) {
      // The static check and Add must agree on each name, so that a caller can test a name
      // beforehand.
      EXPECT_EQ(BundleWriter::IsValidEntryName(c.name), c.ok) << c.name;
      std::string error;
      EXPECT_EQ(writer->Add(c.name, "x", 0, &error), c.ok) << c.name;
    }
    std::string error;
    // "a" was accepted in the loop above, so this second Add is refused as a repeat, although the
    // name itself is valid.
    EXPECT_FALSE(writer->Add("a", "again", 0, &error));
    EXPECT_NE(error.find("already"), std::string::npos);
  }
  EXPECT_FALSE(fs::exists(dir / "b"));
  EXPECT_TRUE(fs::is_empty(dir.Path()));
}

// Commit takes the place of whatever was at the path, here a file that is no bundle at all. It
// also ends the writer: an Add after it is refused.
TEST(BundleWriter, CommitReplacesAnEarlierFile) {
  TempDir dir;
  ASSERT_TRUE(engine::WriteFileAtomic(dir / "b", "old"));
  auto writer = BundleWriter::Create(dir / "b");
  ASSERT_TRUE(writer->Add("x.txt", "new", 0));
  ASSERT_TRUE(writer->Commit());
  EXPECT_EQ(BundleArchive::Open(dir / "b")->Read("x.txt"), "new");
  EXPECT_FALSE(writer->Add("y.txt", "late", 0));
}

}  // namespace
