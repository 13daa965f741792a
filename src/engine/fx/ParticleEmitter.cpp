/*
 * Advances a particle effect by time steps and turns its particles into quads. A step ages and
 * moves the living particles, removes the expired ones, then runs the emission clock, which spawns
 * the timed bursts and the whole particles owed by the rate. Play resets that clock and asks for a
 * fresh seed, which the next spawn applies. With worldSpace set, the emitter's transform goes into
 * a particle at birth; otherwise it is applied when drawing.
 */
#include "engine/fx/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/skeleton/Affine2.h"

namespace Engine {

namespace {

constexpr float kDegToRad = 0.017453292519943295f;
// A cycle can end within a rounding error of a frame boundary; it counts as ended.
constexpr float kTimeEpsilon = 1e-5f;
// Cycles one step may run through (a huge step over a tiny looping cycle).
constexpr int kMaxCyclesPerStep = 100;

float Lerp(float a, float b, float t) { return a + (b - a) * t; }
Color Lerp(Color a, Color b, float t) { return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)}; }

}  // namespace

void ParticleEmitter::Play() {
  reseed_ = true;
  playing_ = true;
  time_ = 0;
  emitDebt_ = 0;
  firstStep_ = true;
}

void ParticleEmitter::Stop(bool clear) {
  playing_ = false;
  if (clear) particles_.clear();
}

void ParticleEmitter::Burst(int count) { Spawn(count); }

float ParticleEmitter::Draw(FloatRange range) { return range.min + (range.max - range.min) * random_.Value(); }

void ParticleEmitter::Spawn(int count) {
  // Returns before the seeding, so a step that emits nothing still leaves time to set `seed`.
  if (count <= 0) return;
  // Seeded at the first spawn, not in Play(): a builder sets `seed` after the component (and its
  // play on enable) already exists.
  if (reseed_) {
    random_.Seed(seed);
    reseed_ = false;
  }
  Affine2 toWorld = Affine2::FromTransform(transform());
  // Particles over the cap are dropped, not held back: Simulate has already taken them off
  // emitDebt_.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Particle p;
    // Every particle draws the same values in the same order, so a seed fixes all of them.
    p.lifetime = std::max(Draw(lifetime), 1e-3f);
    float angle = (direction + (random_.Value() - 0.5f) * spread) * kDegToRad;
    float speedValue = Draw(speed);
    // The square root spreads the points evenly over the disc: a draw of 0.25 gives half the
    // radius, and the inner half holds a quarter of the area.
    float r = radius * std::sqrt(random_.Value());
    float around = random_.Value() * 6.2831853f;
    p.size = Draw(startSize);
    p.rotation = Draw(startRotation);
    p.spin = Draw(spin);
    p.position = {r * std::cos(around), r * std::sin(around)};
    p.velocity = {speedValue * std::cos(angle), speedValue * std::sin(angle)};
    if (worldSpace) {
      p.position = toWorld.Apply(p.position);
      p.velocity = toWorld.ApplyVector(p.velocity);
      p.size *= toWorld.UniformScale();
      p.rotation += toWorld.RotationDegrees();
    }
    particles_.push_back(p);
  }
}

void ParticleEmitter::Simulate(float dt) {
  if (dt < 0) dt = 0;
  // Move what is there, then emit: a new particle shows where it was born.
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    // Without the floor a long step would turn the particle round: drag 2 over 0.6 s gives a
    // factor of -0.2.
    p.velocity = p.velocity * std::max(0.0f, 1 - drag * dt);
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  float remaining = dt;
  for (int cycle = 0; playing_ && cycle < kMaxCyclesPerStep; ++cycle) {
    float length = std::max(duration, 0.0f);
    // Takes the part of dt that fits in this cycle: at 0.9 of 1 s, a dt of 0.3 gives 0.1 here and
    // leaves 0.2 for the next cycle when looping.
    float step = std::min(remaining, std::max(length - time_, 0.0f));
    float from = time_, to = time_ + step;
    for (const TimedBurst& burst : bursts) {
      // The first step of a cycle takes in its start, so a burst at 0 fires; later steps leave out
      // theirs, which the step before covered.
      bool after = firstStep_ ? burst.time >= from : burst.time > from;
      if (after && burst.time <= to + kTimeEpsilon) Spawn(burst.count);
    }
    firstStep_ = false;
    emitDebt_ += rate * step;
    // The fraction is carried over: rate 10 at 0.05 s a step owes 0.5, so one particle comes every
    // second step.
    int whole = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(whole);
    Spawn(whole);
    time_ = to;
    remaining -= step;
    if (time_ < length - kTimeEpsilon) break;
    // A cycle of no length uses up no time, so it ends after one pass even when looping.
    if (!looping || length <= 0) {
      playing_ = false;
      break;
    }
    time_ = 0;
    firstStep_ = true;
    if (remaining <= 0) break;
  }

  if (destroyWhenDone && !IsAlive()) GameObject::Destroy(&gameObject());
}

Vec2 ParticleEmitter::WorldPosition(const Particle& particle) const {
  return worldSpace ? particle.position : Affine2::FromTransform(transform()).Apply(particle.position);
}

void ParticleEmitter::CollectMeshes(std::vector<DrawMesh>& out) const {
  Affine2 toWorld = Affine2::FromTransform(transform());
  float scale = worldSpace ? 1 : toWorld.UniformScale();
  float turn = worldSpace ? 0 : toWorld.RotationDegrees();
  for (const Particle& p : particles_) {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    Color color = Lerp(startColor, endColor, t);
    if (color.a <= 0) continue;
    float size = p.size * Lerp(1, endSizeScale, t) * scale;
    Vec2 centre = worldSpace ? p.position : toWorld.Apply(p.position);
    out.push_back(DrawMesh::Quad(sprite, centre, {size, size}, p.rotation + turn, color));
  }
}

void ParticleEmitter::OnEnable() {
  Ref<ParticleEmitter> self(this);
  tickId_ = Runtime::Current().AddAnimationSystem([self](float dt) {
    if (ParticleEmitter* e = self.Get(); e != nullptr && e->IsActiveAndEnabled()) e->Simulate(dt);
  });
  if (playOnEnable) Play();
}

void ParticleEmitter::OnDisable() {
  if (tickId_ != 0) Runtime::Current().RemoveAnimationSystem(tickId_);
  tickId_ = 0;
}

}  // namespace Engine
