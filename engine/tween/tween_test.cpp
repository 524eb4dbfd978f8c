/*
 * Steps a TweenManager by hand, with no real clock, and checks what its tweens write, report and
 * return. Tests bind tweens to local variables, advance them through Step and compare the
 * variables, the callback log and the active count. GoogleTest builds a new fixture for each test,
 * so the manager and the log start empty every time. Expected numbers rest on 60 steps to the
 * second. The clock, the routines and the random generator are reached through global functions,
 * so the tests that depend on them reset or seed them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/routine/frame_waits.h"
#include "engine/routine/routine_host.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_owner.h"

using namespace engine;

namespace {

// Seconds per step, 1/60: Step(15) is a quarter of a second and Step(60) a whole one.
constexpr float kStep = FrameClock::kFixedStep;

class TweenTest : public ::testing::Test {
 protected:
  // Only the first argument is scaled. The second stays at the full step, which is what unscaled
  // tweens advance by.
  void Step(int frames = 1, float scale = 1) {
    for (int i = 0; i < frames; ++i) m.Step(kStep * scale, kStep);
  }
  // Overwrites the ease in s and keeps the other settings. The tween holds the bare pointer, so
  // *value must outlive every step that still moves it.
  Tween Linear(float* value, float end, float duration, TweenSettings s = {}) {
    s.ease = Ease::Linear;
    return m.To<float>([value] { return *value; }, [value](float v) { *value = v; }, end, duration, s);
  }
  // A tween that records its callbacks into `log` under a name.
  TweenSettings Logged(const std::string& name) {
    TweenSettings s;
    s.ease = Ease::Linear;
    // The name is captured by copy, because the callbacks run long after the argument is gone.
    s.onStart = [this, name] { log.push_back(name + ":start"); };
    s.onComplete = [this, name] { log.push_back(name + ":complete"); };
    s.onKill = [this, name] { log.push_back(name + ":kill"); };
    return s;
  }
  TweenManager m;
  std::vector<std::string> log;
};

}  // namespace

TEST_F(TweenTest, ValueAtTimes) {
  float x = 2;
  Tween t = Linear(&x, 12, 1.0f);
  EXPECT_EQ(x, 2);  // nothing moves before the first step
  Step(15);
  // A quarter of the way from 2 to 12: 2 + 10 * 0.25.
  EXPECT_NEAR(x, 4.5f, 1e-4f);
  Step(15);
  EXPECT_NEAR(x, 7, 1e-4f);
  Step(30);
  // Compared exactly: the last step has to land on the end value itself, without rounding left
  // over from the steps.
  EXPECT_EQ(x, 12);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(m.ActiveCount(), 0u);

  Vec3 p{0, 0, 0};
  m.To<Vec3>([&] { return p; }, [&](Vec3 v) { p = v; }, Vec3{4, -8, 2}, 0.5f, {.ease = Ease::InQuad});
  Color c = Color::White();
  // FromTo is given both ends and no getter, so the white in c plays no part. Red rises from 0 to
  // 1 while alpha falls from 1 to 0, and both pass 0.5 at half time.
  m.FromTo(Color::Black(), Color(1, 0, 0, 0), 0.5f, [&](Color v) { c = v; }, {.ease = Ease::Linear});
  Step(15);
  EXPECT_NEAR(p.x, 1, 1e-4f);  // InQuad at half time: a quarter of the way
  EXPECT_NEAR(p.y, -2, 1e-4f);
  EXPECT_NEAR(c.r, 0.5f, 1e-4f);
  EXPECT_NEAR(c.a, 0.5f, 1e-4f);
  Step(15);
  EXPECT_EQ(p, (Vec3{4, -8, 2}));
  EXPECT_EQ(c, Color(1, 0, 0, 0));
}

TEST_F(TweenTest, DefaultEaseAndCustomCurve) {
  float a = 0, b = 0;
  m.To<float>([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f);
  // The custom curve takes the place of the linear ease set by the helper. It holds 0 and jumps to
  // 1 at half time.
  Linear(&b, 1, 1.0f).SetEase([](float t) { return t < 0.5f ? 0.0f : 1.0f; });
  Step(15);
  EXPECT_NEAR(a, Evaluate(kDefaultEase, 0.25f), 1e-4f);
  EXPECT_EQ(b, 0);
  // One step more than half a second, so rounding in the summed time cannot leave progress just
  // under 0.5.
  Step(16);
  EXPECT_EQ(b, 1);
}

TEST_F(TweenTest, DelayThenStartValueReadAtStart) {
  float x = 0;
  Tween t = Linear(&x, 10, 1.0f, Logged("t")).SetDelay(0.5f);
  // The delay lasts 30 steps, so after 29 no callback may have run.
  Step(29);
  EXPECT_TRUE(log.empty());
  x = 4;  // changed during the delay: the tween starts from here
  Step(1);
  EXPECT_EQ(log, std::vector<std::string>{"t:start"});
  EXPECT_NEAR(x, 4, 1e-3f);
  Step(30);
  EXPECT_NEAR(x, 7, 1e-3f);
  // Elapsed leaves the delay out: 60 steps have passed, but only the 30 since the start count.
  EXPECT_NEAR(t.Elapsed(), 0.5f, 1e-4f);
  Step(30);
  EXPECT_EQ(x, 10);
}

TEST_F(TweenTest, LoopKinds) {
  float restart = 0, yoyo = 0, yoyoOdd = 0, incremental = 0;
  Linear(&restart, 10, 1.0f).SetLoops(2, LoopType::Restart);
  Linear(&yoyo, 10, 1.0f).SetLoops(2, LoopType::Yoyo);
  Linear(&yoyoOdd, 10, 1.0f).SetLoops(3, LoopType::Yoyo);
  Linear(&incremental, 10, 1.0f).SetLoops(2, LoopType::Incremental);
  Step(90);  // 1.5 s: halfway through the second loop
  EXPECT_NEAR(restart, 5, 1e-3f);
  EXPECT_NEAR(yoyo, 5, 1e-3f);
  // The first loop ended at 10, and half of the second adds 5.
  EXPECT_NEAR(incremental, 15, 1e-3f);
  Step(15);
  EXPECT_NEAR(restart, 7.5f, 1e-3f);
  EXPECT_NEAR(yoyo, 2.5f, 1e-3f);  // on its way back
  Step(15);
  // End values: restart at the end, yoyo with an even count back at the start, incremental twice the change.
  EXPECT_EQ(restart, 10);
  EXPECT_EQ(yoyo, 0);
  EXPECT_EQ(incremental, 20);
  // After 2 s the three-loop yoyo has just finished its backward loop and still runs, hence the
  // tolerance. The third loop takes it forward to 10.
  EXPECT_NEAR(yoyoOdd, 0, 1e-3f);
  Step(60);
  EXPECT_EQ(yoyoOdd, 10);
  EXPECT_EQ(m.ActiveCount(), 0u);
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilled) {
  float x = 0;
  int completes = 0;
  Tween t = Linear(&x, 1, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
  // 600 steps are 10 s, or 20 loops of half a second, and none of them may count as a completion.
  Step(600);
  EXPECT_TRUE(t.IsActive());
  EXPECT_EQ(completes, 0);
  Step(15);  // 10.25 s: loop 20 (forward), a half in
  EXPECT_NEAR(x, 0.5f, 1e-2f);
  t.Complete();  // ends the current loop
  EXPECT_EQ(x, 1);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, CallbacksInOrder) {
  float x = 0;
  int updates = 0;
  TweenSettings s = Logged("t");
  s.onUpdate = [&] { ++updates; };
  // The returned handle is dropped on purpose: the manager keeps the tween running without it.
  Linear(&x, 1, 0.1f, s);
  Step(3);
  EXPECT_EQ(log, std::vector<std::string>{"t:start"});
  Step(10);
  EXPECT_EQ(log, (std::vector<std::string>{"t:start", "t:complete", "t:kill"}));
  EXPECT_EQ(updates, 6);  // 0.1 s at 1/60: the sixth step reaches the end
}

TEST_F(TweenTest, KillWithAndWithoutComplete) {
  float a = 0, b = 0;
  Tween ta = Linear(&a, 10, 1.0f, Logged("a"));
  Tween tb = Linear(&b, 10, 1.0f, Logged("b"));
  Step(30);
  ta.Kill();
  tb.Kill(true);
  EXPECT_NEAR(a, 5, 1e-3f);  // stays where it was
  EXPECT_EQ(b, 10);          // jumps to the end
  // Both kills take effect at once, in call order. Completing on the way out adds b:complete
  // before b:kill, while a gets no complete entry.
  EXPECT_EQ(log, (std::vector<std::string>{"a:start", "b:start", "a:kill", "b:complete", "b:kill"}));
  Step(30);
  EXPECT_NEAR(a, 5, 1e-3f);
  // Stale handles: nothing happens, not even to a tween that reuses the slot.
  float c = 0, d = 0;
  Tween tc = Linear(&c, 1, 1.0f);
  Tween td = Linear(&d, 1, 1.0f);
  // The stale-handle check below proves something only if a new tween took over ta's slot, so the
  // test stops here otherwise.
  ASSERT_TRUE(tc.Index() == ta.Index() || td.Index() == ta.Index());
  // If the handle matched by slot alone, this would push c or d straight to 1.
  ta.Kill(true);
  ta.SetLoops(5).SetEase(Ease::InBack);
  EXPECT_TRUE(tc.IsActive());
  EXPECT_TRUE(td.IsActive());
  Step(30);
  EXPECT_NEAR(c, 0.5f, 1e-3f);
  EXPECT_NEAR(d, 0.5f, 1e-3f);
}

TEST_F(TweenTest, CompleteBeforeStartRunsTheWholeTween) {
  float x = 3;
  Tween t = Linear(&x, 10, 1.0f, Logged("t")).SetDelay(2);
  // No step has run, so the tween is still in its delay. Completing it reports the start first,
  // which keeps start and complete paired for listeners.
  t.Complete();
  EXPECT_EQ(x, 10);
  EXPECT_EQ(log, (std::vector<std::string>{"t:start", "t:complete", "t:kill"}));
}

TEST_F(TweenTest, KillByIdOwnerAndAllExcept) {
  float v[5] = {};
  Linear(&v[0], 1, 1.0f).SetId("bottomShow");
  // A name with a number makes the same id as the joined text, so "Mark12" finds this tween below.
  Linear(&v[1], 1, 1.0f).SetId(TweenId("Mark", 12));
  Linear(&v[2], 1, 1.0f).SetId("RewardAnim");
  Linear(&v[3], 1, 1.0f).SetId("RewardAnim");
  int owner = 0;
  Linear(&v[4], 1, 1.0f).SetOwner(&owner);
  Step(30);
  EXPECT_TRUE(m.IsTweening("Mark12"));
  // The kill calls return how many tweens they ended. Here true completes the tween, which takes
  // v[1] to its end value.
  EXPECT_EQ(m.Kill("Mark12", true), 1);
  EXPECT_EQ(v[1], 1);
  EXPECT_EQ(m.Kill("nothing"), 0);
  EXPECT_EQ(m.KillOwner(&owner), 1);
  EXPECT_NEAR(v[4], 0.5f, 1e-3f);
  // Three tweens are left by now. Only "bottomShow" is not on the list, so one is killed and two
  // stay.
  EXPECT_EQ(m.KillAllExcept({"RewardAnim"}), 1);
  EXPECT_NEAR(v[0], 0.5f, 1e-3f);
  EXPECT_EQ(m.ActiveCount(), 2u);
  Step(30);
  EXPECT_EQ(v[2], 1);
  EXPECT_EQ(v[3], 1);
  Linear(&v[0], 2, 1.0f);
  EXPECT_EQ(m.KillAll(true), 1);
  EXPECT_EQ(v[0], 2);
}

TEST_F(TweenTest, TweenOwnerKillsItsTweensWhenDestroyed) {
  float x = 0;
  {
    // The block ends the owner's life while its tween is halfway. Its destructor must kill the
    // tween without completing it, so x stays where it was.
    TweenOwner owner(m);
    m.To<float>([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f, {.owner = owner.Key()});
    Step(30);
  }
  float was = x;
  Step(30);
  EXPECT_EQ(x, was);
  EXPECT_EQ(m.ActiveCount(), 0u);
}

TEST_F(TweenTest, KillsAndNewTweensDuringAStep) {
  float a = 0, b = 0, c = 0;
  // Declared before the callback that captures them by reference. The callback runs inside Step,
  // when tb already holds its tween.
  Tween tb;
  Tween tc;
  // a kills b (later in order) on its first update and makes c; c first moves at the next step.
  Linear(&a, 1, 1.0f).OnStart([&] {
    tb.Kill();
    tc = Linear(&c, 1, 1.0f);
  });
  tb = Linear(&b, 1, 1.0f);
  Step(1);
  EXPECT_GT(a, 0);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(c, 0);
  Step(1);
  EXPECT_NEAR(c, kStep, 1e-6f);
  // A tween that kills everything, itself included, from its own update.
  float d = 0;
  Linear(&d, 1, 1.0f).OnUpdate([&] { m.KillAll(true); });
  Step(1);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(c, 1);
  EXPECT_EQ(m.ActiveCount(), 0u);
}

TEST_F(TweenTest, UnscaledIgnoresTheTimeScale) {
  float scaled = 0, unscaled = 0;
  Linear(&scaled, 1, 1.0f);
  Linear(&unscaled, 1, 1.0f).SetUnscaled();
  Step(30, 0.5f);
  // Half a second at half scale is 0.25 s of scaled time, while the unscaled tween gets the full
  // 0.5 s.
  EXPECT_NEAR(scaled, 0.25f, 1e-3f);
  EXPECT_NEAR(unscaled, 0.5f, 1e-3f);
}

TEST_F(TweenTest, RelativeAndFrom) {
  float x = 5;
  // The end value is an offset here: 5 + 3 = 8.
  Linear(&x, 3, 1.0f).SetRelative();
  Step(60);
  EXPECT_EQ(x, 8);

  float y = 5;
  // From swaps the ends: y jumps to 1 and returns to the 5 it had, passing 3 halfway.
  Linear(&y, 1, 1.0f).From();
  EXPECT_EQ(y, 1);  // written at once
  Step(30);
  EXPECT_NEAR(y, 3, 1e-3f);
  Step(30);
  EXPECT_EQ(y, 5);

  float z = 5;
  // With true the given value is an offset, so z starts at 5 + 2 = 7 and goes back to 5.
  Linear(&z, 2, 1.0f).From(true);
  EXPECT_EQ(z, 7);
  Step(60);
  EXPECT_EQ(z, 5);
}

TEST_F(TweenTest, PathEndpointsAndWayPoints) {
  Vec3 p{0, 0, 0};
  auto get = [&] { return p; };
  auto set = [&](Vec3 v) { p = v; };
  std::vector<Vec3> points = {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}};  // starts with the current position
  m.Path(get, set, points, 1.0f, PathType::Linear, 10, {.ease = Ease::Linear});
  Step(1);
  EXPECT_NEAR(p.x, 7 * kStep, 1e-3f);  // even speed: 7 units in 1 s
  Step(24);                            // 3 of 7 units at about 0.4286 s
  // 25 steps cover 7 * 25 / 60, about 2.92 units, just short of the corner at 3.
  EXPECT_GT(p.x, 2.8f);
  Step(60);
  EXPECT_EQ(p, (Vec3{3, 4, 0}));

  Vec3 q{1, 1, 0};
  std::vector<Vec3> curve = {{2, 3, 0}, {5, 3, 1}, {6, 0, 0}};
  std::vector<Vec3> seen;
  m.Path([&] { return q; },
         [&](Vec3 v) {
           q = v;
           seen.push_back(v);
         },
         curve, 0.5f, PathType::CatmullRom, 10, {.ease = Ease::Linear});
  Step(40);
  EXPECT_EQ(q, (Vec3{6, 0, 0}));
  // A Catmull-Rom curve goes through its points.
  float nearest = 1e9f;
  // Steps land beside the point rather than on it, so some distance is allowed.
  for (const Vec3& v : seen) nearest = std::min(nearest, Vec3::Distance(v, {5, 3, 1}));
  EXPECT_LT(nearest, 0.25f);

  TweenPath path({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}, PathType::CatmullRom, 10);
  EXPECT_EQ(path.Evaluate(0), (Vec3{0, 0, 0}));
  EXPECT_EQ(path.Evaluate(1), (Vec3{2, 2, 0}));
  // The two halves mirror each other and are equally long, so half the progress falls on the
  // middle point.
  EXPECT_NEAR(Vec3::Distance(path.Evaluate(0.5f), {2, 0, 0}), 0, 0.1f);
}

TEST_F(TweenTest, PunchAndShakeReturnToTheStart) {
  Vec3 pos{1, 2, 0};
  float maxAway = 0;
  // 0.2 s at 30 half-swings per second makes 6 of them in 12 steps. The first check comes midway,
  // the second after the end.
  m.Punch<Vec3>([&] { return pos; },
                [&](Vec3 v) {
                  pos = v;
                  maxAway = std::max(maxAway, Vec3::Distance(v, {1, 2, 0}));
                },
                Vec3{0.3f, 0, 0}, 0.2f, {.vibrato = 30, .elasticity = 1});
  Step(6);
  EXPECT_GT(maxAway, 0.05f);
  EXPECT_LE(maxAway, 0.3f);
  Step(10);
  EXPECT_EQ(pos, (Vec3{1, 2, 0}));

  auto shakeRun = [&](uint64_t seed) {
    // Seeded before the shake is made, because that is when its offsets are drawn.
    GlobalRandom().Seed(seed);
    Vec3 s{5, 5, 0};
    std::vector<Vec3> trail;
    m.Shake<Vec3>([&] { return s; },
                  [&](Vec3 v) {
                    s = v;
                    trail.push_back(v);
                  },
                  Vec3{1, 1, 0}, 0.5f);
    // The shake lasts 30 steps, so after 40 it no longer touches s and trail, which end with this
    // call.
    for (int i = 0; i < 40; ++i) m.Step(kStep, kStep);
    EXPECT_EQ(s, (Vec3{5, 5, 0}));
    for (const Vec3& v : trail) {
      EXPECT_LE(std::abs(v.x - 5), 1.0f);
      EXPECT_EQ(v.z, 0);
    }
    return trail;
  };
  auto first = shakeRun(7);
  auto again = shakeRun(7);
  EXPECT_EQ(first, again);  // the same seed shakes the same way
  EXPECT_NE(first, shakeRun(8));
}

TEST_F(TweenTest, DelayedCallAndBadInput) {
  int calls = 0;
  m.DelayedCall(0.25f, [&] { ++calls; });
  Step(14);
  EXPECT_EQ(calls, 0);
  Step(1);
  EXPECT_EQ(calls, 1);

  // Must exist before the call whose error it has to catch.
  LogCapture capture;
  Tween none = m.To<float>(nullptr, nullptr, 1.0f, 1.0f);
  EXPECT_FALSE(none.IsActive());
  none.Kill();
  EXPECT_TRUE(capture.Contains(LogChannel::Error, "without a getter"));
}

TEST_F(TweenTest, RoutineWaitsForATween) {
  Time().Reset();
  struct R {
    // A coroutine copies its parameters into its frame, so the pointers survive each wait. What
    // they point to must outlive the routine.
    static Routine Run(TweenManager* m, float* x, std::vector<std::string>* log) {
      Tween t = m->To<float>([x] { return *x; }, [x](float v) { *x = v; }, 1.0f, 0.25f);
      co_await t;
      log->push_back("completed");
      // Without a last loop this tween never completes, so only a kill can end the wait on it.
      Tween endless = m->To<float>([x] { return *x; }, [x](float v) { *x = v; }, 0.0f, 0.25f).SetLoops(-1);
      endless.SetId("endless");
      co_await endless;
      log->push_back("killed");
    }
  };
  RoutineHost host;
  float x = 0;
  host.StartRoutine(R::Run(&m, &x, &log));
  auto frame = [&] {
    Time().Advance(kStep);
    // Routines go before the tweens: a tween that ends in frame 15 is noticed in frame 16.
    Routines().StepFrame();
    m.Step(Time().DeltaTime(), Time().UnscaledDeltaTime());
  };
  for (int i = 0; i < 15; ++i) frame();
  EXPECT_TRUE(log.empty());
  frame();  // the routine sees the completion at the next frame's routine point
  EXPECT_EQ(log, std::vector<std::string>{"completed"});
  for (int i = 0; i < 100; ++i) frame();
  m.Kill("endless");
  frame();
  EXPECT_EQ(log, (std::vector<std::string>{"completed", "killed"}));
  // Routines and clock outlive the fixture, so they are emptied for the tests that follow.
  Routines().Clear();
  Time().Reset();
}
