#pragma once

#include <cstdint>
#include <vector>

#include "data/DataEnums.h"
#include "data/DesignRecords.h"

namespace Vexlar {

struct GameSetting;
class GemDataManager;
class TalentDataManager;

// The price of one step up: `level` is the level the price is for (the current level).
struct UpgradeData {
  int32_t level = 0;
  std::vector<PriceData> priceData;
};

// A companion's step up also costs fragments of that companion.
struct BBUpgradeData : UpgradeData {
  int32_t numberFrag = 0;
};

// The calculators below turn levels into stat values and prices. Every product is taken in single
// precision in the order written, then rounded (half to even, or up), so that the numbers match
// what players have always seen. They keep no state: the same arguments give the same answer
// whatever was asked before.
//
// Companion levels above 25: the level-25 bracket simply continues (the bonus keeps growing by
// 2.5 x v per level, the gold price uses the 2.5 factor, no fragments are needed). The companion
// manager stops level-ups at 25 anyway; this only keeps old or hand-edited profiles sensible.

// A talent's stat value at a level, from the start values and the equipped gem of the talent's colour.
class FactoryTalentUpgradeStatValue {
 public:
  FactoryTalentUpgradeStatValue(const GameSetting& setting, const GemDataManager& gems, TalentDataManager& talents);

  // A negative `level` means the talent's current level (which gives the talent an entry if it had none).
  int32_t Execute(const TalentData& talent, int32_t level) const;

  // The formula alone, given the gem's base value `gemBase`.
  static int32_t Value(const GameSetting& setting, TalentType type, int32_t level, int32_t gemBase);

 private:
  // The base value of the last equipped gem of that colour, 0 when none is equipped.
  int32_t GetBaseValueGem(GemName gemName) const;

  const GameSetting& setting_;
  const GemDataManager& gems_;
  TalentDataManager& talents_;
};

// The gold price of a talent's next level. The price stops growing at level 20; levels do not stop.
class FactoryTalentUpgradeData {
 public:
  static constexpr int32_t priceLvlMaxHp = 450;
  static constexpr int32_t priceLvlMaxMana = 250;
  static constexpr int32_t priceLvlPhysDmg = 750;
  static constexpr int32_t priceLvlMagicDmg = 750;
  static constexpr int32_t priceLvlHpRegen = 250;
  static constexpr int32_t priceLvlManaRegen = 400;
  // Carried with the prices for the balancing sheets; no formula reads them.
  static constexpr int32_t baseMaxHp = 900;
  static constexpr int32_t baseMaxMana = 500;
  static constexpr int32_t basePhysDmg = 1500;
  static constexpr int32_t baseMagicDmg = 1500;
  static constexpr int32_t baseHpRegen = 500;
  static constexpr int32_t baseManaRegen = 800;

  // One GOLD price of min(level, 20) times the type's price step (0 for NONE).
  UpgradeData Execute(int32_t level, TalentType talentType) const;
  static int32_t GetLvlTalent(int32_t levelTalent);
};

// A companion's stat bonus at a level. Levels come in brackets of five; each bracket grows faster.
class FactoryBabyBossStatUpgradeValue {
 public:
  static constexpr float baseInc1 = 0.5f;
  static constexpr float baseInc2 = 1.0f;
  static constexpr float baseInc3 = 1.5f;
  static constexpr float baseInc4 = 2.0f;
  static constexpr float baseInc5 = 2.5f;

  int32_t Execute(int32_t baseValue, int32_t level) const;
  // The bonus gained over a whole bracket: 5 x R(baseValue x baseInc).
  static int32_t GetValueIncBreak(int32_t baseValue, float baseInc);
};

// The gold and fragment price of a companion's next level.
class FactoryBabyBossUpgradePriceData {
 public:
  static constexpr int32_t baseValue = 35;
  static constexpr float baseInc1 = 0.5f;
  static constexpr float baseInc2 = 1.0f;
  static constexpr float baseInc3 = 1.5f;
  static constexpr float baseInc4 = 2.0f;
  static constexpr float baseInc5 = 2.5f;
  static constexpr int32_t cardRequir1 = 10;
  static constexpr int32_t cardRequir2 = 20;
  static constexpr int32_t cardRequir3 = 30;
  static constexpr int32_t cardRequir4 = 40;
  static constexpr int32_t cardRequir5 = 50;

  BBUpgradeData Execute(int32_t curLevel, int32_t statValue) const;
  // Fragments for the step from `curLvl` to the next level: only steps onto 5, 10, 15, 20, 25 cost any.
  static int32_t GetFragUpgradeNextLvl(int32_t curLvl);
};

}  // namespace Vexlar
