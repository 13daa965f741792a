/*
 * Draws and times the special gem's attack. DiamondAttack spreads its launches over time and takes
 * one pooled LightningBolt per target; each bolt reveals its line, strikes, fades and switches
 * itself off independently. The attack's callback travels with the bolts aimed at a boss target
 * and runs when they strike. Both components clear their state in OnEnable, so Fire has to follow
 * activation, not precede it.
 */
#include "battle/effects/LightningBolt.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "battle/effects/BoardEffects.h"
#include "battle/effects/VFXInterfaces.h"
#include "core/EventDispatcher.h"
#include "engine/object/GameObject.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteNames.h"

namespace Vexlar {

namespace {

// Twelve segments need thirteen points, both ends included.
constexpr int kSegments = 12;
constexpr float kJitter = 0.12f;
constexpr float kControlAt = 0.8f;
// How long the attack's burst stays before the copy is free again.
constexpr float kAttackLinger = 1.2f;

// Turns from the x axis towards the y axis: (1, 0) by 90 degrees gives (0, 1).
Engine::Vec2 Rotate(Engine::Vec2 v, float degrees) {
  const float r = degrees * 3.14159265f / 180;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float Length(Engine::Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace

// `reveal` is turned into a number of segments. With 13 points, 0.55 gives 6.6: six whole quads, a
// seventh cut to 0.6 of its length, and the loop stops at the eighth.
void LightningLine::CollectMeshes(std::vector<Engine::DrawMesh>& out) const {
  if (points.size() < 2 || reveal <= 0) return;
  const float shown = std::clamp(reveal, 0.0f, 1.0f) * static_cast<float>(points.size() - 1);
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const float part = std::min(1.0f, shown - static_cast<float>(i));
    if (part <= 0) break;
    const Engine::Vec2 a = points[i];
    const Engine::Vec2 b = a + (points[i + 1] - a) * part;
    const Engine::Vec2 d = b - a;
    const float degrees = std::atan2(d.y, d.x) * 180 / 3.14159265f;
    // Each quad is longer than its segment by 0.3 of the width, shared between both ends, so
    // neighbours overlap where the line bends.
    out.push_back(Engine::DrawMesh::Quad(std::string(Engine::Sprites::FxBolt), (a + b) * 0.5f,
                                         {Length(d) + width * 0.3f, width}, degrees, color));
  }
}

// --- LightningBolt ---------------------------------------------------------------------------------

void LightningBolt::OnEnable() {
  // Each activation starts blank; a callback left from an interrupted strike is dropped, not
  // called.
  firing_ = false;
  struck_ = false;
  elapsed_ = 0;
  onImpact_ = nullptr;
  if (LightningLine* l = line.Get()) l->reveal = 0;
}

void LightningBolt::Fire(Engine::Vec2 from, Engine::Vec2 to, float twistDegrees, float farEndScale,
                         std::function<void()> onImpact) {
  to_ = to;
  onImpact_ = std::move(onImpact);
  firing_ = true;
  struck_ = false;
  elapsed_ = 0;
  transform().SetPosition(from);
  // The curve is bent by turning its control point around the start. From (0, 0) to (10, 0) with a
  // twist of 60 degrees, the point at 8 units lands near (4, 6.9).
  const Engine::Vec2 control = from + Rotate((to - from) * kControlAt, twistDegrees);
  if (LightningLine* l = line.Get()) {
    l->points.clear();
    Engine::Random& random = BoardEffects::EffectRandom();
    for (int i = 0; i <= kSegments; ++i) {
      const float t = static_cast<float>(i) / kSegments;
      const float u = 1 - t;
      Engine::Vec2 p = from * (u * u) + control * (2 * u * t) + to * (t * t);
      // The ends stay put; the middle crackles.
      if (i > 0 && i < kSegments) p += Engine::Vec2{random.Range(-kJitter, kJitter), random.Range(-kJitter, kJitter)};
      l->points.push_back(p);
    }
    l->reveal = 0;
    // The previous use faded the line to alpha 0, so it has to be made opaque again.
    l->color.a = 1;
  }
  if (Engine::GameObject* end = farEnd.Get()) {
    end->transform().SetPosition(to);
    end->transform().localScale = {farEndScale, farEndScale};
    end->SetActive(false);
  }
}

void LightningBolt::Update(float dt) {
  if (!firing_) return;
  elapsed_ += dt;
  LightningLine* l = line.Get();
  if (!struck_) {
    if (l != nullptr) l->reveal = std::min(1.0f, elapsed_ / strikeTime);
    if (elapsed_ < strikeTime) return;
    Impact();
    // The fade is timed from the strike, so the count starts over here.
    elapsed_ = 0;
    return;
  }
  if (l != nullptr) l->color.a = std::max(0.0f, 1 - elapsed_ / fadeTime);
  const Engine::ParticleEmitter* impact = impactParticles.Get();
  // The copy stays active until both the fade is over and the sparks have died; switching it off
  // earlier would cut them short.
  if (elapsed_ >= fadeTime && (impact == nullptr || !impact->IsAlive())) {
    firing_ = false;
    gameObject().SetActive(false);
  }
}

void LightningBolt::Impact() {
  struck_ = true;
  if (Engine::GameObject* end = farEnd.Get()) end->SetActive(true);
  if (Engine::ParticleEmitter* impact = impactParticles.Get()) {
    impact->transform().SetPosition(to_);
    impact->seed = BoardEffects::EffectRandom().NextU64();
    impact->Play();
  }
  // The explosion is posted before onImpact_ runs, so the event goes out ahead of whatever the
  // callback does.
  EventDispatcherExtension::PostEvent(*this, EventID::ON_EXPLOSION_ON_BOARD,
                                      ExplosionData(to_, waveRange, waveStrength));
  BoardEffects::ShakeCamera(0.5f, 0.1f, 10);
  // Moved out and cleared before the call, so one Fire reports at most once.
  std::function<void()> done = std::move(onImpact_);
  onImpact_ = nullptr;
  if (done) done();
}

// --- DiamondAttack ---------------------------------------------------------------------------------

void DiamondAttack::OnEnable() {
  // Forgets the targets and callback of the previous use, so a reactivated copy launches nothing
  // until Fire.
  firing_ = false;
  targets_.clear();
  launched_ = 0;
  elapsed_ = 0;
  onBossHit_ = nullptr;
}

// Replaces the whole state, then runs Update with zero time, so callers can see the first launch
// happen inside this call.
void DiamondAttack::Fire(Engine::Vec2 from, std::vector<Target> targets, std::function<void()> onBossHit) {
  from_ = from;
  targets_ = std::move(targets);
  launched_ = 0;
  elapsed_ = 0;
  firing_ = true;
  onBossHit_ = std::move(onBossHit);
  transform().SetPosition(from);
  if (Engine::ParticleEmitter* particles = burst.Get()) {
    particles->seed = BoardEffects::EffectRandom().NextU64();
    particles->Play();
  }
  // The first bolt leaves at once.
  Update(0);
}

void DiamondAttack::Update(float dt) {
  if (!firing_) return;
  elapsed_ += dt;
  const size_t n = targets_.size();
  // Launches are spaced evenly: four targets leave at 0, 1/4, 1/2 and 3/4 of kBoltSpread. The
  // small addend absorbs float rounding, and a long frame launches every bolt that is due. With no
  // targets the first test fails before the division.
  while (launched_ < n && elapsed_ + 1e-5f >= static_cast<float>(launched_) * kBoltSpread / static_cast<float>(n)) {
    Launch(targets_[launched_]);
    ++launched_;
  }
  // Only the attack's own object is switched off; bolts still in progress are separate copies and
  // finish by themselves.
  if (launched_ >= n && elapsed_ >= kBoltSpread + kAttackLinger) {
    firing_ = false;
    gameObject().SetActive(false);
  }
}

void DiamondAttack::Launch(const Target& target) {
  BoardEffects::ShakeCamera(2, 0.1f, 30);
  Engine::GameObject* object = BoardEffects::Take(BoardEffects::kLightningBolt, from_);
  LightningBolt* bolt = object != nullptr ? object->GetComponent<LightningBolt>() : nullptr;
  // Successive bolts bend to opposite sides, by 40 to 64 degrees.
  const float twist = BoardEffects::NextBoltSide() * BoardEffects::EffectRandom().Range(40.0f, 64.0f);
  std::function<void()> onImpact;
  // Copied, not moved, so that each boss target in the list reports its own hit.
  if (target.isBoss) onImpact = onBossHit_;
  if (bolt == nullptr) {
    // No bolt to show: what it would report still happens.
    if (onImpact) onImpact();
    return;
  }
  bolt->Fire(from_, target.position, twist, target.isBoss ? kBossEndScale : 1.0f, std::move(onImpact));
}

}  // namespace Vexlar
