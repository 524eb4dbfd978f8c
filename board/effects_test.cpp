// The effect behaviours and the hint trail pool, over hand-built nodes and the built templates.
#include <gtest/gtest.h>

#include <memory>

#include "board/a_base_par_effect.h"
#include "board/eff_btn_star.h"
#include "board/eff_coin_prefab.h"
#include "board/eff_fireworks.h"
#include "board/eff_word_trail.h"
#include "board/effect_components.h"
#include "board/effect_installer.h"
#include "board/effect_pool.h"
#include "board/rotate.h"
#include "board/scene_assets.h"
#include "engine/core/frame_clock.h"
#include "engine/di/container.h"
#include "engine/gui/ggraph.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/scene/node.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/sprite_renderer.h"
#include "engine/scene/template.h"
#include "engine/scene/template_registry.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "framework/asset_bundle_system.h"
#include "tests/support/temp_dir.h"

namespace tessary {
namespace {

constexpr float kStep = 1.0f / 60;

// A short burst that waits to be played (set up before its node wakes it).
engine::ParticleSystem* Burst(engine::Node& node) {
  // The node's own active state is put back at the end, so an inactive node stays inactive.
  const bool active = node.ActiveSelf();
  node.SetActive(false);
  auto* ps = node.AddComponent<engine::ParticleSystem>();
  ps->looping = false;
  ps->playOnAwake = false;
  // The five particles appear at time 0 and live 0.3 s, longer than the 0.2 s of the system, so
  // they decide when the burst is over.
  ps->duration = 0.2f;
  ps->rateOverTime = 0;
  ps->startLifetime = 0.3f;
  ps->bursts = {engine::ParticleBurst{.time = 0, .minCount = 5, .maxCount = 5}};
  node.SetActive(active);
  return ps;
}

// A world stepped like the frame loop: clock, routines, tweens, behaviours and components.
class EffectsTest : public ::testing::Test {
 protected:
  // The clock, routines and tweens are shared by the whole process, so whatever an earlier test
  // left in them is cleared before this one starts.
  void SetUp() override {
    engine::Time().Reset();
    engine::Routines().Clear();
    engine::Tweens().KillAll();
  }
  // Runs while world still exists, so pending routines and tweens are dropped before the nodes
  // they may refer to.
  void TearDown() override {
    engine::Routines().Clear();
    engine::Tweens().KillAll();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      // The clock moves first, so that routines and components stepped below read this frame's
      // time.
      engine::Time().Advance(kStep);
      engine::Routines().StepFrame();
      engine::Tweens().Step(kStep, kStep);
      world.Update({kStep, kStep});
    }
  }
  // The added frame makes up for the fraction that int() cuts off: 0.61 s is 36.6 steps, so 37
  // frames are run.
  void Seconds(float seconds) { Frames(int(seconds / kStep) + 1); }

