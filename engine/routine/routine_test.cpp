/*
 * Checks the routine scheduler from outside: small coroutines are started on hosts and frames are
 * stepped by hand, so no result depends on real time. The coroutines report through pointers into
 * the test's own variables, as log lines, step counts or destruction counts, which the test
 * compares between frames. The scheduler and the clock are shared by the whole process, so the
 * fixture clears both around every test.
 */
#include "engine/routine/routine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/routine/frame_waits.h"
#include "engine/routine/routine_host.h"
#include "engine/routine/routine_scheduler.h"

using namespace engine;

namespace {

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Routines().Clear();
    Time().Reset();
  }
  void TearDown() override {
    // Routines hold pointers to `log`, so they have to be gone before the fixture's members are
    // destroyed.
    Routines().Clear();
    Time().Reset();
  }
  // One frame of the app loop as far as routines are concerned.
  static void Frame() {
    // The clock moves first: a NextFrame() wait is not over until it has advanced, so stepping
    // first would resume such a routine one Frame() late.
    Time().Advance(FrameClock::kFixedStep);
    Routines().StepFrame();
    Routines().StepEndOfFrame();
  }
  std::vector<std::string> log;
};

// Records its destruction, so a test can see that a stopped frame's locals are destroyed.
struct Tracker {
  explicit Tracker(int* count) : count(count) {}
  ~Tracker() { ++*count; }
  int* count;
};

// Logs one entry inside StartRoutine and one per frame after it: with "a" and 2 frames, "a0" at
// the start, then "a1", then "aend". `name` is taken by value so that the coroutine frame owns it,
// since the frame outlives the call that created it.
Routine Steps(std::vector<std::string>* log, std::string name, int frames) {
  for (int i = 0; i < frames; ++i) {
    log->push_back(name + std::to_string(i));
    co_await NextFrame();
  }
  log->push_back(name + "end");
}

Routine Immediate(std::vector<std::string>* log) {
  log->push_back("ran");
  co_return;
}

Routine FrameThenEnd(std::vector<std::string>* log) {
  log->push_back("start");
  co_await EndOfFrame();
  log->push_back("end-of-frame");
  co_await NextFrame();
  log->push_back("next-frame");
  co_await EndOfFrame();
  log->push_back("end-of-frame2");
}

// Both kinds of wait report the unscaled time, so their ends can be compared on one clock.
Routine Seconds(double* resumedAt, float seconds, bool real) {
  if (real) {
    co_await WaitRealSeconds(seconds);
  } else {
    co_await WaitSeconds(seconds);
  }
  *resumedAt = Time().UnscaledTime();
}

Routine Until(bool* flag, int* resumes) {
  co_await WaitUntil([flag] { return *flag; });
  ++*resumes;
}

Routine Outer(std::vector<std::string>* log) {
  log->push_back("outer-start");
  co_await Steps(log, "inner", 2);
  log->push_back("outer-after");
}

// Has no end of its own, so `destroyed` rises only when the scheduler destroys the frame. `steps`
// is already 1 when StartRoutine returns.
Routine Endless(int* destroyed, int* steps) {
  Tracker tracker(destroyed);
  for (;;) {
    ++*steps;
    co_await NextFrame();
  }
}

}  // namespace

TEST_F(RoutineTest, FirstStepRunsInsideStartAndHandleGoesStale) {
  RoutineHost host;
  RoutineHandle done = host.StartRoutine(Immediate(&log));
  EXPECT_EQ(log, std::vector<std::string>{"ran"});
  // The handle is made before the first step runs. The routine ended in that step and Finish()
  // raised the slot's generation, so the handle is stale on arrival.
  EXPECT_FALSE(host.IsRunning(done));

  RoutineHandle h = host.StartRoutine(Steps(&log, "a", 2));
  EXPECT_EQ(log.back(), "a0");
  EXPECT_TRUE(host.IsRunning(h));
  Frame();
  EXPECT_EQ(log.back(), "a1");
  Frame();
  EXPECT_EQ(log.back(), "aend");
  EXPECT_FALSE(host.IsRunning(h));
  EXPECT_EQ(Routines().RoutineCount(), 0u);
  // The slot is reused, with a new generation: the old handle stays stale.
  RoutineHandle again = host.StartRoutine(Steps(&log, "b", 1));
  // Freed slots are taken from the back of the list, so the slot released last is the first one
  // reused.
  EXPECT_EQ(again.index, h.index);
  EXPECT_NE(again.generation, h.generation);
  host.StopRoutine(h);
  EXPECT_TRUE(host.IsRunning(again));
}

