/*
 * Steps particle systems through a World at a fixed 1/60 s and compares particle counts, state
 * flags and onStopped calls with frame numbers worked out by hand. Settings are filled in inside
 * an AwakeBatch, because enabling the component can already start it. The first three tests share
 * the Fixture, whose Frames advances time; the last two build their own World.
 */
#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {

const FrameStep kStep{1.0f / 60, 1.0f / 60};

// world is declared before node because node's initialiser uses it. The onStopped callback
// captures this, so a Fixture must stay where it is after Make.
struct Fixture {
  World world;
  Node* node = world.CreateNode("effect");
  ParticleSystem* system = nullptr;
  int stopped = 0;

  // A one-shot system that only bursts.
  ParticleSystem* Make(std::vector<ParticleBurst> bursts, float lifetime, float duration = 1) {
    ParticleSystem* p = nullptr;
    {
      World::AwakeBatch batch(world);  // settings before OnEnable plays it
      p = node->AddComponent<ParticleSystem>();
      p->looping = false;
      p->duration = duration;
      p->rateOverTime = 0;
      p->bursts = std::move(bursts);
      p->startLifetime = lifetime;
      p->randomSeed = 42;
      p->onStopped = [this](ParticleSystem&) { ++stopped; };
    }
    system = p;
    return p;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Update(kStep);
  }
};

}  // namespace

// Age is 0 at the end of the birth frame k, so it is 0.4 s after frame k + 24 and about 0.417 s,
// past 0.41, after k + 25. The burst time 0.49 lies between frames 29 (0.483) and 30 (0.5), so
// rounding in the summed time can't shift it.
TEST(ParticleSystem, BurstCountsLifetimeAndStoppedOnce) {
  Fixture f;
  // Lifetime 0.41 s: a particle born in frame k is gone in frame k + 25.
  f.Make({{0, 10, 10, 1, 0.01f}, {0.49f, 3, 3, 2, 0.1f}}, 0.41f);
  EXPECT_TRUE(f.system->IsPlaying());  // playOnAwake
  f.Frames(1);
  EXPECT_EQ(f.system->ParticleCount(), 10);
  f.Frames(24);
  EXPECT_EQ(f.system->ParticleCount(), 10);
  f.Frames(1);
  EXPECT_EQ(f.system->ParticleCount(), 0);
  f.Frames(4);  // frame 30, t = 0.5: the second burst
  EXPECT_EQ(f.system->ParticleCount(), 3);
  f.Frames(6);  // frame 36, t = 0.6: its second cycle
  EXPECT_EQ(f.system->ParticleCount(), 6);
  f.Frames(20);  // frame 56: the first three are gone
  EXPECT_EQ(f.system->ParticleCount(), 3);
  f.Frames(4);  // frame 60: the cycle (duration 1) is over, its particles live on
  // Emission is over, but the three particles born in frame 36 last until frame 61, and the system
  // counts as playing until then.
  EXPECT_TRUE(f.system->IsPlaying());
  EXPECT_EQ(f.stopped, 0);
  f.Frames(1);
  EXPECT_EQ(f.system->ParticleCount(), 0);
  EXPECT_FALSE(f.system->IsAlive());
  EXPECT_EQ(f.stopped, 1);
  f.Frames(60);
  EXPECT_EQ(f.stopped, 1);
}

TEST(ParticleSystem, ReportsStoppedEvenWithNothingToEmit) {
  Fixture f;
  f.Make({}, 1.0f, 0.5f);
  f.Frames(29);
  EXPECT_EQ(f.stopped, 0);
  // 0.5 s is 30 frames; the 31st absorbs rounding in the summed time.
  f.Frames(2);
  EXPECT_EQ(f.stopped, 1);
  EXPECT_TRUE(f.system->IsStopped());

  // Stopping a looping system that never emitted reports on the next frame.
  f.system->looping = true;
  f.system->Play();
  f.Frames(3);
  f.system->Stop();
  EXPECT_EQ(f.stopped, 1);
  f.Frames(1);
  EXPECT_EQ(f.stopped, 2);
}

