// The theme background scripts on small hand-built objects: the movers' wraps, the walking
// sprite, the random lights, the comet timer, the drops, the clips, the tree sways restarting
// after a kill-all, and the fade that whitens tinted sprites.
#include "board/theme_backgrounds.h"

#include <gtest/gtest.h>

#include "board/com_repeat.h"
#include "board/com_repeat_back.h"
#include "board/board_components.h"
#include "board/light_fade.h"
#include "engine/core/file_io.h"
#include "engine/scene/template.h"
#include "engine/scene/template_registry.h"
#include "tests/support/temp_dir.h"
#include "engine/core/frame_clock.h"
#include "engine/scene/clip_animation.h"
#include "engine/scene/node.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/physics_body.h"
#include "engine/scene/sprite_renderer.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"

namespace tessary {
namespace {

// One frame at 60 a second; the frame counts and time limits in the tests follow from it.
constexpr float kStep = 1.0f / 60;

class ThemeBgTest : public ::testing::Test {
 protected:
  // engine::Time() is not part of the fixture, so without the reset the time run up by one test
  // would carry into the next.
  void SetUp() override { engine::Time().Reset(); }
  // The clock goes first, then the tweens, then the components: an update sees tweens already
  // moved for this frame, and a tween it begins is first stepped in the next.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine::Time().Advance(kStep);
      world.TweenSystem().Step(kStep, kStep);
      world.Update({kStep, kStep});
    }
  }
  // The added half rounds to the nearest frame, so a quotient a hair under a whole number does not
  // lose one: 1.05 s gives 63 frames, 0.6 s gives 36.
  void Seconds(float s) { Frames(int(s / kStep + 0.5f)); }
  engine::World world;
};

// The starts lie half a step inside the edge: 10.9995 plus one step of 0.001 passes 11 and must
// come back in at -11; the left case mirrors it.
TEST_F(ThemeBgTest, MoversWrapAtTheEndsOfTheirRange) {
  struct Case {
    const char* name;
    ETargetDir dir;
    float startX;
    float wrappedX;
  };
  for (const Case& c : {Case{"right", ETargetDir::ERight, 10.9995f, -11}, Case{"left", ETargetDir::ELeft, -10.9995f, 11}}) {
    SCOPED_TRACE(c.name);
    // A world per case: in the fixture's world the first case's movers would still be updated
    // along with the second's.
    engine::World w;
    engine::Node* root = w.CreateNode("bg");
    engine::Node* cloud = w.CreateNode("cloud", root);
    cloud->SetLocalPosition({c.startX, 2, 3});
    auto* move = cloud->AddComponent<ComRepeatMove>();
    move->ETargetDir = c.dir;
    engine::Node* bird = w.CreateNode("bird", root);
    bird->SetLocalPosition({c.startX, 2, 0});
    auto* ran = bird->AddComponent<ComRepeatMoveRanY>();
    ran->ETargetDir = c.dir;
    ran->RanMinLocalY = 5;
    ran->RanMaxLocalY = 6;
    engine::Node* arc = w.CreateNode("arc", root);
    arc->SetLocalPosition({c.startX, 2, 0});
    auto* curve = arc->AddComponent<ComRepeatMoveCurve>();
    curve->ETargetDir = c.dir;
    curve->_MoveCurve.keys = {{0, 1}, {1, 1}};  // one unit above the start all the way
    // Added last, with the three movers already below the root, and expected to have gathered them
    // when AddComponent returns.
    auto* bg = root->AddComponent<BaseBg>();
    EXPECT_EQ(bg->RepeatMovesArr.size(), 3u);
    w.Update({kStep, kStep});
    EXPECT_FLOAT_EQ(cloud->LocalPosition().x, c.wrappedX);
    EXPECT_FLOAT_EQ(cloud->LocalPosition().y, 2);
    EXPECT_FLOAT_EQ(cloud->LocalPosition().z, 3);
    EXPECT_FLOAT_EQ(bird->LocalPosition().x, c.wrappedX);
    // The new height is random, so a range is checked; the start height of 2 lies outside it,
    // which shows that a new one was drawn.
    EXPECT_GE(bird->LocalPosition().y, 5);
    EXPECT_LE(bird->LocalPosition().y, 6);
    EXPECT_FLOAT_EQ(arc->LocalPosition().y, 2);  // the wrap frame shows the start height
    w.Update({kStep, kStep});
    EXPECT_FLOAT_EQ(arc->LocalPosition().y, 3);  // and the curve from the next frame
    EXPECT_NEAR(cloud->LocalPosition().x, c.wrappedX + (c.dir == ETargetDir::ERight ? 0.001f : -0.001f), 1e-5f);
  }
}

