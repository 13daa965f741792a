#pragma once

#include <functional>
#include <vector>

#include "engine/fx/ParticleEmitter.h"
#include "engine/math/Vec2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/WorldDrawable.h"

namespace Vexlar {

// A jagged line through a list of world points, drawn as stretched bolt sprites; `reveal` is the
// share of the line drawn from its start (it grows as the bolt strikes).
class LightningLine : public Engine::WorldDrawable {
 public:
  std::vector<Engine::Vec2> points;
  float width = 0.35f;
  float reveal = 1;
  Engine::Color color{0.75f, 0.9f, 1, 1};

  void CollectMeshes(std::vector<Engine::DrawMesh>& out) const override;
};

// One bolt of the special gem: a lightning line along a Bezier curve from the gem to its target
// (control point 80 % of the way there, turned by `twistDegrees`), striking in a short moment; on
// impact a shock wave on the board at the target, a camera shake and `onImpact`. Pooled: it
// switches itself off when it has faded.
class LightningBolt : public Engine::Component {
 public:
  Engine::Ref<LightningLine> line;
  Engine::Ref<Engine::GameObject> farEnd;
  Engine::Ref<Engine::ParticleEmitter> impactParticles;
  float strikeTime = 0.15f;
  float fadeTime = 0.3f;
  // The shock wave at the target.
  float waveRange = 2.5f;
  float waveStrength = 0.3f;

  void Fire(Engine::Vec2 from, Engine::Vec2 to, float twistDegrees, float farEndScale, std::function<void()> onImpact);
  bool HasStruck() const { return struck_; }
  Engine::Vec2 target() const { return to_; }

  void OnEnable() override;
  void Update(float dt) override;

 private:
  void Impact();

  Engine::Vec2 to_;
  float elapsed_ = 0;
  bool firing_ = false;
  bool struck_ = false;
  std::function<void()> onImpact_;
};

// The special gem's attack at its cell: a burst, then its bolts one after another (bolt i of n
// after i x 0.4 / n s), each shaking the camera as it leaves. Pooled like the bolts.
class DiamondAttack : public Engine::Component {
 public:
  struct Target {
    Engine::Vec2 position;
    bool isBoss = false;
  };
  Engine::Ref<Engine::ParticleEmitter> burst;
  static constexpr float kBoltSpread = 0.4f;
  static constexpr float kBossEndScale = 2.5f;

  // `onBossHit` runs when a bolt at the boss strikes.
  void Fire(Engine::Vec2 from, std::vector<Target> targets, std::function<void()> onBossHit);
  // Bolts not yet launched.
  size_t PendingBolts() const { return targets_.size() - launched_; }

  void OnEnable() override;
  void Update(float dt) override;

 private:
  void Launch(const Target& target);

  Engine::Vec2 from_;
  std::vector<Target> targets_;
  size_t launched_ = 0;
  float elapsed_ = 0;
  bool firing_ = false;
  std::function<void()> onBossHit_;
};

}  // namespace Vexlar
