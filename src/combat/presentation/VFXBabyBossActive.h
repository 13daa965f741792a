#pragma once

#include <cstdint>
#include <functional>

#include "data/DataEnums.h"
#include "engine/math/Vec2.h"

namespace Vexlar {

// The companions' cast effects: a burst in the companion's colour where it is cast. Shows only;
// the cast's effect is the companion's skill.
class VFXBabyBossActive {
 public:
  // Raised after each cast effect; nothing listens in the game today.
  inline static std::function<void(BabyBossName)> onActiveSkillBaby;

  static Engine::Color ColorOf(BabyBossName baby);
  // Plays the stored effect for the companion at `at` (world units).
  static void BabyActiveSkill(BabyBossName baby, Engine::Vec2 at);

 private:
  inline static uint64_t nextSeed_ = 1;
};

}  // namespace Vexlar
