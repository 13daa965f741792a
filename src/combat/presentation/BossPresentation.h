#pragma once

#include "data/DataEnums.h"
#include "engine/math/Vec2.h"

namespace Engine {
class SkeletonAnimation;
}

namespace Vexlar {

// The battle's calls into the boss's presentation. Each finds the presentation on the rig's object
// and does nothing when the boss has no rig (or no presentation), so a rule never waits on one.

// Adds the boss's body, voice and effects to the object of its rig.
void InstallBossPresentation(Engine::SkeletonAnimation& rig, BossSkill boss);
// The boss's skill has taken effect: its effect on the board.
void PlayBossSkillEffect(Engine::SkeletonAnimation* rig, TypeSkillBoss type);
// A hit at the boss: the hurt reaction and its sound (a companion's cast, 0.3 s after it).
void PlayBossHurt(Engine::SkeletonAnimation* rig);
// A damage number shown at the boss: the hurt sound only (the board's BOSS_HURT moves the body).
void PlayBossHurtSound(Engine::SkeletonAnimation* rig);
// The battle is over: the boss's win or lose sound and, with `withAnimation`, the matching pose.
void PlayBossEnd(Engine::SkeletonAnimation* rig, bool bossWon, bool withAnimation = true);
// The boss entered a phase: its skin.
void PlayBossPhase(Engine::SkeletonAnimation* rig, PhaseSkinBoss phase);
// A companion slot was used: its cast effect.
void PlayCompanionCast(BabyBossName baby, Engine::Vec2 at);

}  // namespace Vexlar
