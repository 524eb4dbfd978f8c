// The flying letters over the shipped "FlutterNode" template: an answer's letters reach their
// slots at 0.8 s and go back to the pool after the fade, an unpublished word flies nothing,
// ids held by a flight in the air, the bonus curve, and taking every letter back at once.
#include "board/flutter_controller.h"

#include <gtest/gtest.h>

#include <memory>

#include "board/board_components.h"
#include "board/board_scene_test_support.h"
#include "board/flutter_installer.h"
#include "board/flutter_node.h"
#include "board/flutter_node_pool.h"
#include "board/scene_assets.h"
#include "engine/core/frame_clock.h"
#include "engine/di/container.h"
#include "engine/routine/routine_host.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/template_registry.h"
#include "engine/scene/text_mesh.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "framework/asset_bundle_system.h"
#include "tests/support/temp_dir.h"

namespace tessary {
namespace {

// Compares each component within 1e-4. A miss is not fatal, so the test goes on, and the text in
// what tells which check failed.
void ExpectNear(engine::Vec3 a, engine::Vec3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// The frame clock and the routine scheduler are reached through global accessors, so the fixture
// resets them itself. Otherwise a routine left over by one test could run in the next.
class FlutterControllerTest : public BoardSceneTest {
 protected:
  void SetUp() override {
    engine::Time().Reset();
    engine::Routines().Clear();
    // A fatal failure inside OpenScenes only returns from OpenScenes. The macro makes SetUp return
    // too, before the installer goes on without scenes.
    ASSERT_NO_FATAL_FAILURE(OpenScenes(RegisterBoardComponents));
    FlutterInstaller installer;
    container.Install(installer);
    container.Start();
    controller = container.Resolve<FlutterController>();
    // The pool is bound for injection into FlutterController alone, so the test gets it from the
    // controller and not from the container.
    pool = controller->Pool();
    ASSERT_TRUE(pool);
  }
  void TearDown() override {
    // Routines go first: a suspended flight may still refer to the controller and pool that
    // Dispose tears down.
    engine::Routines().Clear();
    container.Dispose();
  }
  void Frame() { Step(); }
  // Steps frames until the routine ends and returns how many it took. A routine that never ends
  // gives the limit, 600 frames or 10 s, so the test fails on its counts instead of hanging.
  int FramesUntilDone(engine::RoutineHandle h, int limit = 600) {
    int n = 0;
    while (host.IsRunning(h) && n < limit) {
      Frame();
      ++n;
    }
    return n;
  }
  // Copies the pointers out of the id map, so a test can still look at the letters once they have
  // left the map.
  std::vector<FlutterNode*> Flying() const {
    std::vector<FlutterNode*> out;
    for (const auto& [id, node] : pool->FlutterNodes()) out.push_back(node);
    return out;
  }

  FlutterController* controller = nullptr;
  FlutterNodePool* pool = nullptr;
  engine::RoutineHost host;
};

TEST_F(FlutterControllerTest, TemplateIsATextOnTheFlutterLayerOverEverything) {
  EXPECT_EQ(pool->NumTotal(), FlutterNodePool::kInitialSize);
  int32_t id = 1;
  FlutterNode* letter = controller->Spawn(id, 'Q', {1, 2, 0}, {3, 4, 0});
  ASSERT_TRUE(letter && letter->Text());
  EXPECT_EQ(letter->GetNode().Layer(), world.Layers().NameToLayer("Flutter"));
  EXPECT_EQ(letter->Text()->sortingOrder, FlutterNode::kSortingOrder);
  EXPECT_EQ(letter->Text()->text, "Q");
  controller->Despawn(id);
  // The pointer is still good after Despawn because the pool parks and deactivates a letter
  // instead of destroying it.
  ExpectNear(letter->GetNode().Position(), FlutterNodePool::kParked, "parked");
  EXPECT_FALSE(letter->GetNode().ActiveSelf());
}

TEST_F(FlutterControllerTest, AnswerLettersSitOnTheirSlotsAtTheListScaleThenFadeBackToThePool) {
  const std::vector<engine::Vec3> slots{{-2, 6, 0}, {0, 6, 0}, {2, 6, 0}};
  controller->SetFlyTarget({{"CAT", slots}}, 2, {4, 7, 0});
  engine::RoutineHandle h = host.StartRoutine(controller->FlyCharacter({10, 11, 12}, {{0, 0}, {1, 0}, {2, 0}}, 1, "CAT"));
  ASSERT_TRUE(host.IsRunning(h));
  // The letters are there before any frame has run: StartRoutine runs FlyCharacter up to its first
  // wait.
  std::vector<FlutterNode*> letters = Flying();
  ASSERT_EQ(letters.size(), 3u);
  EXPECT_EQ(pool->FlutterNodes().at(11)->Text()->text, "A");
  // 48 frames are 0.8 s: every letter on its slot, at 2 x 0.6.
  for (int i = 0; i < 48; ++i) Frame();
  for (int i = 0; i < 3; ++i) {
    FlutterNode* n = pool->FlutterNodes().at(10 + i);
    ExpectNear(n->GetNode().Position(), slots[size_t(i)], "slot");
    ExpectNear(n->GetNode().LocalScale(), {1.2f, 1.2f, 1.2f}, "scale");
  }
  EXPECT_TRUE(host.IsRunning(h));
  // The landing is reported on the next frame, then the fade of 0.15 s.
  const int rest = FramesUntilDone(h);
  // The fade alone is 0.15 x 60 = 9 frames. The upper bound leaves four more for the landing
  // report and the waits between steps.
  EXPECT_GE(rest, 9);
  EXPECT_LE(rest, 13);
  EXPECT_TRUE(pool->FlutterNodes().empty());
  EXPECT_EQ(pool->NumActive(), 0);
  // They flew at 1.2, so this shows that the pool resets the scale and the next flight does not
  // start from the old one.
  for (FlutterNode* n : letters) ExpectNear(n->GetNode().LocalScale(), {1, 1, 1}, "returned at scale 1");
}

TEST_F(FlutterControllerTest, AWordTheListHasNotPublishedFliesNothing) {
  controller->SetFlyTarget({{"CAT", {{0, 6, 0}, {1, 6, 0}, {2, 6, 0}}}}, 1, {});
  engine::RoutineHandle h = host.StartRoutine(controller->FlyCharacter({1, 2, 3}, {{0, 0}, {1, 0}, {2, 0}}, 3, "DOG"));
  EXPECT_TRUE(pool->FlutterNodes().empty());
  // The routine must still end by itself, since whoever waits on it would otherwise never go on.
  EXPECT_LE(FramesUntilDone(h), 2);
  // Fewer slots than letters: the letters past them stay on the ground.
  controller->SetFlyTarget({{"CAT", {{0, 6, 0}}}}, 1, {});
  h = host.StartRoutine(controller->FlyCharacter({1, 2, 3}, {{0, 0}, {1, 0}, {2, 0}}, 1, "CAT"));
  EXPECT_EQ(pool->FlutterNodes().size(), 1u);
  FramesUntilDone(h);
  EXPECT_TRUE(pool->FlutterNodes().empty());
}

TEST_F(FlutterControllerTest, AnIdStillInTheAirGivesTheNewLetterAFreshIdAndBothFlightsLand) {
  controller->SetFlyTarget({{"AB", {{0, 6, 0}, {1, 6, 0}}}, {"BA", {{3, 6, 0}, {4, 6, 0}}}}, 1, {});
  engine::RoutineHandle first = host.StartRoutine(controller->FlyCharacter({5, 6}, {{0, 0}, {1, 0}}, 1, "AB"));
  // Ten frames are about 0.17 s of the 0.8 s flight, so ids 5 and 6 are still taken when the
  // second answer asks for them.
  for (int i = 0; i < 10; ++i) Frame();
  engine::RoutineHandle second = host.StartRoutine(controller->FlyCharacter({6, 5}, {{1, 1}, {0, 1}}, 2, "BA"));
  // The map is keyed by id, so a reused id would overwrite an entry and leave fewer than four.
  ASSERT_EQ(pool->FlutterNodes().size(), 4u);
  // The first flight ends and takes back only its own two letters.
  FramesUntilDone(first);
  ASSERT_EQ(pool->FlutterNodes().size(), 2u);
  for (const auto& [id, n] : pool->FlutterNodes()) {
    EXPECT_NE(id, 5);
    EXPECT_NE(id, 6);
    // The letter has to carry the replacement id too, not the one that was asked for.
    EXPECT_EQ(n->Id(), id);
  }
  FramesUntilDone(second);
  EXPECT_TRUE(pool->FlutterNodes().empty());
  EXPECT_EQ(pool->NumActive(), 0);
}

TEST_F(FlutterControllerTest, BonusLettersStartAtScaleOneShrinkOnTheCurveAndFartherFliesLonger) {
  controller->SetFlyTarget({}, 3, {0, 0, 0});
  engine::RoutineHandle h = host.StartRoutine(controller->CollectBonus({1, 2}, {{4, 0}, {8, 0}}, "HI"));
  FlutterNode* near = pool->FlutterNodes().at(1);
  FlutterNode* far = pool->FlutterNodes().at(2);
  ExpectNear(near->GetNode().LocalScale(), {1, 1, 1}, "bonus start scale");
  // Near: 4 x 1.27 / 25 s, far twice that.
  const float nearTime = 4 * 1.27f / 25;
  int frames = 0;
  // Near needs 4 x 1.27 / 25 = 0.2032 s and far 0.4064 s. The loop ends after 15 frames, 0.25 s,
  // when near has landed and far is still on its way.
  while (frames * kStep < nearTime + 2 * kStep) {
    Frame();
    ++frames;
  }
  ExpectNear(near->GetNode().Position(), {0, 0, 0}, "near landed");
  EXPECT_NEAR(near->GetNode().LocalScale().x, 0.3f, 1e-3f);
  EXPECT_GT(far->GetNode().Position().x, 1);
  // At 0.25 of 0.4064 s the InCirc ease has covered about 0.21 of the range from 1 to 0.3, so
  // far's scale is near 0.85.
  EXPECT_LT(far->GetNode().LocalScale().x, 1);
  EXPECT_GT(far->GetNode().LocalScale().x, 0.3f);
  FramesUntilDone(h);
  EXPECT_TRUE(pool->FlutterNodes().empty());
}

TEST_F(FlutterControllerTest, DespawnAllParksEveryLetterAndForgetsTheirIds) {
  for (int32_t id : {1, 2, 3}) {
    int32_t i = id;
    controller->Spawn(i, 'X', {float(id), 0, 0}, {});
  }
  std::vector<FlutterNode*> letters = Flying();
  controller->DespawnAll();
  EXPECT_TRUE(pool->FlutterNodes().empty());
  EXPECT_EQ(pool->NumActive(), 0);
  for (FlutterNode* n : letters) ExpectNear(n->GetNode().Position(), FlutterNodePool::kParked, "parked");
  // Id 2 is already forgotten, so this must do nothing; a second return of the same letter would
  // upset the active count.
  controller->Despawn(2);
  EXPECT_EQ(pool->NumActive(), 0);
}

}  // namespace
}  // namespace tessary
