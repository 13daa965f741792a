/*
 * Flies a pooled gem effect from a cell to its target as a small state machine. RunVFX draws the
 * times and the path and enters Charge; Update leads on to Flight and calls Arrive; Finish reports
 * completion and switches the copy off. An idle copy ignores Update, so each use has to begin with
 * RunVFX. Each report is taken out of the stored set before it is called.
 */
#include "battle/effects/FlyingGemEffect.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "battle/effects/BoardEffects.h"
#include "engine/object/GameObject.h"
#include "engine/random/Random.h"
#include "engine/render/WorldDrawable.h"

namespace Vexlar {

namespace {

// The first control point lies 2 to 3.5 units to the side whatever the distance, and up to 0.3 of
// the distance ahead. The second lies 0.3 of the way back from the target.
constexpr float kSideMin = 2.0f;
constexpr float kSideMax = 3.5f;
constexpr float kForwardMax = 0.3f;
constexpr float kBackFromTarget = 0.3f;
// The impact sprays to one side, away from where the last one went.
constexpr float kImpactSpread = 120;

float Draw(Engine::FloatRange range) { return BoardEffects::EffectRandom().Range(range.min, range.max); }

// A fresh seed per start keeps a reused copy from being tied to its previous spray.
void Restart(Engine::ParticleEmitter* emitter) {
  if (emitter == nullptr) return;
  emitter->seed = BoardEffects::EffectRandom().NextU64();
  emitter->Play();
}

}  // namespace

void FlyingGemEffect::RunVFX(Engine::Vec2 from, Engine::Vec2 target, GemFlightReports reports) {
  reports_ = std::move(reports);
  transform().SetPosition(from);
  chargeTime_ = std::max(0.0f, Draw(profile.charge));
  // Kept above zero because Update divides by it.
  flightTime_ = std::max(1e-3f, Draw(profile.flight));

  const Engine::Vec2 along = target - from;
  const float length = std::sqrt(along.x * along.x + along.y * along.y);
  // When start and target coincide there is no direction to normalise, so up is used instead of
  // dividing by zero.
  const Engine::Vec2 forward = length > 1e-4f ? along * (1 / length) : Engine::Vec2{0, 1};
  const Engine::Vec2 side{-forward.y, forward.x};
  // For (0, 0) to (0, 4), `side` is (-1, 0). A push of -3 and an `ahead` of 1 put the first
  // control point at (3, 1); the second is at (0, 2.8).
  const float push = BoardEffects::NextFlightSide() * BoardEffects::EffectRandom().Range(kSideMin, kSideMax);
  const float ahead = BoardEffects::EffectRandom().Range(0.0f, kForwardMax) * length;
  path_[0] = from;
  path_[1] = from + forward * ahead + side * push;
  path_[2] = target + (from - target) * kBackFromTarget;
  path_[3] = target;

  phase_ = Phase::Charge;
  elapsed_ = 0;
  // A reused copy may still show its last flight, so the ball, trail and impact are cleared before
  // the charge starts.
  if (Engine::SpriteRenderer* head = ball.Get()) head->SetEnabled(false);
  if (Engine::ParticleEmitter* trail = trailParticles.Get()) trail->Stop(true);
  if (Engine::ParticleEmitter* impact = impactParticles.Get()) impact->Stop(true);
  Restart(chargeParticles.Get());
}

// Cubic Bezier weights: at t = 0.5 the four points count 0.125, 0.375, 0.375 and 0.125. The clamp
// holds an ease that overshoots at the ends of the path.
Engine::Vec2 FlyingGemEffect::PathAt(float t) const {
  t = std::clamp(t, 0.0f, 1.0f);
  const float u = 1 - t;
  return path_[0] * (u * u * u) + path_[1] * (3 * u * u * t) + path_[2] * (3 * u * t * t) + path_[3] * (t * t * t);
}

void FlyingGemEffect::OnDisable() {
  // Switched off from outside (the scene going away): whatever was pending is dropped.
  phase_ = Phase::Idle;
  reports_ = {};
}

void FlyingGemEffect::Update(float dt) {
  if (phase_ == Phase::Idle) return;
  elapsed_ += dt;
  if (phase_ == Phase::Charge) {
    if (elapsed_ < chargeTime_) return;
    // Time beyond the charge carries into the flight: with a 0.2 s charge and 0.25 s elapsed, the
    // flight starts 0.05 s in, during this same call.
    elapsed_ -= chargeTime_;
    phase_ = Phase::Flight;
    if (Engine::ParticleEmitter* charge = chargeParticles.Get()) charge->Stop();
    if (Engine::SpriteRenderer* head = ball.Get()) head->SetEnabled(true);
    Restart(trailParticles.Get());
  }
  if (phase_ == Phase::Flight) {
    const float t = std::min(elapsed_ / flightTime_, 1.0f);
    transform().SetPosition(PathAt(Engine::EvaluateEase(profile.flightEase, t)));
    if (t < 1) return;
    // Restarted so that doneDelay counts from the arrival.
    elapsed_ = 0;
    Arrive();
    return;
  }
  if (phase_ == Phase::Arrived && elapsed_ >= profile.doneDelay) Finish();
}

void FlyingGemEffect::Arrive() {
  phase_ = Phase::Arrived;
  transform().SetPosition(path_[3]);
  if (Engine::SpriteRenderer* head = ball.Get()) head->SetEnabled(false);
  if (Engine::ParticleEmitter* trail = trailParticles.Get()) trail->Stop();
  // Copies of the callbacks: a report may hand this effect out again.
  GemFlightReports reports = reports_;
  switch (profile.arrival) {
    case GemFlightProfile::Arrival::HitBoss: {
      if (profile.shakeDuration > 0)
        BoardEffects::ShakeCamera(profile.shakeDuration, profile.shakeStrength, profile.shakeFreq);
      reports_.onHitBoss = nullptr;
      if (reports.onHitBoss) reports.onHitBoss();
      if (!profile.sound.empty()) BoardEffects::PlaySound(profile.sound);
      if (Engine::ParticleEmitter* impact = impactParticles.Get()) {
        impact->direction = BoardEffects::NextImpactSide() < 0 ? 180.0f : 0.0f;
        impact->spread = kImpactSpread;
        Restart(impact);
      }
      break;
    }
    case GemFlightProfile::Arrival::Regen:
      reports_.onRegenComplete = nullptr;
      if (reports.onRegenComplete) reports.onRegenComplete();
      Finish();
      break;
    case GemFlightProfile::Arrival::Nothing:
      if (Engine::ParticleEmitter* impact = impactParticles.Get()) Restart(impact);
      break;
  }
}

void FlyingGemEffect::Finish() {
  // Taken out first, because switching the object off runs OnDisable, which clears reports_.
  // Called last, so the callback may already reuse this copy.
  std::function<void()> done = std::move(reports_.onComplete);
  reports_ = {};
  phase_ = Phase::Idle;
  // Off first: switched off, the copy is free for the pool again.
  gameObject().SetActive(false);
  if (done) done();
}

}  // namespace Vexlar
