/*
 * Runs GameTween's routines on a World and a RoutineHost, moving the clock by hand one fixed step
 * at a time. Starting a routine already runs its first step, so a start plus Frame(n) makes n + 1
 * steps. With a step of 1/60 s, Frame(29) therefore stands at 0.5 s, and a one-second tween ends
 * at Frame(60). The clock, the scheduler and the random generator are reached through global
 * accessors, so the fixture resets the first two around each test and the shake test seeds the
 * third.
 */
#include "framework/game_tween.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/frame_clock.h"
#include "engine/core/random.h"
#include "engine/routine/routine_host.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite_renderer.h"
#include "engine/scene/world.h"

using namespace tessary;
using engine::Vec3;

namespace {

class GameTweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Routines().Clear();
    engine::Time().Reset();
    // StartRoutine runs a first step inside the call, and that step needs a frame time of kStep to
    // move by.
    engine::Time().Advance(kStep);  // the frame in which routines are started
    node = world.CreateNode("tile");
  }
  void TearDown() override {
    // Routines stop here while world and node still exist; the fixture's members are destroyed
    // only after TearDown.
    host.StopAllRoutines();
    engine::Routines().Clear();
    engine::Time().Reset();
  }
  void Frame(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      // The clock goes first, so the routines stepped next read the time of the frame they belong
      // to.
      engine::Time().Advance(kStep);
      engine::Routines().StepFrame();
    }
  }
  static constexpr float kStep = engine::FrameClock::kFixedStep;
  engine::World world;
  engine::Node* node = nullptr;
  engine::RoutineHost host;
};

}  // namespace

TEST_F(GameTweenTest, MoveToStepsByFrameTimeThenWritesTheTarget) {
  node->SetLocalPosition({0, 0, 0});
  engine::RoutineHandle h = host.StartRoutine(GameTween::MoveTo(*node, {6, 3, 0}, 0.5f));
  EXPECT_NEAR(node->LocalPosition().x, 6 * kStep / 0.5f, 1e-4f);  // the first step moves at once
  // With the step at the start this makes 15 steps, 0.25 s of 0.5 s, hence half of {6, 3, 0}.
  Frame(14);
  EXPECT_NEAR(node->LocalPosition().x, 3, 1e-3f);
  EXPECT_NEAR(node->LocalPosition().y, 1.5f, 1e-3f);
  Frame(15);  // the 30th step reaches the duration and writes ease(1)
  EXPECT_EQ(node->LocalPosition(), (Vec3{6, 3, 0}));
  EXPECT_TRUE(host.IsRunning(h));
  Frame();  // the step after writes the target and ends
  EXPECT_FALSE(host.IsRunning(h));

  // Duration 0: at the target after the first step, which ends the routine.
  engine::RoutineHandle now = host.StartRoutine(GameTween::MoveTo(*node, {1, 1, 1}, 0));
  EXPECT_EQ(node->LocalPosition(), (Vec3{1, 1, 1}));
  EXPECT_FALSE(host.IsRunning(now));
}

TEST_F(GameTweenTest, EasedMoveAndTheStartReadAtTheFirstStep) {
  node->SetLocalPosition({0, 0, 0});
  engine::Routine routine = GameTween::MoveTo(*node, {4, 0, 0}, 1.0f, EaseType::QuadIn);
  node->SetLocalPosition({2, 0, 0});  // moved after the routine was made, before it started
  host.StartRoutine(std::move(routine));
  // 30 steps are half the duration, and QuadIn(0.5) is 0.25. From the start 2 that gives 2.5; a
  // start read when the routine was made would give 0 + 4 x 0.25 = 1.
  Frame(29);
  EXPECT_NEAR(node->LocalPosition().x, 2 + 2 * 0.25f, 1e-3f);
  Frame(31);
  EXPECT_EQ(node->LocalPosition().x, 4);
}

