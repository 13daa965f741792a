#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "combat/units/UnitMath.h"

namespace Vexlar {

class CombatUnits;
struct BaseSkillBabyBoss;

// The level steps every companion skill is prepared with: step k is reached at level >= entry k-1.
inline const std::vector<int32_t>& CompanionLevelSteps() {
  static const std::vector<int32_t> steps{5, 10, 15, 20, 25};
  return steps;
}

// One companion's active skill in one battle: the design record plus the values its level gives.
// The record stays untouched (the catalogue is read-only); every slot owns its own object, so two
// slots sharing a record each keep their level's values.
class CompanionSkill {
 public:
  explicit CompanionSkill(const BaseSkillBabyBoss& record);
  virtual ~CompanionSkill() = default;
  CompanionSkill(const CompanionSkill&) = delete;
  CompanionSkill& operator=(const CompanionSkill&) = delete;

  // Shows a number at the boss (the boss HUD sets it; skipped when unset).
  static inline std::function<void(TypeText, int32_t value)> onBabyActiveText;

  // Derives the level values; the base keeps the record's cost.
  virtual void Init(int32_t level, const std::vector<int32_t>& steps);
  // The cost the slot shows and tests against.
  virtual int32_t GetManaCast() const { return manaCost; }
  // The cost by level from arrManaCost (stored in manaCost): <= 4 entry 0, 5-9 entry 1, ...,
  // 25 and above entry 5. A shorter table gives its last entry, an empty one the record's cost.
  int32_t GetManaCastBaseOnLvl(int32_t level);
  // Casts the skill on the battle's units (no mana test: the caller decides whether it may cast).
  void ActiveSkillBaby(CombatUnits& units) { OnActiveSkillBaby(units); }
  static float ConvertToFloat(int32_t v) { return static_cast<float>(v) / 100.0f; }

  const BaseSkillBabyBoss& record() const { return record_; }
  int32_t level() const { return level_; }

  int32_t manaCost = 0;

 protected:
  virtual void OnActiveSkillBaby(CombatUnits& units) = 0;
  // Whether level step k (1-based) is reached.
  bool Reached(int32_t step) const;

  const BaseSkillBabyBoss& record_;
  int32_t level_ = 0;
  std::vector<int32_t> steps_;
};

// The skill object for a record's kind ("SkillMirel01".."SkillMirel09", "SkillBB01".."SkillBB04");
// null for any other kind.
std::unique_ptr<CompanionSkill> MakeCompanionSkill(const BaseSkillBabyBoss& record);

}  // namespace Vexlar