  engine::World world;
};

TEST_F(EffectsTest, AnEffectReportsWithItsNodeWhenItsSystemHasStopped) {
  engine::Node* node = world.CreateNode("Bomb");
  Burst(*node);
  auto* effect = node->AddComponent<ABaseParEffect>();
  engine::Node* reported = nullptr;
  effect->Play([&](engine::Node& n) { reported = &n; });
  EXPECT_TRUE(effect->BaseParticle()->IsPlaying());
  // Well inside the particles' 0.3 s life, so the end must not have been reported yet.
  Seconds(0.1f);
  EXPECT_EQ(reported, nullptr);
  // About 0.6 s in all, past both the system's 0.2 s and the particles' 0.3 s.
  Seconds(0.5f);
  EXPECT_EQ(reported, node);
}

TEST_F(EffectsTest, AnEffectWithoutAParticleSystemStillReportsThatItStopped) {
  engine::Node* node = world.CreateNode("Empty");
  auto* effect = node->AddComponent<ABaseParEffect>();
  ASSERT_EQ(effect->BaseParticle(), nullptr);
  int reports = 0;
  effect->Play([&](engine::Node& n) {
    EXPECT_EQ(&n, node);
    ++reports;
  });
  EXPECT_EQ(reports, 0) << "reported on a later frame, not inside Play";
  // Leaves room for the deferred report; the five frames further down show that it does not
  // repeat.
  Frames(2);
  EXPECT_EQ(reports, 1);
  Frames(5);
  EXPECT_EQ(reports, 1) << "once per play";
  // A plain Play stores nothing and reports nothing.
  effect->Play();
  Frames(2);
  EXPECT_EQ(reports, 1);
}

TEST_F(EffectsTest, AnEffectWhoseSystemIsAChildReportsThroughIt) {
  engine::Node* node = world.CreateNode("Holder");
  engine::Node* child = world.CreateNode("Sparks", node);
  // The system is in place before the effect is added, so the effect can find it on the child.
  engine::ParticleSystem* ps = Burst(*child);
  auto* effect = node->AddComponent<ABaseParEffect>();
  ASSERT_EQ(effect->BaseParticle(), ps);
  bool reported = false;
  effect->Play([&](engine::Node&) { reported = true; });
  Seconds(0.7f);
  EXPECT_TRUE(reported);
}

TEST_F(EffectsTest, SetScaleScalesTheNodeAndItsDirectChildrenOnly) {
  engine::Node* node = world.CreateNode("Bomb");
  engine::Node* child = world.CreateNode("child", node);
  engine::Node* grandchild = world.CreateNode("grandchild", child);
  // A scale that differs from both the default and the 2 set below, so any change to the
  // grandchild would show.
  grandchild->SetLocalScale({3, 3, 3});
  auto* effect = node->AddComponent<ABaseParEffect>();
  effect->SetScale(2);
  EXPECT_EQ(node->LocalScale(), (engine::Vec3{2, 2, 2}));
  EXPECT_EQ(child->LocalScale(), (engine::Vec3{2, 2, 2}));
  EXPECT_EQ(grandchild->LocalScale(), (engine::Vec3{3, 3, 3}));
}

TEST_F(EffectsTest, CoinSpriteStopsItsChildrenAndRestoresItsTrailWhenEnabledAgain) {
  engine::Node* node = world.CreateNode("Coin");
  // Kept inactive until the systems and sprites are assigned, because the coin takes its starting
  // emission rate from Tran when it is enabled.
  node->SetActive(false);
  auto* sprite = node->AddComponent<engine::SpriteRenderer>();
  engine::Node* tran = world.CreateNode("Tran", node);
  auto* trail = tran->AddComponent<engine::ParticleSystem>();
  trail->playOnAwake = false;
  trail->rateOverTime = 24;
  engine::Node* boom = world.CreateNode("Boom", node);
  engine::ParticleSystem* burst = Burst(*boom);
  // Differs from the burst's 0.2 s duration, which shows that GetBoomDuration goes by the
  // particles' lifetime.
  burst->startLifetime = 0.45f;
  auto* coin = node->AddComponent<EffCoinPrefab>();
  coin->Tran = trail;
  coin->Boom = burst;
  coin->sprites.resize(2);
  coin->sprites[0].texture = "coin.png";
  coin->sprites[1].texture = "shuffle.png";
  node->SetActive(true);
  EXPECT_FLOAT_EQ(coin->EmissionNumInit, 24);
  EXPECT_FLOAT_EQ(coin->GetBoomDuration(), 0.45f);

  coin->SetSprite(1);
  EXPECT_EQ(sprite->sprite->texture, "shuffle.png");
  // With two sprites the valid indexes are 0 and 1.
  coin->SetSprite(7);  // out of range: kept
  EXPECT_EQ(sprite->sprite->texture, "shuffle.png");

  // Both systems have to be running first, or the checks after Stop would hold without it doing
  // anything.
  trail->Play();
  coin->Play();
  EXPECT_TRUE(burst->IsPlaying());
  coin->Stop(false);
  EXPECT_FALSE(trail->IsEmitting()) << "children stop whatever isChildren says";
  EXPECT_FALSE(burst->IsEmitting());

  // Passing true cuts the trail's rate from 24 to 0; switching the node off and on must then bring
  // back the 24 stored in EmissionNumInit.
  coin->SetTranEmission(true);
  EXPECT_FLOAT_EQ(trail->rateOverTime, 0);
  node->SetActive(false);
  node->SetActive(true);
  EXPECT_FLOAT_EQ(trail->rateOverTime, 24);
}

TEST_F(EffectsTest, FireworksPlayWhileEnabled) {
  engine::Node* node = world.CreateNode("Fireworks");
  node->SetActive(false);
  auto* ps = node->AddComponent<engine::ParticleSystem>();
  // With the system's own autoplay off, only EffFireworks can have started it when the node is
  // enabled.
  ps->playOnAwake = false;
  node->AddComponent<EffFireworks>();
  node->SetActive(true);
  EXPECT_TRUE(ps->IsPlaying());
  node->SetActive(false);
  // Checks emission, not playing: particles already in the air may outlast the stop.
  EXPECT_FALSE(ps->IsEmitting());
}

TEST_F(EffectsTest, ButtonSparklePlaysItsRingAndStarsApart) {
  engine::Node* node = world.CreateNode("BtnStar");
  auto* sparkle = node->AddComponent<EffBtnStar>();
  // Neither system is assigned at this point, so the call has to cope with null.
  sparkle->PlayHuan();  // none set: nothing
  engine::ParticleSystem* ring = Burst(*world.CreateNode("huan", node));
  engine::ParticleSystem* stars = Burst(*world.CreateNode("star", node));
  sparkle->ParHuan = ring;
  sparkle->ParStar = stars;
  sparkle->PlayHuan();
  EXPECT_TRUE(ring->IsPlaying());
  // Each button sparkle system has its own call, so starting the ring must leave the stars still.
  EXPECT_FALSE(stars->IsPlaying());
  sparkle->PlayStar();
  EXPECT_TRUE(stars->IsPlaying());
}

// A template's spinner keeps its own turn about z and spins about y at 100 degrees a second,
// seen flat as its x scale times cos(y).
TEST_F(EffectsTest, ASpinnerFromATemplateTurnsAboutYAtAHundredDegreesASecond) {
  engine::ComponentRegistry registry;
  RegisterEffectComponents(registry);
  auto tmpl = engine::Template::Parse("Spinner", R"({"name": "Spinner",
      "transform": {"rotation": 30, "scale": [2, 3, 1]}, "components": [{"kind": "Rotate"}]})");
  ASSERT_TRUE(tmpl);
  engine::Node* node = engine::Instantiate(world, registry, *tmpl);
  ASSERT_TRUE(node);
  auto* spin = node->GetComponent<Rotate>();
  ASSERT_TRUE(spin);
  // The template's rotation of 30 becomes the z angle, while x and y start at 0.
  EXPECT_EQ(spin->angle, engine::Vec3(0, 0, 30));
  struct Case {
    int frames;  // from the start
    float y, scaleX;
  };
  // 54 frames are 0.9 s, so y is 90 and the x scale is 2 * cos(90) = 0. At 108 frames it is 2 *
  // cos(180) = -2, and at 216 it is 2 again, with y at 360 and not wrapped to 0.
  const Case cases[] = {{54, 90, 0}, {108, 180, -2}, {216, 360, 2}};
  int done = 0;
  for (const Case& c : cases) {
    // Frame counts are measured from the start, so only the difference is run: 54, then 54, then
    // 108.
    Frames(c.frames - done);
    done = c.frames;
    SCOPED_TRACE(c.frames);
    EXPECT_NEAR(spin->angle.y, c.y, 0.01f);
    EXPECT_NEAR(node->LocalScale().x, c.scaleX, 0.001f);
    // The spin shows in the x scale alone; the y scale and the node's own rotation keep the
    // template's values.
    EXPECT_FLOAT_EQ(node->LocalScale().y, 3);
    EXPECT_FLOAT_EQ(node->LocalRotation(), 30);
  }
}

