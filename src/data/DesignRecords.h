#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/DataEnums.h"
#include "data/SerializableDictionary.h"

namespace Vexlar {

// The base of every record looked up by id. `sourceFile` is where the record was read from
// (for messages); it is not content.
struct BaseDesignRecord {
  std::string id;
  std::string sourceFile;
};

struct BabyBossData;
struct ItemData;
struct GemData;
struct BaseSkillBoss;

// A price or reward. References are authored as ids and resolved after loading.
struct PriceData {
  PriceData() = default;
  PriceData(int32_t priceValue, Currency currencyValue) : price(priceValue), currency(currencyValue) {}
  int32_t price = 1000;
  Currency currency = Currency::GOLD;
  std::string bbFragId;
  std::string itemId;
  const BabyBossData* bbFrag = nullptr;
  const ItemData* item = nullptr;
};

// The description of a skill: a title, a format and the numbers it shows.
struct BBAbility {
  std::string title;
  std::string des;
  std::vector<int32_t> value;
};

// A buff or curse; skills share one record by id.
struct BuffInformation : BaseDesignRecord {
  NameBuff nameBuff = NameBuff::PLAYER_BUFF_PHYSIC;
  SerializableDictionary<TypeBuff, int32_t> dataBuff;
  std::string iconBuff;
  int32_t durationBuff = 0;
  std::string desBuff;
};

// What a skill kind carries beyond the common fields: its kind name, its numbers and its buffs by
// member name. Filled with the kind's defaults at load; the combat code gives the kinds effects.
struct SkillKindFields {
  std::string kind;
  std::map<std::string, double> numbers;
  std::map<std::string, std::string> buffIds;
  std::map<std::string, const BuffInformation*> buffs;

  double Number(const std::string& name, double fallback = 0) const {
    auto it = numbers.find(name);
    return it == numbers.end() ? fallback : it->second;
  }
  const BuffInformation* Buff(const std::string& name) const {
    auto it = buffs.find(name);
    return it == buffs.end() ? nullptr : it->second;
  }
};

// The buff a skill puts on the player and the one it puts on the boss, by id and resolved.
struct SkillBuffTargets {
  std::string playerBuffId;
  const BuffInformation* playerBuff = nullptr;
  std::string enemyBuffId;
  const BuffInformation* enemyBuff = nullptr;
};

// A spoil a boss skill puts on cells.
struct LockTileData {
  std::string spriteLock;
  int32_t hpBadTile = 0;
  int32_t cooldownSkill = 3;
  std::string skillActiveId;
  const BaseSkillBoss* skillActive = nullptr;
  StateLock stateLock = StateLock::Lock;
  int32_t numbTilesLock = 1;
  bool isStackLock = false;
  FreezeType typeFreeze = FreezeType::Random;
};

// A boss skill ("Data/SkillBoss").
struct BaseSkillBoss : BaseDesignRecord, SkillKindFields, SkillBuffTargets {
  std::string iconSkill;
  BBAbility contentSkill;
  std::string soundSkill;
  TypeSkillBoss typeSkillBoss = TypeSkillBoss::NormalAtk;
  NameAttackBoss nameAttackBoss = NameAttackBoss::Attack1;
  std::string vfxActiveSkill;
  bool isLockTiles = false;
  LockTileData lockTileData;
  bool isActiveBuffPlayer = false;
  bool isActiveBuffEnemy = false;
  float scaleValue = 1.0f;
};

// A boss's skill set.
struct EnemyInfoData {
  std::string normalAtkId;
  std::vector<std::string> arrSkillsBossIds;
  std::string ultiBossId;
  const BaseSkillBoss* normalAtk = nullptr;
  std::vector<const BaseSkillBoss*> arrSkillsBoss;  // unresolved entries are skipped
  const BaseSkillBoss* ultiBoss = nullptr;
};

// A boss template ("Data/Enemy"): the stats and skills a stage's boss is created with.
struct EnemyTemplateData : BaseDesignRecord {
  BossSkill bossNameSet = BossSkill::Slime1;
  int32_t maxHp = 100;
  int32_t atkPhysic = 10;
  int32_t atkMagic = 10;
  int32_t armour = 0;
  int32_t resist = 0;
  int32_t speedMove = 4;
  PhaseSkinBoss phaseStart = PhaseSkinBoss::Skin1;
  PhaseSkinBoss phaseEnd = PhaseSkinBoss::Skin3;
  std::string bgEnemy;
  std::string skeletonEnemy;
  EnemyInfoData bossData;
};

// A gem skill ("Data/SkillGem").
struct BaseSkillGemData : BaseDesignRecord, SkillKindFields, SkillBuffTargets {
  std::string icon;
  std::string title;
  std::string des;
  BBAbility contentSkill;
  std::vector<PriceData> unlockPriceData;
  std::string objParticleEnemy;
  std::string objParticleTile;
  bool isActiveBuffPlayer = false;
  bool isActiveBuffEnemy = false;
  float scaleValue = 1.0f;
};

// A companion skill ("Data/SkillBabyBoss").
struct BaseSkillBabyBoss : BaseDesignRecord, SkillKindFields {
  std::string iconSkillBaby;
  int32_t manaCost = 0;
  BBAbility active;
  std::vector<BBAbility> passive;
  std::vector<int32_t> arrManaCost{25, 35, 45, 60, 75, 90};
};

// A booster's effect ("Data/SkillItem").
struct BaseSkillItem : BaseDesignRecord, SkillKindFields, SkillBuffTargets {
  BoosterName boosterName = BoosterName::None;
  bool isActiveBuffPlayer = false;
  bool isActiveCurseOnEnemy = false;
};

// One gem colour ("Data/Gem").
struct GemData : BaseDesignRecord {
  GemName gemName = GemName::Physic;
  std::string icon;
  std::string iconSkill;
  int32_t baseValue = 0;
  std::string normalSkillId;
  std::vector<std::string> arrSkillsIds;
  const BaseSkillGemData* normalSkill = nullptr;
  std::vector<const BaseSkillGemData*> arrSkills;  // resolved entries only
  bool isSpecialGem = false;
};

// One companion ("Data/Babyboss").
struct BabyBossData : BaseDesignRecord {
  std::string matchBossId;
  BabyBossName babyName = BabyBossName::BabyValkyrie;
  std::string title;
  std::string description;
  Rarity rarity = Rarity::NONE;
  std::string sprAvatar;
  std::string sprFrag;
  std::string sprBgBoss;
  std::string sprActiveBBInGame;
  std::string vfxActive;
  std::string skeletonBossCanvas;
  std::vector<int32_t> requireLevelUnlockStar{5, 10, 15, 20, 25};
  TalentType statType = TalentType::NONE;
  int32_t statValue = 5;
  std::string skillBabyId;
  const BaseSkillBabyBoss* skillBaby = nullptr;
  PriceData priceData;

