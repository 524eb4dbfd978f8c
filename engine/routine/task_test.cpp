/*
 * Exercises coroutine tasks by stepping frames by hand, so waits end on predictable frames. The
 * helper coroutines run inside the call that makes them until they park at a wait; the fixture
 * then advances the shared clock and steps the shared scheduler, which resumes them. The tests
 * read the outcome from the task object, from what the coroutines write through pointers, or from
 * a counter raised when a coroutine's locals die.
 */
#include "engine/routine/task.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/routine/cancellation_token.h"
#include "engine/routine/frame_waits.h"
#include "engine/routine/routine_host.h"
#include "engine/routine/routine_scheduler.h"

using namespace engine;

namespace {

// The scheduler and the clock outlive a single test, so both are reset on each side of it; a wait
// or time scale left over would shift the next test's frame counts.
class TaskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Routines().Clear();
    Time().Reset();
  }
  void TearDown() override {
    Routines().Clear();
    Time().Reset();
  }
  // The clock moves first, so the waits stepped after it are measured against the new frame's
  // time.
  static void Frame() {
    Time().Advance(FrameClock::kFixedStep);
    Routines().StepFrame();
    Routines().StepEndOfFrame();
  }
  // Checks done only after a frame, so the count starts at 1 even if the condition held
  // beforehand; -1 means limit frames passed without it.
  static int FramesUntil(const std::function<bool()>& done, int limit = 1000) {
    for (int i = 1; i <= limit; ++i) {
      Frame();
      if (done()) return i;
    }
    return -1;
  }
};

// Lives as a local in a coroutine, so the count rises when the body ends or when its suspended
// frame is destroyed. That makes the freeing of a frame visible to a test.
struct Tracker {
  explicit Tracker(int* count) : count(count) {}
  ~Tracker() { ++*count; }
  int* count;
};

Task<int> DelayedValue(int value, int64_t ms, CancellationToken token = {}) {
  co_await Delay(ms, token);
  co_return value;
}

// Each log entry marks a resumption, so the log shows how far the chain got before a cancellation.
Task<int> Sum(CancellationToken token, std::vector<std::string>* log) {
  int a = co_await DelayedValue(2, 100, token);
  log->push_back("a");
  int b = co_await DelayedValue(3, 100, token);
  log->push_back("b");
  co_return a + b;
}

Task<> Count(int* n, int frames, CancellationToken token, int* destroyed) {
  Tracker t(destroyed);
  for (int i = 0; i < frames; ++i) {
    co_await NextFrames(1, token);
    ++*n;
  }
}

Task<std::string> Immediate() { co_return "now"; }

}  // namespace

TEST_F(TaskTest, ResultsThroughNestedTasks) {
  std::vector<std::string> log;
  Task<int> sum = Sum({}, &log);
  EXPECT_FALSE(sum.IsDone());
  // 100 ms = 6 frames of 1/60 s, twice.
  EXPECT_EQ(FramesUntil([&] { return sum.IsDone(); }), 12);
  EXPECT_TRUE(sum.IsCompleted());
  EXPECT_EQ(sum.Result(), 5);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));

  Task<std::string> now = Immediate();  // no wait: finished inside the call
  EXPECT_TRUE(now.IsCompleted());
  EXPECT_EQ(now.Result(), "now");
}

TEST_F(TaskTest, DelayFollowsGameTimeUnlessUnscaled) {
  Time().SetTimeScale(0.5f);
  struct T {
    static Task<> Wait(int64_t ms, DelayTime kind) { co_await Delay(ms, {}, kind); }
  };
  Task<> scaled = T::Wait(500, DelayTime::Scaled);
  Task<> unscaled = T::Wait(500, DelayTime::Unscaled);
  // 500 ms is 30 frames of real time; at half speed the scaled delay needs 1000 ms, so 60. The
  // checks against -1 keep the first frame on which each task was seen done.
  int unscaledAt = -1, scaledAt = -1;
  for (int i = 1; i <= 80; ++i) {
    Frame();
    if (unscaledAt < 0 && unscaled.IsDone()) unscaledAt = i;
    if (scaledAt < 0 && scaled.IsDone()) scaledAt = i;
  }
  EXPECT_EQ(unscaledAt, 30);
  EXPECT_EQ(scaledAt, 60);
}

TEST_F(TaskTest, NextFramesAndWaitUntil) {
  int n = 0, destroyed = 0;
  Task<> count = Count(&n, 3, {}, &destroyed);
  // The third resumption also leaves the loop, so the task is done in frame 3 and not one later.
  EXPECT_EQ(FramesUntil([&] { return count.IsDone(); }), 3);
  EXPECT_EQ(n, 3);

  bool flag = false;
  struct T {
    static Task<int> Until(bool* flag) {
      co_await WaitUntil([flag] { return *flag; });
      co_return 7;
    }
  };
  Task<int> until = T::Until(&flag);
  Frame();
  Frame();
  EXPECT_FALSE(until.IsDone());
  flag = true;
  Frame();
  ASSERT_TRUE(until.IsCompleted());
  EXPECT_EQ(until.Result(), 7);
}

