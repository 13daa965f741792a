#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/DataEnums.h"

namespace Engine {
struct SkeletonData;
}

namespace Vexlar {

// The boss's rig in battle until content brings its own. Every rig carries the names the battle
// plays — "Idle" (loops), "Attack1", "Attack2", "Attack3" (each shorter than the boss's 2.8 s turn,
// so its blow lands within the turn), "Hurt", "Win" and "Lose" — and the skins "Skin1" to "Skin5"
// (the boss's phases, darkening towards the enraged one).

// The sample boss, for templates that name a skeleton but no boss the battle knows.
std::shared_ptr<const Engine::SkeletonData> BattleBossSkeleton();

// One rig per boss, built once and shared: a body plan in the boss's palette and proportions; the
// five slimes share a blob rig, each in its own colour. A value outside the bosses gives the sample.
std::shared_ptr<const Engine::SkeletonData> BattleBossSkeleton(BossSkill boss);

// Builds the boss's rig afresh and hands back what the builder refused (for the content tests).
std::shared_ptr<const Engine::SkeletonData> BuildBossRig(BossSkill boss, std::vector<std::string>& errors);

}  // namespace Vexlar