TEST_F(GameTweenTest, FromVariantsPlaceTheNodeAtOnce) {
  node->SetLocalPosition({5, 5, 0});
  // Making the routine has two effects: {5, 5, 0} is kept as the target and the node jumps to the
  // origin.
  engine::Routine move = GameTween::MoveFrom(*node, {0, 0, 0}, 0.5f);
  EXPECT_EQ(node->LocalPosition(), (Vec3{0, 0, 0}));  // before the first frame
  host.StartRoutine(std::move(move));
  // One frame more than the 30 needed to end, so the exact comparison does not hang on float
  // rounding of the elapsed time.
  Frame(31);
  EXPECT_EQ(node->LocalPosition(), (Vec3{5, 5, 0}));

  node->SetLocalScale({1, 1, 1});
  host.StartRoutine(GameTween::ScaleFrom(*node, {0, 0, 0}, 0.5f, Ease::SineOut));
  // The first step has already run: SineOut(1/30) is about 0.052, so the scale is small but no
  // longer 0.
  EXPECT_LT(node->LocalScale().x, 0.1f);
  Frame(31);
  EXPECT_EQ(node->LocalScale(), Vec3::One());

  // The node stands at {5, 5, 0}, which becomes the curve's end; the arguments are the control
  // point and then the start. Halfway is {3.75, 6.25, 0}.
  host.StartRoutine(GameTween::CurveFrom(*node, {5, 10, 0}, {0, 0, 0}, 1.0f));
  Frame(29);  // halfway: 0.25 start + 0.5 control + 0.25 target
  EXPECT_NEAR(node->LocalPosition().x, 0.25f * 0 + 0.5f * 5 + 0.25f * 5, 1e-3f);
  EXPECT_NEAR(node->LocalPosition().y, 0.5f * 10 + 0.25f * 5, 1e-3f);
  Frame(31);
  EXPECT_EQ(node->LocalPosition(), (Vec3{5, 5, 0}));
}

TEST_F(GameTweenTest, RotateToInterpolatesTheTurn) {
  node->SetLocalRotation(0);
  host.StartRoutine(GameTween::RotateTo(*node, Quaternion::FromZRotation(90), 1.0f));
  // Only the ends and the middle can be checked against a plain fraction of the angle: normalised
  // linear interpolation does not turn evenly, and a quarter of the way gives about 21.6 degrees,
  // not 22.5.
  Frame(29);
  EXPECT_NEAR(node->LocalRotation(), 45, 1e-2f);  // symmetric: halfway is half the turn
  Frame(31);
  EXPECT_NEAR(node->LocalRotation(), 90, 1e-3f);

  // The 90 degrees reached above become the target here, before the node is set to -30.
  engine::Routine back =
      GameTween::RotateFrom(*node, Quaternion::FromZRotation(-30), 0.5f, EaseType::SineOut);
  EXPECT_NEAR(node->LocalRotation(), -30, 1e-3f);
  host.StartRoutine(std::move(back));
  Frame(31);
  EXPECT_NEAR(node->LocalRotation(), 90, 1e-3f);
}

TEST_F(GameTweenTest, MoveAngleToWithAnEaseTypeAnimates) {
  engine::Node* twin = world.CreateNode("twin");
  host.StartRoutine(GameTween::MoveAngleTo(*node, {10, 0, 0}, 1.0f, EaseType::QuadOut));
  host.StartRoutine(GameTween::MoveTo(*twin, {10, 0, 0}, 1.0f, EaseType::QuadOut));
  for (int i = 0; i < 61; ++i) {
    // Compared before the frame is advanced, so pass 0 covers the step made by StartRoutine. One
    // second is far below 180, where the angle-like advance and the plain one agree.
    EXPECT_NEAR(node->LocalPosition().x, twin->LocalPosition().x, 1e-4f) << "frame " << i;
    Frame();
  }
  EXPECT_EQ(node->LocalPosition().x, 10);
  EXPECT_EQ(host.RoutineCount(), 0u);
}

TEST_F(GameTweenTest, FadeStartsFromTheCurrentAlpha) {
  auto* sprite = node->AddComponent<engine::SpriteRenderer>();
  sprite->color = {0.2f, 0.4f, 0.6f, 1};
  host.StartRoutine(GameTween::Fade(*sprite, 1, 0.5f));
  EXPECT_EQ(sprite->color.a, 1);  // already at 1: stays there
  Frame(31);
  EXPECT_EQ(sprite->color, engine::Color(0.2f, 0.4f, 0.6f, 1));

  sprite->color.a = 0.8f;
  host.StartRoutine(GameTween::Fade(*sprite, 0, 1.0f));
  Frame(29);
  // Halfway from 0.8 to 0. A start taken as 1 would give 0.5.
  EXPECT_NEAR(sprite->color.a, 0.4f, 1e-3f);
  EXPECT_FLOAT_EQ(sprite->color.r, 0.2f);
  Frame(31);
  EXPECT_EQ(sprite->color.a, 0);
}