// The second strip starts 9.99 to the left of the first, one width of 10 less the 0.01 overlap.
// One step takes the first past the edge, and it must rejoin behind the second.
TEST_F(ThemeBgTest, TwoStripsMakeAnEndlessBand) {
  engine::Node* root = world.CreateNode("bg");
  auto strip = [&](const char* name, float x) {
    engine::Node* n = world.CreateNode(name, root);
    n->SetLocalPosition({x, 0, 0});
    auto* sr = n->AddComponent<engine::SpriteRenderer>();
    sr->size = engine::Vec2{10, 2};
    return n;
  };
  engine::Node* a = strip("a", 10.9995f);
  engine::Node* b = strip("b", 1.0095f);
  auto* link = root->AddComponent<ComRepeatMove_Link>();
  link->ETargetDir = ETargetDir::ERight;
  link->trans1 = a;
  link->trans2 = b;
  link->OnAwake();
  link->MoveLink();
  // b has already stepped to 1.0105, so a lands at 1.0105 - 9.99 = -8.9795; placed from b's old
  // position it would be 0.001 off.
  EXPECT_NEAR(a->LocalPosition().x, 1.0105f - (10 - 0.01f), 1e-4f);  // left of b, overlapping by 0.01
  EXPECT_EQ(a->GetComponent<engine::SpriteRenderer>()->sortingOrder, 20);
  EXPECT_EQ(b->GetComponent<engine::SpriteRenderer>()->sortingOrder, 19);
}

// The first leg runs from xMiddle 0 to xMax 2, the next over the full width to xMin -2. A leg
// takes the same number of frames whatever its length, so the second covers 4 units in the time
// the first covers 2.
TEST_F(ThemeBgTest, AWalkingSpriteTurnsRoundAfterAThousandFrames) {
  engine::Node* n = world.CreateNode("walker");
  n->SetLocalPosition({0, 1, 0});
  auto* sr = n->AddComponent<engine::SpriteRenderer>();
  auto* walk = n->AddComponent<ComRepeatBack>();
  walk->xMin = -2;
  walk->xMax = 2;
  walk->xMiddle = 0;
  walk->isInitMax = true;
  // A thousand steps of 0.001 a leg (one more frame for the float sum to reach 1).
  Frames(500);
  EXPECT_NEAR(n->LocalPosition().x, 1, 1e-2f);
  Frames(501);
  EXPECT_NEAR(n->LocalPosition().x, 2, 1e-3f);
  EXPECT_TRUE(sr->flipX);
  EXPECT_FLOAT_EQ(walk->TargetPos().x, -2);
  Frames(1001);
  EXPECT_NEAR(n->LocalPosition().x, -2, 1e-3f);
  EXPECT_FALSE(sr->flipX);
}

