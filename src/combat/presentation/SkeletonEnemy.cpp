/*
 * Turns battle calls and the BOSS_HURT event into animations on track 0 of the boss's skeleton,
 * plus a colour flash timed by hand. Hurt and attack play once and queue the looping idle behind
 * them, while win and lose queue nothing after themselves. A hit restarts the flash timer and
 * Update derives the tint from it each frame, so the flash runs independently of whichever
 * animation is playing.
 */
#include "combat/presentation/SkeletonEnemy.h"

#include <string>

#include "core/EventDispatcher.h"
#include "core/Listener.h"
#include "engine/object/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "services/GameOptions.h"

namespace Vexlar {

namespace {

Engine::SkeletonAnimation* Playing(Engine::SkeletonAnimation* rig) {
  return rig != nullptr && rig->HasData() ? rig : nullptr;
}

}  // namespace

void SkeletonEnemy::Awake() {
  if (rig_.Get() == nullptr) rig_ = gameObject().GetComponent<Engine::SkeletonAnimation>();
}

void SkeletonEnemy::Start() {
  EventDispatcher::Instance().RegisterListener(EventID::BOSS_HURT, Listener::Bind(this, &SkeletonEnemy::RunWorldAnimHurt));
  listening_ = true;
}

void SkeletonEnemy::OnDestroy() {
  // Removes only what Start registered, so an object destroyed before its Start leaves the
  // dispatcher alone.
  if (!listening_ || !EventDispatcher::Exists()) return;
  EventDispatcher::Instance().RemoveListener(EventID::BOSS_HURT, Listener::Bind(this, &SkeletonEnemy::RunWorldAnimHurt));
  listening_ = false;
}

void SkeletonEnemy::SetPhase(PhaseSkinBoss phase) {
  if (auto* rig = Playing(rig_.Get())) rig->SetSkin("Skin" + std::to_string(static_cast<int>(phase)));
}

bool SkeletonEnemy::Busy() const {
  const auto* rig = rig_.Get();
  if (rig == nullptr) return false;
  const std::string current = rig->state().CurrentName(0);
  // The attack check is a prefix test, so "Attack1" and any other name beginning with "Attack"
  // count as busy.
  return current.rfind("Attack", 0) == 0 || current == "Win" || current == "Lose";
}

void SkeletonEnemy::RunWorldAnimIdle() {
  if (auto* rig = Playing(rig_.Get())) rig->SetAnimation(0, "Idle", true);
}

void SkeletonEnemy::RunWorldAnimHurt() {
  auto* rig = Playing(rig_.Get());
  if (rig == nullptr) return;
  // Reduced motion: the hurt animation alone says the boss was hit, without the colour flash.
  if (!GameOptions::ReducedMotion()) {
    flashTime_ = 0;  // a running flash starts over
    SetTint(0);
  }
  // Has to stay below the flash: returning earlier would drop the colour reaction as well as the
  // animation.
  if (Busy()) return;
  if (rig->SetAnimation(0, "Hurt", false)) rig->AddAnimation(0, "Idle", true);
}

void SkeletonEnemy::RunWorldAnimAttack() {
  auto* rig = Playing(rig_.Get());
  if (rig == nullptr) return;
  if (rig->SetAnimation(0, "Attack1", false)) rig->AddAnimation(0, "Idle", true);
}

void SkeletonEnemy::RunWorldAnimLose() {
  if (auto* rig = Playing(rig_.Get())) rig->SetAnimation(0, "Lose", false);
}

void SkeletonEnemy::RunWorldAnimWin() {
  if (auto* rig = Playing(rig_.Get())) rig->SetAnimation(0, "Win", false);
}

void SkeletonEnemy::SetTint(float towardsHit) {
  auto* rig = rig_.Get();
  if (rig == nullptr) return;
  const float a = rig->color.a;
  const Engine::Color white = Engine::Color::White();
  // Blends each channel from white at 0 to colorHit at 1; alpha is carried over so a flash never
  // changes the rig's transparency.
  rig->color = {white.r + (colorHit.r - white.r) * towardsHit, white.g + (colorHit.g - white.g) * towardsHit,
                white.b + (colorHit.b - white.b) * towardsHit, a};
}

void SkeletonEnemy::Update(float dt) {
  if (flashTime_ < 0) return;
  flashTime_ += dt;
  if (flashTime_ >= 2 * kFlashHalf) {
    flashTime_ = -1;
    SetTint(0);
  } else if (flashTime_ < kFlashHalf) {
    SetTint(flashTime_ / kFlashHalf);
  } else {
    // The falling half mirrors the rising one: 0.15 s gives 2 - 1.5 = 0.5, the same tint as at
    // 0.05 s.
    SetTint(2 - flashTime_ / kFlashHalf);
  }
}

}  // namespace Vexlar
