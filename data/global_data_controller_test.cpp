/*
 * Runs the player profile against a test scene and checks its answers, the signals and port calls
 * it makes, and the documents it leaves in the store. The usual path is to Store the starting
 * documents, then Launch, then call the profile and compare its getters with Stored. The order
 * matters because the profile takes its documents in when it is injected, so a document stored
 * afterwards would not reach it. Table-driven tests launch again for every row, so balances,
 * signal counts and port records start fresh each time. Reading the store back is what proves the
 * write-through rule; a getter alone would pass with an unsaved change.
 */
#include "data/global_data_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/coin_reasons.h"
#include "data/global_const.h"
#include "data/revive_data.h"
#include "data/profile_test_support.h"
#include "engine/core/log.h"

namespace tessary {
namespace {

using testing_profile::kLaunch;

// The builders below only return a document in memory; it has no effect until the test passes it
// to Store, before Launch.
class GlobalDataControllerTest : public testing_profile::ProfileTest {
 protected:
  GlobalEntity Profile(int64_t coin) {
    GlobalEntity g = GlobalEntity::CreateDefault();
    g.Coin = coin;
    return g;
  }
  // Equal arguments mean the player is on the highest unlocked level; current below unlockMax
  // means a replay. Rewards, unlocking and the bonus-word count depend on that difference.
  GlobalEntity AtLevel(int32_t current, int32_t unlockMax) {
    GlobalEntity g = GlobalEntity::CreateDefault();
    g.CurrentLevel = current;
    g.UnlockMaxLevel = unlockMax;
    return g;
  }
};

// Nothing is stored beforehand, so every value here comes from the defaults.
TEST_F(GlobalDataControllerTest, FirstStartProfile) {
  auto& s = Launch();
  auto& p = *s.profile;
  EXPECT_EQ(p.CurrentLevel(), 1);
  EXPECT_EQ(p.UnlockMaxLevel(), 1);
  EXPECT_EQ(p.Coin(), 0);
  EXPECT_EQ(p.ShowThemeId(), 1);
  EXPECT_TRUE(p.IsGainThemeId(1));
  EXPECT_FALSE(p.IsGainThemeId(2));
  // Counts never go below 0, so a sum of 0 proves that each of the four is 0.
  EXPECT_EQ(p.Prop1() + p.Prop2() + p.Prop3() + p.Prop4(), 0);
  EXPECT_TRUE(p.IsMusicOn());
  EXPECT_TRUE(p.IsSoundOn());
  EXPECT_FALSE(p.IsNotiOn());
  EXPECT_TRUE(p.IsFirstPlay());
  EXPECT_EQ(p.RRESULT_GOLD_LEVEL(), 5);
  // No setter has run, so it is the launch itself that puts the default document into the store.
  EXPECT_EQ(Stored<GlobalEntity>(), GlobalEntity::CreateDefault());
}

TEST_F(GlobalDataControllerTest, CoinsNeverGoBelowZeroAndEveryChangeIsSaved) {
  struct Case {
    const char* name;
    int64_t balance;
    std::function<bool(GlobalDataController&)> change;
    bool accepted;
    int64_t after;
    // Number of bare UICoinSignals expected. A gain fires one only with animation, a spend fires
    // one either way.
    int coinSignals;
    int traces;  // +1 gain, -1 spend, 0 none
  };
  // The rows sit on the edges of the rules. Adding 0 without animation still signals, which shows
  // that 0 takes the spend path. A negative TrySubGold would pass a plain balance comparison (99
  // >= -50) and become a gain of 50, so it has to be refused separately. In the last row INT64_MAX
  // - 1 plus 10 would overflow, and the balance stops at INT64_MAX while the call still counts as
  // accepted.
  const std::vector<Case> cases = {
      {"gain without animation", 10, [](auto& p) { return p.AddGold(100, CoinReason::MainAd, false); }, true,
       110, 0, +1},
      {"gain with animation", 10, [](auto& p) { return p.AddGold(100, CoinReason::MainAd, true); }, true, 110,
       1, +1},
      {"zero counts as a spend", 10, [](auto& p) { return p.AddGold(0, CoinReason::MainAd, false); }, true,
       10, 1, -1},
      {"spend within the balance", 150, [](auto& p) { return p.AddGold(-100, CoinReason::BuyLife, true); },
       true, 50, 1, -1},
      {"spend of the whole balance", 200, [](auto& p) { return p.AddGold(-200, CoinReason::BuyLife, true); },
       true, 0, 1, -1},
      {"spend beyond the balance", 150, [](auto& p) { return p.AddGold(-200, CoinReason::BuyLife, true); },
       false, 150, 0, 0},
      {"TrySubGold exactly the balance", 100,
       [](auto& p) { return p.TrySubGold(100, CoinReason::PropShuffle, false); }, true, 0, 1, -1},
      {"TrySubGold one short", 99, [](auto& p) { return p.TrySubGold(100, CoinReason::PropShuffle, false); },
       false, 99, 0, 0},
      {"TrySubGold of a negative amount", 99,
       [](auto& p) { return p.TrySubGold(-50, CoinReason::PropShuffle, false); }, false, 99, 0, 0},
      {"gain at the top of the range", INT64_MAX - 1,
       [](auto& p) { return p.AddGold(10, CoinReason::BuyCoins, false); }, true, INT64_MAX, 0, +1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Store(Profile(c.balance));
    auto& s = Launch();
    // Created after Launch, so it covers only what the change logs, such as the line for a refused
    // spend.
    engine::LogCapture log;
    EXPECT_EQ(c.change(*s.profile), c.accepted);
    EXPECT_EQ(s.profile->Coin(), c.after);
    // For a refused change this equals the balance stored at the start, so a partial write would
    // show up here.
    EXPECT_EQ(Stored<GlobalEntity>().Coin, c.after);
    EXPECT_EQ(s.signals.coin, c.coinSignals);
    // Has to stop the test on failure, because calls[0] is read below and an empty list has no
    // such element.
    ASSERT_EQ(s.trace.calls.size(), c.traces == 0 ? 0u : 1u);
    if (c.traces != 0) {
      EXPECT_EQ(s.trace.calls[0].add, c.traces > 0);
      // The trace gets the balance after the change, not before it: 110 for a gain of 100 on 10.
      EXPECT_EQ(s.trace.calls[0].balance, c.after);
      // One entry across both lists: a change is reported as added or as used, not as both.
      EXPECT_EQ(s.info.added.size() + s.info.used.size(), 1u);
    }
  }
}

TEST_F(GlobalDataControllerTest, CoinChangesCarryTheirReasonText) {
  Store(Profile(300));
  auto& s = Launch();
  ASSERT_TRUE(s.profile->TrySubGold(200, CoinReason::PropHint, false));
  ASSERT_EQ(s.trace.calls.size(), 1u);
  EXPECT_EQ(s.trace.calls[0].reason, "道具提示");
  // The amount keeps its sign on the way to both ports, so a spend of 200 arrives as -200.
  EXPECT_EQ(s.trace.calls[0].coin, -200);
  EXPECT_EQ(s.info.used, std::vector<int64_t>{-200});
}

// The profile and the lives take their ports once at injection; without them every change
// still happens and is saved, and the unbound ports are named once, not at every call.
TEST_F(GlobalDataControllerTest, WithoutTheServicesAboveTheProfileAndTheLivesSayItOnceAndGoOn) {
  Store(Profile(300));
  // Created before Launch, unlike in the other tests, because the lines about unbound ports are
  // written during injection.
  engine::LogCapture log;
  auto& s = Launch(false);
  auto unboundLines = [&log](const std::string& port) {
    int n = 0;
    for (const auto& record : log.Records())
      if (record.text.find(port + " is not bound") != std::string::npos) ++n;
    return n;
  };
  EXPECT_EQ(unboundLines("ICoinTrace"), 1);
  EXPECT_EQ(unboundLines("IPlayInfo"), 2);  // the profile's and the lives'
  EXPECT_EQ(unboundLines("IGameRunState"), 1);

  // Drops the injection lines, so the counts at the end of the test cover only the calls made from
  // here on.
  log.Clear();
  ASSERT_TRUE(s.profile->TrySubGold(200, CoinReason::PropHint, false));
  ASSERT_TRUE(s.profile->AddGold(50, CoinReason::MainAd, true));
  // Five wins from level 1 leave CurrentLevel at 6 and PassLevel at 5, the first coin level, so a
  // single question afterwards yields the reward.
  for (int32_t level = 1; level <= 5; ++level) s.profile->CheckIncrementLevel();
  bool isGain = false;
  int32_t next = 0;
  EXPECT_TRUE(s.profile->CheckRewardGold(isGain, next));
  EXPECT_TRUE(isGain);
  s.hp->ShowUIReviveFromUILevel(4);
  // Plays the part of the revive screen: it takes the data of the screen shown last and runs its
  // completion, which must start level 4.
  std::dynamic_pointer_cast<ReviveData>(s.signals.screens.back().data)->CompleteAction();
  // The sum has no term for the revive: completing it leaves the coins alone.
  EXPECT_EQ(Stored<GlobalEntity>().Coin, 300 - 200 + 50 + GlobalConst::GAME_LEVELPASS_COIN);
  ASSERT_EQ(s.signals.starts.size(), 1u);
  EXPECT_EQ(s.signals.starts[0].Level, 4);
  // The recording ports still exist in the scene but were not bound, so nothing may have reached
  // them.
  EXPECT_TRUE(s.trace.calls.empty() && s.info.used.empty() && s.info.gameEnds.empty());
  for (const char* port : {"ICoinTrace", "IPlayInfo", "IGameRunState"}) EXPECT_EQ(unboundLines(port), 0) << port;
}

TEST_F(GlobalDataControllerTest, PropsNeverGoBelowZero) {
  using Add = void (GlobalDataController::*)(int32_t);
  using Use = bool (GlobalDataController::*)();
  using Get = int32_t (GlobalDataController::*)() const;
  // Member pointers let one loop put all four props through the same steps, so a method wired to
  // the wrong count fails for that prop. The field pointer reads the same count from the stored
  // document.
  struct Prop {
    Add add;
    Use use;
    Get get;
    int32_t GlobalEntity::*field;
  };
  const Prop props[] = {
      {&GlobalDataController::AddProp1, &GlobalDataController::TryUseProp1, &GlobalDataController::Prop1,
       &GlobalEntity::Prop1},
      {&GlobalDataController::AddProp2, &GlobalDataController::TryUseProp2, &GlobalDataController::Prop2,
       &GlobalEntity::Prop2},
      {&GlobalDataController::AddProp3, &GlobalDataController::TryUseProp3, &GlobalDataController::Prop3,
       &GlobalEntity::Prop3},
      {&GlobalDataController::AddProp4, &GlobalDataController::TryUseProp4, &GlobalDataController::Prop4,
       &GlobalEntity::Prop4},
  };
  auto& s = Launch();
  auto& p = *s.profile;
  for (const Prop& prop : props) {
    // The count is still 0, so the use must be refused; if it went to -1 instead, the count after
    // adding 3 and using one would be 1, not 2.
    EXPECT_FALSE((p.*prop.use)());
    (p.*prop.add)(3);
    EXPECT_TRUE((p.*prop.use)());
    EXPECT_EQ((p.*prop.get)(), 2);
    EXPECT_EQ(Stored<GlobalEntity>().*prop.field, 2);
    (p.*prop.add)(-5);
    // 2 - 5 would be -3; the count stops at 0 and is saved that way.
    EXPECT_EQ((p.*prop.get)(), 0);
    EXPECT_EQ(Stored<GlobalEntity>().*prop.field, 0);
  }
}

// Each row starts with a word record of level 3 that holds one word, to show when a win clears it.
// Winning level 4 with 9 unlocked moves only the current level and leaves the record. Winning
// level 9 at the top moves both levels to 10, sets FirstPass and empties the record for level 10.
TEST_F(GlobalDataControllerTest, WinningMovesTheLevelAndUnlocksOnlyFromTheTop) {
  struct Case {
    int32_t current, unlockMax;
    int32_t nextCurrent, nextUnlockMax;
    bool firstPass;
    int64_t recordLevel;  // the word record's level afterwards (3 = untouched)
  };
  const Case cases[] = {
      {4, 9, 5, 9, false, 3},
      {9, 9, 10, 10, true, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    Store(AtLevel(c.current, c.unlockMax));
    CorrectWordFirstEntity record = CorrectWordFirstEntity::CreateDefault();
    record.RecordLevelID = 3;
    record.DicRecordWords.Add("CAT");
    Store(record);
    auto& s = Launch();
    s.profile->CheckIncrementLevel();
    EXPECT_EQ(s.profile->CurrentLevel(), c.nextCurrent);
    EXPECT_EQ(s.profile->UnlockMaxLevel(), c.nextUnlockMax);
    EXPECT_EQ(s.profile->FirstPass, c.firstPass);
    EXPECT_EQ(Stored<GlobalEntity>().UnlockMaxLevel, c.nextUnlockMax);
    EXPECT_EQ(Stored<GlobalEntity>().CurrentLevel, c.nextCurrent);
    EXPECT_EQ(Stored<CorrectWordFirstEntity>().RecordLevelID, c.recordLevel);
    // The record is empty exactly when the win was a first pass; after a replay CAT must still be
    // there.
    EXPECT_EQ(Stored<CorrectWordFirstEntity>().DicRecordWords.Empty(), c.firstPass);
  }
}

TEST_F(GlobalDataControllerTest, EntryLevelIgnoresTheCurrentLevelMarkerAndNonLevels) {
  auto& s = Launch();
  engine::LogCapture log;
  s.profile->EntryLevel(GameStartSignal::kCurrentLevel);
  s.profile->EntryLevel(0);
  // The first-play flag falls only when a level is really entered, so it also shows that both
  // calls above were ignored.
  EXPECT_TRUE(s.profile->IsFirstPlay());
  EXPECT_EQ(s.profile->CurrentLevel(), 1);
  s.profile->EntryLevel(7);
  EXPECT_FALSE(Stored<GlobalEntity>().FirstPlay);
  EXPECT_EQ(Stored<GlobalEntity>().CurrentLevel, 7);
}

// Wins on the highest level, one after the other: coins after levels 5, 10 and 15.
TEST_F(GlobalDataControllerTest, CoinRewardEveryFifthLevel) {
  auto& s = Launch();
  auto& p = *s.profile;
  std::vector<int32_t> rewarded;
  for (int32_t level = 1; level <= 15; ++level) {
    p.CheckIncrementLevel();
    // Starts as true so that a level without a reward has to write false.
    bool isGain = true;
    int32_t next = 0;
    // Read before the call, because a gain moves the stored level on. After level 5 the call
    // reports 5 while the store already holds 10.
    const int32_t nextBefore = Stored<RewardEntity>().NextRewardGoldLevel;
    EXPECT_TRUE(p.CheckRewardGold(isGain, next));
    EXPECT_EQ(next, nextBefore);
    if (!isGain) continue;
    rewarded.push_back(level);
    // Asking again before the next win must not pay twice: this level's decision is already
    // recorded.
    bool again = true;
    EXPECT_FALSE(p.CheckRewardGold(again, next)) << "asked twice at " << level;
    EXPECT_FALSE(again);
  }
  EXPECT_EQ(rewarded, (std::vector<int32_t>{5, 10, 15}));
  EXPECT_EQ(p.Coin(), 150);
  EXPECT_EQ(Stored<GlobalEntity>().Coin, 150);
  EXPECT_EQ(Stored<RewardEntity>().NextRewardGoldLevel, 20);
  // The rewards are added without animation, so no signal fires although 150 coins came in.
  EXPECT_EQ(s.signals.coin, 0);
  EXPECT_EQ(s.info.coinEvents.size(), 3u);
  EXPECT_EQ(s.trace.calls.at(0).reason, "关卡完成");
}

TEST_F(GlobalDataControllerTest, CoinRewardCases) {
  struct Case {
    const char* name;
    // nextGold is the level whose win pays next; lastGold is the CurrentLevel at which the reward
    // was last decided. With current 6 and lastGold 6 the question is already answered, while
    // lastGold 0 leaves it open.
    int32_t current, unlockMax, nextGold, lastGold;
    bool result, isGain;
    int64_t coins;
    int32_t storedNext;
  };
  // The last row shows that the coin level is a threshold and not an exact match: the level passed
  // is 6, the stored coin level is 5, and the 50 coins are still paid, with the next at 10.
  const Case cases[] = {
      {"after winning level 5", 6, 6, 5, 0, true, true, 50, 10},
      {"after winning level 6", 7, 7, 10, 6, true, false, 0, 10},
      {"a replayed level", 6, 9, 5, 0, false, false, 0, 5},
      {"already decided here", 6, 6, 5, 6, false, false, 0, 5},
      {"a reward level passed without asking", 7, 7, 5, 0, true, true, 50, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Store(AtLevel(c.current, c.unlockMax));
    RewardEntity r = RewardEntity::CreateDefault();
    r.NextRewardGoldLevel = c.nextGold;
    r.LastRewardGoldLevel = c.lastGold;
    Store(r);
    auto& s = Launch();
    // Starts as the opposite of the expected value, so the check fails if the call leaves it
    // unwritten.
    bool isGain = !c.isGain;
    int32_t next = 0;
    EXPECT_EQ(s.profile->CheckRewardGold(isGain, next), c.result);
    EXPECT_EQ(isGain, c.isGain);
    // The stored level is reported even when the answer is false.
    EXPECT_EQ(next, c.nextGold);
    EXPECT_EQ(Stored<GlobalEntity>().Coin, c.coins);
    EXPECT_EQ(Stored<RewardEntity>().NextRewardGoldLevel, c.storedNext);
  }
}

TEST_F(GlobalDataControllerTest, ThemeLadderWinsThemesInIdOrder) {
  auto& s = Launch();
  for (int32_t id = 2; id <= 3; ++id) {
    ThemeConfigData row;
    row.id = id;
    row.unlockcond = id * 5;  // theme 2 after level 10, theme 3 after level 15
    // The rows are added after Launch and are still found, so the profile reads the scene's own
    // table at the time of the call.
    s.themes.dataArray.push_back(row);
  }
  auto& p = *s.profile;
  std::vector<int32_t> wonAt;
  for (int32_t level = 1; level <= 20; ++level) {
    p.CheckIncrementLevel();
    bool isGain = false;
    ThemeConfigData next;
    const bool inLadder = p.CheckRewardTheme(isGain, next);
    // The win of level 15 gains theme 3 and moves the ladder to id 4, which has no row. From level
    // 16 on there is nothing left to win and the answer is false.
    EXPECT_EQ(inLadder, level < 16) << level;
    if (!inLadder) {
      // Past the end of the table the caller gets a row with only the id filled in, so every other
      // field must equal its default.
      ThemeConfigData placeholder;
      placeholder.id = 4;
      EXPECT_EQ(next, placeholder);
    }
    if (isGain) wonAt.push_back(level);
  }
  EXPECT_EQ(wonAt, (std::vector<int32_t>{10, 15}));
  EXPECT_EQ(p.ShowThemeId(), 3);
  EXPECT_TRUE(p.IsGainThemeId(2));
  EXPECT_TRUE(Stored<GlobalEntity>().DicGainThemeId.ContainsKey("3"));
  EXPECT_EQ(Stored<RewardEntity>().NextRewardThemeId, 4);
  // Themes won on the ladder are shown without a signal, although the shown theme went from 1 to
  // 3.
  EXPECT_TRUE(s.signals.themes.empty());
}

TEST_F(GlobalDataControllerTest, SetThemeIdStoresAChangeAndSignalsWhenAsked) {
  auto& s = Launch();
  s.profile->SetThemeId(3, true);
  ASSERT_EQ(s.signals.themes.size(), 1u);
  EXPECT_EQ(s.signals.themes[0].LastThemeId, 1);
  EXPECT_EQ(s.signals.themes[0].CurThemeId, 3);
  EXPECT_EQ(Stored<GlobalEntity>().ShowThemeId, 3);
  EXPECT_TRUE(Stored<GlobalEntity>().DicGainThemeId.ContainsKey("3"));

  // The one-argument form shows the current theme again. Nothing changes, yet the signal must
  // fire, with 3 as both previous and shown theme.
  s.profile->SetThemeId(true);
  ASSERT_EQ(s.signals.themes.size(), 2u);
  EXPECT_EQ(s.signals.themes[1].LastThemeId, 3);
  EXPECT_EQ(s.signals.themes[1].CurThemeId, 3);
  s.profile->SetThemeId(1, false);
  EXPECT_EQ(s.signals.themes.size(), 2u);
  EXPECT_EQ(Stored<GlobalEntity>().ShowThemeId, 1);
}

TEST_F(GlobalDataControllerTest, WelcomeBackRewardFromThreeDaysToTen) {
  constexpr int64_t kDay = 86400;
  struct Case {
    const char* name;
    int64_t leftAgo;  // 0: no absence pending
    bool result;
    int32_t reward;
  };
  // Only whole days count: 3 days less an hour is 255600 seconds, or 2 full days, and pays
  // nothing. 3 days pay 3 * 50 = 150, and 12 days are cut to 10, so 500.
  const Case cases[] = {
      {"no absence", 0, false, 0},
      {"2 days 23 hours", 3 * kDay - 3600, false, 0},
      {"3 days", 3 * kDay, true, 150},
      {"12 days", 12 * kDay, true, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GlobalEntity g = GlobalEntity::CreateDefault();
    // 0 is stored as it is, since it marks that no absence is pending; any other value is a time
    // before the launch.
    g.LastLeaveGameTime = c.leftAgo == 0 ? 0 : kLaunch - c.leftAgo;
    Store(g);
    auto& s = Launch();
    int32_t reward = -1;
    EXPECT_EQ(s.profile->CheckRegress(reward), c.result);
    EXPECT_EQ(reward, c.reward);
    EXPECT_EQ(Stored<GlobalEntity>().Coin, c.reward);
    // The leave time is cleared whether or not a reward was paid, which is why the second call
    // below finds no absence.
    EXPECT_EQ(Stored<GlobalEntity>().LastLeaveGameTime, 0);
    EXPECT_FALSE(s.profile->CheckRegress(reward)) << "a second call right after";
    EXPECT_EQ(Stored<GlobalEntity>().Coin, c.reward);
    if (c.result) {
      EXPECT_EQ(s.trace.calls.at(0).reason, "回归奖励");
    }
  }
}

TEST_F(GlobalDataControllerTest, BonusWordRewardAtTwentyFive) {
  auto& s = Launch();
  auto& p = *s.profile;
  std::vector<std::string> words;
  int32_t gold = -1;
  for (int i = 1; i <= 24; ++i) {
    words.push_back("W" + std::to_string(i));
    // Each call passes the level's whole list with one new word at the end and counts one towards
    // the reward, so 24 calls make 24, one short.
    p.GainBonusToEntity(1, words);
    EXPECT_FALSE(p.CheckBonusWordReward(gold));
    EXPECT_EQ(gold, 0);
  }
  EXPECT_FLOAT_EQ(p.GetBonusWordSlider(), 24.0f / 25.0f);
  words.push_back("W25");
  p.GainBonusToEntity(1, words);
  EXPECT_TRUE(p.CheckBonusWordReward(gold));
  EXPECT_EQ(gold, 25);
  EXPECT_EQ(Stored<GlobalEntity>().Coin, 25);
  EXPECT_EQ(Stored<BonusWordEntity>().HasCollectCount, 0);
  // The reward resets the counter only. The words stay, so the level still knows which ones were
  // found.
  EXPECT_EQ(Stored<BonusWordEntity>().Words->size(), 25u);
  EXPECT_EQ(s.trace.calls.at(0).reason, "额外单词收集");
  int32_t max = 0, cur = -1;
  p.GetBonusWordCount(max, cur);
  EXPECT_EQ(max, 25);
  EXPECT_EQ(cur, 0);
}

TEST_F(GlobalDataControllerTest, BonusWordsOfAReplayedLevelAreKeptButDoNotCount) {
  // Level 3 with 9 unlocked is a replay.
  Store(AtLevel(3, 9));
  auto& s = Launch();
  auto& p = *s.profile;
  p.GainBonusToEntity(3, {"ART", "TAR"});
  EXPECT_EQ(Stored<BonusWordEntity>().HasCollectCount, 0);
  std::vector<std::string> kept;
  EXPECT_FALSE(p.CheckBonusWordClear(3, kept));
  EXPECT_EQ(kept, (std::vector<std::string>{"ART", "TAR"}));
  // Another level's id clears the store. The list still holds two words from the call above, so it
  // must be emptied as well.
  EXPECT_TRUE(p.CheckBonusWordClear(4, kept));
  EXPECT_TRUE(kept.empty());
  EXPECT_EQ(Stored<BonusWordEntity>().SaveLevelId, 0);
  // The word list is removed altogether, not left as an empty list.
  EXPECT_FALSE(Stored<BonusWordEntity>().Words.has_value());
}

TEST_F(GlobalDataControllerTest, FlagsThatDependOnLevel) {
  struct Case {
    int32_t current, unlockMax;
    bool hasShowProp3, removeAds;
    bool propUnlock3, rate, banner;
  };
  // Prop 3 depends on its tutorial flag only at level 1. The rating is due at exactly 41, not at
  // the lower levels tried here. The banner needs more than 20, so 20 is without and 21 is with,
  // unless ads were removed.
  const Case cases[] = {
      {1, 1, false, false, false, false, false},  {1, 1, true, false, true, false, false},
      {2, 2, false, false, true, false, false},   {41, 41, false, false, true, true, true},
      {20, 20, false, false, true, false, false}, {21, 21, false, false, true, false, true},
      {21, 21, false, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.current << " prop3 " << c.hasShowProp3 << " ads "
                                    << c.removeAds);
    GlobalEntity g = AtLevel(c.current, c.unlockMax);
    g.RemoveADs = c.removeAds;
    Store(g);
    NewerGuideEntity guide = NewerGuideEntity::CreateDefault();
    guide.HasShowProp3 = c.hasShowProp3;
    Store(guide);
    auto& p = *Launch().profile;
    EXPECT_EQ(p.GetPropUnlock(3), c.propUnlock3);
    // Id 5 has no tutorial flag, so the level alone decides.
    EXPECT_EQ(p.GetPropUnlock(5), c.current > 1);
    EXPECT_EQ(p.IsRate(), c.rate);
    EXPECT_EQ(p.ShowBanner(), c.banner);
    if (c.rate) {
      // The level is still 41 afterwards, so only the stored flag can turn the prompt off.
      p.SetRate();
      EXPECT_FALSE(p.IsRate());
      EXPECT_TRUE(Stored<GlobalEntity>().IsRate);
    }
  }
}

TEST_F(GlobalDataControllerTest, SwitchesAndTutorialFlagsAreSaved) {
  auto& p = *Launch().profile;
  p.SetChangeMusic(false);
  p.SetChangeNoti(true);
  p.SetUnlockProp(2, true);
  // No prop has id 9; the call must leave the flag of prop 2, set just before, as it was.
  p.SetUnlockProp(9, true);
  p.SetGainBonusTutorial();
  p.SetFirstTutorial();
  EXPECT_FALSE(Stored<SettingEntity>().IsMusicOn);
  // Sound was not switched; saving the other two settings must not disturb it.
  EXPECT_TRUE(Stored<SettingEntity>().IsSoundOn);
  EXPECT_TRUE(Stored<SettingEntity>().IsNotiOn);
  EXPECT_TRUE(Stored<NewerGuideEntity>().HasShowProp2);
  EXPECT_TRUE(Stored<NewerGuideEntity>().HasGainBonus);
  EXPECT_FALSE(p.ShowGainBonusTutorial());
  EXPECT_FALSE(p.ShowGameTutorial());
  EXPECT_TRUE(Stored<GlobalEntity>().FirstTutorial);
}

TEST_F(GlobalDataControllerTest, SaveLimitGiftKeepsTheStoredOffer) {
  LimitGiftEntity offer;
  offer.Id = 16;
  offer.PurchaseID = "gift_spyglass";
  offer.Gold = 300;
  offer.ExpireTime = kLaunch + 600;
  Store(offer);
  auto& p = *Launch().profile;
  p.NewLimitGift(16);
  EXPECT_EQ(Stored<GlobalEntity>().CurShowLimitGiftId, 16);

  // The offer ends without a purchase. Its fields stay, no purchase time is added, it moves from
  // current to last shown, and the pause before the next offer starts at the present time.
  p.SaveLimitGift(16, false);
  LimitGiftEntity kept = Stored<LimitGiftEntity>(16);
  EXPECT_EQ(kept.PurchaseID, "gift_spyglass");
  EXPECT_EQ(kept.Gold, 300);
  EXPECT_TRUE(kept.PuchasingRecord.empty());
  GlobalEntity g = Stored<GlobalEntity>();
  EXPECT_EQ(g.CurShowLimitGiftId, 0);
  EXPECT_EQ(g.LastShowLimitGiftId, 16);
  EXPECT_TRUE(g.IsLimitIntervalTiming);
  EXPECT_EQ(g.LastLimitGiftRecordTime, kLaunch);

  // Offer 17 was not stored before. Buying it creates the entry, with the purchase time under key
  // "1".
  p.SaveLimitGift(17, true);
  ASSERT_TRUE(p.GetLimitGiftEntityById(17).has_value());
  EXPECT_EQ(p.GetLimitGiftEntityById(17)->PuchasingRecord.at("1"), kLaunch);
  EXPECT_FALSE(p.GetLimitGiftEntityById(18).has_value());
}

TEST_F(GlobalDataControllerTest, AMissingStoredProfileIsWrittenAnew) {
  auto& p = *Launch().profile;
  // Removes the stored document behind the running profile, so the next save finds nothing to
  // replace and has to insert it.
  ASSERT_TRUE(save->GetCollection<GlobalEntity>().Delete(1));
  engine::LogCapture log;
  p.AddGold(40, CoinReason::DailyGift, false);
  EXPECT_EQ(Stored<GlobalEntity>().Coin, 40);
}

}  // namespace
}  // namespace tessary