TEST_F(ThemeBgTest, LightsFadeAllButOneAndAPassFollowsTheLast) {
  engine::Node* root = world.CreateNode("lights");
  auto* fade = root->AddComponent<LightFade>();
  for (int i = 0; i < 3; ++i) {
    auto* light = world.CreateNode("light", root)->AddComponent<engine::SpriteRenderer>();
    light->color.a = 0;
    fade->_Lights.push_back(light);
  }
  Frames(1);
  EXPECT_FALSE(fade->isNeedRanLight);
  // Fades of 1 to 2 s; the flag is raised when the last one ends.
  int frames = 0;
  // The clock and the tweens run here but the world is not updated: a LightFade update would see
  // the raised flag and start a new pass before the alphas are checked. The limit of 200 frames
  // ends the loop if the flag stays down.
  while (!fade->isNeedRanLight && frames < 200) {
    engine::Time().Advance(kStep);
    world.TweenSystem().Step(kStep, kStep);
    ++frames;
  }
  // The longer of two fades of 1 to 2 s ends after 60 to 120 frames; five frames of slack are left
  // at either end.
  EXPECT_GE(frames, 55);
  EXPECT_LE(frames, 125);
  int lit = 0;
  for (auto* l : fade->_Lights) lit += std::abs(l->color.a - 0.6f) < 1e-3f;
  EXPECT_EQ(lit, 2);
  EXPECT_TRUE(fade->isNeedRanLight);  // the pass ended: the next starts on the next frame

  // One light: nothing fades, and the passes go on.
  engine::Node* single = world.CreateNode("single");
  auto* one = single->AddComponent<LightFade>();
  auto* light = world.CreateNode("light", single)->AddComponent<engine::SpriteRenderer>();
  light->color.a = 0;
  one->_Lights.push_back(light);
  Frames(3);
  EXPECT_FLOAT_EQ(light->color.a, 0);
  // No lights at all: the same, no fault.
  world.CreateNode("none")->AddComponent<LightFade>();
  Frames(3);
}

TEST_F(ThemeBgTest, TheFirstCometComesOnTheFirstFrameAndTheNextTenToFourteenSecondsLater) {
  engine::Node* root = world.CreateNode("bg2");
  auto* comet = world.CreateNode("comet", root)->AddComponent<engine::ParticleSystem>();
  comet->playOnAwake = false;
  comet->looping = false;
  comet->duration = 0.5f;
  auto* bg = root->AddComponent<BackGround2>();
  bg->ParComet = comet;
  Frames(1);
  EXPECT_TRUE(comet->IsPlaying());
  const float wait = bg->CometTimer();
  EXPECT_GE(wait, 10);
  EXPECT_LT(wait, 15);
  // The wait is in whole seconds, so with the range above it is 10, 11, 12, 13 or 14.
  EXPECT_EQ(wait, float(int(wait)));
  const float x = comet->GetNode().LocalPosition().x;
  EXPECT_GE(x, 0);
  EXPECT_LE(x, 5);
}

TEST_F(ThemeBgTest, DropsAreReleasedOneASecondAndReusedOnceFallenAndSpent) {
  engine::Node* root = world.CreateNode("bg8");
  auto* bg = root->AddComponent<BackGround8>();
  for (int i = 0; i < 2; ++i) {
    engine::Node* drop = world.CreateNode("drop", root);
    auto* ps = drop->AddComponent<engine::ParticleSystem>();
    ps->playOnAwake = false;
    ps->looping = false;
    ps->duration = 0.2f;
    ps->startLifetime = 0.2f;
    drop->AddComponent<engine::PhysicsBody>();
    bg->WhaterDropPool.push_back(ps);
  }
  // Called by hand, since the pool was filled after AddComponent returned. Afterwards there must
  // be one body per drop, and the first is kinematic, so it hangs until its release.
  bg->Awake();
  ASSERT_EQ(bg->WhaterDropRig.size(), 2u);
  EXPECT_TRUE(bg->WhaterDropRig[0]->IsKinematic());
  // 63 frames: past the first release at 1 s but short of the second at 2 s, so one drop is loose
  // and the other held.
  Seconds(1.05f);
  EXPECT_FALSE(bg->WhaterDropRig[0]->IsKinematic());
  EXPECT_TRUE(bg->WhaterDropRig[1]->IsKinematic());
  EXPECT_FLOAT_EQ(bg->WhaterDropPool[0]->GetNode().LocalPosition().y <= 1 ? 1.0f : 0.0f, 1.0f);
  Seconds(1);
  EXPECT_FALSE(bg->WhaterDropRig[1]->IsKinematic());
  bg->ReleaseDrop();  // none held: nothing
  // Past the bottom with its particles spent, a drop goes back to the top.
  bg->WhaterDropPool[0]->GetNode().SetLocalPosition({0, -20, 0});
  bg->WhaterDropPool[0]->Stop();
  // Half a second outlasts the particle lifetime of 0.2 s, so after the Stop above no particle
  // keeps the drop from being reused.
  Seconds(0.5f);
  const float y = bg->WhaterDropPool[0]->GetNode().LocalPosition().y;
  // Left alone, the drop would still be at -20 or lower, so a height above -13 shows that it was
  // moved back up.
  EXPECT_GT(y, -13);
}

