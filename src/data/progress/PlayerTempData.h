#pragma once

#include <cstdint>

#include "data/DataEnums.h"

namespace Vexlar {

class StaticData;
struct GameSetting;
class GemDataManager;
class BabyBossDataManager;
class TalentDataManager;

// The player's battle stats. Never stored: derived from talents, gems and companions.
struct UnitStat {
  int32_t Hp = 0;
  int32_t Mp = 0;
  int32_t RegenMp = 0;
  int32_t RegenHp = 0;
  int32_t physicAtk = 0;
  int32_t magicAtk = 0;

  // The field a talent or companion of that type feeds; null for NONE.
  int32_t* FieldOf(TalentType type);
};

// The derived stats, empty until the first CalculateStat. The battle and the team screens read them.
class PlayerTempData {
 public:
  int32_t MagicAttack() const { return unitStat.magicAtk; }
  int32_t PhysicAttack() const { return unitStat.physicAtk; }
  int32_t HpMax() const { return unitStat.Hp; }
  int32_t MpMax() const { return unitStat.Mp; }
  int32_t RegenHp() const { return unitStat.RegenHp; }
  int32_t RegenMp() const { return unitStat.RegenMp; }

  // Recomputes every stat from scratch: owned gems back to StartGemLevel, each catalogue talent at its
  // current level, then each equipped companion's bonus added to the stat of its type. A companion
  // whose record left the catalogue adds nothing.
  void CalculateStat(const StaticData& catalogue, const GameSetting& setting, GemDataManager& gems,
                     const BabyBossDataManager& babies, TalentDataManager& talents);

  UnitStat unitStat;
};

}  // namespace Vexlar