TEST_F(GameTweenTest, ShakeAroundTheStartAndBack) {
  node->SetLocalPosition({1, 1, 0});
  // No duration means no random offset: the first step writes the start position and ends.
  engine::RoutineHandle none = host.StartRoutine(GameTween::Shake(*node, 0.5f, 0));
  EXPECT_EQ(node->LocalPosition(), (Vec3{1, 1, 0}));
  EXPECT_FALSE(host.IsRunning(none));

  // Each run must leave the node at {1, 1, 0}, because the next shake takes its centre from there.
  // The 20 frames outlast the 15 steps of 0.25 s, so the trail also holds the return.
  auto run = [&](uint64_t seed) {
    engine::GlobalRandom().Seed(seed);
    std::vector<Vec3> trail;
    host.StartRoutine(GameTween::Shake(*node, Vec3{0.2f, 0.1f, 0}, 0.25f));
    for (int i = 0; i < 20; ++i) {
      trail.push_back(node->LocalPosition());
      EXPECT_LE(std::abs(node->LocalPosition().x - 1), 0.2f + 1e-6f);
      EXPECT_LE(std::abs(node->LocalPosition().y - 1), 0.1f + 1e-6f);
      EXPECT_EQ(node->LocalPosition().z, 0);
      Frame();
    }
    EXPECT_EQ(node->LocalPosition(), (Vec3{1, 1, 0}));
    return trail;
  };
  auto first = run(3);
  // Same seed and same centre, so the trails match exactly, float for float.
  EXPECT_EQ(first, run(3));
  EXPECT_NE(first[1], first[0]);
}

TEST_F(GameTweenTest, WaitAndWaitUntil) {
  engine::RoutineHandle wait = host.StartRoutine(GameTween::Wait(0.25f));
  Frame(14);
  EXPECT_TRUE(host.IsRunning(wait));
  Frame(2);  // 15 frame times in float land within a hair of 0.25 s, on either side
  EXPECT_FALSE(host.IsRunning(wait));

  bool ready = false;
  // The predicate holds a reference to ready and is asked again at each step, so the routine has
  // to end before ready goes out of scope.
  engine::RoutineHandle until = host.StartRoutine(GameTween::WaitUntil([&] { return ready; }));
  Frame(3);
  EXPECT_TRUE(host.IsRunning(until));
  ready = true;
  Frame();
  EXPECT_FALSE(host.IsRunning(until));
}

TEST_F(GameTweenTest, EndsQuietlyWhenTheNodeIsDestroyed) {
  engine::RoutineHandle h = host.StartRoutine(GameTween::MoveTo(*node, {5, 0, 0}, 1.0f));
  Frame(5);
  node->Destroy();
  // Carries out the pending destruction now, so that the next step finds its handle empty. The
  // fixture's node pointer must not be used after this.
  world.FlushDestroys();
  Frame();
  EXPECT_FALSE(host.IsRunning(h));
}

TEST_F(GameTweenTest, LoopAndWaveOfTheGameClock) {
  // Drops the step added by SetUp, so the clock reads exactly 3 s: 1.5 periods of 2 s, a ramp
  // fraction of 0.5.
  engine::Time().Reset();
  engine::Time().Advance(3);
  EXPECT_NEAR(GameTween::Loop(2, 0.0f, 10.0f), 5, 1e-4f);
  EXPECT_NEAR(GameTween::Loop(2, 10.0f, 0.0f), 5, 1e-4f);
  // The offset is a fraction of a period, not a number out of 100: 0.5 + 0.25 = 0.75 of the way to
  // 10.
  EXPECT_NEAR(GameTween::Loop(2, 0.0f, 10.0f, 0.25f), 7.5f, 1e-4f);  // a quarter period further on
  Vec3 v = GameTween::Loop(2, Vec3{0, 0, 0}, Vec3{2, 4, 0});
  EXPECT_NEAR(v.y, 2, 1e-4f);
  engine::Time().Reset();
  engine::Time().Advance(1);
  // 1 s is a quarter of the 4 s period, the crest of the sine, so the value is `to`. Half a period
  // further on is the trough, `from`.
  EXPECT_NEAR(GameTween::Wave(4, 0.0f, 2.0f), 2, 1e-5f);
  EXPECT_NEAR(GameTween::Wave(4, 0.0f, 2.0f, 0.5f), 0, 1e-5f);
  Quaternion q = GameTween::Wave(4, Quaternion::Identity(), Quaternion::FromZRotation(60));
  EXPECT_NEAR(q.ZRotation(), 60, 1e-3f);
  EXPECT_EQ(GameTween::Loop(0, 3.0f, 7.0f), 3);  // no period: no NaN
}