// [SECTION] the built templates and the trail pool

class EffectTemplatesTest : public EffectsTest {
 protected:
  void SetUp() override {
    EffectsTest::SetUp();
    // Filled before any template is instantiated, since the component names in a template are
    // looked up here.
    RegisterEffectComponents(registry);
    scenes = std::make_unique<engine::SceneManager>(world, registry);
    assets = std::make_unique<AssetBundleSystem>(testing_support::BuildDir() / "StreamingAssets");
    assets->Initialize();
    ASSERT_TRUE(assets->IsReady()) << assets->InitializeError();
    // EffectInstaller's factory resolves the asset system from the container, and the scene
    // manager is found through it too.
    container.BindInstance(*assets);
    container.BindInstance(*scenes);
    AddSceneAssetDecoders(*assets, world);
  }
  void TearDown() override {
    // Disposed first, while the world, the scene manager and the assets that its objects use are
    // still alive.
    container.Dispose();
    EffectsTest::TearDown();
  }

  // Gives null when the asset does not load, so callers assert on the node before using it.
  engine::Node* Make(const std::string& path) {
    auto tmpl = assets->LoadRes<engine::Template>(path);
    if (!tmpl) return nullptr;
    return InstantiateTemplate(container, *tmpl);
  }

  // Members are destroyed in reverse order, so the container goes first and the registry outlives
  // the scene manager built on it. The world, in the base class, goes last.
  engine::ComponentRegistry registry;
  std::unique_ptr<engine::SceneManager> scenes;
  std::unique_ptr<AssetBundleSystem> assets;
  engine::Container container;
};

