/*
 * Rebuilds the battle stats in a local UnitStat: talent values, which already include the equipped
 * gem's share, are assigned first, then companion bonuses are added on top. FieldOf maps both
 * kinds of source onto the same six fields through their TalentType.
 */
#include "data/progress/PlayerTempData.h"

#include "data/DesignRecords.h"
#include "data/StaticData.h"
#include "data/profile/BabyBossDataManager.h"
#include "data/profile/GemDataManager.h"
#include "data/progress/TalentDataManager.h"
#include "data/progress/UpgradeFactories.h"

namespace Vexlar {

int32_t* UnitStat::FieldOf(TalentType type) {
  switch (type) {
    case TalentType::HP_MAX: return &Hp;
    case TalentType::MP_MAX: return &Mp;
    case TalentType::HP_REGEN: return &RegenHp;
    case TalentType::MP_REGEN: return &RegenMp;
    case TalentType::ATK_MAGIC: return &magicAtk;
    case TalentType::ATK_PHYSIC: return &physicAtk;
    case TalentType::NONE: break;
  }
  return nullptr;
}

void PlayerTempData::CalculateStat(const StaticData& catalogue, const GameSetting& setting, GemDataManager& gems,
                                   const BabyBossDataManager& babies, TalentDataManager& talents) {
  gems.ResetLevelGem();

  // Start from zero so that a stat no talent feeds cannot keep a value from an earlier call.
  UnitStat stat;
  const FactoryTalentUpgradeStatValue talentValue(setting, gems, talents);
  // The -1 asks for the talent's current level, and that read may create the entry and report a
  // change. The value is assigned, not summed, so of two records with one type the later counts.
  for (const TalentData* talent : catalogue.TalentStaticData.Data)
    if (int32_t* field = stat.FieldOf(talent->TalentType)) *field = talentValue.Execute(*talent, -1);

  const FactoryBabyBossStatUpgradeValue babyValue;
  for (const BabyBossDataManager::BabyPtr& baby : babies.EquipUserBabyBoss) {
    if (!baby) continue;
    const BabyBossData* record = babies.RecordOf(*baby);
    if (record == nullptr) continue;
    if (int32_t* field = stat.FieldOf(record->statType)) *field += babyValue.Execute(record->statValue, baby->level);
  }
  // Stored in one go at the end, so a callback run during the loops still sees the previous stats.
  unitStat = stat;
}

}  // namespace Vexlar
