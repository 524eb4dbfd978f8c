/*
 * Runs the lives controller against a stored document and a controlled clock. A typical test
 * stores lives, launches a session, then acts on the controller or plays time forward, and
 * compares the live count, the saved document and the recorded signals. Due times are written
 * relative to kLaunch, the wall time at launch, so they can be checked to the second.
 */
#include "data/hp_controller.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/profile_test_support.h"
#include "data/revive_data.h"
#include "data/time_helper.h"
#include "engine/core/log.h"

namespace tessary {
namespace {

using testing_profile::kLaunch;
constexpr int64_t kCd = HPController::RECOVERY_CD;

class HPControllerTest : public testing_profile::ProfileTest {
 protected:
  // Must be called before Launch, because the controller copies the entity when it is injected.
  // Starting from the default keeps the document's Id.
  void StoreLives(int32_t num, int64_t recoveryTicks) {
    HPEntity e = HPEntity::CreateDefault();
    e.Num = num;
    e.RecoveryTicks = recoveryTicks;
    Store(e);
  }
  int64_t Now() const { return engine::Wall().NowUnixSeconds(); }
};

TEST_F(HPControllerTest, FirstStartIsFullWithNoClock) {
  auto& hp = *Launch().hp;
  EXPECT_EQ(hp.HpEntity().Num, 10);
  EXPECT_EQ(hp.HpEntity().RecoveryTicks, 0);
  EXPECT_TRUE(hp.IsMax());
  EXPECT_FALSE(hp.IsRecovering());
  EXPECT_EQ(Stored<HPEntity>().Num, 10);
}

TEST_F(HPControllerTest, SpendingStartsTheClockOnlyWhenDroppingBelowFull) {
  struct Case {
    int32_t lives;
    int64_t dueBefore;
    bool spent;
    int32_t after;
    int64_t dueAfter;
  };
  // In turn: leaving full starts the clock, a running clock keeps its due time, 12 to 11 is still
  // full and needs none, and with no life left nothing changes.
  const Case cases[] = {
      {10, 0, true, 9, kLaunch + kCd},
      {9, kLaunch + 100, true, 8, kLaunch + 100},
      {12, 0, true, 11, 0},
      {0, kLaunch + 100, false, 0, kLaunch + 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lives);
    StoreLives(c.lives, c.dueBefore);
    auto& s = Launch();
    EXPECT_EQ(s.hp->UseHP(), c.spent);
    EXPECT_EQ(s.hp->HpEntity().Num, c.after);
    EXPECT_EQ(Stored<HPEntity>().Num, c.after);
    EXPECT_EQ(Stored<HPEntity>().RecoveryTicks, c.dueAfter);
    // A refused spend fires nothing. The exact count also shows that launching with no life due
    // fires no lives signal.
    ASSERT_EQ(s.signals.lives.size(), c.spent ? 1u : 0u);
    if (c.spent) {
      EXPECT_EQ(s.signals.lives[0].Type, SignalType::Use);
      EXPECT_EQ(s.signals.lives[0].num, 1);
    }
  }
}

TEST_F(HPControllerTest, AddingLivesClearsTheClockOnlyWhenFull) {
  struct Case {
    int32_t lives, add, after;
    int64_t dueAfter;
  };
  // 3 + 5 = 8 stays below full and keeps the pending due time; 7 + 5 = 12 passes full and drops
  // it.
  const Case cases[] = {{3, 5, 8, kLaunch + 100}, {7, 5, 12, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lives);
    StoreLives(c.lives, kLaunch + 100);
    auto& s = Launch();
    // Leaves only the signal of the AddHP call below to be counted.
    s.signals.lives.clear();
    s.hp->AddHP(c.add);
    EXPECT_EQ(Stored<HPEntity>().Num, c.after);
    EXPECT_EQ(Stored<HPEntity>().RecoveryTicks, c.dueAfter);
    ASSERT_EQ(s.signals.lives.size(), 1u);
    EXPECT_EQ(s.signals.lives[0].Type, SignalType::Refresh);
    EXPECT_EQ(s.signals.lives[0].num, c.add);
  }
  engine::LogCapture log;
  // Relaunches on the 12 lives saved by the last row above, so the expected count here depends on
  // the order of the rows.
  Launch().hp->AddHP(-3);
  EXPECT_EQ(Stored<HPEntity>().Num, 12);
  EXPECT_TRUE(log.Contains("refused"));
}

TEST_F(HPControllerTest, TheLoopAddsTheDueLifeWithinASecondAndEnds) {
  StoreLives(9, kLaunch + 30);
  auto& s = Launch();
  EXPECT_TRUE(s.hp->IsRecovering());
  // The life is due at 30 seconds and the loop looks once a second, so it is still absent at 29.5
  // and must be there by 31.
  Play(29.5);
  EXPECT_EQ(s.hp->HpEntity().Num, 9);
  Play(1.5);
  EXPECT_EQ(s.hp->HpEntity().Num, 10);
  EXPECT_EQ(Stored<HPEntity>().Num, 10);
  EXPECT_EQ(Stored<HPEntity>().RecoveryTicks, 0);
  // The routine waits one more second after adding the last life before it sees the full count and
  // ends.
  Play(1.5);
  EXPECT_FALSE(s.hp->IsRecovering());
}

TEST_F(HPControllerTest, LivesSpentAfterTheLoopEndedRecoverInTheSameRun) {
  auto& s = Launch();
  EXPECT_FALSE(s.hp->IsRecovering());
  ASSERT_TRUE(s.hp->UseHP());
  // The second spend keeps the first one's due time. At 1801 seconds the count goes from 8 to 9
  // and the due time moves to kLaunch + 3600; the second stretch reaches 3601 seconds and takes
  // that life too.
  ASSERT_TRUE(s.hp->UseHP());
  EXPECT_TRUE(s.hp->IsRecovering());
  Play(kCd + 1);
  EXPECT_EQ(s.hp->HpEntity().Num, 9);
  EXPECT_EQ(Stored<HPEntity>().RecoveryTicks, kLaunch + 2 * kCd);
  Play(kCd);
  EXPECT_EQ(s.hp->HpEntity().Num, 10);
  Play(2);
  EXPECT_FALSE(s.hp->IsRecovering());
  // The earlier routine has ended, so this spend has to start a new one.
  ASSERT_TRUE(s.hp->UseHP());
  EXPECT_TRUE(s.hp->IsRecovering());
}

TEST_F(HPControllerTest, TimeAwayAddsTheLivesItEarnedAtLaunch) {
  struct Case {
    const char* name;
    int32_t lives;
    int64_t dueAgo;  // seconds before launch the next life was due
    int32_t after;
    int64_t dueAfter;
  };
  // Six hours earn 21600 / 1800 + 1 = 13 lives, but only 6 fit and the clock is cleared. 3601
  // seconds earn 3 and leave the next due 1799 seconds after launch. A negative dueAgo puts the
  // due time in the future.
  const Case cases[] = {
      {"six hours", 4, 6 * 3600, 10, 0},
      {"just due", 4, 10, 5, kLaunch - 10 + kCd},
      {"three lives' worth", 4, 2 * kCd + 1, 7, kLaunch - (2 * kCd + 1) + 3 * kCd},
      {"not yet due", 4, -60, 4, kLaunch + 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoreLives(c.lives, kLaunch - c.dueAgo);
    auto& s = Launch();
    EXPECT_EQ(s.hp->HpEntity().Num, c.after);
    EXPECT_EQ(Stored<HPEntity>().Num, c.after);
    EXPECT_EQ(Stored<HPEntity>().RecoveryTicks, c.dueAfter);
    EXPECT_EQ(s.hp->IsRecovering(), c.after < 10);
  }
}

// With a due time of 0 the recovery step returns at once, so without the repair in Initialize the
// loop would run and never add a life. The new clock gives a full 1800 seconds from launch.
TEST_F(HPControllerTest, LivesBelowFullWithoutAClockGetOne) {
  StoreLives(6, 0);
  engine::LogCapture log;
  auto& s = Launch();
  EXPECT_EQ(Stored<HPEntity>().RecoveryTicks, kLaunch + kCd);
  EXPECT_TRUE(s.hp->IsRecovering());
}

TEST_F(HPControllerTest, CountdownIsNeverNegative) {
  struct Case {
    const char* name;
    int32_t lives;
    int64_t due;
    double wallAfterLaunch;  // seconds the wall clock moves on, with no frame in between
    int64_t duration;
    const char* text;
  };
  // The text runs one second behind the duration: 1800 shows 29:59, and 3700 shows 3699 seconds,
  // 1:01:39.
  const Case cases[] = {
      {"none pending", 10, 0, 0, 0, "00:00"},
      {"pending", 9, kLaunch + kCd, 0, kCd, "29:59"},
      {"over an hour", 9, kLaunch + 3700, 0, 3700, "1:01:39"},
      {"due, not yet taken", 9, kLaunch + 5, 10, 0, "00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every row needs launch time again, whatever the row before advanced. SetFixed takes
    // milliseconds while kLaunch is in seconds.
    engine::Wall().SetFixed(kLaunch * 1000);
    StoreLives(c.lives, c.due);
    auto& s = Launch();
    // Moves only the wall clock. No frame runs, so the loop cannot take the due life and the
    // countdown meets a due time already 5 seconds past.
    engine::Wall().Advance(c.wallAfterLaunch);
    EXPECT_EQ(s.hp->RecoveryDuration(), c.duration);
    EXPECT_EQ(TimeHelper::FormatSec2(s.hp->RecoveryDuration()), c.text);
  }
}

TEST_F(HPControllerTest, ReviveScreenRecords) {
  auto& s = Launch();
  int ran = 0;
  s.hp->ShowUIRevive("Main", nullptr);
  s.hp->ShowUILevelFromNextLevel([&ran] { ++ran; });
  s.hp->ShowUIReviveFromUILevel(7);
  ASSERT_EQ(s.signals.screens.size(), 3u);
  for (const UISignal& shown : s.signals.screens) {
    EXPECT_EQ(shown.Name, "Revive");
    EXPECT_EQ(shown.eState, EState::EShow);
  }
  auto data = [&](int i) { return std::dynamic_pointer_cast<ReviveData>(s.signals.screens[i].data); };
  // The cast gives null for a record of another type, so this has to hold before the records are
  // read.
  ASSERT_TRUE(data(0) && data(1) && data(2));
  EXPECT_EQ(data(0)->PreUI, "Main");
  EXPECT_FALSE(data(0)->CompleteAction);
  EXPECT_EQ(data(1)->PreUI, "");
  data(1)->CompleteAction();
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(data(2)->PreUI, "Level");
  // Holds its own reference, because the loop below clears the list the record came from.
  const std::shared_ptr<ReviveData> fromLevel = data(2);

  for (bool running : {false, true}) {
    SCOPED_TRACE(running);
    s.game.started = running;
    s.signals.screens.clear();
    s.signals.starts.clear();
    s.signals.switches.clear();
    s.info.gameEnds.clear();
    // The same completion runs twice and starts level 7 both times, since the controller keeps the
    // chosen level. Only the pass with a level in play records an end, with the value false.
    fromLevel->CompleteAction();
    ASSERT_EQ(s.signals.screens.size(), 2u);
    EXPECT_EQ(s.signals.screens[0].Name, "Main");
    EXPECT_EQ(s.signals.screens[0].eState, EState::EClose);
    EXPECT_EQ(s.signals.screens[1].Name, "Level");
    EXPECT_EQ(s.signals.screens[1].eState, EState::EClose);
    ASSERT_EQ(s.signals.starts.size(), 1u);
    EXPECT_EQ(s.signals.starts[0].Level, 7);
    EXPECT_EQ(s.signals.starts[0].Type, GameType::Common);
    EXPECT_TRUE(s.signals.starts[0].Force);
    ASSERT_EQ(s.signals.switches.size(), 1u);
    EXPECT_FALSE(s.signals.switches[0].IsMainToWindow);
    EXPECT_EQ(s.info.gameEnds, running ? std::vector<bool>{false} : std::vector<bool>{});
  }
}

}  // namespace
}  // namespace tessary
