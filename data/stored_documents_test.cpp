/*
 * Pins down how the game's documents are stored: the member names that reach the database, the
 * values a first start creates, and what is read back later. The Create functions that are handed
 * a collection return the document already stored under the key, or else insert the defaults and
 * return them. The round-trip tests send filled documents through a helper that writes a file,
 * closes it and opens it again. Stored values are found by member name, so a renamed member would
 * read as missing in an existing save.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/clues_daily_entity.h"
#include "data/daily_entity.h"
#include "data/entity_defaults.h"
#include "data/lexicon.h"
#include "data/limit_gift_entity.h"
#include "data/photo_daily_entity.h"
#include "data/word_table.h"
#include "engine/core/log.h"
#include "engine/store/database.h"
#include "tests/support/temp_dir.h"

using namespace tessary;
using engine::store::Collection;
using engine::store::Database;
using engine::store::FieldsOf;
using nlohmann::json;

namespace {

// Reads the names from the field list of T, in the order of that list. The key is not part of it,
// which is why no Id appears in the expected lists below.
template <class T>
std::vector<std::string> StoredNames() {
  std::vector<std::string> names;
  for (const auto& e : FieldsOf<T>().Entries()) names.push_back(e.name);
  return names;
}

// Writes the document to a file, reopens it and reads it back by its key.
template <class T>
std::optional<T> ThroughFile(const T& doc) {
  // Declared first, so it is destroyed last, after both databases that use the directory.
  testing_support::TempDir dir("documents");
  {
    // The inner block closes this database before the file is opened again, so the document
    // returned below has to come from the file. The checks are EXPECT because ASSERT cannot be
    // used in a function that returns a value.
    auto opened = Database::Open(dir / "WordData.db");
    EXPECT_TRUE(opened) << opened.error;
    EXPECT_TRUE(opened.database->GetCollection<T>().Insert(doc)) << T::kCollection;
  }
  auto opened = Database::Open(dir / "WordData.db");
  EXPECT_TRUE(opened) << opened.error;
  // kKeyMember is a pointer to the key member of T, so one helper serves documents keyed by a
  // number and those keyed by a word. A document that is not found gives an empty optional, which
  // compares unequal to the one written.
  return opened.database->GetCollection<T>().FindById(doc.*Collection<T>::kKeyMember);
}

}  // namespace

// Compares order as well as spelling, letter for letter. Changing a name here to match a renamed
// member makes the test pass but leaves the value in existing saves unread.
TEST(StoredDocuments, PersistedNamesAreExact) {
  EXPECT_EQ(StoredNames<GlobalEntity>(),
            (std::vector<std::string>{"FacebookID", "CurrentLevel", "UnlockMaxLevel", "Coin", "ShowThemeId",
                                      "DicGainThemeId", "FirstPlay", "FacebookLogin", "Prop1", "Prop2", "Prop3",
                                      "Prop4", "RemoveADs", "NextInstTime", "FirstTutorial", "IsFifthLevelGoldGot",
                                      "LastActiveTime", "DailyTutorial", "Notification1200ID", "Notification1800ID",
                                      "LastGiftTime", "IsRate", "LastLeaveGameTime", "LastLimitGiftRecordTime",
                                      "IsLimitIntervalTiming", "CurShowLimitGiftId", "LastShowLimitGiftId",
                                      "NextInstTipTime", "RemoveInstTime", "FirstAirDrop"}));
  // RRESULT_GOLD_LEVEL is memory only.
  EXPECT_EQ(StoredNames<RewardEntity>(),
            (std::vector<std::string>{"NextRewardThemeId", "LastRewardThemeLevel", "NextRewardGoldLevel",
                                      "LastRewardGoldLevel", "Gain", "LastGamePopGiftTime", "LastPopLevel"}));
  EXPECT_EQ(StoredNames<SettingEntity>(), (std::vector<std::string>{"IsMusicOn", "IsSoundOn", "IsNotiOn"}));
  EXPECT_EQ(StoredNames<NewerGuideEntity>(),
            (std::vector<std::string>{"HasShowProp1", "HasShowProp2", "HasShowProp3", "HasShowProp4", "HasGainBonus",
                                      "HasInstTutorial"}));
  EXPECT_EQ(StoredNames<BonusWordEntity>(), (std::vector<std::string>{"SaveLevelId", "HasCollectCount", "Words"}));
  EXPECT_EQ(StoredNames<CorrectWordFirstEntity>(), (std::vector<std::string>{"RecordLevelID", "DicRecordWords"}));
  EXPECT_EQ(StoredNames<HPEntity>(), (std::vector<std::string>{"Num", "RecoveryTicks"}));
  EXPECT_EQ(StoredNames<LimitGiftEntity>(),
            (std::vector<std::string>{"PurchaseID", "Badge", "Badge2", "Name", "ExpireTime", "NextShowTime",
                                      "ShowInterval", "Gold", "Prop1", "Prop2", "Prop3", "BuyStatus", "Cost",
                                      "MinLevel", "RequestTime", "PuchasingRecord"}));
  EXPECT_EQ(StoredNames<LevelEntity>(),
            (std::vector<std::string>{"ContentId", "TipWord", "Column", "Row", "RawColumn", "RawRow", "Words",
                                      "GainWords", "BonusWords", "RawMTX", "LastRawMTX", "ContentRc", "ParrotWord",
                                      "Remainder", "TipMap", "PaypalWord"}));
  EXPECT_EQ(StoredNames<LevelInfoEntity>(),
            (std::vector<std::string>{"Theme", "ContentId", "PlayedCount", "TryCount"}));
  EXPECT_EQ(StoredNames<DailyInfoEntity>(),
            (std::vector<std::string>{"TodayContentId", "TodayTheme", "TodayComplete", "TodayTryCount"}));
  EXPECT_EQ(StoredNames<TodayDailyEntity>(),
            (std::vector<std::string>{"LastDailyTicks", "CurrentDaily", "Type1Index", "Type2Index", "Type3Index",
                                      "StarCount", "ThemeId", "IsMonthGainTheme", "UnlockDays", "DayLevelNoDic"}));
  EXPECT_EQ(StoredNames<DailyEntity>(), (std::vector<std::string>{"Status", "RemainCoinNum"}));
  EXPECT_EQ(StoredNames<WordTable>(), (std::vector<std::string>{"Desc"}));
  // A Lexicon entry has nothing besides its key, so its document has no members at all.
  EXPECT_TRUE(StoredNames<Lexicon>().empty());
  // The nested content has a field list of its own: level_content is a single name in the outer
  // document, and the names inside it come from ImageLevelContent.
  EXPECT_EQ(StoredNames<PhotoDailyEntity>(), (std::vector<std::string>{"content_id", "level_content"}));
  EXPECT_EQ(StoredNames<ImageLevelContent>(), (std::vector<std::string>{"w", "theme", "rc", "image", "mtx"}));
  EXPECT_EQ(StoredNames<CluesDailyEntity>(),
            (std::vector<std::string>{"content_id", "level_content", "words_clues"}));
  EXPECT_EQ(StoredNames<CluesLevelContent>(), (std::vector<std::string>{"w", "theme", "rc", "mtx"}));
  EXPECT_EQ(StoredNames<ChapterEntity>(), (std::vector<std::string>{"chapter_level_count", "level_count"}));
}

// Each collection starts empty, so each Create function has to insert. The returned documents are
// checked against written values first and against the stored copies afterwards.
TEST(StoredDocuments, FirstStartCreatesTheDefaults) {
  auto db = Database::OpenInMemory();
  auto globals = db->GetCollection<GlobalEntity>();
  auto rewards = db->GetCollection<RewardEntity>();
  auto settings = db->GetCollection<SettingEntity>();
  auto guides = db->GetCollection<NewerGuideEntity>();
  auto bonus = db->GetCollection<BonusWordEntity>();
  auto correct = db->GetCollection<CorrectWordFirstEntity>();
  auto hp = db->GetCollection<HPEntity>();
  auto levels = db->GetCollection<LevelEntity>();
  auto dailyInfo = db->GetCollection<DailyInfoEntity>();
  auto today = db->GetCollection<TodayDailyEntity>();

  GlobalEntity g = CreateGlobalEntity(globals);
  EXPECT_EQ(g.Id, 1);
  EXPECT_EQ(g.FacebookID, "test_facebook_id");
  EXPECT_EQ(g.CurrentLevel, 1);
  EXPECT_EQ(g.UnlockMaxLevel, 1);
  EXPECT_EQ(g.Coin, 0);
  EXPECT_EQ(g.ShowThemeId, 1);
  // Theme 1 is both on show and owned from the start. Owned ids are kept as text keys, so the
  // number 1 appears here as "1".
  EXPECT_EQ(g.DicGainThemeId, (engine::store::KeyOnlyMap{"1"}));
  EXPECT_TRUE(g.FirstPlay);
  EXPECT_EQ(g.Prop1 + g.Prop2 + g.Prop3 + g.Prop4, 0);
  EXPECT_FALSE(g.RemoveADs || g.FirstTutorial || g.FacebookLogin || g.IsRate || g.FirstAirDrop);
  EXPECT_EQ(g.NextInstTime + g.LastLeaveGameTime + g.LastGiftTime + g.RemoveInstTime, 0);

  RewardEntity r = CreateRewardEntity(rewards);
  EXPECT_EQ(r.Id, 1);
  EXPECT_EQ(r.NextRewardThemeId, 2);
  EXPECT_EQ(r.NextRewardGoldLevel, 5);
  EXPECT_EQ(r.RRESULT_GOLD_LEVEL, 5);
  EXPECT_EQ(r.LastRewardThemeLevel + r.LastRewardGoldLevel, 0);
  EXPECT_FALSE(r.Gain);

  SettingEntity s = CreateSettingEntity(settings);
  EXPECT_TRUE(s.IsMusicOn);
  EXPECT_TRUE(s.IsSoundOn);
  EXPECT_FALSE(s.IsNotiOn);

  NewerGuideEntity n = CreateGuideEntity(guides);
  EXPECT_EQ(n, NewerGuideEntity::CreateDefault());
  EXPECT_FALSE(n.HasShowProp1 || n.HasShowProp2 || n.HasShowProp3 || n.HasShowProp4 || n.HasGainBonus ||
               n.HasInstTutorial);

  BonusWordEntity b = CreateBonusWordEntity(bonus);
  EXPECT_EQ(b.SaveLevelId, 0);
  EXPECT_EQ(b.HasCollectCount, 0);
  // Words is unset at first, which is a different state from a list with no entries.
  EXPECT_FALSE(b.Words);

  CorrectWordFirstEntity c = CreateCorrectEntity(correct);
  // The first record belongs to level 1, matching CurrentLevel, whereas SaveLevelId above starts
  // at 0.
  EXPECT_EQ(c.RecordLevelID, 1);
  EXPECT_TRUE(c.DicRecordWords.Empty());

  HPEntity h = CreateHPEntity(hp);
  EXPECT_EQ(h.Id, 1);
  EXPECT_EQ(h.Num, 10);
  EXPECT_EQ(h.RecoveryTicks, 0);

  LevelEntity l = CreateLevelEntity(levels);
  EXPECT_EQ(l.Id, 1);
  EXPECT_EQ(l.TipWord, "");
  // The stored level has a TipMap that is set but empty, unlike the photo entity further down,
  // which has none. ASSERT guards the dereference on the next line.
  ASSERT_TRUE(l.TipMap);
  EXPECT_TRUE(l.TipMap->empty());
  EXPECT_TRUE(l.Words.empty() && l.GainWords.empty() && !l.BonusWords);
  EXPECT_EQ(l.Row + l.Column + l.RawRow + l.RawColumn + l.Remainder, 0);

  DailyInfoEntity d = CreateDailyInfoEntity(dailyInfo);
  EXPECT_EQ(d, DailyInfoEntity::CreateDefault());
  EXPECT_EQ(d.Id, 1);

  TodayDailyEntity t = CreateTodayDailyEntity(today);
  EXPECT_EQ(t.Id, 1);
  EXPECT_EQ(t.LastDailyTicks, 0);
  EXPECT_EQ(t.StarCount + t.CurrentDaily + t.ThemeId, 0);
  // The three type indices start at 1, while the counters above start at 0.
  EXPECT_EQ(t.Type1Index, 1);
  EXPECT_EQ(t.Type2Index, 1);
  EXPECT_EQ(t.Type3Index, 1);
  EXPECT_TRUE(t.UnlockDays.empty() && t.DayLevelNoDic.empty());
  EXPECT_FALSE(t.IsMonthGainTheme);

  // Every singleton was stored with key 1, exactly as returned.
  EXPECT_EQ(globals.FindById(1), g);
  EXPECT_EQ(rewards.FindById(1), r);
  EXPECT_EQ(settings.FindById(1), s);
  EXPECT_EQ(bonus.FindById(1), b);
  EXPECT_EQ(correct.FindById(1), c);
  EXPECT_EQ(hp.FindById(1), h);
  EXPECT_EQ(levels.FindById(1), l);
  EXPECT_EQ(today.FindById(1), t);
  // One name for each of the ten collections opened above. Two types sharing a collection name
  // would lower the count.
  EXPECT_EQ(db->CollectionNames().size(), 10u);
}

// The same Create calls run in both halves: in the first they insert the defaults, and after
// reopening they must return the changed documents.
TEST(StoredDocuments, SecondStartReadsWhatWasWritten) {
  testing_support::TempDir dir("documents");
  {
    // This database lives only inside the block, so it is gone before the file is opened a second
    // time.
    auto db = Database::Open(dir / "WordData.db").database;
    auto globals = db->GetCollection<GlobalEntity>();
    GlobalEntity g = CreateGlobalEntity(globals);
    g.Coin = 450;
    g.CurrentLevel = 12;
    g.FirstPlay = false;
    g.DicGainThemeId.Add("2");
    ASSERT_TRUE(globals.Update(g));
    auto hp = db->GetCollection<HPEntity>();
    HPEntity h = CreateHPEntity(hp);
    // Zero is the telling value. The default is 10, so code that took 0 for "not set" would hand
    // back ten lives after the restart.
    h.Num = 0;
    h.RecoveryTicks = 1700000000;
    ASSERT_TRUE(hp.Update(h));
  }
  auto db = Database::Open(dir / "WordData.db").database;
  auto globals = db->GetCollection<GlobalEntity>();
  GlobalEntity g = CreateGlobalEntity(globals);
  EXPECT_EQ(g.Coin, 450);
  EXPECT_EQ(g.CurrentLevel, 12);
  EXPECT_FALSE(g.FirstPlay);
  // The added "2" must come back beside the default "1": neither lost nor replaced by the
  // first-start set.
  EXPECT_EQ(g.DicGainThemeId, (engine::store::KeyOnlyMap{"1", "2"}));
  auto hp = db->GetCollection<HPEntity>();
  HPEntity h = CreateHPEntity(hp);
  EXPECT_EQ(h.Num, 0);  // no default overwrites a stored value
  EXPECT_EQ(h.RecoveryTicks, 1700000000);
}

// A member missing from a stored document takes its constructor value, not the first-start value.
// UnlockMaxLevel therefore reads 0 and not 1, FirstPlay reads false and not true, and the theme
// set is empty instead of holding "1". A new member that older saves need at some other value must
// get that value in the constructor.
TEST(StoredDocuments, OlderSaveReadsMissingMembersAsConstructorValues) {
  auto db = Database::OpenInMemory();
  auto globals = db->GetCollection<GlobalEntity>();
  // Raw() stores the JSON as given under key 1, past the typed field list, which makes it possible
  // to leave members out.
  ASSERT_TRUE(globals.Raw().Insert(1, json{{"Coin", 75}, {"CurrentLevel", 3}}));
  GlobalEntity g = CreateGlobalEntity(globals);
  EXPECT_EQ(g.Coin, 75);
  EXPECT_EQ(g.CurrentLevel, 3);
  EXPECT_EQ(g.FacebookID, "test_facebook_id");
  EXPECT_EQ(g.UnlockMaxLevel, 0);
  EXPECT_FALSE(g.FirstPlay);
  EXPECT_TRUE(g.DicGainThemeId.Empty());

  auto rewards = db->GetCollection<RewardEntity>();
  ASSERT_TRUE(rewards.Raw().Insert(1, json{{"RRESULT_GOLD_LEVEL", 9}, {"LastRewardGoldLevel", 10}}));
  RewardEntity r = CreateRewardEntity(rewards);
  EXPECT_EQ(r.RRESULT_GOLD_LEVEL, 5);  // memory only, whatever was stored
  EXPECT_EQ(r.LastRewardGoldLevel, 10);
  // Neither this member nor the next was stored. For RewardEntity the constructor values equal the
  // first-start values, so 5 and 2 come back here as well.
  EXPECT_EQ(r.NextRewardGoldLevel, 5);
  EXPECT_EQ(r.NextRewardThemeId, 2);
  // Moves the member off its default first, so the check shows that it is left out whatever it
  // holds.
  r.RRESULT_GOLD_LEVEL = 7;
  EXPECT_FALSE(engine::store::ToJson(r).contains("RRESULT_GOLD_LEVEL"));
}

// Here the key is the level number and not the fixed 1. The first call for level 7 inserts an
// empty record; the second finds it and must return the changed one without adding another, so the
// count stays 1 until level 8 is asked for.
TEST(StoredDocuments, LevelInfoIsCreatedPerLevel) {
  auto db = Database::OpenInMemory();
  auto infos = db->GetCollection<LevelInfoEntity>();
  LevelInfoEntity seven = CreateLevelInfoEntity(infos, 7);
  EXPECT_EQ(seven, (LevelInfoEntity{7, "", "", 0, 0}));
  seven.TryCount = 2;
  seven.Theme = "COLORS";
  ASSERT_TRUE(infos.Update(seven));
  EXPECT_EQ(CreateLevelInfoEntity(infos, 7), seven);
  EXPECT_EQ(infos.Count(), 1);
  EXPECT_EQ(CreateLevelInfoEntity(infos, 8).Id, 8);
  EXPECT_EQ(infos.Count(), 2);
}

// The daily modes use the fixed ids 2, 3 and 4, apart from the stored level's id 1. Their Create
// functions take no collection, so asking for an entity stores nothing.
TEST(StoredDocuments, DailyModeLevelEntitiesAreNewAndUnsaved) {
  LevelEntity a = CreatePhotoLevelEntity(), b = CreatePhotoLevelEntity();
  EXPECT_EQ(a.Id, 2);
  EXPECT_EQ(a.TipWord, "");
  EXPECT_FALSE(a.TipMap);
  a.Words = {"CAT"};
  EXPECT_TRUE(b.Words.empty());  // two requests, two instances
  EXPECT_EQ(CreateCluesLevelEntity().Id, 3);
  EXPECT_EQ(CreateDailyLevelEntity().Id, 4);
  // Their saves change nothing: no document carries those ids.
  auto db = Database::OpenInMemory();
  auto levels = db->GetCollection<LevelEntity>();
  // Stores the level with id 1, so the collection is not empty when the update is tried.
  CreateLevelEntity(levels);
  a.Remainder = 3;
  // Update changes existing documents and does not insert. Id 2 is not stored, so it returns false
  // and the count stays 1; an update that also inserted would leave a daily level in the save.
  EXPECT_FALSE(levels.Update(a));
  EXPECT_EQ(levels.Count(), 1);
}

// The argument is a count: 3 gives the keys "1" to "3". Zero or a negative count gives an empty
// set and no error.
TEST(StoredDocuments, InitialThemeIds) {
  EXPECT_EQ(CreateInitThemeId(3), (engine::store::KeyOnlyMap{"1", "2", "3"}));
  EXPECT_TRUE(CreateInitThemeId(0).Empty());
  EXPECT_TRUE(CreateInitThemeId(-4).Empty());
}

// Members are found by name, so their order and spacing in the text do not matter. Both an empty
// and a malformed text give no result, so callers must test it before use.
TEST(StoredDocuments, ChapterText) {
  auto chapter = GetChapterEntity(R"({"level_count":2000,"chapter_level_count": 10})");
  ASSERT_TRUE(chapter);
  EXPECT_EQ(chapter->level_count, 2000);
  EXPECT_EQ(chapter->chapter_level_count, 10);
  EXPECT_FALSE(GetChapterEntity(""));
  // The capture starts after the empty-text call, so the error it finds comes from the broken
  // array alone.
  engine::LogCapture log;
  EXPECT_FALSE(GetChapterEntity("[1, 2"));
  EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "ChapterEntity"));
}

// ---------------------------------------------------------------------------------------
// Each document through a file and back, with every member away from its default.

TEST(StoredDocumentsRoundTrip, Profile) {
  // A member left out of the field list would come back with its constructor value and break the
  // comparison, provided it was changed here first. A new member therefore needs a line in this
  // block too.
  GlobalEntity g = GlobalEntity::CreateDefault();
  g.FacebookID = "fb";
  g.CurrentLevel = 41;
  g.UnlockMaxLevel = 45;
  // Larger than 32 bits can hold (the unsigned limit is 4294967295), so a narrowing anywhere on
  // the way to the file or back would show.
  g.Coin = 9000000000;
  g.ShowThemeId = 1001;
  g.DicGainThemeId = {"1", "2", "1001"};
  g.FirstPlay = false;
  g.FacebookLogin = true;
  g.Prop1 = 1, g.Prop2 = 2, g.Prop3 = 3, g.Prop4 = 4;
  g.RemoveADs = g.FirstTutorial = g.IsFifthLevelGoldGot = g.DailyTutorial = g.IsRate = true;
  g.IsLimitIntervalTiming = g.FirstAirDrop = true;
  g.NextInstTime = 1, g.LastActiveTime = 2, g.LastGiftTime = 3, g.LastLeaveGameTime = 4;
  g.LastLimitGiftRecordTime = 5, g.NextInstTipTime = 6, g.RemoveInstTime = 7;
  g.Notification1200ID = 12, g.Notification1800ID = 18, g.CurShowLimitGiftId = 16, g.LastShowLimitGiftId = 15;
  EXPECT_EQ(ThroughFile(g), g);

  // Built by the constructor and not by CreateDefault, so the key is set by hand.
  // RRESULT_GOLD_LEVEL stays untouched because it is not stored: another value would come back as
  // 5.
  RewardEntity r;
  r.Id = 1;
  r.NextRewardThemeId = 4, r.LastRewardThemeLevel = 30, r.NextRewardGoldLevel = 15, r.LastRewardGoldLevel = 10;
  r.Gain = true, r.LastGamePopGiftTime = 1700000000, r.LastPopLevel = 44;
  EXPECT_EQ(ThroughFile(r), r);

  // These documents are filled by position, key first. Reordering members of the same type would
  // still compile but change what the braces mean.
  EXPECT_EQ(ThroughFile(SettingEntity{1, false, true, true}), (SettingEntity{1, false, true, true}));
  EXPECT_EQ(ThroughFile(NewerGuideEntity{1, true, false, true, false, true, true}),
            (NewerGuideEntity{1, true, false, true, false, true, true}));
  BonusWordEntity b{1, 12, 24, std::vector<std::string>{"TEA", "EAT"}};
  EXPECT_EQ(ThroughFile(b), b);
  CorrectWordFirstEntity c{1, 12, {"PINK", "RED"}};
  EXPECT_EQ(ThroughFile(c), c);
  EXPECT_EQ(ThroughFile(HPEntity{1, 13, 1700001800}), (HPEntity{1, 13, 1700001800}));
}

TEST(StoredDocumentsRoundTrip, OffersLevelsAndDaily) {
  LimitGiftEntity offer;
  offer.Id = 16;
  offer.PurchaseID = "pack_16";
  offer.Badge = "-50%";
  offer.Badge2 = "HOT";
  offer.Name = "Spyglass pack";
  offer.ExpireTime = 1700003600, offer.NextShowTime = 1700007200, offer.ShowInterval = 86400;
  offer.Gold = 500, offer.Prop1 = 1, offer.Prop2 = 2, offer.Prop3 = 3, offer.Cost = 199, offer.MinLevel = 10;
  offer.BuyStatus = true;
  offer.RequestTime = 1700000000;
  offer.PuchasingRecord = {{"1", 1700000100}};
  auto back = ThroughFile(offer);
  // ASSERT, because the lines below dereference the result.
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Id, 16);
  // Compares the stored form of both documents. The key is not part of that form, so it has its
  // own check above.
  EXPECT_EQ(engine::store::ToJson(*back), engine::store::ToJson(offer));
  EXPECT_EQ(back->PuchasingRecord, offer.PuchasingRecord);
  EXPECT_EQ(back->Cost, 199);

  LevelEntity l = LevelEntity::CreateDefault();
  l.ContentId = "c-12";
  l.TipWord = "BLACK";
  l.Column = l.RawColumn = 5;
  l.Row = 2, l.RawRow = 5;
  // Empty places must keep their position. Slot 1 is an empty text in Words while the same slot in
  // GainWords holds "BLACK", and the unset slots around it are not empty texts. Dropping or
  // merging the empties would shift the lists against each other.
  l.Words = {"PINK", "", "RED"};
  l.GainWords = {std::nullopt, "BLACK", std::nullopt};
  l.BonusWords = std::vector<std::string>{"LACK"};
  l.RawMTX = "00000000000000000REDKCALB";
  l.LastRawMTX = "0C0000P0000I0000NREDKKALB";
  l.ContentRc = "5,5";
  l.ParrotWord = "RED";
  l.Remainder = 2;
  // An optional map of sets: the numbers for each word must come back as a set, and the map as set
  // rather than missing.
  l.TipMap = std::map<std::string, std::set<int32_t>>{{"PINK", {0, 3}}};
  l.PaypalWord = "PINK";
  EXPECT_EQ(ThroughFile(l), l);

  EXPECT_EQ(ThroughFile(LevelInfoEntity{7, "COLORS", "c-7", 2, 1}), (LevelInfoEntity{7, "COLORS", "c-7", 2, 1}));
  EXPECT_EQ(ThroughFile(DailyInfoEntity{1, "d-3", "FRUIT", true, 4}), (DailyInfoEntity{1, "d-3", "FRUIT", true, 4}));
  // The last member maps numbers to numbers. JSON object keys can only be text, so the storage
  // code must carry these keys in another form and restore them as numbers.
  TodayDailyEntity t{1, 1735689600, 3, 10, 21, 213, 7, 1001, true, {1, 3, 5}, {{1, 10}, {3, 1}}};
  EXPECT_EQ(ThroughFile(t), t);
  EXPECT_EQ(ThroughFile(DailyEntity{31, 1, 2}), (DailyEntity{31, 1, 2}));
  // The key comes from the argument. A new entity is not all zeros: its last member starts at 5.
  EXPECT_EQ(DailyEntity::CreateDefault(9), (DailyEntity{9, 0, 5}));
}

TEST(StoredDocumentsRoundTrip, WordDatabase) {
  // The key is the word itself. With no other members, the existence of the entry is all that a
  // Lexicon document records.
  EXPECT_EQ(ThroughFile(Lexicon{"apple"}), Lexicon{"apple"});
  WordTable w{"apple", {"a round fruit", "the tree that bears it"}};
  EXPECT_EQ(ThroughFile(w), w);
  // The inner braces fill the nested level content, which must return as one unit inside its
  // document.
  PhotoDailyEntity p{4, "p-4", {"CAT,DOG", "PETS", "4,4", "pets.jpg", "CAT0DOG000000000"}};
  EXPECT_EQ(ThroughFile(p), p);
  // The clues are lists per word and may differ in length: two for "SUN", one for "SEA".
  CluesDailyEntity c{2, "c-2", {"SUN,SEA", "SUMMER", "3,3", "SUN0SEA00"}, {{"SUN", {"hot", "bright"}}, {"SEA", {"blue"}}}};
  EXPECT_EQ(ThroughFile(c), c);
  // The key lives in its own column: level_id is not repeated in the document.
  EXPECT_FALSE(engine::store::ToJson(c).contains("level_id"));
}
