/*
 * Emits particles over time and in bursts, moves and ages them, and reports when the effect has
 * run out. PlaySelf resets the clock and counters, each Step runs Simulate, and that ages and
 * moves the old particles, emits new ones and ends in FinishIfDone. A system goes from Playing to
 * Stopped once emission is over and the last particle has died, passing through Stopping if it was
 * stopped by hand. Positions are kept in local or world space, so emission, gravity and the world
 * queries at the end must agree on simulationSpace.
 */
#include "engine/scene/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"
#include "engine/scene/world.h"

namespace engine {

Color ColorGradient::Evaluate(float t) const {
  // White is the neutral factor here, since the result is multiplied into the start colour.
  if (keys.empty()) return Color::White();
  if (t <= keys.front().time) return keys.front().color;
  // Keys must be in ascending order of time. With keys at 0.2 and 0.6, t = 0.3 gives the fraction
  // 0.25. Two keys at the same time make a hard step: an exact hit takes the first, a later t goes
  // on from the second.
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const Key& k0 = keys[i - 1];
      const Key& k1 = keys[i];
      const float span = k1.time - k0.time;
      return Color::LerpUnclamped(k0.color, k1.color, span > 0 ? (t - k0.time) / span : 1.0f);
    }
  }
  return keys.back().color;
}

float LifetimeCurve::Evaluate(float t) const {
  // No keys means a factor of 1, which leaves the start size as it is.
  if (keys.empty()) return 1;
  if (t <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const Key& k0 = keys[i - 1];
      const Key& k1 = keys[i];
      const float span = k1.time - k0.time;
      return LerpUnclamped(k0.value, k1.value, span > 0 ? (t - k0.time) / span : 1.0f);
    }
  }
  return keys.back().value;
}

ParticleSystem::ParticleSystem() : Renderer(RendererKind::Particles) { SetStepped(true); }

// [SECTION] play and stop

void ParticleSystem::Play(bool withChildren) {
  PlaySelf();
  if (!withChildren) return;
  // Only active descendants are started, while Stop and Clear also ask for inactive ones. The list
  // includes this system, hence the check in the loop.
  for (ParticleSystem* child : GetNode().GetComponentsInChildren<ParticleSystem>())
    if (child != this) child->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  StopSelf(behavior);
  if (!withChildren) return;
  for (ParticleSystem* child : GetNode().GetComponentsInChildren<ParticleSystem>(true))
    if (child != this) child->StopSelf(behavior);
}

void ParticleSystem::Clear(bool withChildren) {
  // The state is untouched, so a playing system keeps emitting into the emptied list.
  _particles.clear();
  if (!withChildren) return;
  for (ParticleSystem* child : GetNode().GetComponentsInChildren<ParticleSystem>(true))
    if (child != this) child->_particles.clear();
}

void ParticleSystem::PlaySelf() {
  // Playing again has no effect while playing, but restarts a system that is stopping; its
  // remaining particles stay.
  if (_state == State::Playing) return;
  _state = State::Playing;
  _emitting = true;
  _notifyPending = true;
  _time = 0;
  _emitAccumulator = 0;
  _burstCyclesDone.assign(bursts.size(), 0);
  // A seed other than 0 restarts the same random sequence at each play; 0 takes a new seed from
  // the global generator.
  _random.Seed(randomSeed != 0 ? randomSeed : GlobalRandom().NextU32());
}

void ParticleSystem::StopSelf(ParticleStopBehavior behavior) {
  if (_state == State::Playing) {
    // Not yet Stopped, even when the particles are cleared below: FinishIfDone makes that change
    // in the next Simulate and calls onStopped there.
    _state = State::Stopping;
    _emitting = false;
  }
  if (behavior == ParticleStopBehavior::StopEmittingAndClear) _particles.clear();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (_state != State::Stopped || !_particles.empty()) return true;
  if (!withChildren) return false;
  for (ParticleSystem* child : GetNode().GetComponentsInChildren<ParticleSystem>(true))
    if (child != this && child->IsAlive(false)) return true;
  return false;
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
  // Disabling ends the effect at once and drops the pending notice, so onStopped is not called for
  // it.
  _state = State::Stopped;
  _emitting = false;
  _notifyPending = false;
  _particles.clear();
}

