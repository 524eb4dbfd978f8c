// Reads by key keep their statement between calls: they must follow the table through a
// drop and a re-creation, and answer the same over an immutable read-only file.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/store/database.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::store::Database;

// Id is left out of Describe because the key is stored beside the document, so only Note ends up
// in the JSON.
struct Word {
  static constexpr const char* kCollection = "Lexicon";
  std::string Id;
  std::string Note;
  static void Describe(engine::store::Fields<Word>& f) { f.Field("Note", &Word::Note); }
};

TEST(StoreLookup, KeptStatementsFollowTheTableThroughDropAndRecreate) {
  auto db = Database::OpenInMemory();
  auto words = db->GetCollection<Word>();
  EXPECT_FALSE(words.Contains("CAT"));  // no table yet
  ASSERT_TRUE(words.Insert({"CAT", "a pet"}));
  EXPECT_TRUE(words.Contains("CAT"));
  EXPECT_FALSE(words.Contains("CA"));
  EXPECT_EQ(words.FindById("CAT")->Note, "a pet");

  // Both kept reads, the one behind Contains and the one behind FindById, were prepared against
  // the table dropped here. Neither may be reused afterwards.
  ASSERT_TRUE(db->DropCollection("Lexicon"));
  EXPECT_FALSE(words.Contains("CAT"));
  EXPECT_FALSE(words.FindById("CAT"));
  // The insert makes the table again under the same name, so the reads below must prepare new
  // statements and find DOG, not CAT.
  ASSERT_TRUE(words.Insert({"DOG", "a pet too"}));
  EXPECT_TRUE(words.Contains("DOG"));
  EXPECT_EQ(words.FindById("DOG")->Note, "a pet too");
  db->Close();
  // The handle still holds its connection, but a closed one yields no statement, so the answer is
  // false.
  EXPECT_FALSE(words.Contains("DOG"));
}

// Shares the collection name with Word but has an integer key, which puts both kinds of key into
// one table.
struct Numbered {
  static constexpr const char* kCollection = "Lexicon";
  std::int64_t Id = 0;
  static void Describe(engine::store::Fields<Numbered>&) {}
};

TEST(StoreLookup, TheTextKeysComeInOrdinalOrderWithoutTheIntegerOnes) {
  auto db = Database::OpenInMemory();
  auto words = db->GetCollection<Word>();
  ASSERT_TRUE(words.Keys());
  EXPECT_TRUE(words.Keys()->empty());  // no table yet
  // The empty text is a valid key and sorts first. The accented word starts with byte 0xC3, above
  // all ASCII letters, so it sorts last.
  for (const char* key : {"dog", "CAT", "", "\xC3\x89T\xC3\x89", "CATS"}) ASSERT_TRUE(words.Insert({key, "x"}));
  ASSERT_TRUE(db->GetCollection<Numbered>().Insert({42}));
  EXPECT_EQ(words.Keys(), (std::vector<std::string>{"", "CAT", "CATS", "dog", "\xC3\x89T\xC3\x89"}));
  db->Close();
  // A closed database gives an empty list, not nullopt, because the existence check ends the call
  // before a read can fail.
  ASSERT_TRUE(words.Keys());
  EXPECT_TRUE(words.Keys()->empty());
}

TEST(StoreLookup, AnImmutableReadOnlyFileAnswersLikeAnyOther) {
  testing_support::TempDir dir("store-lookup");
  const auto path = dir / "odd name?immutable=0#x%41.db";  // URI characters stay part of the name
  {
    auto opened = Database::Open(path, {.bulkBuild = true});
    ASSERT_TRUE(opened) << opened.error;
    ASSERT_TRUE(opened.database->GetCollection<Word>().Insert({"TILE", "a square"}));
  }
  auto opened = Database::Open(path, {.readOnly = true, .checkIntegrity = false, .immutable = true});
  ASSERT_TRUE(opened) << opened.error;
  auto words = opened.database->GetCollection<Word>();
  EXPECT_TRUE(words.Contains("TILE"));
  EXPECT_EQ(words.FindById("TILE")->Note, "a square");
  // Reads work as usual, but a read-only file has to refuse the write.
  EXPECT_FALSE(words.Insert({"NEW", ""}));
}

}  // namespace