TEST_F(ThemeBgTest, ClipsInTurnAndRandomLightAnimations) {
  auto clipNode = [&](const char* name, std::vector<std::string> clips) {
    engine::Node* n = world.CreateNode(name);
    auto* anim = n->AddComponent<engine::ClipAnimation>();
    for (const std::string& c : clips) {
      engine::AnimationClip clip;
      clip.name = c;
      clip.length = 0.5f;
      anim->clips.push_back(clip);
    }
    return n;
  };
  engine::Node* n9 = clipNode("bg9", {"t9_anim", "t9_anim2"});
  n9->AddComponent<BackGround9>();
  auto* anim = n9->GetComponent<engine::ClipAnimation>();
  Frames(1);
  EXPECT_TRUE(anim->IsPlaying("t9_anim"));
  // This passes the end of the first clip at 0.5 s but not that of the second, near 1 s.
  Seconds(0.6f);
  EXPECT_TRUE(anim->IsPlaying("t9_anim2"));

  engine::Node* n28 = world.CreateNode("bg28");
  auto* bg28 = n28->AddComponent<BackGround28>();
  for (int i = 0; i < 3; ++i) bg28->_animLight.push_back(clipNode("light", {"glow"})->GetComponent<engine::ClipAnimation>());
  Frames(1);
  int playing = 0;
  for (auto* a : bg28->_animLight) playing += a->IsPlaying();
  EXPECT_EQ(playing, 1);
  EXPECT_GE(bg28->NextPickIn(), 1);
  EXPECT_LE(bg28->NextPickIn(), 2);
}

TEST_F(ThemeBgTest, TreesSwayAgainTheFrameAfterEveryTweenWasKilled) {
  engine::Node* root = world.CreateNode("bg1");
  auto* tree = world.CreateNode("tree1", root)->AddComponent<engine::SpriteRenderer>();
  auto* water = world.CreateNode("water2", root)->AddComponent<engine::SpriteRenderer>();
  auto* bg = root->AddComponent<BackGround1>();
  bg->tree1 = tree;
  bg->whaterBgFore2 = water;
  Frames(1);
  EXPECT_TRUE(bg->isTween);
  // Frames steps tweens before updates, so a tween begun in this frame has not moved yet and the
  // water stands at its starting scale.
  EXPECT_FLOAT_EQ(water->GetNode().LocalScale().y, bg->MaxScale);
  Seconds(1);
  EXPECT_NE(tree->GetNode().LocalRotation(), 0);
  // No frame runs between the kill and the check, so isTween has to drop through the kill itself.
  // The update of the next frame then finds it false and starts the sways again.
  world.TweenSystem().KillAll();
  EXPECT_FALSE(bg->isTween);
  Frames(1);
  EXPECT_TRUE(bg->isTween);
  EXPECT_GT(world.TweenSystem().ActiveCount(), 0u);
}