TEST_F(RoutineTest, NextFrameAndEndOfFrameOrder) {
  RoutineHost host;
  Time().Advance(FrameClock::kFixedStep);  // frame 1, started during the frame's ticks
  host.StartRoutine(FrameThenEnd(&log));
  Routines().StepFrame();
  EXPECT_EQ(log, std::vector<std::string>{"start"});
  Routines().StepEndOfFrame();
  EXPECT_EQ(log.back(), "end-of-frame");
  // A routine resumed at the end of frame 1 that waits a frame resumes in frame 2.
  Routines().StepFrame();
  // The clock still stands at frame 1, so this extra step finds the wait not over and keeps it.
  EXPECT_EQ(log.back(), "end-of-frame");
  Time().Advance(FrameClock::kFixedStep);
  Routines().StepFrame();
  EXPECT_EQ(log.back(), "next-frame");
  Routines().StepEndOfFrame();
  EXPECT_EQ(log.back(), "end-of-frame2");
}

// The step swaps its waits into `_due` before polling. "late0" is logged within the step because
// starting runs the first part at once, but the wait it then parks lands in the other list, so
// "lateend" needs a second frame.
TEST_F(RoutineTest, NextFrameStartedInAStepIsNotResumedTwiceInThatStep) {
  RoutineHost host;
  std::vector<std::string> order;
  struct Starter {
    static Routine Run(RoutineHost* host, std::vector<std::string>* log) {
      co_await NextFrame();
      log->push_back("starter");
      host->StartRoutine(Steps(log, "late", 1));
    }
  };
  host.StartRoutine(Starter::Run(&host, &order));
  Frame();
  EXPECT_EQ(order, (std::vector<std::string>{"starter", "late0"}));
  Frame();
  EXPECT_EQ(order.back(), "lateend");
}

// Two hosts are interleaved on purpose: going host by host would give x, z, y, while the shared
// sequence number gives x, y, z.
TEST_F(RoutineTest, ResumesInStartOrder) {
  RoutineHost first, second;
  second.StartRoutine(Steps(&log, "x", 2));
  first.StartRoutine(Steps(&log, "y", 2));
  second.StartRoutine(Steps(&log, "z", 2));
  log.clear();
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"x1", "y1", "z1"}));
}

TEST_F(RoutineTest, SecondsScaledAndUnscaled) {
  RoutineHost host;
  Time().SetTimeScale(0.5f);
  // Starting at -1 makes a wait that never ends fail the checks below.
  double scaledAt = -1, realAt = -1;
  host.StartRoutine(Seconds(&scaledAt, 0.5f, false));
  host.StartRoutine(Seconds(&realAt, 0.5f, true));
  for (int i = 0; i < 90; ++i) Frame();
  // Half a second of real time is 30 frames; half a second of game time at half speed is 60.
  EXPECT_NEAR(realAt, 30 * FrameClock::kFixedStep, 1e-6);
  EXPECT_NEAR(scaledAt, 60 * FrameClock::kFixedStep, 1e-6);
}

TEST_F(RoutineTest, ConditionCheckedOncePerFrame) {
  RoutineHost host;
  bool flag = false;
  int resumes = 0;
  RoutineHandle h = host.StartRoutine(Until(&flag, &resumes));
  Frame();
  Frame();
  EXPECT_EQ(resumes, 0);
  flag = true;
  EXPECT_EQ(resumes, 0);  // nothing runs between frame points
  Frame();
  EXPECT_EQ(resumes, 1);
  EXPECT_FALSE(host.IsRunning(h));
  // Already true when awaited: no wait at all.
  host.StartRoutine(Until(&flag, &resumes));
  EXPECT_EQ(resumes, 2);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndFirst) {
  RoutineHost host;
  RoutineHandle h = host.StartRoutine(Outer(&log));
  EXPECT_EQ(log, (std::vector<std::string>{"outer-start", "inner0"}));
  // The parent stays alive while it waits, and the nested routine is started on the parent's host,
  // so both count.
  EXPECT_EQ(host.RoutineCount(), 2u);
  Frame();
  EXPECT_EQ(log.back(), "inner1");
  Frame();
  // The parent goes on in the same step as the nested routine ends.
  EXPECT_EQ(log, (std::vector<std::string>{"outer-start", "inner0", "inner1", "innerend", "outer-after"}));
  EXPECT_FALSE(host.IsRunning(h));
  EXPECT_EQ(Routines().RoutineCount(), 0u);
}