TEST_F(EffectTemplatesTest, EveryBurstTemplateReportsThatItEnded) {
  for (const char* name :
       {"EFFPar_CubeBomb", "EFF_DailyStar", "EFF_SahuaBoom", "ConfettiExplosionRomantic"}) {
    engine::Node* node = Make(std::string("Assets/AssetBundle/Eff/EFF/") + name + ".prefab");
    ASSERT_TRUE(node) << name;
    auto* effect = node->GetComponent<ABaseParEffect>();
    ASSERT_TRUE(effect) << name;
    // Taken before playing, because the callback destroys the node and the bare pointer must not
    // be used afterwards.
    const engine::NodeHandle handle = node->Handle();
    bool ended = false;
    effect->Play([&](engine::Node& n) {
      ended = true;
      // Destroying the node from inside its own report has to work, as a one-shot effect may clean
      // up this way.
      n.Destroy();
    });
    // Enough time for the slowest of the four bursts to end.
    Seconds(3.0f);
    EXPECT_TRUE(ended) << name;
    EXPECT_FALSE(handle.IsAlive()) << name;
  }
}

TEST_F(EffectTemplatesTest, CoinAndCashTemplatesCarryTheirSprites) {
  engine::Node* coin = Make("Assets/AssetBundle/Eff/EFF/CoinPrefab.prefab");
  ASSERT_TRUE(coin);
  auto* effect = coin->GetComponent<EffCoinPrefab>();
  ASSERT_TRUE(effect);
  ASSERT_TRUE(effect->Boom && effect->Tran);
  EXPECT_EQ(effect->sprites.size(), 5u) << "the coin, then the four props";
  EXPECT_GT(effect->GetBoomDuration(), 0.0f);
  EXPECT_GT(effect->EmissionNumInit, 0.0f);
  engine::Node* cash = Make("Assets/AssetBundle/Eff/EFF/PaypalPrefab.prefab");
  ASSERT_TRUE(cash && cash->GetComponent<EffCoinPrefab>());
  EXPECT_EQ(cash->GetComponent<EffCoinPrefab>()->sprites.size(), 1u);
  // A sprite holds its texture as a path, so a wrong path would pass the size checks above; the
  // manifest lookup catches it.
  for (const auto& sprite : effect->sprites) EXPECT_TRUE(assets->GetManifest().ContainsAsset(sprite.texture));
}

TEST_F(EffectTemplatesTest, TheTrailPoolHoldsSevenAndEachTrailReturnsItselfAfterItsBurst) {
  container.Install<EffectInstaller>();
  // Resolving the pool fills it to its initial size, with every trail idle under the group node.
  auto* pool = container.Resolve<EffectPool>();
  ASSERT_TRUE(pool);
  EXPECT_EQ(pool->NumTotal(), EffectInstaller::kWordTrailPoolSize);
  EXPECT_EQ(pool->NumActive(), 0);
  engine::Node* group = world.FindRoot(EffectPool::kGroupName);
  ASSERT_TRUE(group);
  EXPECT_EQ(group->ChildCount(), 7u);

  // A hint revealing three letters: three trails, each to its own letter.
  auto graph = std::make_shared<engine::GGraph>();
  int completed = 0;
  for (int i = 0; i < 3; ++i) {
    EffWordTrail* trail = pool->Spawn({float(i), 0, 0});
    ASSERT_TRUE(trail);
    ASSERT_TRUE(trail->Trail() && trail->Burst());
    EXPECT_TRUE(trail->GetNode().ActiveSelf());
    // Only the first trail is shown by a graph; the other two pass null and cover the case without
    // a wrapper.
    if (i == 0) graph->SetNativeObject(trail->GetNodeHandle());
    trail->SetTargetPos({float(i), 5, 0}, i == 0 ? graph.get() : nullptr, [&] { ++completed; });
    EXPECT_TRUE(trail->Trail()->IsPlaying());
  }
  EXPECT_EQ(pool->NumActive(), 3);
  // Past the 0.5 s move, so the trails have arrived, but their bursts have not ended and completed
  // must not have run.
  Seconds(0.6f);
  EXPECT_EQ(completed, 0) << "the bursts are still going";
  Seconds(2.0f);
  EXPECT_EQ(completed, 3);
  EXPECT_EQ(pool->NumActive(), 0);
  EXPECT_EQ(pool->NumInactive(), 7);
  EXPECT_FALSE(graph->NativeObject()) << "the graph let go of its trail";
  // A fourth and more at once: the pool grows.
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(pool->Spawn({}));
  EXPECT_EQ(pool->NumTotal(), 8);
}

}  // namespace
}  // namespace tessary
