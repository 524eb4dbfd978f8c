/*
 * Checks the installer's bindings against a save database: what a first start writes, what a
 * second start reads back, and who may resolve which document. Most tests call Launch from the
 * shared fixture, which runs the installer and returns the services made. Tests that need an
 * existing save call Store before Launch. The last test builds its own container in order to bind
 * a WordController itself.
 */
#include "data/entity_installer.h"

#include <gtest/gtest.h>

#include "data/chapter_entity.h"
#include "data/level_content_source.h"
#include "data/level_data_controller.h"
#include "data/profile_test_support.h"
#include "data/signal_installer.h"
#include "data/today_daily_entity.h"
#include "data/word_controller.h"
#include "engine/core/log.h"

namespace tessary {
namespace {

using engine::store::Collection;

// Adds nothing of its own; the separate name groups these tests, while Launch, Store, Stored and
// the databases come from ProfileTest.
class EntityInstallerTest : public testing_profile::ProfileTest {};

// Stored reads the documents from the database rather than from the services, so the test proves
// the inserts and not just the values in memory.
TEST_F(EntityInstallerTest, FirstStartInsertsEverySingletonDocumentWithItsDefaults) {
  Launch();
  EXPECT_EQ(Stored<GlobalEntity>(), GlobalEntity::CreateDefault());
  EXPECT_EQ(Stored<RewardEntity>(), RewardEntity::CreateDefault());
  EXPECT_EQ(Stored<SettingEntity>(), SettingEntity::CreateDefault());
  EXPECT_EQ(Stored<NewerGuideEntity>(), NewerGuideEntity::CreateDefault());
  EXPECT_EQ(Stored<BonusWordEntity>(), BonusWordEntity::CreateDefault());
  EXPECT_EQ(Stored<CorrectWordFirstEntity>(), CorrectWordFirstEntity::CreateDefault());
  EXPECT_EQ(Stored<HPEntity>(), HPEntity::CreateDefault());
  // Offers have no first-start document, so a launch must leave their collection empty.
  EXPECT_EQ(save->GetCollection<LimitGiftEntity>().Count(), 0);
}

TEST_F(EntityInstallerTest, SecondStartReadsWhatTheFirstWrote) {
  {
    // The inner scope keeps the first launch's reference from being used after the second Launch.
    auto& s = Launch();
    s.profile->AddGold(77, "test", false);
    s.profile->SetThemeId(4, false);
    s.profile->SetChangeSound(false);
    ASSERT_TRUE(s.hp->UseHP());
  }
  auto& s = Launch();
  EXPECT_EQ(s.profile->Coin(), 77);
  EXPECT_EQ(s.profile->ShowThemeId(), 4);
  // No step here adds theme 1, so its key has to come from the first-start values and survive the
  // addition of theme 4.
  EXPECT_TRUE(s.profile->IsGainThemeId(1));
  EXPECT_FALSE(s.profile->IsSoundOn());
  // The life used in the first run and the recovery time it started, RECOVERY_CD after the launch
  // time, are both read back from the store.
  EXPECT_EQ(s.hp->HpEntity().Num, 9);
  EXPECT_EQ(s.hp->HpEntity().RecoveryTicks, testing_profile::kLaunch + HPController::RECOVERY_CD);
}

TEST_F(EntityInstallerTest, DocumentsAreOfferedOnlyToTheirOwners) {
  auto& s = Launch();
  // A direct resolve has no owner that could meet the WhenInjectedInto condition, hence null. The
  // collection at the end carries no condition and is found.
  EXPECT_EQ(s.container.TryResolve<GlobalEntity>(), nullptr);
  EXPECT_EQ(s.container.TryResolve<HPEntity>(), nullptr);
  EXPECT_EQ(s.container.TryResolve<TodayDailyEntity>(), nullptr);
  EXPECT_EQ(s.container.TryResolve<LevelEntity>("Common"), nullptr);
  EXPECT_NE(s.container.TryResolve<Collection<TodayDailyEntity>>(), nullptr);
}

TEST_F(EntityInstallerTest, LevelRecordOfTheCurrentLevelIsCreatedAtItsFirstRequest) {
  // The profile must be in the store before Launch, because GlobalDataController reads it as the
  // scene starts.
  GlobalEntity g = GlobalEntity::CreateDefault();
  g.CurrentLevel = 7;
  g.UnlockMaxLevel = 7;
  Store(g);
  auto& s = Launch();
  LevelInfoEntity* first = s.container.Resolve<LevelInfoEntity>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Id, 7);
  EXPECT_EQ(first->PlayedCount + first->TryCount, 0);
  EXPECT_EQ(Stored<LevelInfoEntity>(7), LevelInfoEntity::CreateDefault(7));

  // Replaces the stored record without going through the container. Seeing TryCount 3 afterwards
  // shows that a resolve reads the collection again instead of handing out the first object.
  LevelInfoEntity changed = LevelInfoEntity::CreateDefault(7);
  changed.TryCount = 3;
  Store(changed);
  LevelInfoEntity* second = s.container.Resolve<LevelInfoEntity>();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->TryCount, 3);
}

TEST_F(EntityInstallerTest, DailyModeLevelEntitiesAreNewAtEveryRequest) {
  auto& s = Launch();
  const struct {
    const char* id;
    int64_t key;
  } modes[] = {{"Photo", 2}, {"Clues", 3}, {"Daily", 4}};
  for (const auto& mode : modes) {
    LevelEntity* a = s.container.Resolve<LevelEntity>(mode.id);
    LevelEntity* b = s.container.Resolve<LevelEntity>(mode.id);
    ASSERT_TRUE(a && b) << mode.id;
    // Distinct addresses with equal ids show that the binding is transient.
    EXPECT_NE(a, b);
    EXPECT_EQ(a->Id, mode.key);
    EXPECT_EQ(b->Id, mode.key);
  }
  // Resolving the Photo entity must not save it, so key 2 stays absent.
  EXPECT_FALSE(save->GetCollection<LevelEntity>().FindById(2).has_value());
}

TEST_F(EntityInstallerTest, GridModelReadsItsStoredCommonLevel) {
  auto& s = Launch();
  // Making LevelDataController injects its Common level and its DailyInfoEntity, and that
  // injection inserts both records under key 1.
  auto* levels = s.container.Resolve<LevelDataController>();
  ASSERT_NE(levels, nullptr);
  EXPECT_EQ(levels->CurrentLevelEntity().Id, 1);
  EXPECT_TRUE(save->GetCollection<LevelEntity>().FindById(1).has_value());
  EXPECT_TRUE(save->GetCollection<DailyInfoEntity>().FindById(1).has_value());
}

TEST_F(EntityInstallerTest, ChapterLayoutAndContentProvidersComeFromTheLevelContentSource) {
  engine::LogCapture log;  // the word service finds no asset system here
  // This local hides the fixture's member of the same name, which is why the next line reaches the
  // database through this.
  WordController words;
  DocumentDatabases databases{save.get(), this->words.get()};
  engine::Container c;
  // Signals are installed first, since GlobalDataController resolves the SignalBus when it is
  // injected.
  c.Install<SignalInstaller>();
  c.BindInstance(words);
  c.BindInstance(databases);
  c.Install<EntityInstaller>();
  ChapterEntity* a = c.Resolve<ChapterEntity>();
  ChapterEntity* b = c.Resolve<ChapterEntity>();
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->level_count, 2000);
  EXPECT_EQ(a->chapter_level_count, 10);
  EXPECT_NE(dynamic_cast<LevelContentSource*>(c.Resolve<ILevelContentProviders>()), nullptr);
}

}  // namespace
}  // namespace tessary
