/*
 * Checks skeleton clips, keyframe clips and falling bodies by updating a world in fixed steps of
 * 1/60 s. Each test builds its own world, sets components on nodes, and compares their state after
 * a counted number of updates. Counts that should cross an end usually run a step over, so float
 * rounding in the summed time can't decide the result.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/clip_animation.h"
#include "engine/scene/node.h"
#include "engine/scene/physics_body.h"
#include "engine/scene/skeleton_animation.h"
#include "engine/scene/sprite_renderer.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {
// Both values are the same, so scaled and unscaled time advance alike.
const FrameStep kStep{1.0f / 60, 1.0f / 60};
}

TEST(SkeletonAnimation, CompleteEventPerPassAndHandlerSwitchingClips) {
  World world;
  auto* skeleton = world.CreateNode("Parrot")->AddComponent<SkeletonAnimation>();
  skeleton->clips = {{"talk", 0.5f}, {"Idle", 1.0f}};
  std::vector<std::string> completed;
  // The widget's pattern: the end of "talk" goes to a looping, half-speed "Idle".
  const int token = skeleton->AddCompleteListener([&](SkeletonAnimation& s) {
    completed.push_back(s.AnimationName());
    s.loop = true;
    s.timeScale = 0.5f;
    s.SetAnimationName("Idle");
  });
  skeleton->loop = false;
  skeleton->timeScale = 1;
  skeleton->SetAnimationName("talk");

  // The clip lasts 0.5 s, or 30 updates: 29 must not complete it, and the next two must do so
  // exactly once, with the handler switching clips inside the update.
  for (int i = 0; i < 29; ++i) world.Update(kStep);
  EXPECT_TRUE(completed.empty());
  world.Update(kStep);
  world.Update(kStep);
  EXPECT_EQ(completed, (std::vector<std::string>{"talk"}));
  EXPECT_EQ(skeleton->AnimationName(), "Idle");

  // Idle at half speed: a pass every 2 s; setting the same looping clip again goes on.
  for (int i = 0; i < 121; ++i) world.Update(kStep);
  // At half speed the 1 s clip takes 120 updates, so 121 hold one pass. The track time is then
  // about one update into the next pass, 0.5/60 s.
  EXPECT_EQ(completed, (std::vector<std::string>{"talk", "Idle"}));
  EXPECT_EQ(skeleton->AnimationName(), "Idle");
  EXPECT_NEAR(skeleton->TrackTime(), 0.5f / 60, 0.01f);

  skeleton->RemoveCompleteListener(token);
  // 240 updates are two more passes of the clip, which the removed listener must not see.
  for (int i = 0; i < 240; ++i) world.Update(kStep);
  EXPECT_EQ(completed.size(), 2u);

  LogCapture capture;
  skeleton->SetAnimationName("fly");
  EXPECT_TRUE(capture.Contains(LogChannel::Warning, "fly"));
  // An unknown name doesn't keep the old clip: the current name becomes empty.
  EXPECT_EQ(skeleton->AnimationName(), "");
}

TEST(SkeletonAnimation, NonLoopingCompletesOnceAndHolds) {
  World world;
  auto* skeleton = world.CreateNode("s")->AddComponent<SkeletonAnimation>();
  skeleton->clips = {{"once", 0.1f}};
  int count = 0;
  skeleton->AddCompleteListener([&](SkeletonAnimation&) { ++count; });
  skeleton->SetAnimation("once", false);
  // Ten times the clip's length, to show that the event doesn't repeat and the time stays at the
  // end.
  for (int i = 0; i < 60; ++i) world.Update(kStep);
  EXPECT_EQ(count, 1);
  EXPECT_TRUE(skeleton->IsComplete());
  EXPECT_FLOAT_EQ(skeleton->TrackTime(), 0.1f);
}

TEST(ClipAnimation, KeyframesWrapModesAndPlayingState) {
  World world;
  Node* root = world.CreateNode("light");
  Node* glow = world.CreateNode("glow", root);
  auto* sprite = glow->AddComponent<SpriteRenderer>();
  auto* anim = root->AddComponent<ClipAnimation>();
  // The first string of a track picks the node: "glow" is the child, and the empty one in the next
  // clip is the animated node itself. Keys are pairs of time and value.
  AnimationClip fade{"fade", 1.0f, AnimationWrap::Once, {{"glow", AnimatedProperty::ColorA, {{0, 0}, {1, 1}}}}};
  AnimationClip bob{"bob", 1.0f, AnimationWrap::PingPong, {{"", AnimatedProperty::PositionY, {{0, 0}, {1, 2}}}}};
  AnimationClip wait{"wait", 0.5f, AnimationWrap::Once, {}};
  anim->clips = {fade, bob, wait};

  EXPECT_TRUE(anim->Play("fade"));
  // Read before any update, so Play itself must apply the first key.
  EXPECT_FLOAT_EQ(sprite->color.a, 0);
  for (int i = 0; i < 30; ++i) world.Update(kStep);
  EXPECT_NEAR(sprite->color.a, 0.5f, 1e-3f);
  EXPECT_TRUE(anim->IsPlaying("fade"));
  for (int i = 0; i < 31; ++i) world.Update(kStep);
  EXPECT_FLOAT_EQ(sprite->color.a, 1);
  EXPECT_FALSE(anim->IsPlaying());

  anim->Play("bob");
  for (int i = 0; i < 90; ++i) world.Update(kStep);  // 1.5 s: on the way back
  // After the peak of 2 at 1 s, another 0.5 s back down gives 1. Stop must then leave the node
  // where it is, not rewind it.
  EXPECT_NEAR(root->LocalPosition().y, 1, 1e-3f);
  EXPECT_TRUE(anim->IsPlaying("bob"));
  anim->Stop();
  world.Update(kStep);
  EXPECT_NEAR(root->LocalPosition().y, 1, 1e-3f);

  anim->Play("wait");  // a plain duration
  for (int i = 0; i < 29; ++i) world.Update(kStep);
  EXPECT_TRUE(anim->IsPlaying("wait"));
  for (int i = 0; i < 2; ++i) world.Update(kStep);
  EXPECT_FALSE(anim->IsPlaying());

  LogCapture capture;
  EXPECT_FALSE(anim->Play("missing"));
  EXPECT_TRUE(capture.Contains("missing"));
}

TEST(PhysicsBody, FallsUnlessKinematic) {
  World world;
  Node* drop = world.CreateNode("drop");
  drop->SetPosition({1, 10, 0});
  auto* body = drop->AddComponent<PhysicsBody>();
  body->SetKinematic(true);
  for (int i = 0; i < 60; ++i) world.Update(kStep);
  EXPECT_EQ(drop->Position(), Vec3(1, 10, 0));

  body->SetKinematic(false);
  for (int i = 0; i < 60; ++i) world.Update(kStep);
  // 60 steps of 9.81/60 add up to 9.81, which also shows that no speed built up while the body was
  // kinematic.
  EXPECT_NEAR(body->velocity.y, -9.81f, 1e-3f);
  EXPECT_LT(drop->Position().y, 10 - 4.5f);  // about ½ g t²
  EXPECT_GT(drop->Position().y, 10 - 5.2f);
  EXPECT_FLOAT_EQ(drop->Position().x, 1);

  body->SetKinematic(true);
  // Going back to kinematic drops the speed, so a later release starts from rest.
  EXPECT_EQ(body->velocity, Vec2{});
}
