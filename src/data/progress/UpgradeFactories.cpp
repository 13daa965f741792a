/*
 * Turns levels into stat values and upgrade prices for talents and companions. Talent values
 * combine the start settings, the equipped gem and the level; companion values and prices pick
 * their growth factor by level bracket. The talent stat calculator looks up gems and levels
 * through the managers it was given, while the others work from their arguments and constants
 * alone.
 */
#include "data/progress/UpgradeFactories.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "data/GameSetting.h"
#include "data/profile/GemDataManager.h"
#include "data/progress/TalentDataManager.h"

// The rounding below relies on single precision without fused multiply-adds; this file is built
// with -ffp-contract=off (see CMakeLists.txt) and must never get fast-math.

namespace Vexlar {

namespace {

// Half to even, in the default rounding mode (R(2.5) = 2, R(87.5) = 88).
int32_t RoundHalfEven(float value) { return static_cast<int32_t>(std::nearbyint(value)); }

// The product must be rounded to single precision before it gets here: 100 * 0.1f is then exactly
// 10, while a wider product lies just above 10 and would give 11.
int32_t Ceiling(float value) { return static_cast<int32_t>(std::ceil(value)); }

// Exact up to 16777216 in magnitude; larger integers may be rounded to a neighbouring float.
float ToFloat(int32_t value) { return static_cast<float>(value); }

// The companion brackets of five levels, 0 for levels up to 5. Everything past 25 stays in the last
// bracket, so the numbers keep growing at its rate instead of dropping to a leftover factor.
int BracketOf(int32_t level) { return level <= 5 ? 0 : std::min((level - 1) / 5, 4); }

// Indexed by BracketOf, whose results run from 0 to 4, so the table needs exactly these five
// entries in bracket order.
constexpr std::array<float, 5> kBabyBossInc{
    FactoryBabyBossStatUpgradeValue::baseInc1, FactoryBabyBossStatUpgradeValue::baseInc2,
    FactoryBabyBossStatUpgradeValue::baseInc3, FactoryBabyBossStatUpgradeValue::baseInc4,
    FactoryBabyBossStatUpgradeValue::baseInc5};

constexpr std::array<float, 5> kBabyBossPriceInc{
    FactoryBabyBossUpgradePriceData::baseInc1, FactoryBabyBossUpgradePriceData::baseInc2,
    FactoryBabyBossUpgradePriceData::baseInc3, FactoryBabyBossUpgradePriceData::baseInc4,
    FactoryBabyBossUpgradePriceData::baseInc5};

}  // namespace

// Keeps references only, so the setting and both managers must outlive the calculator.
FactoryTalentUpgradeStatValue::FactoryTalentUpgradeStatValue(const GameSetting& setting, const GemDataManager& gems,
                                                             TalentDataManager& talents)
    : setting_(setting), gems_(gems), talents_(talents) {}

int32_t FactoryTalentUpgradeStatValue::Execute(const TalentData& talent, int32_t level) const {
  // Only negative levels are replaced; level 0 is used as given and makes `steps` -1 in Value.
  if (level < 0) level = talents_.GetLevel(talent.TalentType);
  return Value(setting_, talent.TalentType, level, GetBaseValueGem(talent.gemType));
}

int32_t FactoryTalentUpgradeStatValue::Value(const GameSetting& setting, TalentType type, int32_t level,
                                             int32_t gemBase) {
  // Level 1 is the starting point and adds no growth.
  const int32_t steps = level - 1;
  // Max HP and max mana grow from the start values; regeneration and attack grow from the gem.
  switch (type) {
    case TalentType::HP_MAX:
      // The step is rounded up once and then multiplied. With StartHP 100 the float product lands
      // just above 15, so each level adds 16; level 3 with a gem base of 20 gives 100 + 20 + 32 =
      // 152.
      return setting.StartHP + gemBase + steps * Ceiling(ToFloat(setting.StartHP) * 0.15f);
    case TalentType::MP_MAX:
      return setting.StartMP + gemBase + steps * Ceiling(ToFloat(setting.StartMP) * 0.1f);
    case TalentType::HP_REGEN:
      return setting.StartRegenHP + gemBase + steps * Ceiling(ToFloat(gemBase) * 0.1f);
    case TalentType::MP_REGEN:
      return setting.StartRegenMP + gemBase + steps;
    case TalentType::ATK_MAGIC:
      // Without a matching gem `gemBase` is 0, so the step is 0 as well and levels add nothing to
      // the attack. A gem base of 100 adds 5 per level.
      return setting.StartAtkMagic + gemBase + steps * Ceiling(ToFloat(gemBase) * 0.05f);
    case TalentType::ATK_PHYSIC:
      return setting.StartAtkPhysic + gemBase + steps * Ceiling(ToFloat(gemBase) * 0.05f);
    case TalentType::NONE:
      break;
  }
  return 0;
}

int32_t FactoryTalentUpgradeStatValue::GetBaseValueGem(GemName gemName) const {
  int32_t baseValue = 0;
  // There is no early exit, so a later match replaces an earlier one. Empty slots and gems without
  // a record are skipped.
  for (const GemDataManager::GemPtr& gem : gems_.EquipUserGem) {
    if (!gem) continue;
    const GemData* record = gems_.RecordOf(*gem);
    if (record != nullptr && record->gemName == gemName) baseValue = record->baseValue;
  }
  return baseValue;
}

UpgradeData FactoryTalentUpgradeData::Execute(int32_t level, TalentType talentType) const {
  int32_t step = 0;
  switch (talentType) {
    case TalentType::HP_MAX: step = priceLvlMaxHp; break;
    case TalentType::MP_MAX: step = priceLvlMaxMana; break;
    case TalentType::HP_REGEN: step = priceLvlHpRegen; break;
    case TalentType::MP_REGEN: step = priceLvlManaRegen; break;
    case TalentType::ATK_MAGIC: step = priceLvlMagicDmg; break;
    case TalentType::ATK_PHYSIC: step = priceLvlPhysDmg; break;
    case TalentType::NONE: break;
  }
  UpgradeData data;
  data.level = level;
  // One price entry is added even for NONE, with amount 0. HP_MAX at level 7 costs 7 * 450 = 3150,
  // and from level 20 on it stays at 9000.
  data.priceData.emplace_back(GetLvlTalent(level) * step, Currency::GOLD);
  return data;
}

int32_t FactoryTalentUpgradeData::GetLvlTalent(int32_t levelTalent) { return std::min(levelTalent, 20); }

// Adds up the finished brackets, then the levels into the current one, then the base value. Base
// 10 at level 12 is in bracket 2: 25 + 50 for the finished ones, 1.5 * 10 * 2 = 30 for the current
// one, plus 10, giving 115.
int32_t FactoryBabyBossStatUpgradeValue::Execute(int32_t baseValue, int32_t level) const {
  const float value = ToFloat(baseValue);
  float partial = 0.0f;
  const int bracket = BracketOf(level);
  if (bracket == 0) {
    // Here the per-level gain is rounded before multiplying: base 5 gains R(2.5) = 2 per level, so
    // level 3 gives 4 + 5 = 9.
    partial = ToFloat((level - 1) * RoundHalfEven(kBabyBossInc[0] * value));
  } else {
    for (int done = 0; done < bracket; ++done) partial += ToFloat(GetValueIncBreak(baseValue, kBabyBossInc[done]));
    partial += ToFloat(RoundHalfEven(kBabyBossInc[bracket] * value * ToFloat(level - 5 * bracket)));
  }
  return RoundHalfEven(partial + value);
}

int32_t FactoryBabyBossStatUpgradeValue::GetValueIncBreak(int32_t baseValue, float baseInc) {
  // Rounding comes before the factor of five: base 5 with 0.5 gives 5 * 2 = 10, not R(12.5) = 12.
  return 5 * RoundHalfEven(ToFloat(baseValue) * baseInc);
}

BBUpgradeData FactoryBabyBossUpgradePriceData::Execute(int32_t curLevel, int32_t statValue) const {
  const float statInc = kBabyBossPriceInc[BracketOf(curLevel)] * ToFloat(statValue);
  BBUpgradeData data;
  data.numberFrag = GetFragUpgradeNextLvl(curLevel);
  data.level = curLevel;
  // `baseValue` is the class constant 35, not the companion's stat. The product is rounded once,
  // at the end: stat 5 at level 1 gives 0.5 * 5 * 1 * 35 = 87.5, so 88 gold.
  data.priceData.emplace_back(RoundHalfEven(statInc * ToFloat(curLevel) * ToFloat(baseValue)), Currency::GOLD);
  return data;
}

int32_t FactoryBabyBossUpgradePriceData::GetFragUpgradeNextLvl(int32_t curLvl) {
  // Switches on the level being reached: `curLvl` 4 costs 10 fragments and 24 costs 50, while 5
  // costs none.
  switch (curLvl + 1) {
    case 5: return cardRequir1;
    case 10: return cardRequir2;
    case 15: return cardRequir3;
    case 20: return cardRequir4;
    case 25: return cardRequir5;
    default: return 0;
  }
}

}  // namespace Vexlar