// The nested routine is over before StartNested() can link it to its parent, so that returns false
// and the parent runs on inside StartRoutine, with no frame stepped.
TEST_F(RoutineTest, NestedRoutineThatEndsAtOnceDoesNotSuspend) {
  struct R {
    static Routine Run(std::vector<std::string>* log) {
      co_await Immediate(log);
      log->push_back("after");
    }
  };
  RoutineHost host;
  host.StartRoutine(R::Run(&log));
  EXPECT_EQ(log, (std::vector<std::string>{"ran", "after"}));
}

TEST_F(RoutineTest, StoppingDestroysTheFrameAndNeverResumes) {
  RoutineHost host;
  int destroyed = 0, stepsA = 0, stepsB = 0;
  RoutineHandle a = host.StartRoutine(Endless(&destroyed, &stepsA));
  RoutineHandle b = host.StartRoutine(Endless(&destroyed, &stepsB));
  host.StopRoutine(a);
  // The routine is parked, not running, so its frame is destroyed inside StopRoutine. Its wait
  // stays queued until the next step finds the generation changed and drops it.
  EXPECT_EQ(destroyed, 1);
  EXPECT_FALSE(host.IsRunning(a));
  Frame();
  EXPECT_EQ(stepsA, 1);
  EXPECT_EQ(stepsB, 2);
  host.StopRoutine(a);  // stale: nothing
  RoutineHost other;
  other.StopRoutine(b);  // not its routine: nothing
  EXPECT_TRUE(host.IsRunning(b));
  host.StopAllRoutines();
  EXPECT_EQ(destroyed, 2);
  Frame();
  EXPECT_EQ(stepsB, 2);
  EXPECT_EQ(Routines().RoutineCount(), 0u);
}

TEST_F(RoutineTest, StoppingTheParentStopsTheNestedRoutine) {
  struct R {
    static Routine Parent(int* destroyed, int* steps, bool* after) {
      co_await Endless(destroyed, steps);
      *after = true;
    }
  };
  RoutineHost host;
  int destroyed = 0, steps = 0;
  bool after = false;
  RoutineHandle parent = host.StartRoutine(R::Parent(&destroyed, &steps, &after));
  Frame();
  host.StopRoutine(parent);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(Routines().RoutineCount(), 0u);
  Frame();
  // One step at the start and one in the first frame; the second frame adds none.
  EXPECT_EQ(steps, 2);
  EXPECT_FALSE(after);
}

TEST_F(RoutineTest, NestedRoutineStoppedAloneLetsTheParentGoOnNextFrame) {
  // The nested routine is stopped by its cancelled wait; the parent is not stopped with it.
  struct R {
    static Routine Parent(CancellationToken token, int* destroyed, bool* after) {
      co_await Child(token, destroyed);
      *after = true;
    }
    static Routine Child(CancellationToken token, int* destroyed) {
      Tracker t(destroyed);
      // The condition never holds, so only the token can end this wait.
      co_await WaitUntil([] { return false; }, token);
    }
  };
  RoutineHost host;
  CancellationTokenSource source;
  int destroyed = 0;
  bool after = false;
  RoutineHandle parent = host.StartRoutine(R::Parent(source.Token(), &destroyed, &after));
  EXPECT_EQ(host.RoutineCount(), 2u);
  Frame();
  source.Cancel();
  Frame();
  EXPECT_EQ(destroyed, 1);
  // Cancelling made the step stop the child, and Finish() parked the parent again instead of
  // resuming it. That wait was added during the step, so it is first polled in the next frame.
  EXPECT_FALSE(after);
  EXPECT_TRUE(host.IsRunning(parent));
  Frame();
  EXPECT_TRUE(after);
  EXPECT_EQ(Routines().RoutineCount(), 0u);
}

