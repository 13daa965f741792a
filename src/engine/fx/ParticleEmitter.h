#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/random/Random.h"
#include "engine/render/WorldDrawable.h"

namespace Engine {

// A range a value is drawn from, uniformly.
struct FloatRange {
  float min = 0;
  float max = 0;
};

// Sparks, puffs and stars in world space. It emits for `duration` seconds after Play() (again and
// again when `looping`): `rate` per second plus the `bursts` at their times in each cycle, and
// Burst(n) emits at once. Each particle draws its lifetime, speed, direction, size, rotation and
// spin from the ranges, falls with `gravity`, slows with `drag`, and goes from the start colour
// and size to the end ones over its life.
//
// It advances in the frame's animation step with the game's delta, and draws its randomness from
// its own generator, seeded with `seed` from each Play(), never from the game's shared one: an
// effect may not shift a seeded battle, and the same seed and steps give the same particles.
class ParticleEmitter : public WorldDrawable {
 public:
  // One emitted particle; positions in the simulation space (world, or the emitter's own).
  struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    float rotation = 0;
    float spin = 0;
  };
  struct TimedBurst {
    float time = 0;
    int count = 0;
  };

  // Look.
  std::string sprite = "fx_spark";
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};
  // Sizes in world units, drawn per particle; the end size is the start size times this.
  FloatRange startSize{0.2f, 0.3f};
  float endSizeScale = 1;

  // Emission.
  bool playOnEnable = true;
  bool looping = false;
  float duration = 1;
  float rate = 0;
  std::vector<TimedBurst> bursts;
  int maxParticles = 200;
  uint64_t seed = 1;
  // Destroys the object once it has finished and its last particle has died (one-shot effects).
  bool destroyWhenDone = false;

  // Each particle's start. Directions in degrees (0 along +x, 90 up), in the emitter's frame;
  // `spread` is the full width of the cone around `direction`. Spawned within `radius`.
  FloatRange lifetime{0.5f, 1};
  FloatRange speed{1, 2};
  float direction = 90;
  float spread = 360;
  float radius = 0;
  FloatRange startRotation{0, 0};
  FloatRange spin{0, 0};

  // Motion: gravity in world units per second squared (in the simulation space), drag as the
  // fraction of speed lost per second.
  Vec2 gravity;
  float drag = 0;
  // World: particles stay where they were emitted when the emitter moves (a trail). Local: they
  // move with it (a glow around a hand).
  bool worldSpace = true;

  // Control. Play restarts the cycle (and the generator); Stop ends the emission and, with
  // `clear`, removes the particles too.
  void Play();
  void Stop(bool clear = false);
  void Burst(int count);
  void Clear() { particles_.clear(); }
  bool IsPlaying() const { return playing_; }
  // Emitting, or particles still alive.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Where a particle is in the world now.
  Vec2 WorldPosition(const Particle& particle) const;

  // Advances by dt: the frame's animation step calls it.
  void Simulate(float dt);

  // One quad per particle, in world units.
  void CollectMeshes(std::vector<DrawMesh>& out) const override;
  // Joins the frame's animation step while enabled, and plays then when `playOnEnable`.
  void OnEnable() override;
  void OnDisable() override;

 private:
  float Draw(FloatRange range);
  void Spawn(int count);

  std::vector<Particle> particles_;
  Random random_{1};
  bool playing_ = false;
  bool reseed_ = true;
  float time_ = 0;
  float emitDebt_ = 0;
  bool firstStep_ = false;
  int tickId_ = 0;
};

}  // namespace Engine