// [SECTION] simulation

void ParticleSystem::Step(const FrameStep& step) { Simulate(step.deltaTime); }

void ParticleSystem::Simulate(float dt) {
  // Written as a negated test so that NaN becomes 0 as well as negative values.
  if (!(dt > 0)) dt = 0;
  // Gravity in the simulation space: for local particles, undo the node's rotation and scale.
  Vec2 gravity = GetWorld().Gravity() * gravityModifier;
  if (simulationSpace == SimulationSpace::Local && gravity != Vec2{}) {
    const Affine2D toLocal = GetNode().LocalToWorld();
    if (toLocal.IsInvertible()) gravity = toLocal.Inverse().ApplyVector(gravity);
  }
  // Ageing comes before emission, so a particle born in this step is neither aged nor moved until
  // the next.
  std::erase_if(_particles, [dt](Particle& p) {
    p.age += dt;
    return p.age >= p.lifetime;
  });
  for (Particle& p : _particles) {
    // Velocity changes before position: from rest with gravity -10 and dt 0.1, the first step
    // gives velocity -1 and a move of -0.1.
    p.velocity += Vec3(gravity.x * dt, gravity.y * dt, 0);
    p.position += p.velocity * dt;
    const float t = p.NormalizedAge();
    // Computed from the start size each time, so the curve's factors do not pile up from step to
    // step.
    p.size = p.startSize * sizeOverLifetime.Evaluate(t);
    const Color over = colorOverLifetime.Evaluate(t);
    p.color = {p.startColor.r * over.r, p.startColor.g * over.g, p.startColor.b * over.b, p.startColor.a * over.a};
  }

  if (_state == State::Playing && _emitting) {
    const float cycle = duration > 1e-4f ? duration : 1e-4f;
    float remaining = dt;
    // One pass per emission cycle the step crosses (a looping system starts over).
    for (int guard = 0; guard < 1000; ++guard) {
      const float from = _time;
      const float to = std::min(_time + remaining, cycle);
      const bool reachesEnd = _time + remaining >= cycle;
      FireBursts(reachesEnd ? cycle + 1e-6f : to);
      _emitAccumulator += rateOverTime * (to - from);
      // Whole particles are emitted and the fraction is kept: rate 10 and dt 0.25 give 2.5, so 2
      // now and, with the 0.5 left over, 3 in the next step.
      const int count = int(std::floor(_emitAccumulator));
      _emitAccumulator -= float(count);
      for (int i = 0; i < count; ++i) EmitOne();
      remaining -= to - from;
      _time = to;
      if (!reachesEnd) break;
      if (!looping) {
        // The state remains Playing, so the particles still in flight finish before the system
        // counts as stopped.
        _emitting = false;
        break;
      }
      _time = 0;
      std::fill(_burstCyclesDone.begin(), _burstCyclesDone.end(), 0);
      if (remaining <= 0) break;
    }
  }
  FinishIfDone();
}