TEST_F(RoutineTest, StopInsideItsOwnStepEndsAtTheNextWait) {
  struct R {
    static Routine SelfStop(RoutineHost* host, RoutineHandle* self, std::vector<std::string>* log,
                            int* destroyed) {
      Tracker t(destroyed);
      // This wait must come before `*self` is read: the first part runs inside StartRoutine,
      // before the test has assigned the returned handle.
      co_await NextFrame();
      // A running frame can't be destroyed under itself, so StopSlot() only sets `stopRequested`.
      // The rest of the step still runs, and ResumeFiber() ends the routine once it suspends.
      host->StopRoutine(*self);
      log->push_back("rest of step");
      co_await NextFrame();
      log->push_back("never");
    }
    static Routine StopAll(RoutineHost* host, std::vector<std::string>* log) {
      co_await NextFrame();
      host->StopAllRoutines();
      log->push_back("stopped all");
      co_await NextFrame();
      log->push_back("never");
    }
  };
  RoutineHost host;
  RoutineHandle self;
  int destroyed = 0;
  self = host.StartRoutine(R::SelfStop(&host, &self, &log, &destroyed));
  Frame();
  EXPECT_EQ(log, std::vector<std::string>{"rest of step"});
  EXPECT_EQ(destroyed, 1);
  EXPECT_FALSE(host.IsRunning(self));

  log.clear();
  int steps = 0;
  host.StartRoutine(Endless(&destroyed, &steps));
  host.StartRoutine(R::StopAll(&host, &log));
  Frame();
  Frame();
  EXPECT_EQ(log, std::vector<std::string>{"stopped all"});
  EXPECT_EQ(Routines().RoutineCount(), 0u);
}

TEST_F(RoutineTest, DestroyingTheHostMidWaitStopsItsRoutines) {
  int destroyed = 0, steps = 0;
  double at = -1;
  auto host = std::make_unique<RoutineHost>();
  host->StartRoutine(Endless(&destroyed, &steps));
  host->StartRoutine(Seconds(&at, 1.0f, false));
  RoutineHost survivor;
  int survivorSteps = 0;
  survivor.StartRoutine(Endless(&destroyed, &survivorSteps));
  Frame();
  host.reset();
  EXPECT_EQ(destroyed, 1);
  // Ninety frames are 1.5 seconds, well past the 1 second wait, so `at` would have changed had
  // that routine survived.
  for (int i = 0; i < 90; ++i) Frame();
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(at, -1);
  // One step at the start, one in the first frame and 90 in the loop.
  EXPECT_EQ(survivorSteps, 92);
}

TEST_F(RoutineTest, HostDestroyedInsideItsOwnRoutine) {
  struct R {
    static Routine Suicide(std::unique_ptr<RoutineHost>* owner, int* destroyed,
                           std::vector<std::string>* log) {
      Tracker t(destroyed);
      co_await NextFrame();
      // Destroys the host while its routine is running. StopHost() clears the fiber's host pointer
      // and leaves the frame alive until the next wait, so the locals and parameters can still be
      // used on the next line.
      owner->reset();
      log->push_back("after reset");
      co_await NextFrame();
      log->push_back("never");
    }
  };
  auto host = std::make_unique<RoutineHost>();
  int destroyed = 0;
  host->StartRoutine(R::Suicide(&host, &destroyed, &log));
  Frame();
  EXPECT_EQ(host, nullptr);
  EXPECT_EQ(destroyed, 1);
  Frame();
  EXPECT_EQ(log, std::vector<std::string>{"after reset"});
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineWithALogLine) {
  struct R {
    static Routine Throws() {
      // Waiting first makes the exception arise inside a scheduler step, not inside StartRoutine.
      co_await NextFrame();
      throw std::runtime_error("bad step");
    }
  };
  LogCapture capture;
  RoutineHost host;
  RoutineHandle h = host.StartRoutine(R::Throws());
  Frame();
  EXPECT_FALSE(host.IsRunning(h));
  EXPECT_TRUE(capture.Contains(LogChannel::Error, "bad step"));
}

TEST_F(RoutineTest, ClearStopsEverything) {
  RoutineHost host;
  int destroyed = 0, steps = 0;
  host.StartRoutine(Endless(&destroyed, &steps));
  host.StartRoutine(Outer(&log));
  Routines().Clear();
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(Routines().RoutineCount(), 0u);
  // Stopping routines alone would leave their stale waits counted here; Clear() also empties both
  // queues.
  EXPECT_EQ(Routines().WaitCount(), 0u);
}
