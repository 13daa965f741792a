#pragma once

#include <memory>

namespace Engine {
struct SkeletonData;
}

namespace Vexlar {

// The boss's rig in battle until content brings its own: the sample boss with the names the battle
// plays — "Idle" (loops), "Attack1", "Attack2", "Attack3" (each shorter than the boss's 2.8 s turn,
// so its blow lands within the turn) — and the skins "Skin1" to "Skin5".
std::shared_ptr<const Engine::SkeletonData> BattleBossSkeleton();

}  // namespace Vexlar