void ParticleSystem::FireBursts(float to) {
  // The burst list may change size during play; added entries start with no cycles done.
  if (_burstCyclesDone.size() != bursts.size()) _burstCyclesDone.resize(bursts.size(), 0);
  for (size_t i = 0; i < bursts.size(); ++i) {
    const ParticleBurst& burst = bursts[i];
    int& done = _burstCyclesDone[i];
    // A burst at 0.2 with 3 cycles and interval 0.1 fires at 0.2, 0.3 and 0.4. The count in done
    // keeps a cycle from firing twice, and a long step catches up on several.
    while (done < std::max(burst.cycles, 1) && burst.time + float(done) * burst.interval < to) {
      const int lo = std::max(0, burst.minCount);
      const int hi = std::max(lo, burst.maxCount);
      const int count = lo == hi ? lo : _random.Range(lo, hi + 1);
      for (int k = 0; k < count; ++k) EmitOne();
      ++done;
    }
  }
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  // At the limit the particle is dropped, not postponed, and no random number is used up.
  if (int(_particles.size()) >= maxParticles) return;
  Vec2 position;
  // Point and Box keep this upward direction; Circle and Cone replace it.
  Vec2 direction{0, 1};
  switch (shape) {
    case ParticleShape::Point:
      break;
    case ParticleShape::Circle: {
      position = _random.InsideUnitCircle() * shapeRadius;
      const float angle = _random.Range(0.0f, 360.0f) * kDeg2Rad;
      // Particles fly outwards from the centre; one born almost on it has no usable direction and
      // takes the random angle.
      direction = position.Length() > 1e-6f ? position.Normalized() : Vec2{std::cos(angle), std::sin(angle)};
      break;
    }
    case ParticleShape::Cone: {
      position = {_random.Range(-shapeRadius, shapeRadius), 0};
      const float angle = _random.Range(-shapeAngle, shapeAngle) * kDeg2Rad;
      // The angle is measured from straight up: 0 gives (0, 1) and 90 degrees gives (-1, 0).
      direction = {-std::sin(angle), std::cos(angle)};
      break;
    }
    case ParticleShape::Box:
      position = {_random.Range(-shapeBox.x / 2, shapeBox.x / 2), _random.Range(-shapeBox.y / 2, shapeBox.y / 2)};
      break;
  }
  Particle p;
  // The order of the draws decides what a given randomSeed produces, so reordering them changes
  // seeded effects.
  const float speed = startSpeed.Draw(_random);
  p.lifetime = std::max(startLifetime.Draw(_random), 1e-4f);
  p.startSize = startSize.Draw(_random);
  p.startColor = startColor;
  p.position = Vec3(position.x, position.y, 0);
  p.velocity = Vec3(direction.x * speed, direction.y * speed, 0);
  if (simulationSpace == SimulationSpace::World) {
    // Converted once at birth, so later moves of the node leave the particle alone. Velocity is
    // transformed as a vector, without the node's translation, and the absolute value keeps the
    // size positive on a mirrored node.
    const Affine2D toWorld = GetNode().LocalToWorld();
    p.position = toWorld.Apply(p.position);
    const Vec2 v = toWorld.ApplyVector({p.velocity.x, p.velocity.y});
    p.velocity = Vec3(v.x, v.y, 0);
    p.startSize *= std::fabs(toWorld.LossyScale().x);
  }
  // Set here because the particle may be drawn before its first pass through Simulate.
  p.size = p.startSize * sizeOverLifetime.Evaluate(0);
  const Color over = colorOverLifetime.Evaluate(0);
  p.color = {p.startColor.r * over.r, p.startColor.g * over.g, p.startColor.b * over.b, p.startColor.a * over.a};
  _particles.push_back(p);
}

void ParticleSystem::FinishIfDone() {
  const bool emissionOver = _state == State::Stopping || (_state == State::Playing && !_emitting);
  if (!emissionOver || !_particles.empty()) return;
  _state = State::Stopped;
  if (!_notifyPending) return;
  // State and flag are settled before the call, so the callback can start the system again without
  // this function undoing it.
  _notifyPending = false;
  if (onStopped) {
    auto callback = onStopped;  // the callback may replace itself
    callback(*this);
  }
}

Vec3 ParticleSystem::ParticleWorldPosition(const Particle& particle) const {
  // World particles took on the node's transform in EmitOne; applying it again would count it
  // twice.
  return simulationSpace == SimulationSpace::Local ? GetNode().TransformPoint(particle.position) : particle.position;
}

float ParticleSystem::ParticleWorldSize(const Particle& particle) const {
  return simulationSpace == SimulationSpace::Local ? particle.size * std::fabs(GetNode().LossyScale().x)
                                                   : particle.size;
}

}  // namespace engine