TEST_F(TaskTest, CancelledBeforeTheWaitEndsQuietly) {
  CancellationTokenSource source;
  source.Cancel();
  std::vector<std::string> log;
  Task<int> sum = Sum(source.Token(), &log);
  Frame();
  // Done covers both endings; completed and cancelled tell them apart.
  EXPECT_TRUE(sum.IsDone());
  EXPECT_TRUE(sum.IsCancelled());
  EXPECT_FALSE(sum.IsCompleted());
  EXPECT_TRUE(log.empty());  // nothing after the cancelled wait ran
}

TEST_F(TaskTest, CancelledDuringAWaitStopsTheWholeChain) {
  CancellationTokenSource source;
  std::vector<std::string> log;
  Task<int> sum = Sum(source.Token(), &log);
  for (int i = 0; i < 8; ++i) Frame();  // first delay over, second running
  EXPECT_EQ(log, std::vector<std::string>{"a"});
  source.Cancel();
  Frame();
  EXPECT_TRUE(sum.IsCancelled());
  // Runs well past frame 12, where the second delay would have ended, to show that nothing resumes
  // late.
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(log, std::vector<std::string>{"a"});
  EXPECT_EQ(Routines().WaitCount(), 0u);
}

TEST_F(TaskTest, ForgottenTasksRunOnAndFreeThemselves) {
  int n = 0, destroyed = 0;
  Count(&n, 2, {}, &destroyed).Forget();
  EXPECT_EQ(destroyed, 0);
  Frame();
  Frame();
  EXPECT_EQ(n, 2);
  EXPECT_EQ(destroyed, 1);  // frame freed at its end

  // Cancelled while forgotten: freed, locals destroyed, nothing runs on.
  CancellationTokenSource source;
  Count(&n, 100, source.Token(), &destroyed).Forget();
  // One resumption takes n from 2 to 3; after the cancel it must stay there.
  Frame();
  source.Cancel();
  Frame();
  Frame();
  EXPECT_EQ(n, 3);
  EXPECT_EQ(destroyed, 2);

  // A Task object dropped while running detaches like Forget.
  { Task<> dropped = Count(&n, 1, {}, &destroyed); }
  Frame();
  EXPECT_EQ(n, 4);
  EXPECT_EQ(destroyed, 3);
}

TEST_F(TaskTest, ForgottenChainCancelledFromTheInside) {
  // A forgotten outer task awaiting an inner one: the inner's cancelled wait frees both frames.
  struct T {
    static Task<int> Inner(CancellationToken token, int* destroyed) {
      Tracker t(destroyed);
      co_await Delay(10000, token);
      co_return 1;
    }
    static Task<> Outer(CancellationToken token, int* destroyed, bool* after) {
      Tracker t(destroyed);
      co_await Inner(token, destroyed);
      *after = true;
    }
  };
  CancellationTokenSource source;
  int destroyed = 0;
  bool after = false;
  T::Outer(source.Token(), &destroyed, &after).Forget();
  Frame();
  source.Cancel();
  Frame();
  // One count comes from Inner's tracker and one from Outer's. The delay of 10000 ms is 600
  // frames, so only the token can have ended it.
  EXPECT_EQ(destroyed, 2);
  EXPECT_FALSE(after);
}

TEST_F(TaskTest, ExceptionIsLoggedAndCountsAsCancelledForTheAwaiter) {
  struct T {
    static Task<int> Throws() {
      // The wait moves the throw out of the starting call and into a scheduler step.
      co_await NextFrames(1);
      throw std::runtime_error("broken reply");
    }
    static Task<> Awaits(bool* after) {
      co_await Throws();
      *after = true;
    }
  };
  LogCapture capture;
  bool after = false;
  Task<> t = T::Awaits(&after);
  Frame();
  Frame();
  EXPECT_TRUE(capture.Contains(LogChannel::Error, "broken reply"));
  EXPECT_TRUE(t.IsCancelled());
  EXPECT_FALSE(after);
}

TEST_F(TaskTest, RoutineAwaitsATaskAndATaskWaitCancelsTheRoutine) {
  struct R {
    static Routine Run(int* got) { *got = co_await DelayedValue(9, 50); }
    static Routine Cancelled(CancellationToken token, bool* after) {
      co_await Delay(1000, token);
      *after = true;
    }
  };
  RoutineHost host;
  int got = 0;
  RoutineHandle h = host.StartRoutine(R::Run(&got));
  FramesUntil([&] { return !host.IsRunning(h); }, 20);
  EXPECT_EQ(got, 9);

  CancellationTokenSource source;
  bool after = false;
  RoutineHandle c = host.StartRoutine(R::Cancelled(source.Token(), &after));
  Frame();
  source.Cancel();
  Frame();
  EXPECT_FALSE(host.IsRunning(c));
  EXPECT_FALSE(after);
}

TEST_F(TaskTest, ClearCancelsParkedTasks) {
  int n = 0, destroyed = 0;
  Count(&n, 100, {}, &destroyed).Forget();
  Task<int> held = DelayedValue(1, 10000);
  Routines().Clear();
  // Read without another frame: Clear itself must destroy the forgotten coroutine. The held task
  // has no tracker, so it adds nothing to the count.
  EXPECT_EQ(destroyed, 1);
  EXPECT_TRUE(held.IsCancelled());
  EXPECT_EQ(Routines().WaitCount(), 0u);
}
