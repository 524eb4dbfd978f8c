/*
 * Drives sequences through a private TweenManager in fixed steps and checks values, callback order
 * and lifetime at chosen moments. The fixture makes linear tweens on plain floats, so an expected
 * value is simply the fraction of the duration played. Callbacks append to a shared log, which
 * shows both whether and in what order they fired. Values reached through summed steps are
 * compared with a tolerance, while finished tweens are mostly compared exactly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"

using namespace engine;

namespace {

// Sixty of these make one second, so the frame counts below are seconds × 60.
constexpr float kStep = FrameClock::kFixedStep;

class SequenceTest : public ::testing::Test {
 protected:
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) m.Step(kStep, kStep);
  }
  Tween Linear(float* value, float end, float duration) {
    return m.To<float>([value] { return *value; }, [value](float v) { *value = v; }, end, duration,
                       {.ease = Ease::Linear});
  }
  // The text is captured by value, so the callback may outlive the argument; the fixture itself
  // must outlive the callback.
  std::function<void()> Note(const std::string& text) {
    return [this, text] { log.push_back(text); };
  }
  TweenManager m;
  std::vector<std::string> log;
};

}  // namespace

TEST_F(SequenceTest, TimingWithJoinInsertIntervalAndCallback) {
  float a = 0, b = 0, c = 0, d = 0;
  Sequence s = m.NewSequence();
  s.Append(Linear(&a, 1, 0.5f))             // 0 .. 0.5
      .Join(Linear(&b, 1, 1.0f))            // 0 .. 1
      .AppendInterval(0.5f)                 // 1 .. 1.5
      .AppendCallback(Note("callback"))     // 1.5
      .Append(Linear(&d, 1, 0.5f))          // 1.5 .. 2
      .Insert(0.25f, Linear(&c, 1, 0.5f));  // 0.25 .. 0.75
  s.OnComplete(Note("complete"));
  // The interval starts at 1, where b ends, not at 0.5 where a ends. The late Insert ends at 0.75
  // and so does not lengthen the timeline.
  EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
  Step(30);  // 0.5 s
  EXPECT_NEAR(a, 1, 1e-4f);
  EXPECT_NEAR(b, 0.5f, 1e-3f);
  EXPECT_NEAR(c, 0.5f, 1e-3f);
  EXPECT_EQ(d, 0);
  Step(30);  // 1 s
  EXPECT_EQ(c, 1);
  EXPECT_NEAR(b, 1, 1e-4f);
  // 89 steps in all, one short of the callback at 1.5 s.
  Step(29);
  EXPECT_TRUE(log.empty());
  Step(1);  // 1.5 s
  EXPECT_EQ(log, std::vector<std::string>{"callback"});
  EXPECT_LT(d, 0.01f);
  Step(15);
  EXPECT_NEAR(d, 0.5f, 1e-3f);
  Step(15);
  EXPECT_EQ(d, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"callback", "complete"}));
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(m.ActiveCount(), 0u);
}

TEST_F(SequenceTest, ChainedTweensOnOneValueReadTheirStartWhenReached) {
  float x = 0;
  Sequence s = m.NewSequence();
  s.Append(Linear(&x, 10, 0.5f)).Append(Linear(&x, 4, 0.5f));
  Step(45);
  // The second tween starts from 10, read when it is reached, and not from the 0 that x held when
  // it was made: 10 + (4 - 10) × 0.5 = 7.
  EXPECT_NEAR(x, 7, 1e-3f);  // halfway from 10 back to 4
  Step(15);
  EXPECT_EQ(x, 4);
}

TEST_F(SequenceTest, PrependShiftsEverything) {
  float a = 0, b = 0;
  Sequence s = m.NewSequence();
  // Prepend moves a to 0.5, then the interval moves b to 0.25 and a to 0.75.
  s.Append(Linear(&a, 1, 0.5f)).Prepend(Linear(&b, 1, 0.5f)).PrependInterval(0.25f);
  EXPECT_FLOAT_EQ(s.Duration(), 1.25f);
  Step(15);
  EXPECT_NEAR(b, 0, 1e-5f);  // b is just starting at 0.25 s
  Step(30);                  // 0.75 s: b done, a starting
  EXPECT_EQ(b, 1);
  EXPECT_LT(a, 0.01f);
  Step(30);
  EXPECT_EQ(a, 1);
}

TEST_F(SequenceTest, NestedTweenCallbacksAndDelay) {
  float a = 0;
  Tween t = Linear(&a, 1, 0.5f).SetDelay(0.25f).OnStart(Note("start")).OnComplete(Note("tween complete"));
  Sequence s = m.NewSequence();
  s.Append(t).AppendCallback(Note("after"));
  EXPECT_FLOAT_EQ(s.Duration(), 0.75f);
  // 14 steps are about 0.233 s, still inside the tween's delay; the 15th reaches 0.25 s and starts
  // it.
  Step(14);
  EXPECT_TRUE(log.empty());
  Step(1);
  EXPECT_EQ(log, std::vector<std::string>{"start"});
  Step(30);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "tween complete", "after"}));
  // A nested tween is played by its sequence only.
  LogCapture capture;
  Sequence other = m.NewSequence();
  float b = 0;
  Tween nested = Linear(&b, 1, 1.0f);
  other.Append(nested);
  // Refused with a warning, so the handle stays active until the sequence is killed.
  nested.Kill();
  EXPECT_TRUE(nested.IsActive());
  other.Append(nested);  // already in a sequence
  EXPECT_FLOAT_EQ(other.Duration(), 1.0f);
  EXPECT_TRUE(capture.Contains(LogChannel::Warning, "sequence"));
  other.Kill();
  EXPECT_FALSE(nested.IsActive());
}

TEST_F(SequenceTest, RestartLoopsRewindAndReplay) {
  float x = 0;
  int callbacks = 0;
  Sequence s = m.NewSequence();
  s.Append(Linear(&x, 10, 0.5f)).AppendInterval(0.5f).AppendCallback([&] { ++callbacks; });
  s.SetLoops(3, LoopType::Restart);
  // The callback sits at 1 s, the very end of a loop, and must still fire once in each of the
  // three loops.
  Step(60);
  EXPECT_EQ(callbacks, 1);
  Step(15);  // 1.25 s: a quarter into the second loop, halfway up again
  EXPECT_NEAR(x, 5, 1e-3f);
  Step(105);
  EXPECT_EQ(callbacks, 3);
  // The last loop is not rewound, so x keeps its end value.
  EXPECT_EQ(x, 10);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, YoyoLoopsPlayBackwards) {
  float x = 0, y = 0;
  Sequence s = m.NewSequence();
  s.Append(Linear(&x, 10, 0.5f)).Append(Linear(&y, 10, 0.5f));
  s.SetLoops(2, LoopType::Yoyo);
  Step(60);
  EXPECT_EQ(x, 10);
  EXPECT_NEAR(y, 10, 1e-3f);
  Step(30);  // 1.5 s: back through the second tween
  // At 1.5 s the backward loop stands at 0.5 on the timeline: y is back at its start and x is only
  // about to move.
  EXPECT_EQ(x, 10);
  EXPECT_NEAR(y, 0, 1e-3f);
  Step(15);
  EXPECT_NEAR(x, 5, 1e-3f);
  Step(15);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, YoyoCallbacksFireOnForwardPassesOnly) {
  float x = 0;
  Sequence s = m.NewSequence();
  s.AppendCallback(Note("at 0")).Append(Linear(&x, 1, 0.5f)).InsertCallback(0.25f, Note("at 0.25"));
  s.SetLoops(3, LoopType::Yoyo);
  // Three loops of 0.5 s need 90 steps. Loops one and three run forward and fire both callbacks;
  // the second runs backward and fires none.
  Step(100);
  EXPECT_EQ(log, (std::vector<std::string>{"at 0", "at 0.25", "at 0", "at 0.25"}));
  EXPECT_EQ(x, 1);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, EndlessSequenceAndCompleteNow) {
  float x = 0;
  int completes = 0;
  Sequence s = m.NewSequence();
  s.Append(Linear(&x, 1, 1.0f)).SetLoops(-1).OnComplete([&] { ++completes; });
  // 10.5 s, the middle of the eleventh loop. Completing an endless sequence goes to the end of
  // that loop.
  Step(630);
  EXPECT_TRUE(s.IsActive());
  EXPECT_NEAR(x, 0.5f, 1e-2f);
  s.Complete();
  EXPECT_EQ(x, 1);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(s.IsActive());

  float y = 0;
  std::vector<std::string> order;
  Sequence t = m.NewSequence();
  t.Append(Linear(&y, 1, 1.0f).OnComplete([&] { order.push_back("tween"); }))
      .AppendCallback([&] { order.push_back("callback"); })
      .OnComplete([&] { order.push_back("sequence"); });
  Step(10);
  m.Complete(TweenId());  // an empty id completes nothing
  t.SetId("seq");
  // Completing by id counts the sequence once, not its nested tween.
  EXPECT_EQ(m.Complete("seq"), 1);
  EXPECT_EQ(y, 1);
  EXPECT_EQ(order, (std::vector<std::string>{"tween", "callback", "sequence"}));
}

TEST_F(SequenceTest, EmptySequenceCompletesAtItsFirstStep) {
  bool done = false;
  Sequence s = m.NewSequence();
  // Completion waits for a step, so a callback attached after creation is still in time.
  s.OnComplete([&] { done = true; });
  EXPECT_FALSE(done);
  Step(1);
  EXPECT_TRUE(done);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, KilledFromItsOwnCallback) {
  float x = 0, y = 0;
  Sequence s = m.NewSequence();
  // Killing during a pass must stop that pass: y is never touched, and the kill callback runs
  // once.
  s.Append(Linear(&x, 1, 0.5f)).AppendCallback([&] { s.Kill(); }).Append(Linear(&y, 1, 0.5f));
  s.OnKill(Note("killed"));
  Step(120);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(log, std::vector<std::string>{"killed"});
}

TEST_F(SequenceTest, SequenceDelay) {
  float x = 0;
  Sequence s = m.NewSequence({.delay = 0.5f});
  s.Append(Linear(&x, 1, 0.5f));
  Step(29);
  EXPECT_EQ(x, 0);
  // 45 steps are 0.75 s; less the 0.5 s delay, x is halfway through its 0.5 s.
  Step(16);
  EXPECT_NEAR(x, 0.5f, 1e-3f);
}
