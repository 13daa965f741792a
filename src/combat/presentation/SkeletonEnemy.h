#pragma once

#include <string_view>

#include "data/DataEnums.h"
#include "engine/math/Vec2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Engine {
class SkeletonAnimation;
}

namespace Vexlar {

// The boss's body on the battle board: poses the boss's skeleton for what the battle decided —
// its phase skin, a hurt reaction (with a colour flash, left out with reduced motion), its attack, and how it ends. It decides
// nothing; every call does nothing when the boss has no skeleton.
//
// A hurt never cuts an attack short, nor the end of the battle: the battle lands the boss's skill
// when its attack animation completes, so a hit during it only flashes.
class SkeletonEnemy : public Engine::Component {
 public:
  // Null: the skeleton on this component's object.
  explicit SkeletonEnemy(Engine::SkeletonAnimation* rig = nullptr) : rig_(rig) {}

  // The flash colour of a hit: to it in kFlashHalf, back to white in kFlashHalf.
  Engine::Color colorHit = Engine::Color::White();
  static constexpr float kFlashHalf = 0.1f;

  Engine::SkeletonAnimation* rig() const { return rig_.Get(); }

  void SetPhase(PhaseSkinBoss phase);
  void RunWorldAnimIdle();
  void RunWorldAnimHurt();
  void RunWorldAnimAttack();
  void RunWorldAnimLose();
  void RunWorldAnimWin();

  bool IsFlashing() const { return flashTime_ >= 0; }

  void Awake() override;
  // Listens to the board's BOSS_HURT while alive.
  void Start() override;
  void OnDestroy() override;
  void Update(float dt) override;

 private:
  bool Busy() const;  // attacking or ending: a hurt must not replace it
  void SetTint(float towardsHit);

  Engine::Ref<Engine::SkeletonAnimation> rig_;
  float flashTime_ = -1;
  bool listening_ = false;
};

}  // namespace Vexlar