TEST(ParticleSystem, StopLetsParticlesRunOutAndPlayWithChildren) {
  Fixture f;
  ParticleSystem* parent = f.Make({}, 0.25f);
  parent->looping = true;
  parent->rateOverTime = 60;  // one per frame
  Node* childNode = f.world.CreateNode("child", f.node);
  ParticleSystem* child = nullptr;
  {
    World::AwakeBatch batch(f.world);
    child = childNode->AddComponent<ParticleSystem>();
    child->playOnAwake = false;
    child->rateOverTime = 0;
    child->bursts = {{0, 2, 2, 1, 0.01f}};
  }
  f.Frames(30);
  // A lifetime of 0.25 s is 15 frames at one particle each, so about 15 are alive.
  EXPECT_GT(parent->ParticleCount(), 10);
  EXPECT_EQ(child->ParticleCount(), 0);
  parent->Stop();  // with children: the child was not playing and stays so
  EXPECT_FALSE(parent->IsPlaying());
  EXPECT_TRUE(parent->IsAlive());
  // Longer than the 15 frames the youngest particle has left.
  f.Frames(20);
  EXPECT_EQ(parent->ParticleCount(), 0);
  EXPECT_EQ(f.stopped, 1);

  parent->Play();  // with children
  f.Frames(1);
  // The child's burst at time 0 fires in its first step after Play.
  EXPECT_EQ(child->ParticleCount(), 2);
  EXPECT_TRUE(parent->IsAlive(false));
  f.node->SetActive(false);  // clears without a report
  EXPECT_EQ(parent->ParticleCount(), 0);
  EXPECT_EQ(child->ParticleCount(), 0);
  EXPECT_EQ(f.stopped, 1);
}

TEST(ParticleSystem, SameSeedSameParticles) {
  auto run = [](uint32_t seed) {
    World world;
    Node* node = world.CreateNode("n");
    ParticleSystem* p = nullptr;
    {
      World::AwakeBatch batch(world);
      p = node->AddComponent<ParticleSystem>();
      p->randomSeed = seed;
      p->shape = ParticleShape::Circle;
      p->startSpeed = MinMax(1, 3);
      p->startSize = MinMax(0.5f, 1);
      p->rateOverTime = 30;
      p->bursts = {{0, 2, 6, 1, 0.01f}};
    }
    for (int i = 0; i < 30; ++i) world.Update(kStep);
    // Copied, because Particles() refers into the system, which goes with the local world on
    // return.
    std::vector<Particle> out = p->Particles();
    return out;
  };
  const auto a = run(7);
  const auto b = run(7);
  const auto c = run(8);
  ASSERT_EQ(a.size(), b.size());
  ASSERT_FALSE(a.empty());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_EQ(a[i].velocity, b[i].velocity);
    EXPECT_EQ(a[i].startSize, b[i].startSize);
  }
  // c[0] exists as well: the burst draws at least 2, and the default lifetime of 5 s outlasts the
  // half second run.
  EXPECT_NE(a[0].velocity, c[0].velocity);
}

TEST(ParticleSystem, GravityAndColourOverLife) {
  World world;
  Node* node = world.CreateNode("n");
  node->SetPosition({0, 0, 0});
  ParticleSystem* p = nullptr;
  {
    World::AwakeBatch batch(world);
    p = node->AddComponent<ParticleSystem>();
    p->shape = ParticleShape::Point;
    p->startSpeed = 0;
    p->startLifetime = 2;
    p->gravityModifier = 1;
    p->rateOverTime = 0;
    p->bursts = {{0, 1, 1, 1, 0.01f}};
    p->colorOverLifetime.keys = {{0, Color::White()}, {1, Color(1, 0, 0, 0)}};
    p->simulationSpace = SimulationSpace::World;
  }
  for (int i = 0; i < 30; ++i) world.Update(kStep);
  ASSERT_EQ(p->ParticleCount(), 1);
  const Particle& q = p->Particles().front();
  const float age = 29.0f / 60;  // born in the first frame
  // With age about 0.483 the speed is about -4.74 and the normalised age 0.242, so alpha and
  // green, both falling from 1 to 0, are near 0.758.
  EXPECT_NEAR(q.velocity.y, -9.81f * age, 1e-3f);
  EXPECT_NEAR(q.NormalizedAge(), age / 2, 1e-4f);
  EXPECT_NEAR(q.color.a, 1 - age / 2, 1e-3f);
  EXPECT_NEAR(q.color.g, 1 - age / 2, 1e-3f);
  // World space: moving the node leaves the particle where it is.
  const Vec3 before = p->ParticleWorldPosition(q);
  // q refers into the system's particle vector, so no frame may run before the check below.
  node->SetPosition({5, 0, 0});
  EXPECT_EQ(p->ParticleWorldPosition(q), before);
}
