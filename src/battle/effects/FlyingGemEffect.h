#pragma once

#include <string>

#include "battle/effects/VFXInterfaces.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/math/Vec2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tween/Ease.h"

namespace Engine {
class SpriteRenderer;
}

namespace Vexlar {

// How one kind of flying effect behaves: how long it charges at the cell, how long it flies, and
// what it does on arrival.
struct GemFlightProfile {
  enum class Arrival {
    HitBoss,  // shake, HitBoss, sound, impact; done `doneDelay` later
    Regen,    // CompleteRegen and done at once
    Nothing,  // a picture that flies and goes (the spoils' blades)
  };
  Engine::FloatRange charge{0.2f, 0.7f};
  Engine::FloatRange flight{0.5f, 0.5f};
  Arrival arrival = Arrival::HitBoss;
  // Camera shake on arrival; none with a duration of 0.
  float shakeDuration = 0;
  float shakeStrength = 0.04f;
  int shakeFreq = 10;
  std::string sound;
  float doneDelay = 1;
  // The progress along the path over the flight.
  Engine::Ease flightEase = Engine::Ease::InOutQuad;
};

// A gem's effect flying from its cell to the boss or to one of the player's bars (pooled; it
// switches itself off when done, which hands it back to the pool). Phase 1 charges at the cell,
// phase 2 flies a two-control-point Bezier path whose first control point is pushed sideways,
// alternating left and right from one effect to the next, and phase 3 arrives.
class FlyingGemEffect : public Engine::Component, public IVFXGem {
 public:
  enum class Phase { Idle, Charge, Flight, Arrived };

  GemFlightProfile profile;
  Engine::Ref<Engine::ParticleEmitter> chargeParticles;
  Engine::Ref<Engine::ParticleEmitter> trailParticles;
  Engine::Ref<Engine::ParticleEmitter> impactParticles;
  Engine::Ref<Engine::SpriteRenderer> ball;

  void RunVFX(Engine::Vec2 from, Engine::Vec2 target, GemFlightReports reports) override;

  Phase phase() const { return phase_; }
  float chargeTime() const { return chargeTime_; }
  float flightTime() const { return flightTime_; }
  // The path's start, its two control points and its end.
  Engine::Vec2 PathPoint(int index) const { return path_[index < 0 ? 0 : (index > 3 ? 3 : index)]; }
  // The point of the path at progress t (0 at the cell, 1 at the target).
  Engine::Vec2 PathAt(float t) const;

  void OnDisable() override;
  void Update(float dt) override;

 private:
  void Arrive();
  void Finish();

  Phase phase_ = Phase::Idle;
  float elapsed_ = 0;
  float chargeTime_ = 0;
  float flightTime_ = 0;
  Engine::Vec2 path_[4];
  GemFlightReports reports_;
};

}  // namespace Vexlar