TEST_F(ThemeBgTest, EnteringWhitensTintedSpritesAndHidesParticlesUntilTheFadeEnds) {
  engine::Node* root = world.CreateNode("bg5");
  auto* sprite = root->AddComponent<engine::SpriteRenderer>();
  // Red, so that green at 1 below proves the tint was replaced by white and not just made
  // transparent.
  sprite->color = {1, 0, 0, 1};
  auto* ps = world.CreateNode("snow", root)->AddComponent<engine::ParticleSystem>();
  auto* bg = root->AddComponent<BackGround5>();
  bg->_particleSystems = {ps};
  int entered = 0;
  bg->EnterTheme([&] { ++entered; });
  // No frame has run yet: the particles are hidden and the sprite set to white at alpha 0 inside
  // EnterTheme itself.
  EXPECT_FALSE(ps->GetNode().ActiveSelf());
  EXPECT_FLOAT_EQ(sprite->color.g, 1);
  EXPECT_FLOAT_EQ(sprite->color.a, 0);
  Seconds(0.6f);
  EXPECT_EQ(entered, 1);
  EXPECT_TRUE(ps->GetNode().ActiveSelf());
  EXPECT_FLOAT_EQ(sprite->color.a, 1);
  bg->SetParticalesScale({2, 2, 2});
  EXPECT_FLOAT_EQ(ps->GetNode().LocalScale().x, 2);
}

// Scripts 8, 9 and 28 set up from templates, as a theme's template would carry them.
TEST_F(ThemeBgTest, DropsClipsAndLightsFromTheirTemplates) {
  engine::ComponentRegistry registry;
  RegisterBoardComponents(registry);
  auto make = [&](const char* name) -> engine::Node* {
    const auto path = testing_support::SourceDir() / "board" / "testdata" / (std::string(name) + ".prefab");
    // An unreadable file becomes empty text, and a template that does not parse gives a null node;
    // the ASSERT on the three nodes stops the test before one is used.
    auto tmpl = engine::Template::Parse(name, engine::ReadFile(path).value_or(""));
    return tmpl ? engine::Instantiate(world, registry, *tmpl) : nullptr;
  };
  engine::Node* n8 = make("BackGround8");
  engine::Node* n9 = make("BackGround9");
  engine::Node* n28 = make("BackGround28");
  ASSERT_TRUE(n8 && n9 && n28);
  auto* drops = n8->GetComponent<BackGround8>();
  ASSERT_EQ(drops->WhaterDropRig.size(), 2u);
  EXPECT_TRUE(drops->WhaterDropRig[0] && drops->WhaterDropRig[0]->IsKinematic());
  auto* lights = n28->GetComponent<BackGround28>();
  EXPECT_EQ(lights->_animLight.size(), 2u);
  EXPECT_EQ(lights->RepeatMovesArr.size(), 1u);
  // Read before any frame runs, to compare later: the mover is listed in RepeatMovesArr, yet the
  // cloud must stay where the template put it.
  const float cloudX = n28->Find("cloud")->LocalPosition().x;

  Seconds(1.05f);
  EXPECT_FALSE(drops->WhaterDropRig[0]->IsKinematic());  // the first drop falls after a second
  EXPECT_LT(drops->WhaterDropPool[0]->GetNode().LocalPosition().y, 1);
  auto* clips = n9->GetComponent<engine::ClipAnimation>();
  EXPECT_TRUE(clips->IsPlaying("t9_anim2"));
  EXPECT_NEAR(n9->Find("sun")->LocalPosition().y, 1.1f, 0.15f);
  int playing = 0;
  for (auto* a : lights->_animLight) playing += a->IsPlaying();
  EXPECT_GE(playing, 1);  // one at the first frame, perhaps the other after 1 to 2 s
  EXPECT_FLOAT_EQ(n28->Find("cloud")->LocalPosition().x, cloudX);  // set up, never stepped
}

}  // namespace
}  // namespace tessary
