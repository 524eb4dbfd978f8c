/*
 * Exercises the world's lifetime rules through small behaviours that record or trigger callbacks.
 * The journal proves the order of Start, Update and OnDestroy, while handles and node counts prove
 * what was freed. Further cases cover nodes made during destruction, routines and tweens bound to
 * a dying node, batched waking and scene membership. Most cases flush directly, without running a
 * frame.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/routine/frame_waits.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/node.h"
#include "engine/scene/node_tweens.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"

using namespace engine;

namespace {

std::vector<std::string> g_log;  // test-local journal, cleared by each test

// The tag is assigned after the component is added, which is early enough because Start waits for
// a world update.
struct Logger : Behaviour {
  std::string tag;
  void Start() override { g_log.push_back(tag + ".Start"); }
  void Update() override { g_log.push_back(tag + ".Update"); }
  void OnDestroy() override { g_log.push_back(tag + ".OnDestroy"); }
};

// Destroys other nodes (and itself) from its Update, and makes a new behaviour.
struct Destroyer : Behaviour {
  std::vector<NodeHandle> victims;
  bool spawn = false;
  void Update() override {
    g_log.push_back("destroyer.Update");
    for (NodeHandle& v : victims)
      if (Node* n = v.Get()) n->Destroy();
    // Emptied so the requests are made once. The node may be its own victim, yet its members stay
    // usable here because the flush waits for the pass to end.
    victims.clear();
    if (spawn) {
      spawn = false;
      Node* fresh = GetWorld().CreateNode("fresh");
      fresh->AddComponent<Logger>()->tag = "fresh";
    }
  }
};

// Node name and journal tag are the same, so entries can be matched to nodes.
Logger* AddLogger(World& world, const char* name, Node* parent = nullptr) {
  Node* node = world.CreateNode(name, parent);
  auto* logger = node->AddComponent<Logger>();
  logger->tag = name;
  return logger;
}

// An explicit step keeps the tests independent of the frame clock.
const FrameStep kStep{1.0f / 60, 1.0f / 60};

}  // namespace

TEST(World, DestroyDuringUpdateIsDeferredAndHandlesGoStale) {
  g_log.clear();
  World world;
  // Created first, so its Update runs before those of the nodes it dooms.
  Node* destroyerNode = world.CreateNode("destroyer");
  auto* destroyer = destroyerNode->AddComponent<Destroyer>();
  Logger* a = AddLogger(world, "a");
  Logger* b = AddLogger(world, "b");
  Logger* bChild = AddLogger(world, "bChild", &b->GetNode());
  const std::vector<NodeHandle> doomed = {a->GetNode().Handle(), b->GetNode().Handle(),
                                          bChild->GetNode().Handle(), destroyerNode->Handle()};
  // bChild is left out on purpose: it must go because its parent b does.
  destroyer->victims = {a->GetNode().Handle(), b->GetNode().Handle(), destroyerNode->Handle()};
  destroyer->spawn = true;

  world.Update(kStep);
  // Start for all, then updates in creation order; a and b skip their update once they are
  // doomed; OnDestroy at the frame's end, parents before children; the new one waits.
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.Start", "b.Start", "bChild.Start", "destroyer.Update",
                                             "a.OnDestroy", "b.OnDestroy", "bChild.OnDestroy"}));
  for (const NodeHandle& h : doomed) EXPECT_FALSE(h.IsAlive());
  // Five nodes were made and four destroyed.
  EXPECT_EQ(world.NodeCount(), 1u);  // only "fresh"

  // A reused slot does not revive an old handle.
  Node* reuse = world.CreateNode("reuse");
  // The destroyer was released last, so its slot 0 is the one reused, now at generation 2; the old
  // handle still carries 1.
  EXPECT_TRUE(std::any_of(doomed.begin(), doomed.end(), [&](const NodeHandle& h) { return h.Id().index == reuse->Id().index; }));
  for (const NodeHandle& h : doomed) EXPECT_EQ(h.Get(), nullptr);

  g_log.clear();
  // "fresh" was registered after the first pass had taken its count, so both of its callbacks come
  // in this frame.
  world.Update(kStep);
  EXPECT_EQ(g_log, (std::vector<std::string>{"fresh.Start", "fresh.Update"}));
}

TEST(World, NodeMadeDuringOnDestroyBelowTheDyingNodeGoesWithIt) {
  struct Spawner : Behaviour {
    void OnDestroy() override { GetWorld().CreateNode("late", &GetNode()); }
  };
  World world;
  Node* n = world.CreateNode("n");
  n->AddComponent<Spawner>();
  n->Destroy();
  // One call is enough: the first round destroys n and queues "late", the second round destroys
  // "late".
  world.FlushDestroys();
  EXPECT_EQ(world.NodeCount(), 0u);
  // "late" had a parent when it was made, so it never entered the root list.
  EXPECT_TRUE(world.Roots().empty());
}

TEST(World, DestroyEndsTheNodesRoutinesAndTweens) {
  struct Host : Behaviour {
    int steps = 0;
    Routine Count() {
      for (;;) {
        ++steps;
        co_await NextFrame();
      }
    }
  };
  // Declared before the world so that it outlives it; the world's destructor still kills tweens
  // through it.
  TweenManager tweens;
  World world;
  world.SetTweenSystem(tweens);
  Node* n = world.CreateNode("n");
  auto* host = n->AddComponent<Host>();
  const RoutineHandle routine = host->StartRoutine(host->Count());
  // The routine runs up to its first wait as soon as it is started.
  EXPECT_EQ(host->steps, 1);
  bool killed = false;
  bool completed = false;
  TweenLocalMove(*n, {5, 0, 0}, 1.0f).OnKill([&] { killed = true; }).OnComplete([&] { completed = true; });
  // A tenth of the one-second tween, so it has moved the node but is still active when the node
  // dies.
  tweens.Step(0.1f, 0.1f);
  EXPECT_GT(n->LocalPosition().x, 0);
  EXPECT_TRUE(Routines().IsRunning(routine));

  n->Destroy();
  world.FlushDestroys();
  EXPECT_FALSE(Routines().IsRunning(routine));
  EXPECT_TRUE(killed);
  // Being killed must not count as finishing.
  EXPECT_FALSE(completed);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
  Routines().StepFrame();  // nothing left to resume
}

TEST(World, AwakeBatchWaitsForTheWholeTree) {
  struct FindsChild : Behaviour {
    bool found = false;
    void Awake() override { found = GetNode().Find("child") != nullptr; }
  };
  World world;
  FindsChild* finder = nullptr;
  {
    // The inner scope ends the batch. Without it, Awake would run as the component is added,
    // before "child" exists, and found would stay false.
    World::AwakeBatch batch(world);
    Node* root = world.CreateNode("root");
    finder = root->AddComponent<FindsChild>();
    world.CreateNode("child", root);
    EXPECT_FALSE(finder->IsAwake());
  }
  EXPECT_TRUE(finder->IsAwake());
  EXPECT_TRUE(finder->found);
}

TEST(World, ScenesMembershipAndDontDestroyOnLoad) {
  World world;
  world.SetActiveScene(7);
  Node* kept = world.CreateNode("kept");
  Node* child = world.CreateNode("child", kept);
  Node* gone = world.CreateNode("gone");
  world.DontDestroyOnLoad(*child);  // applies to its root
  EXPECT_EQ(kept->Scene(), kDontDestroyOnLoadScene);
  EXPECT_EQ(gone->Scene(), 7);
  // Matches only "gone", as "kept" has left scene 7. This just queues the root; the flush below
  // removes it.
  world.DestroyScene(7);
  world.FlushDestroys();
  EXPECT_EQ(world.Roots(), (std::vector<Node*>{kept}));
}
