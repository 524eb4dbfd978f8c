/*
 * Exercises SceneManager together with a World and a ComponentRegistry: plain and additive
 * loading, injection across scenes, ticking, and unloading, both between frames and from inside an
 * update. Fixture registers two scenes, each with one callback that creates nodes and one that
 * binds services into the scene's container. The services and the Manager behaviour append their
 * lifecycle calls to a shared journal, and the tests compare it whole, so a missing, extra or
 * reordered call fails.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_context.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/template.h"
#include "engine/scene/template_registry.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {

// Global so that services and behaviours, which are created by containers and nodes, can write to
// it without being handed a pointer. Fixture's constructor empties it, so entries don't leak from
// one test to the next.
std::vector<std::string> g_journal;

struct PersistService : IInitializable, IDisposable {
  void Initialize() override { g_journal.push_back("Persist.Initialize"); }
  void Dispose() override { g_journal.push_back("Persist.Dispose"); }
};

struct GameService : IInitializable, ITickable, IDisposable {
  PersistService* persist = nullptr;
  int ticks = 0;
  // Scene 1 binds GameService but not PersistService, so this lookup succeeds only when the
  // container falls back to its parent's.
  void Inject(Container& c) { persist = c.Resolve<PersistService>(); }
  void Initialize() override { g_journal.push_back("Game.Initialize"); }
  void Tick() override { ++ticks; }
  void Dispose() override { g_journal.push_back("Game.Dispose"); }
};

// A scene script that takes its services by injection before Awake.
struct Manager : Behaviour {
  PersistService* persist = nullptr;
  GameService* game = nullptr;
  bool injectedBeforeAwake = false;
  // TryResolve because the behaviour is used in both scenes: in the start-up scene no GameService
  // is bound, and game is expected to stay null there.
  void Inject(Container& c) override {
    persist = c.TryResolve<PersistService>();
    game = c.TryResolve<GameService>();
  }
  void Awake() override {
    // Sampled here because a check made after loading could not tell whether persist was filled in
    // before or after Awake.
    injectedBeforeAwake = persist != nullptr;
    g_journal.push_back(GetNode().Name() + ".Awake");
  }
  void OnDestroy() override { g_journal.push_back(GetNode().Name() + ".OnDestroy"); }
};

struct Fixture {
  World world;
  ComponentRegistry registry;
  // Must stay below world and registry: members are constructed in declaration order and this one
  // is given both. Destruction runs in reverse, so the manager goes first.
  SceneManager scenes{world, registry};
  Fixture() {
    g_journal.clear();
    // The name is what a template's "kind" refers to; the scene callbacks below add the behaviour
    // by type instead.
    registry.RegisterBehaviour<Manager>("Manager");
    scenes.Register(0, {"Startup",
                        [](SceneContext& s) {
                          Node* pm = s.CreateRoot("ProjectManager");
                          pm->AddComponent<Manager>();
                          // Lets this root outlive its scene. LaunchLogo is the ordinary root
                          // beside it, which the unload test expects to disappear.
                          s.GetWorld().DontDestroyOnLoad(*pm);
                          s.CreateRoot("LaunchLogo");
                        },
                        [](SceneContext& s) { s.GetContainer().Bind<PersistService>(); }});
    scenes.Register(1, {"Game",
                        [](SceneContext& s) { s.CreateRoot("GameManager")->AddComponent<Manager>(); },
                        [](SceneContext& s) { s.GetContainer().Bind<GameService>(); }});
  }
};

}  // namespace

TEST(SceneManager, AdditiveSceneIsAChildContextResolvingStartupServices) {
  Fixture f;
  SceneContext* startup = f.scenes.LoadScene(0);
  ASSERT_NE(startup, nullptr);
  // Nodes wake before the scene's services are initialized, so a behaviour's Awake may hold a
  // service whose Initialize has not run yet.
  EXPECT_EQ(g_journal, (std::vector<std::string>{"ProjectManager.Awake", "Persist.Initialize"}));
  auto* pm = f.world.FindRoot("ProjectManager")->GetComponent<Manager>();
  EXPECT_TRUE(pm->injectedBeforeAwake);
  EXPECT_EQ(pm->game, nullptr);

  auto operation = f.scenes.LoadSceneAdditiveAsync(1);
  EXPECT_FALSE(operation->isDone);
  EXPECT_EQ(f.scenes.Loaded().size(), 1u);  // nothing happens until the frame's end
  f.world.Update({});
  // The queued load is carried out here, after the world's update, and completes the operation
  // within this one call.
  f.scenes.ProcessPending();
  ASSERT_TRUE(operation->isDone);
  EXPECT_FALSE(operation->failed);
  SceneContext* game = operation->context;
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->Parent(), startup);
  EXPECT_EQ(game->BuildIndex(), 1);
  EXPECT_EQ(f.world.ActiveScene(), game->Id());

  auto* gameService = game->GetContainer().Resolve<GameService>();
  ASSERT_NE(gameService, nullptr);
  // Comparing pointers shows that the child reuses the parent's instance and does not create a
  // second one.
  EXPECT_EQ(gameService->persist, startup->GetContainer().Resolve<PersistService>());
  auto* gm = game->FindRoot("GameManager")->GetComponent<Manager>();
  EXPECT_EQ(gm->persist, gameService->persist);
  EXPECT_EQ(gm->game, gameService);
  // The start-up container does not see the child's bindings.
  EXPECT_EQ(startup->GetContainer().TryResolve<GameService>(), nullptr);

  f.scenes.Tick();  // the start-up container ticks its child's tickables
  f.scenes.Tick();
  // Two manager ticks must give exactly 2; a child ticked both by its parent and on its own would
  // reach 4.
  EXPECT_EQ(gameService->ticks, 2);

  // Template instances made through a context are injected from it.
  auto tmpl = Template::Parse("Effect", R"({"name": "Effect", "components": [{"kind": "Manager"}]})");
  Node* effect = game->Instantiate(*tmpl);
  EXPECT_EQ(effect->Scene(), game->Id());
  EXPECT_EQ(effect->GetComponent<Manager>()->game, gameService);
}

TEST(SceneManager, UnloadDisposesThenDestroysAndDontDestroyOnLoadSurvives) {
  Fixture f;
  SceneContext* startup = f.scenes.LoadScene(0);
  SceneContext* game = f.scenes.LoadSceneAdditive(1);
  ASSERT_NE(game, nullptr);
  // No scene callback made this node, yet it has to go when the active scene, here the game scene,
  // is unloaded. The handle is kept because the raw pointer can't be asked whether its node still
  // lives.
  Node* runtimeNode = f.world.CreateNode("made at run time");  // the active scene's
  const NodeHandle runtimeHandle = runtimeNode->Handle();
  g_journal.clear();

  // Unloading the start-up scene takes its child scene first.
  EXPECT_TRUE(f.scenes.UnloadScene(startup->Id()));
  // Each scene disposes its services before its nodes are destroyed, and the child finishes before
  // the parent starts. ProjectManager.OnDestroy is absent because that node survives.
  EXPECT_EQ(g_journal, (std::vector<std::string>{"Game.Dispose", "GameManager.OnDestroy", "Persist.Dispose"}));
  EXPECT_FALSE(runtimeHandle.IsAlive());
  EXPECT_TRUE(f.scenes.Loaded().empty());
  ASSERT_NE(f.world.FindRoot("ProjectManager"), nullptr);  // survived
  EXPECT_EQ(f.world.FindRoot("LaunchLogo"), nullptr);

  LogCapture capture;
  EXPECT_EQ(f.scenes.LoadSceneAdditive(9), nullptr);
  EXPECT_TRUE(capture.Contains(LogChannel::Error, "build index 9"));
  // An unregistered index still completes the operation, with failed set, so code waiting on
  // isDone does not wait for ever.
  auto failed = f.scenes.LoadSceneAdditiveAsync(9);
  f.scenes.ProcessPending();
  EXPECT_TRUE(failed->isDone);
  EXPECT_TRUE(failed->failed);
}

TEST(SceneManager, UnloadFromInsideAnUpdateWaitsForTheFrameEnd) {
  struct Unloader : Behaviour {
    SceneManager* scenes = nullptr;
    SceneId scene = kNoScene;
    void Update() override {
      // Clearing the pointer after a successful request keeps later updates from asking again. The
      // behaviour belongs to the scene being unloaded, so the lines after the call rely on node
      // destruction being put off.
      if (scenes && scenes->UnloadScene(scene)) scenes = nullptr;
      g_journal.push_back("Unloader.Update done");
    }
  };
  Fixture f;
  f.scenes.LoadScene(0);
  SceneContext* game = f.scenes.LoadSceneAdditive(1);
  const SceneId gameId = game->Id();
  auto* unloader = game->CreateRoot("unloader")->AddComponent<Unloader>();
  unloader->scenes = &f.scenes;
  unloader->scene = gameId;
  g_journal.clear();

  f.world.Update({});
  // Services are disposed inside the UnloadScene call, while OnDestroy comes only after the
  // running Update has returned. All of it is done before ProcessPending is called.
  EXPECT_EQ(g_journal, (std::vector<std::string>{"Game.Dispose", "Unloader.Update done", "GameManager.OnDestroy"}));
  EXPECT_TRUE(f.world.RootsOf(gameId).empty());
  EXPECT_EQ(f.scenes.Find(gameId), nullptr);
  f.scenes.ProcessPending();
}
