/*
 * Exercises the store from the JSON mapping up to crash recovery. The mapping tests turn a struct
 * with many kinds of member into JSON and back, and feed in wrong or missing values. The
 * collection and database tests run mostly in memory, while the file and preference tests close
 * and reopen real files in a temporary folder, so that what they read must have come from disk.
 * Two tests fork a child that is killed in the middle of its work, and the parent then checks what
 * the file kept.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>

#include "engine/core/file_io.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/store/database.h"
#include "engine/store/preferences.h"
#include "tests/support/temp_dir.h"

using namespace engine;
using namespace engine::store;
using nlohmann::json;

namespace {

// Has neither a key nor a collection name, because it is stored only inside the document of its
// owner.
struct Child {
  std::int32_t Level = 0;
  std::string Name;
  static void Describe(Fields<Child>& f) {
    f.Field("Level", &Child::Level);
    f.Field("Name", &Child::Name);
  }
  bool operator==(const Child&) const = default;
};

// The gap between the values shows that the number itself is stored: B is written as 7, not as its
// position 1.
enum class Mode : std::int64_t { A = 1, B = 7 };

// One member of every kind the stored documents use.
struct EveryKind {
  static constexpr const char* kCollection = "EveryKind";
  // The key. It is missing from Describe, and FindById fills it in from the key column.
  std::int64_t Id = 0;
  bool Flag = false;
  std::int32_t Small = 0;
  std::int64_t Big = 0;
  float Ratio = 0;
  double Precise = 0;
  Mode Kind = Mode::A;
  std::string Text;
  // A default that is not empty lets the tests tell a member that was never read from one that was
  // read as empty.
  std::string Preset = "preset";
  std::vector<std::optional<std::string>> Slots;
  std::vector<std::string> Words;
  std::optional<std::vector<std::string>> MaybeWords;
  std::set<std::int32_t> Days;
  std::map<std::string, std::set<std::int32_t>> Tips;
  std::optional<std::map<std::string, std::set<std::int32_t>>> MaybeTips;
  KeyOnlyMap Keys;
  std::map<std::int32_t, std::int32_t> DayLevel;
  std::map<std::string, std::int64_t> Times;
  std::map<std::string, std::vector<std::string>> Clues;
  Child One;
  std::vector<Child> Many;
  std::int32_t MemoryOnly = 5;  // not stored

  static void Describe(Fields<EveryKind>& f) {
    f.Field("Flag", &EveryKind::Flag);
    f.Field("Small", &EveryKind::Small);
    f.Field("Big", &EveryKind::Big);
    f.Field("Ratio", &EveryKind::Ratio);
    f.Field("Precise", &EveryKind::Precise);
    f.Field("Kind", &EveryKind::Kind);
    f.Field("Text", &EveryKind::Text);
    f.Field("Preset", &EveryKind::Preset);
    f.Field("Slots", &EveryKind::Slots);
    f.Field("Words", &EveryKind::Words);
    f.Field("MaybeWords", &EveryKind::MaybeWords);
    f.Field("Days", &EveryKind::Days);
    f.Field("Tips", &EveryKind::Tips);
    f.Field("MaybeTips", &EveryKind::MaybeTips);
    f.Field("Keys", &EveryKind::Keys);
    f.Field("DayLevel", &EveryKind::DayLevel);
    f.Field("Times", &EveryKind::Times);
    f.Field("Clues", &EveryKind::Clues);
    f.Field("One", &EveryKind::One);
    f.Field("Many", &EveryKind::Many);
  }
  // Compares Id and MemoryOnly too, although neither is in the JSON, so the tests have to level
  // them before comparing.
  bool operator==(const EveryKind&) const = default;
};

struct Word {
  static constexpr const char* kCollection = "Word";
  std::string Id;
  std::vector<std::string> Desc;
  static void Describe(Fields<Word>& f) { f.Field("Desc", &Word::Desc); }
};

// Has a 32-bit key, and the defaults Id 1 and Num 10 that the name tests rely on when they insert
// Small{}.
struct Small {
  static constexpr const char* kCollection = "Small";
  std::int32_t Id = 1;
  std::int32_t Num = 10;
  static void Describe(Fields<Small>& f) { f.Field("Num", &Small::Num); }
};

// Gives each stored member a value different from its default, so a member lost on the way shows
// up in a comparison.
EveryKind Filled() {
  EveryKind e;
  e.Id = 42;
  e.Flag = true;
  e.Small = std::numeric_limits<std::int32_t>::min();
  e.Big = std::numeric_limits<std::int64_t>::max();
  // Has no exact binary form. Widened to double it would print as 0.10000000149011612, while the
  // shape test expects plain 0.1.
  e.Ratio = 0.1f;
  e.Precise = 1.0 / 3.0;
  e.Kind = Mode::B;
  // Quotes, a semicolon and a letter outside ASCII must all pass through both the JSON and the SQL
  // unchanged.
  e.Text = "héllo \"quoted\" ' ; DROP TABLE x";
  e.Slots = {"PINK", std::nullopt, "RED"};
  e.Words = {"PINK", "BLACK"};
  // An empty list that is present, which has to stay different from no list at all.
  e.MaybeWords = std::vector<std::string>{};
  e.Days = {3, 1, 31};
  e.Tips = {{"PINK", {0, 2}}, {"RED", {}}};
  e.MaybeTips = std::map<std::string, std::set<std::int32_t>>{{"A", {1}}};
  e.Keys = {"1", "12"};
  e.DayLevel = {{1, 5}, {-2, 9}};
  // Too large for 32 bits, so a narrowed value would be noticed.
  e.Times = {{"1", 1700000000123}};
  e.Clues = {{"PINK", {"a colour", "of roses"}}};
  e.One = {3, "three"};
  e.Many = {{1, "a"}, {2, "b"}};
  return e;
}

// EXPECT does not stop a test, so a failed open is reported here and the function still returns.
std::unique_ptr<Database> OpenFile(const std::filesystem::path& path) {
  auto opened = Database::Open(path);
  EXPECT_TRUE(opened) << opened.error;
  return std::move(opened.database);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Mapping

TEST(StoreMapping, EveryKindRoundTripsThroughAFile) {
  testing_support::TempDir dir("store");
  EveryKind e = Filled();
  e.MemoryOnly = 99;
  {
    auto db = OpenFile(dir / "a.db");
    auto c = db->GetCollection<EveryKind>();
    ASSERT_TRUE(c.Insert(e));
  }
  // The first database is gone by now, so the document has to come from the file.
  auto db = OpenFile(dir / "a.db");
  auto back = db->GetCollection<EveryKind>().FindById(42);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->MemoryOnly, 5);  // not stored: the constructor value
  // Set to the same value as in e, since the comparison covers this member as well.
  back->MemoryOnly = 99;
  EXPECT_EQ(*back, e);
}

TEST(StoreMapping, JsonShapeIsPlain) {
  json j = ToJson(Filled());
  EXPECT_FALSE(j.contains("Id"));  // the key lives in its own column
  EXPECT_FALSE(j.contains("MemoryOnly"));
  EXPECT_EQ(j["Small"], json(std::numeric_limits<std::int32_t>::min()));
  EXPECT_EQ(j["Kind"], json(7));
  EXPECT_EQ(j["Ratio"].dump(), "0.1");
  EXPECT_EQ(j["Slots"], json::parse(R"(["PINK", null, "RED"])"));
  // Filled lists the days as 3, 1, 31; the set sorts them before they are written.
  EXPECT_EQ(j["Days"], json::parse("[1, 3, 31]"));
  EXPECT_EQ(j["Tips"], json::parse(R"({"PINK": [0, 2], "RED": []})"));
  // A KeyOnlyMap becomes an object whose members are all null.
  EXPECT_EQ(j["Keys"], json::parse(R"({"1": null, "12": null})"));
  // JSON member names are texts, so the integer keys 1 and -2 become "1" and "-2".
  EXPECT_EQ(j["DayLevel"], json::parse(R"({"-2": 9, "1": 5})"));
  EXPECT_EQ(j["Times"], json::parse(R"({"1": 1700000000123})"));
  EXPECT_EQ(j["One"], json::parse(R"({"Level": 3, "Name": "three"})"));
}

TEST(StoreMapping, TextIsTrimmedAndEmptyTextIsNone) {
  EveryKind e;
  e.Text = "  padded\t\n";
  e.Preset = "";                     // none: not written, so it reads back as the constructor value
  e.Words = {" A ", "", "  "};       // empty entries are stored as null and read back as ""
  e.Slots = {"", std::nullopt, "x"};  // an empty entry reads back as none
  json j = ToJson(e);
  EXPECT_EQ(j["Text"], "padded");
  EXPECT_FALSE(j.contains("Preset"));
  EXPECT_FALSE(j.contains("MaybeWords"));  // none
  // Trimming comes first: " A " becomes "A", and the entry of two spaces becomes empty and is
  // stored as null like the empty one.
  EXPECT_EQ(j["Words"], json::parse(R"(["A", null, null])"));
  EveryKind back;
  FromJson(j, back);
  EXPECT_EQ(back.Text, "padded");
  EXPECT_EQ(back.Preset, "preset");
  EXPECT_EQ(back.Words, (std::vector<std::string>{"A", "", ""}));
  // Null in a list of optionals reads back as none, whereas in the plain list above it reads back
  // as an empty text.
  EXPECT_EQ(back.Slots, (std::vector<std::optional<std::string>>{std::nullopt, std::nullopt, "x"}));
  EXPECT_FALSE(back.MaybeWords);
}

TEST(StoreMapping, AbsentAndUnknownMembers) {
  auto db = Database::OpenInMemory();
  auto c = db->GetCollection<EveryKind>();
  // The raw handle skips the mapping, so the test can store a document that ToJson would not
  // produce, with an unknown member and an explicit null.
  ASSERT_TRUE(c.Raw().Insert(7, json::parse(R"({"Small": 3, "Unknown": [1, 2], "Preset": null})")));
  auto back = c.FindById(7);
  ASSERT_TRUE(back);
  // All members but Id and Small keep their constructor values. Preset stays "preset", because
  // null counts as absent.
  EveryKind expected;
  expected.Id = 7;
  expected.Small = 3;
  EXPECT_EQ(*back, expected);
}

TEST(StoreMapping, WrongTypesAreLoggedAndReadAsDefaults) {
  const EveryKind d;  // the defaults
  struct Case {
    const char* member;
    const char* value;
    std::function<void(EveryKind&)> reset;  // puts the member back to its default
  };
  // Each case replaces one member of a good document. 1099511627776 is 2 to the power 40, and
  // 18446744073709551615 is 2 to the power 64 minus 1, beyond a signed 64-bit number. One bad
  // entry costs the whole member: ["a", 2] must not leave a list holding just "a".
  const Case cases[] = {
      {"Flag", "1", [&](EveryKind& e) { e.Flag = d.Flag; }},
      {"Small", "\"5\"", [&](EveryKind& e) { e.Small = d.Small; }},
      {"Small", "1099511627776", [&](EveryKind& e) { e.Small = d.Small; }},  // beyond 32 bits
      {"Big", "1.5", [&](EveryKind& e) { e.Big = d.Big; }},
      {"Big", "18446744073709551615", [&](EveryKind& e) { e.Big = d.Big; }},
      {"Ratio", "\"x\"", [&](EveryKind& e) { e.Ratio = d.Ratio; }},
      {"Kind", "\"B\"", [&](EveryKind& e) { e.Kind = d.Kind; }},
      {"Text", "5", [&](EveryKind& e) { e.Text = d.Text; }},
      {"Preset", "[]", [&](EveryKind& e) { e.Preset = d.Preset; }},
      {"Slots", "{\"a\": 1}", [&](EveryKind& e) { e.Slots = d.Slots; }},
      {"Words", "[\"a\", 2]", [&](EveryKind& e) { e.Words = d.Words; }},
      {"MaybeWords", "\"a\"", [&](EveryKind& e) { e.MaybeWords = d.MaybeWords; }},
      {"Days", "[1, \"x\"]", [&](EveryKind& e) { e.Days = d.Days; }},
      {"Tips", "[]", [&](EveryKind& e) { e.Tips = d.Tips; }},
      {"MaybeTips", "true", [&](EveryKind& e) { e.MaybeTips = d.MaybeTips; }},
      {"Keys", "[\"1\"]", [&](EveryKind& e) { e.Keys = d.Keys; }},
      {"DayLevel", "{\"x\": 1}", [&](EveryKind& e) { e.DayLevel = d.DayLevel; }},
      {"Times", "{\"1\": \"t\"}", [&](EveryKind& e) { e.Times = d.Times; }},
      {"Clues", "{\"A\": \"b\"}", [&](EveryKind& e) { e.Clues = d.Clues; }},
      {"One", "5", [&](EveryKind& e) { e.One = d.One; }},
      {"Many", "[1]", [&](EveryKind& e) { e.Many = d.Many; }},
  };
  const EveryKind filled = Filled();
  for (const Case& c : cases) {
    json j = ToJson(filled);
    j[c.member] = json::parse(c.value);
    // Made anew for each case, so a warning from an earlier case on the same member cannot satisfy
    // the check.
    LogCapture log;
    EveryKind back;
    // FromJson returns the number of refused members, which has to be exactly one here.
    EXPECT_EQ(FromJson(j, back, "EveryKind 42"), 1) << c.member << " = " << c.value;
    EXPECT_TRUE(log.Contains(LogChannel::Warning, std::string("\"") + c.member + "\"")) << c.member;
    // Starts from the full document and resets only the bad member, which proves that the others
    // were still read.
    EveryKind expected = filled;
    c.reset(expected);
    // The JSON holds no key, so back keeps its default Id of 0 while the copy has 42.
    expected.Id = back.Id;
    EXPECT_EQ(back, expected) << c.member << " = " << c.value;
  }
}

TEST(StoreMapping, NestedMemberOfWrongTypeKeepsItsSiblings) {
  json j = ToJson(Filled());
  j["One"]["Level"] = "high";
  LogCapture log;
  EveryKind back;
  EXPECT_EQ(FromJson(j, back), 1);
  // The log names the path from the outer member to the inner one.
  EXPECT_TRUE(log.Contains("\"One.Level\""));
  // Only Level falls back to 0. A wrong value inside a nested object does not reset the object,
  // unlike a wrong entry in a list.
  EXPECT_EQ(back.One, (Child{0, "three"}));
}

TEST(StoreMapping, DocumentThatIsNotAnObjectIsSkipped) {
  auto db = Database::OpenInMemory();
  auto c = db->GetCollection<EveryKind>();
  ASSERT_TRUE(c.Raw().Insert(1, json::array()));
  // Insert would dump a JSON value and so always write valid text; WriteText stores the characters
  // as given.
  ASSERT_TRUE(c.Raw().WriteText(2, "{not json", RawCollection::WriteMode::Insert));
  ASSERT_TRUE(c.Insert(Filled()));
  LogCapture log;
  EXPECT_FALSE(c.FindById(1));
  EXPECT_FALSE(c.FindById(2));
  auto all = c.FindAll();
  // Of the three stored rows only the one under key 42 maps, and the two bad ones do not stop the
  // read.
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].Id, 42);
  EXPECT_TRUE(log.Contains(LogChannel::Error, "not a JSON object"));
}

// ---------------------------------------------------------------------------------------
// Collections

TEST(StoreCollection, InsertUpdateUpsertDelete) {
  auto db = Database::OpenInMemory();
  auto c = db->GetCollection<Small>();
  Small s;
  s.Id = 1;
  s.Num = 3;
  EXPECT_FALSE(c.Update(s));  // absent: nothing changes, and no collection appears
  EXPECT_FALSE(c.Exists());
  EXPECT_FALSE(c.FindById(1));

  EXPECT_TRUE(c.Insert(s));
  {
    LogCapture log;
    Small other = s;
    other.Num = 4;
    EXPECT_FALSE(c.Insert(other));  // the key is taken
    EXPECT_TRUE(log.Contains("key is taken"));
    // The refused insert must leave the first document alone, so Num is still 3 and not 4.
    EXPECT_EQ(c.FindById(1)->Num, 3);
  }
  s.Num = 8;
  EXPECT_TRUE(c.Update(s));
  EXPECT_EQ(c.FindById(1)->Num, 8);

  Small two;
  two.Id = 2;
  two.Num = 20;
  EXPECT_TRUE(c.Upsert(two));  // inserts
  two.Num = 21;
  EXPECT_TRUE(c.Upsert(two));  // replaces
  EXPECT_EQ(c.FindById(2)->Num, 21);
  EXPECT_EQ(c.Count(), 2);

  EXPECT_TRUE(c.Delete(2));
  // The second delete finds no row and answers false.
  EXPECT_FALSE(c.Delete(2));
  EXPECT_FALSE(c.FindById(2));
}

TEST(StoreCollection, FindAllIsInKeyOrder) {
  auto db = Database::OpenInMemory();
  auto c = db->GetCollection<Small>();
  // Inserted out of order, with ids that sort differently as texts: there 10 would come before 2.
  for (int id : {10, -3, 2, 7}) {
    Small s;
    s.Id = id;
    s.Num = id * 10;
    ASSERT_TRUE(c.Insert(s));
  }
  std::vector<std::int32_t> ids;
  for (const Small& s : c.FindAll()) {
    ids.push_back(s.Id);
    EXPECT_EQ(s.Num, s.Id * 10);
  }
  EXPECT_EQ(ids, (std::vector<std::int32_t>{-3, 2, 7, 10}));
}

TEST(StoreCollection, TextAnd64BitKeys) {
  testing_support::TempDir dir("store");
  {
    auto db = OpenFile(dir / "k.db");
    // The name given here takes the place of Word::kCollection.
    auto words = db->GetCollection<Word>("Lexicon");
    for (const char* w : {"pear", "apple", "123", "Apple"}) ASSERT_TRUE(words.Insert(Word{w, {std::string(w) + "!"}}));
    auto big = db->GetCollection<EveryKind>();
    EveryKind e;
    // Both ends of the 64-bit range and 2 to the power 40, none of which survives being cut to 32
    // bits.
    for (std::int64_t id : {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min(),
                            std::int64_t(1) << 40}) {
      e.Id = id;
      // The document repeats its key, so a lookup that lands on the wrong row is noticed below.
      e.Big = id;
      ASSERT_TRUE(big.Insert(e));
    }
  }
  auto db = OpenFile(dir / "k.db");
  auto words = db->GetCollection<Word>("Lexicon");
  ASSERT_TRUE(words.FindById("123"));  // a text key that looks like a number stays a text
  EXPECT_EQ(words.FindById("apple")->Desc, std::vector<std::string>{"apple!"});
  EXPECT_EQ(words.FindById("Apple")->Desc, std::vector<std::string>{"Apple!"});  // ordinal: case matters
  EXPECT_FALSE(words.FindById("APPLE"));
  std::vector<std::string> order;
  for (const Word& w : words.FindAll()) order.push_back(w.Id);
  // Order by byte value: digits come before capitals, and capitals before small letters.
  EXPECT_EQ(order, (std::vector<std::string>{"123", "Apple", "apple", "pear"}));

  auto big = db->GetCollection<EveryKind>();
  for (std::int64_t id : {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min(),
                          std::int64_t(1) << 40}) {
    auto e = big.FindById(id);
    ASSERT_TRUE(e) << id;
    EXPECT_EQ(e->Big, id);
  }
  // The low 32 bits of 2 to the power 40 are all zero, so a shortened key would turn up here as 0.
  EXPECT_FALSE(big.FindById(0));
}

TEST(StoreCollection, KeyOfAnotherTypeIsSkippedByFindAll) {
  auto db = Database::OpenInMemory();
  auto raw = db->GetRawCollection("Small");
  ASSERT_TRUE(raw.Insert(std::string("text"), json::object()));
  // Cut to 32 bits this key would become 0 and show up as a false document, so it has to be
  // skipped instead.
  ASSERT_TRUE(raw.Insert(std::int64_t(1) << 40, json::object()));  // beyond a 32-bit key
  ASSERT_TRUE(raw.Insert(5, json::object()));
  LogCapture log;
  auto all = db->GetCollection<Small>().FindAll();
  // Of the three raw documents only the one under 5 has a key that fits Small::Id.
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].Id, 5);
  EXPECT_TRUE(log.Contains("skipped"));
}

TEST(StoreDatabase, NamesDropAndRename) {
  auto db = Database::OpenInMemory();
  EXPECT_TRUE(db->CollectionNames().empty());
  auto c = db->GetCollection<Small>();
  // Asking for a collection makes only a handle; the table appears with the first insert.
  EXPECT_FALSE(db->CollectionExists("Small"));
  ASSERT_TRUE(c.Insert(Small{}));
  ASSERT_TRUE(db->GetCollection<Small>("Order").Insert(Small{}));  // a keyword works as a name
  EXPECT_TRUE(db->CollectionExists("Small"));
  // The names come back sorted, as Small was created before Order.
  EXPECT_EQ(db->CollectionNames(), (std::vector<std::string>{"Order", "Small"}));

  EXPECT_FALSE(db->RenameCollection("Small", "Order"));  // taken
  EXPECT_FALSE(db->RenameCollection("Missing", "Other"));
  EXPECT_TRUE(db->RenameCollection("Small", "Renamed"));
  EXPECT_FALSE(c.FindById(1));  // the old handle names a collection that no longer exists
  // Num 10 is the default of the Small{} inserted before the renaming, so the document moved with
  // its table.
  EXPECT_EQ(db->GetCollection<Small>("Renamed").FindById(1)->Num, 10);
  EXPECT_EQ(db->CollectionNames(), (std::vector<std::string>{"Order", "Renamed"}));

  EXPECT_TRUE(db->DropCollection("Renamed"));
  EXPECT_FALSE(db->DropCollection("Renamed"));
  EXPECT_EQ(db->CollectionNames(), (std::vector<std::string>{"Order"}));
  ASSERT_TRUE(c.Insert(Small{}));  // writing through an old handle creates the collection anew
  EXPECT_TRUE(db->CollectionExists("Small"));
}

TEST(StoreDatabase, InvalidNamesNeverReachSql) {
  auto db = Database::OpenInMemory();
  ASSERT_TRUE(db->GetCollection<Small>("Keep").Insert(Small{}));
  LogCapture log;
  // In turn: a quote that would end the SQL name early, an empty name, a leading digit, a space, a
  // name with SQLite's reserved prefix, and letters outside ASCII.
  for (const char* bad : {"Keep\"; DROP TABLE \"Keep", "", "1st", "a b", "sqlite_master", "Ünï"}) {
    auto c = db->GetCollection<Small>(bad);
    EXPECT_FALSE(c.IsUsable()) << bad;
    EXPECT_FALSE(c.Insert(Small{})) << bad;
    EXPECT_FALSE(c.Upsert(Small{})) << bad;
    EXPECT_FALSE(c.FindById(1)) << bad;
    EXPECT_FALSE(db->CollectionExists(bad)) << bad;
    EXPECT_FALSE(db->DropCollection(bad)) << bad;
    // The bad name is tried as the new name as well, since a renaming also puts it into SQL.
    EXPECT_FALSE(db->RenameCollection("Keep", bad)) << bad;
  }
  EXPECT_TRUE(log.Contains(LogChannel::Error, "not a valid collection name"));
  // Keep still exists and nothing was added, so none of the names had an effect on the tables.
  EXPECT_EQ(db->CollectionNames(), std::vector<std::string>{"Keep"});
}

TEST(StoreMapping, InvalidMemberNamesAreRefused) {
  struct Bad {
    int A = 0, B = 0, C = 0;
    static void Describe(Fields<Bad>& f) {
      f.Field("A", &Bad::A);
      f.Field("A", &Bad::B);
      f.Field("c-d", &Bad::C);
    }
  };
  // The capture has to be in place before FieldsOf is called, because the refusals are logged from
  // there.
  LogCapture log;
  // Three declarations leave one entry: the second "A" is a duplicate, and "c-d" contains a
  // hyphen.
  EXPECT_EQ(FieldsOf<Bad>().Entries().size(), 1u);
  EXPECT_TRUE(log.Contains("declared twice"));
  EXPECT_TRUE(log.Contains("not a valid name"));
}

TEST(StoreDatabase, ClosedDatabaseAnswersNothing) {
  auto db = Database::OpenInMemory();
  auto c = db->GetCollection<Small>();
  ASSERT_TRUE(c.Insert(Small{}));
  db->Close();
  LogCapture log;
  EXPECT_FALSE(c.FindById(1));
  EXPECT_FALSE(c.Upsert(Small{}));
  EXPECT_TRUE(c.FindAll().empty());
  EXPECT_FALSE(db->CollectionExists("Small"));
  EXPECT_TRUE(log.Contains(LogChannel::Error, "closed"));
  // The handle shares ownership of the connection, so the connection object is still there to
  // report that it is closed.
  db.reset();
  EXPECT_FALSE(c.Insert(Small{}));  // the handle outlives the database safely
}

// ---------------------------------------------------------------------------------------
// Files

TEST(StoreFile, DamagedFilesAreReportedAndLeftAlone) {
  testing_support::TempDir dir("store");
  // Not a database at all.
  auto garbage = dir / "garbage.db";
  std::string noise(8192, 'x');
  ASSERT_TRUE(WriteFileAtomic(garbage, noise));
  {
    LogCapture log;
    auto opened = Database::Open(garbage);
    EXPECT_FALSE(opened);
    EXPECT_NE(opened.error.find("garbage.db"), std::string::npos) << opened.error;
    EXPECT_EQ(ReadFile(garbage), noise);  // kept as it was for the caller to set aside
  }
  // A real database with a damaged page.
  auto damaged = dir / "damaged.db";
  {
    auto db = OpenFile(damaged);
    auto c = db->GetCollection<EveryKind>();
    EveryKind e = Filled();
    // The Text members alone come to 80,000 characters, well over the three pages of 4096 bytes
    // that the damage below needs.
    for (int i = 1; i <= 400; ++i) {
      e.Id = i;
      e.Text = std::string(200, char('a' + i % 26));
      ASSERT_TRUE(c.Insert(e));
    }
  }
  auto bytes = ReadFile(damaged);
  ASSERT_TRUE(bytes && bytes->size() > 3 * 4096);
  // Overwrites bytes 4196 to 12287, which lie in the second and third pages. The first page with
  // the file header stays whole, so the file still looks like a database from its start.
  for (size_t i = 4096 + 100; i < 3 * 4096; ++i) (*bytes)[i] = char(0xA5);
  ASSERT_TRUE(WriteFileAtomic(damaged, *bytes));
  auto opened = Database::Open(damaged);
  EXPECT_FALSE(opened);
  EXPECT_FALSE(opened.error.empty());
  // A missing file opened read-only.
  auto missing = Database::Open(dir / "missing.db", {.readOnly = true});
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.error.find("no such file"), std::string::npos);
  // A read-only open must not leave a new empty file behind.
  EXPECT_FALSE(std::filesystem::exists(dir / "missing.db"));
}

TEST(StoreFile, ReopenReadOnly) {
  testing_support::TempDir dir("store");
  {
    auto db = OpenFile(dir / "words" / "Word.db");  // missing folders are created
    ASSERT_TRUE(db->GetCollection<Word>().Insert(Word{"cat", {"a pet"}}));
  }
  auto opened = Database::Open(dir / "words" / "Word.db", {.readOnly = true});
  ASSERT_TRUE(opened) << opened.error;
  auto words = opened.database->GetCollection<Word>();
  EXPECT_EQ(words.FindById("cat")->Desc, std::vector<std::string>{"a pet"});
  LogCapture log;
  EXPECT_FALSE(words.Insert(Word{"dog", {}}));
  // Confirms that the refused insert really stored nothing.
  EXPECT_FALSE(words.FindById("dog"));
}

TEST(StoreFile, KilledWriterLosesNothingAcknowledged) {
  testing_support::TempDir dir("store");
  auto path = dir / "burst.db";
  // The child sends a number only after its writes have returned, so whatever the parent reads
  // counts as acknowledged. The parent closes its own copy of the write end after the fork;
  // otherwise its last read loop would never see the end of the pipe.
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  // No database is open at this point. SQLite connections must not be carried across a fork, so
  // each process opens its own.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipeFds[0]);
    auto opened = Database::Open(path);
    // _exit leaves without running the cleanup of the test program inherited from the parent. The
    // codes 2, 3 and 4 tell a failed open, a failed write and a failed report apart.
    if (!opened) ::_exit(2);
    auto c = opened.database->GetCollection<EveryKind>();
    EveryKind e = Filled();
    // Has no end condition; the child is meant to run until the parent kills it.
    for (std::int32_t i = 1;; ++i) {
      e.Id = i;
      e.Small = i;
      // Sizes rise and fall with i, so the document rewritten under key 0 keeps changing its
      // length.
      e.Text = std::string(size_t(i % 500), 'w');
      e.Words.assign(size_t(i % 40), "WORD");
      if (!c.Insert(e)) ::_exit(3);
      e.Id = 0;  // one document rewritten at every step too
      if (!c.Upsert(e)) ::_exit(3);
      if (::write(pipeFds[1], &i, sizeof i) != sizeof i) ::_exit(4);
    }
  }
  ::close(pipeFds[1]);
  // Reading stops at 150 acknowledged steps, or earlier if the child ends and closes the pipe.
  std::int32_t acknowledged = 0, value = 0;
  while (acknowledged < 150 && ::read(pipeFds[0], &value, sizeof value) == sizeof value) acknowledged = value;
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  // If the child was not ended by a signal, one of its own steps failed, and the exit code says
  // which.
  ASSERT_TRUE(WIFSIGNALED(status)) << "child ended on its own with " << WEXITSTATUS(status);
  while (::read(pipeFds[0], &value, sizeof value) == sizeof value) acknowledged = value;  // sent before the kill
  ::close(pipeFds[0]);
  ASSERT_GE(acknowledged, 150);

  auto opened = Database::Open(path);
  ASSERT_TRUE(opened) << opened.error;
  auto c = opened.database->GetCollection<EveryKind>();
  // The child may have got further than its last report, so only documents up to the acknowledged
  // number are required.
  for (std::int32_t i = 1; i <= acknowledged; ++i) {
    auto e = c.FindById(i);
    ASSERT_TRUE(e) << "acknowledged write " << i << " is missing";
    EXPECT_EQ(e->Small, i);
    EXPECT_EQ(e->Words.size(), size_t(i % 40));
  }
  auto last = c.FindById(0);
  ASSERT_TRUE(last);
  // Key 0 is rewritten before each report. The kill can fall between that write and its report, so
  // the value may be ahead of the acknowledged number but not behind it.
  EXPECT_GE(last->Small, acknowledged);
}

// ---------------------------------------------------------------------------------------
// Preferences

TEST(StorePreferences, ValuesSurviveReopen) {
  testing_support::TempDir dir("store");
  auto path = dir / Preferences::kFileName;
  {
    Preferences prefs(path);
    EXPECT_TRUE(prefs.IsPersistent());
    EXPECT_EQ(prefs.GetInt("QO_SDK_count", 7), 7);
    EXPECT_FALSE(prefs.HasKey("QO_SDK_count"));
    prefs.SetInt("QO_SDK_count", -12);
    prefs.SetFloat("volume", 0.35f);
    prefs.SetString("review", "id-'; DROP TABLE x; --");
    prefs.SetString("gone", "soon");
    prefs.DeleteKey("gone");
    prefs.SetInt("kind", 1);
    // Replaces the whole document. Had the old "int" member remained beside "text", Load would
    // find it first and bring back the 1.
    prefs.SetString("kind", "now a text");
  }
  Preferences prefs(path);
  EXPECT_EQ(prefs.GetInt("QO_SDK_count"), -12);
  EXPECT_FLOAT_EQ(prefs.GetFloat("volume"), 0.35f);
  EXPECT_EQ(prefs.GetString("review"), "id-'; DROP TABLE x; --");
  EXPECT_FALSE(prefs.HasKey("gone"));
  EXPECT_EQ(prefs.GetString("gone", "fallback"), "fallback");
  EXPECT_EQ(prefs.GetInt("kind", 5), 5);  // a text read as an integer gives the default
  EXPECT_EQ(prefs.GetString("kind"), "now a text");
  // An integer is not converted when read as a float: the stored -12 is passed over and the
  // default comes back.
  EXPECT_EQ(prefs.GetFloat("QO_SDK_count", 2.5f), 2.5f);
  prefs.Save();
  prefs.DeleteAll();
  EXPECT_FALSE(prefs.HasKey("review"));
  // The first object is still open, so this one sees the deletion only if it has already reached
  // the file.
  Preferences again(path);
  EXPECT_FALSE(again.HasKey("review"));
}

TEST(StorePreferences, DamagedFileIsKeptAside) {
  testing_support::TempDir dir("store");
  auto path = dir / Preferences::kFileName;
  // 5000 repeated characters do not form a database, so the first open has to fail.
  ASSERT_TRUE(WriteFileAtomic(path, std::string(5000, '#')));
  LogCapture log;
  {
    Preferences prefs(path);
    // True because a new file was started at the same path once the bad one had been renamed.
    EXPECT_TRUE(prefs.IsPersistent());
    prefs.SetInt("a", 1);
  }
  EXPECT_TRUE(log.Contains(LogChannel::Error, "kept as"));
  auto aside = path;
  aside += ".damaged";
  // The renamed file must hold the original bytes unchanged.
  EXPECT_EQ(ReadFile(aside), std::string(5000, '#'));
  EXPECT_EQ(Preferences(path).GetInt("a"), 1);
}

TEST(StoreFile, BatchCommitsTogetherOrNotAtAll) {
  testing_support::TempDir dir("store");
  auto path = dir / "batch.db";
  {
    auto db = OpenFile(path);
    auto c = db->GetCollection<Small>();
    {
      WriteBatch batch = db->BeginBatch();
      ASSERT_TRUE(batch.IsActive());
      for (int i = 1; i <= 1000; ++i) ASSERT_TRUE(c.Insert(Small{i, i}));
      EXPECT_TRUE(batch.Commit());
      // Once committed the batch is over, so its destructor has nothing left to roll back.
      EXPECT_FALSE(batch.IsActive());
    }
    LogCapture log;
    {
      // Holds both an insert and an update, so the rollback has to remove a new row and also
      // restore an old one.
      WriteBatch dropped = db->BeginBatch();
      ASSERT_TRUE(c.Insert(Small{5000, 1}));
      ASSERT_TRUE(c.Update(Small{1, -1}));
    }
    EXPECT_TRUE(log.Contains("rolled back"));
    EXPECT_FALSE(c.FindById(5000));
  }
  auto db = OpenFile(path);
  auto c = db->GetCollection<Small>();
  // 1000 and not 1001: the insert of 5000 is gone from the file too, not only from the first
  // connection.
  EXPECT_EQ(c.Count(), 1000);
  EXPECT_EQ(c.FindById(1)->Num, 1);
}

// A file a tool builds for shipping: a dropped batch still rolls back, and the finished file
// is a plain rollback-journal database with no companions, so it is copied alone.
TEST(StoreFile, BulkBuiltFileStandsAloneAndStillRollsBack) {
  testing_support::TempDir dir("store");
  auto path = dir / "Word.db";
  auto filesInDir = [&] {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
      names.push_back(entry.path().filename());
    // A directory iterator promises no order, so the names are sorted to make them comparable.
    std::sort(names.begin(), names.end());
    return names;
  };
  {
    auto opened = Database::Open(path, {.checkIntegrity = false, .bulkBuild = true});
    ASSERT_TRUE(opened) << opened.error;
    auto& db = *opened.database;
    auto c = db.GetCollection<Small>();
    auto words = db.GetCollection<Word>();
    {
      WriteBatch batch = db.BeginBatch();
      for (int i = 1; i <= 1000; ++i) ASSERT_TRUE(c.Insert(Small{i, i}));
      ASSERT_TRUE(batch.Commit());
    }
    LogCapture log;
    {
      // The 3000 documents of 2000 characters written in this batch come to about 6 MB.
      WriteBatch dropped = db.BeginBatch();
      ASSERT_TRUE(c.Update(Small{1, -1}));
      // More than the page cache holds, so pages reach the file before the rollback.
      for (int i = 0; i < 3000; ++i)
        ASSERT_TRUE(words.Insert(Word{std::to_string(i), {std::string(2000, 'x')}}));
      EXPECT_EQ(filesInDir(), std::vector<std::string>{"Word.db"}) << "no journal or log file beside it";
    }
    EXPECT_TRUE(log.Contains("rolled back"));
    // The Word table was itself created inside the dropped batch, so the rollback takes away the
    // table and not just its rows.
    EXPECT_FALSE(db.CollectionExists("Word"));
    EXPECT_EQ(c.FindById(1)->Num, 1);
    // The handle last wrote through a statement for the table that was rolled back. It must notice
    // the change, create the table again and prepare a new statement.
    EXPECT_TRUE(words.Insert(Word{"again", {}})) << "the rolled-back table is made again";
  }
  // Header bytes 18 and 19: 1 for a rollback journal, 2 for write-ahead logging.
  auto bytes = ReadFile(path);
  // The SQLite header takes up the first 100 bytes, so the two positions read below exist.
  ASSERT_TRUE(bytes && bytes->size() > 100);
  EXPECT_EQ(int((*bytes)[18]), 1);
  EXPECT_EQ(int((*bytes)[19]), 1);
  auto shipped = dir / "shipped" / "Word.db";
  // Only the database file is copied to the new folder; content left in a companion file would be
  // missing there.
  ASSERT_TRUE(WriteFileAtomic(shipped, *bytes));
  auto opened = Database::Open(shipped, {.readOnly = true});
  ASSERT_TRUE(opened) << opened.error;
  EXPECT_EQ(opened.database->GetCollection<Small>().Count(), 1000);
}

TEST(StoreFile, FilesMovedAsideAndRemovedWithCompanions) {
  testing_support::TempDir dir("store");
  auto path = dir / "WordData.db";
  // The empty suffix stands for the database file itself. What the files contain does not matter,
  // since they are only renamed and removed.
  for (const char* companion : {"", "-wal", "-shm"}) ASSERT_TRUE(WriteFileAtomic(path.string() + companion, "x"));
  auto aside = Database::MoveFilesAside(path);
  ASSERT_TRUE(aside);
  EXPECT_EQ(aside->filename(), "WordData.db.damaged");
  for (const char* companion : {"", "-wal", "-shm"}) {
    EXPECT_FALSE(std::filesystem::exists(path.string() + companion)) << companion;
    // The companions must move under the new name with the database, or a new file at the old path
    // would meet a log that is not its own.
    EXPECT_TRUE(std::filesystem::exists(aside->string() + companion)) << companion;
  }
  EXPECT_TRUE(Database::RemoveFiles(*aside));
  // Removing the renamed database has to take both companions along, which leaves the folder
  // empty.
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
  LogCapture log;
  EXPECT_FALSE(Database::MoveFilesAside(dir / "missing.db"));
}

TEST(StorePreferences, DefaultFileIsInThePlayersDataFolder) {
  testing_support::TempDir dir("store");
  // The data folder is a setting of the whole process, so it is put back at the end for the tests
  // that follow.
  auto previous = PersistentDataPath();
  SetPersistentDataPath(dir.Path());
  {
    Preferences prefs;
    prefs.SetInt("launches", 3);
  }
  EXPECT_TRUE(std::filesystem::exists(dir / Preferences::kFileName));
  // A second object built without a path finds the value, so both used the same file in that
  // folder.
  EXPECT_EQ(Preferences().GetInt("launches"), 3);
  SetPersistentDataPath(previous);
}

TEST(StorePreferences, BatchKeepsAllOrNothing) {
  testing_support::TempDir dir("store");
  auto path = dir / Preferences::kFileName;
  {
    Preferences prefs(path);
    prefs.SetInt("cash", 10);
    {
      auto batch = prefs.BeginBatch();
      prefs.SetInt("cash", 52);
      prefs.SetString("ids", ",12");
      {
        auto inner = prefs.BeginBatch();  // joins the outer batch
        prefs.SetInt("collects", 1);
        // True only says that the inner batch joined; the value is still undone when the outer one
        // is dropped.
        EXPECT_TRUE(inner.Commit());
      }
      // Getters see values of the open batch at once, because Set changes the cache right away.
      EXPECT_EQ(prefs.GetInt("cash"), 52);
      LogCapture log;  // the dropped batch warns
    }
    // Dropped without commit: the values are as before, in memory and in the file.
    EXPECT_EQ(prefs.GetInt("cash"), 10);
    EXPECT_FALSE(prefs.HasKey("ids"));
    // Set by the inner batch that was committed, yet gone, because the outer batch decides for
    // both.
    EXPECT_FALSE(prefs.HasKey("collects"));
    auto batch = prefs.BeginBatch();
    prefs.SetInt("cash", 99);
    // Sets and deletes the same key in one batch, so the later step has to win in the file.
    prefs.DeleteKey("cash");
    prefs.SetString("ids", ",15");
    EXPECT_TRUE(batch.Commit());
  }
  Preferences prefs(path);
  EXPECT_FALSE(prefs.HasKey("cash"));
  EXPECT_EQ(prefs.GetString("ids"), ",15");
}

TEST(StorePreferences, KilledBatchLeavesTheFileAsBefore) {
  testing_support::TempDir dir("store");
  auto path = dir / Preferences::kFileName;
  {
    Preferences prefs(path);
    // This object is closed before the fork, so the child opens the file itself and 10 is already
    // stored.
    prefs.SetInt("cash", 10);
  }
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Preferences prefs(path);
    auto batch = prefs.BeginBatch();
    prefs.SetInt("cash", 52);
    prefs.SetInt("collects", 1);
    // SIGKILL runs no destructors, so no rollback takes place in the child. The unfinished batch
    // has to be ignored when the file is next opened.
    raise(SIGKILL);  // between the writes and the commit
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Had the child reached _exit, this would be false and the checks below would not test a kill.
  ASSERT_TRUE(WIFSIGNALED(status));
  Preferences prefs(path);
  // Neither the changed value nor the new key may have survived, as both belonged to the
  // unfinished batch.
  EXPECT_EQ(prefs.GetInt("cash"), 10);
  EXPECT_FALSE(prefs.HasKey("collects"));
}
