/*
 * Passes moments of the battle on to the components beside the boss's rig: body, voice and
 * effects. InstallBossPresentation adds them, and the Play functions that take a rig look them up
 * by type at each call through On, so no pointer is kept between calls. PlayCompanionCast needs no
 * rig and goes straight to VFXBabyBossActive.
 */
#include "combat/presentation/BossPresentation.h"

#include "combat/presentation/SkeletonEnemy.h"
#include "combat/presentation/SoundBossSkill.h"
#include "combat/presentation/VFXBabyBossActive.h"
#include "combat/presentation/VFXBossInGame.h"
#include "engine/object/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace Vexlar {

namespace {

// Null for a missing rig as well as a missing component, so callers need one test for both.
template <typename T>
T* On(Engine::SkeletonAnimation* rig) {
  return rig != nullptr ? rig->gameObject().GetComponent<T>() : nullptr;
}

}  // namespace

void InstallBossPresentation(Engine::SkeletonAnimation& rig, BossSkill boss) {
  Engine::GameObject& object = rig.gameObject();
  // Each component is added only when absent, so a second call keeps the existing ones, even if
  // `boss` differs.
  if (object.GetComponent<SkeletonEnemy>() == nullptr) object.AddComponent<SkeletonEnemy>(&rig);
  if (object.GetComponent<SoundBossSkill>() == nullptr) object.AddComponent<SoundBossSkill>(boss);
  if (object.GetComponent<VFXBossInGame>() == nullptr) object.AddComponent<VFXBossInGame>(boss);
}

void PlayBossSkillEffect(Engine::SkeletonAnimation* rig, TypeSkillBoss type) {
  if (auto* vfx = On<VFXBossInGame>(rig)) vfx->ActiveBabyVfx(type);
}

void PlayBossHurt(Engine::SkeletonAnimation* rig) {
  if (auto* body = On<SkeletonEnemy>(rig)) body->RunWorldAnimHurt();
  PlayBossHurtSound(rig);
}

void PlayBossHurtSound(Engine::SkeletonAnimation* rig) {
  if (auto* sound = On<SoundBossSkill>(rig)) sound->ActiveSoundHurt();
}

void PlayBossEnd(Engine::SkeletonAnimation* rig, bool bossWon, bool withAnimation) {
  // Without animation the body counts as missing, which skips the pose and leaves the sound.
  auto* body = withAnimation ? On<SkeletonEnemy>(rig) : nullptr;
  auto* sound = On<SoundBossSkill>(rig);
  if (bossWon) {
    if (body != nullptr) body->RunWorldAnimWin();
    if (sound != nullptr) sound->ActiveSoundWin();
  } else {
    if (body != nullptr) body->RunWorldAnimLose();
    if (sound != nullptr) sound->ActiveSoundLose();
  }
}

void PlayBossPhase(Engine::SkeletonAnimation* rig, PhaseSkinBoss phase) {
  if (auto* body = On<SkeletonEnemy>(rig)) body->SetPhase(phase);
}

void PlayCompanionCast(BabyBossName baby, Engine::Vec2 at) { VFXBabyBossActive::BabyActiveSkill(baby, at); }

}  // namespace Vexlar
