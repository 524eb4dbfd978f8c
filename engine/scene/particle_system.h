#pragma once
// A particle system: particles emitted over time and in bursts from a shape, moved by their
// start speed and gravity, coloured and sized over their lifetime, drawn as sprites.
// Stepped by the world with the scaled frame time; random draws come from the system's own
// generator, seeded from randomSeed (or from GlobalRandom when it is 0) at every Play, so a
// run with the same seed repeats exactly.
//
// States: stopped (nothing alive) -> Play -> playing (emitting) -> Stop, or the end of a
// non-looping duration -> no longer emitting, live particles run out -> stopped, and
// onStopped is called (also when nothing was ever emitted). Deactivating the node clears
// the system without a notification; an active node with playOnAwake plays on enable.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/scene/renderer.h"
#include "engine/scene/sprite.h"

namespace engine {

// A value drawn uniformly from [min, max]; a constant when both are equal.
struct MinMax {
  float min = 0, max = 0;
  constexpr MinMax() = default;
  constexpr MinMax(float value) : min(value), max(value) {}  // NOLINT: a constant reads as a number
  constexpr MinMax(float lo, float hi) : min(lo), max(hi) {}
  // The constant value (max when it is a range).
  constexpr float Constant() const { return max; }
  float Draw(Random& random) const { return min == max ? min : random.Range(min, max); }
};

struct ParticleBurst {
  float time = 0;     // seconds after Play (within each loop)
  int minCount = 0;
  int maxCount = 0;   // count drawn from [minCount, maxCount]
  int cycles = 1;     // how many times it fires
  float interval = 0.01f;  // seconds between cycles
};

// Colour keys over normalised life 0..1, interpolated linearly; empty = white.
struct ColorGradient {
  struct Key {
    float time = 0;
    Color color;
  };
  std::vector<Key> keys;
  Color Evaluate(float t) const;
};

// Value keys over normalised life 0..1, interpolated linearly; empty = 1.
struct LifetimeCurve {
  struct Key {
    float time = 0;
    float value = 1;
  };
  std::vector<Key> keys;
  float Evaluate(float t) const;
};

enum class ParticleShape {
  Point,   // at the origin, direction straight up (+y)
  Circle,  // inside shapeRadius, direction outwards from the centre
  Cone,    // inside shapeRadius along x, direction within ±shapeAngle degrees of +y
  Box,     // inside shapeBox, direction straight up (+y)
};

enum class SimulationSpace {
  Local,  // particles move with the node
  World,  // particles stay where they were emitted when the node moves
};

enum class ParticleStopBehavior {
  StopEmitting,          // live particles run out
  StopEmittingAndClear,  // live particles vanish at once
};

struct Particle {
  Vec3 position;  // in the simulation space
  Vec3 velocity;  // units per second, in the simulation space
  float age = 0;
  float lifetime = 1;
  float startSize = 1;
  Color startColor;
  // Current look, updated by every step.
  float size = 1;  // world units, before the node's scale (Local) / with it (World)
  Color color;
  float NormalizedAge() const { return lifetime > 0 ? age / lifetime : 1; }
};

class ParticleSystem : public Renderer {
 public:
  ParticleSystem();

  // Main
  float duration = 5;  // seconds of one emission cycle
  bool looping = true;
  bool playOnAwake = true;
  MinMax startLifetime = 5;  // seconds
  MinMax startSpeed = 5;     // units per second
  MinMax startSize = 1;      // units
  Color startColor = Color::White();
  float gravityModifier = 0;  // times the world's gravity
  int maxParticles = 1000;
  SimulationSpace simulationSpace = SimulationSpace::Local;
  uint32_t randomSeed = 0;  // 0: a new seed from GlobalRandom at every Play

  // Emission
  float rateOverTime = 10;  // particles per second while emitting
  std::vector<ParticleBurst> bursts;

  // Shape
  ParticleShape shape = ParticleShape::Cone;
  float shapeRadius = 1;
  float shapeAngle = 25;  // half angle, degrees
  Vec2 shapeBox{1, 1};

  // Over lifetime
  ColorGradient colorOverLifetime;
  LifetimeCurve sizeOverLifetime;

  // Drawing: each particle is this sprite, size × size units; none draws a filled square.
  std::optional<Sprite> sprite;

  // Called once when the system has stopped and its last particle died.
  std::function<void(ParticleSystem&)> onStopped;

  // Starts (or restarts, when stopped or stopping) emission; a playing system goes on.
  // With children, every particle system below the node plays too.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  // Removes every live particle.
  void Clear(bool withChildren = true);
  // Emits count particles at once, playing or not.
  void Emit(int count);
  // Advances the simulation by dt seconds (the world calls it once per frame).
  void Simulate(float dt);

  bool IsPlaying() const { return _state == State::Playing; }
  bool IsEmitting() const { return _state == State::Playing && _emitting; }
  bool IsStopped() const { return _state == State::Stopped && _particles.empty(); }
  // Playing or with live particles (and so for a child system, with children).
  bool IsAlive(bool withChildren = true) const;
  // Seconds into the current cycle.
  float Time() const { return _time; }
  int ParticleCount() const { return int(_particles.size()); }
  const std::vector<Particle>& Particles() const { return _particles; }
  // Where a particle is in the world.
  Vec3 ParticleWorldPosition(const Particle& particle) const;
  // Particle size in world units (with the node's scale for Local simulation).
  float ParticleWorldSize(const Particle& particle) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Step(const FrameStep& step) override;

 private:
  enum class State { Stopped, Playing, Stopping };
  void PlaySelf();
  void StopSelf(ParticleStopBehavior behavior);
  void EmitOne();
  // Fires every burst cycle due before `to` seconds into the cycle.
  void FireBursts(float to);
  void FinishIfDone();

  State _state = State::Stopped;
  bool _emitting = false;
  bool _notifyPending = false;  // a play or stop happened since the last notification
  float _time = 0;
  float _emitAccumulator = 0;
  std::vector<int> _burstCyclesDone;
  Random _random;
  std::vector<Particle> _particles;
};

}  // namespace engine