  // The level at which passive `index` unlocks; past the end, the last entry (0 when empty).
  int32_t RequireLevelUnlockStar(size_t index) const {
    if (requireLevelUnlockStar.empty()) return 0;
    return requireLevelUnlockStar[index < requireLevelUnlockStar.size() ? index : requireLevelUnlockStar.size() - 1];
  }
};

// One booster ("Data/Item").
struct ItemData : BaseDesignRecord {
  std::string Icon;
  std::string title;
  std::string des;
  std::string itemActiveId;
  const BaseSkillItem* itemActive = nullptr;
  std::vector<PriceData> unlockPriceData;
  bool isInstantUse = true;
};

// Small records: currencies, talents, mission texts, rarities, backgrounds.
struct CurrencyData : BaseDesignRecord {
  Currency type = Currency::NONE;
  std::string icon;
};
struct TalentData : BaseDesignRecord {
  ::Vexlar::TalentType TalentType = ::Vexlar::TalentType::NONE;  // the table key
  std::string title = "Boost HP Max";
  std::string des = "HP + 10";
  GemName gemType = GemName::Physic;
  std::string icon;
};
struct MissionData : BaseDesignRecord {
  std::string des;
  MissionType type = MissionType::NONE;
};
struct RarityData : BaseDesignRecord {
  Rarity rarity = Rarity::NONE;
  std::string title;
  std::string description;
  PriceData priceEnhantBabyBoss;
  int32_t bbMaxLevel = 10;
};
struct BackgroundData : BaseDesignRecord {
  std::string title;
  std::string icon;
  std::string sprBackground;
  std::string objBg;
};

// One daily quest template ("Data/DailyQuest").
struct DataDailyQuest : BaseDesignRecord {
  int32_t indexQuest = 0;
  TypeQuestDaily typeQuestDaily = TypeQuestDaily::WinStage;
  int32_t priorityForQuest = 0;
  int32_t sizeItem = 0;
  int32_t sizeFragBaby = 0;
  std::string gemClearId;
  std::string itemUseId;
  const GemData* gemClear = nullptr;
  const ItemData* itemUse = nullptr;
  bool isQuestInGame = false;
  std::string contentQuest;
  int32_t maxProgress = 0;
  int32_t goldReceive = 0;
};

// Lobby lists: login weeks, advertisement chests, market lists, the fragment chest, tips.
struct DataDailyReward {
  std::vector<PriceData> arrDataReceive;
};
struct DataDaily : BaseDesignRecord {
  SerializableDictionary<int32_t, DataDailyReward> dictDailyReward;
};
struct DataChestAds : BaseDesignRecord {
  float timeCooldownChest = 1800;
  int32_t sizeFrag = 0;
  int32_t sizeItem = 0;
  int32_t minGold = 0;
  int32_t maxGold = 0;
  std::string nameChestAnim;
};
struct MarketListData : BaseDesignRecord {
  std::vector<std::string> arrItemDefaultIds;
  std::vector<std::string> arrItemOtherIds;
  std::vector<const ItemData*> arrItemDefault;
  std::vector<const ItemData*> arrItemOther;
};
struct FragmentChestData : BaseDesignRecord {
  PriceData priceData;
};
struct TipsData : BaseDesignRecord {
  std::vector<std::string> tips;
};

}  // namespace Vexlar
