/*
 * Turns a companion's design record into a skill object that can be cast on the battle's units.
 * MakeCompanionSkill picks the class by the record's kind text: nine kinds share one class driven
 * by a table, four have a class of their own. Init must run before a cast, because it turns level
 * and record into the plain numbers that the cast then uses. A cast reaches the player, the enemy
 * and the factory through CombatUnits, and takes its mana itself, with no check that the player
 * has enough.
 */
#include "combat/companions/CompanionSkillKinds.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "battle/loop/GamePlay.h"
#include "battle/loop/GamePlayState.h"
#include "combat/battle/CombatUnits.h"
#include "combat/buffs/BuffHandler.h"
#include "combat/units/Enemy.h"
#include "combat/units/Player.h"
#include "data/DesignRecords.h"
#include "engine/random/Random.h"
#include "services/DebugCustom.h"

namespace Vexlar {

// The record is held by reference, so it must outlive the skill. The cost starts as the record's
// own, which a class that derives no cost by level keeps.
CompanionSkill::CompanionSkill(const BaseSkillBabyBoss& record) : manaCost(record.manaCost), record_(record) {}

// Reached works from these two values. Before this call the level is 0 and the step list is empty,
// so every step above 0 counts as not reached.
void CompanionSkill::Init(int32_t level, const std::vector<int32_t>& steps) {
  level_ = level;
  steps_ = steps;
}

// Overwrites manaCost as well as returning it, so a later cast takes the same cost that was
// derived here.
int32_t CompanionSkill::GetManaCastBaseOnLvl(int32_t level) {
  const std::vector<int32_t>& table = record_.arrManaCost;
  if (table.empty()) {
    manaCost = record_.manaCost;
    return manaCost;
  }
  // These bounds are fixed here and do not follow the steps given to Init. Level 12 gives index 2;
  // with a table of two entries the next line lowers that to 1, the last entry.
  size_t index = level <= 4 ? 0 : level <= 9 ? 1 : level <= 14 ? 2 : level <= 19 ? 3 : level <= 24 ? 4 : 5;
  // size() - 1 cannot wrap around, because an empty table has already returned above.
  index = std::min(index, table.size() - 1);
  manaCost = table[index];
  return manaCost;
}

// Step k looks at entry k-1. With steps 5, 10, 15, 20, 25 and level 12, step 2 is reached (12 >=
// 10) and step 3 is not (12 < 15). A step past the end of the list is never reached.
bool CompanionSkill::Reached(int32_t step) const {
  // Step 0 marks a base value. Without this line its index would wrap to a huge number and the
  // base tiers would count as not reached.
  if (step <= 0) return true;
  const size_t index = static_cast<size_t>(step - 1);
  return index < steps_.size() && level_ >= steps_[index];
}

namespace {

// The board falls, refills and is examined again (the loop drops it while Merge is still clearing).
void Settle() {
  // The state change is only requested here. Without a GamePlay instance the board is left as it
  // is.
  if (GamePlay* gamePlay = GamePlay::Instance()) gamePlay->RequestChangeState(GamePlayState::Drop);
}


void Announce(TypeText type, int32_t value) {
  if (CompanionSkill::onBabyActiveText) CompanionSkill::onBabyActiveText(type, value);
}

// ---- SkillMirel01..09: one shape, a table per kind -----------------------------------------------

// A value that comes from a record member once its level step is reached (step 0: always).
struct Tier {
  int32_t step;
  // The key looked up in the record, so it must match the record's member name exactly, including
  // spellings that differ between kinds.
  const char* name;
  // Handed to the record's Number lookup along with the name. Buff tiers leave it out because
  // their lookup takes the name alone.
  double fallback = 0;
};
using Tiers = std::vector<Tier>;

// None is for a kind that casts without striking, such as SkillMirel08, whose damage tiers stay
// empty.
enum class MirelHit { None, Physic, Magic };

// What a SkillMirel kind does, in the fixed order of the cast: log, hit, heal, curse on the boss,
// buff on the player, stun, reduce spoiled tiles, convert gems, settle, pay, regain mana. The
// damage percentage adds up every tier reached; every other value is the last tier reached.
struct MirelKind {
  std::string_view kind;
  MirelHit hit = MirelHit::None;
  Tiers damagePct;
  Tiers healPct;
  Tiers curse;
  Tiers playerBuff;
  int32_t stunStep = 0;  // 0: never stuns
  Tiers reduceTiles;
  Tiers convertGems;
  Tiers manaRegenDivisor;
  bool logActive = false;
};

// Built once, on the first call, and not changed afterwards. Skills keep references to its
// entries, so the vector must not grow or be rebuilt later. Within a list the tiers must stand in
// rising step order, since for most values the last one reached wins.
const std::vector<MirelKind>& MirelKinds() {
  static const std::vector<MirelKind> kinds = [] {
    // The entries are created up front and filled by index, so a further kind needs this count
    // raised too.
    std::vector<MirelKind> k(9);
    // Shared by SkillMirel01 and SkillMirel03. With the fallbacks and the usual steps, level 12
    // gives 150 + 0 = 150 percent and level 25 gives 150 + 0 + 200 = 350.
    const Tiers physBase = {{0, "basePercentPhysDmgDeal", 150}, {2, "pctAddPhysDmgLvl1", 0}, {5, "pctAddPhysDmgLvl2", 200}};
    k[0].kind = "SkillMirel01";
    k[0].hit = MirelHit::Physic;
    k[0].damagePct = physBase;
    k[0].curse = {{1, "buffPhysDmgLvl1"}, {3, "buffPhysDmgLvl2"}};
    k[0].reduceTiles = {{4, "numberTilesGemReduceHp", 2}};

    k[1].kind = "SkillMirel02";
    k[1].hit = MirelHit::Magic;
    k[1].damagePct = {{0, "basePercentMagicDmgDeal", 150}, {2, "pctAddMagicDmgLvl1", 0}, {5, "pctAddMagicDmgLvl2", 200}};
    k[1].reduceTiles = {{4, "numbTilesGemReduceHp", 2}};
    k[1].manaRegenDivisor = {{1, "regenManaUseLvl1", 15}, {3, "regenManaUseLvl2", 30}};

    k[2].kind = "SkillMirel03";
    k[2].hit = MirelHit::Physic;
    k[2].damagePct = physBase;
    k[2].curse = {{1, "curseReduceDmgEnemyLvl1"}, {3, "curseReduceDmgEnemyLvl2"}};
    k[2].playerBuff = {{4, "buffPlayerPhysicDmg"}};
    k[2].logActive = true;

    k[3].kind = "SkillMirel04";
    k[3].hit = MirelHit::Physic;
    // With the fallbacks, level 10 reaches steps 0 and 2, so the hit is 120 + 40 = 160 percent,
    // passed on as 1.6.
    k[3].damagePct = {{0, "basePctPhysDmgDeal", 120}, {2, "pctAddPhysDmgLvl1", 40}, {5, "pctAddPhysDmgLvl2", 40}};
    k[3].healPct = {{1, "pctHealRegenLvl1", 150}, {3, "pctHealRegenLvl2", 200}};
    k[3].convertGems = {{4, "numbTilesConvertToSkillGem", 2}};

    k[4].kind = "SkillMirel05";
    k[4].hit = MirelHit::Magic;
    k[4].damagePct = {{0, "basePercentMagicDmgDeal", 150}, {3, "pctAddMagicDmgLvl1", 50}, {5, "pctAddMagicDmgLvl2", 50}};
    k[4].playerBuff = {{1, "buffAutoHpRegenLvl1"}, {3, "buffAutoHpRegenLvl2"}};
    k[4].stunStep = 4;

    k[5].kind = "SkillMirel06";
    k[5].hit = MirelHit::Physic;
    k[5].damagePct = {{0, "basePercentPhysDmgDeal", 150}, {2, "pctAddPhysDmgLvl1", 30}, {4, "pctAddPhysDmgLvl2", 40}};
    k[5].playerBuff = {{1, "buffPhysicDmgLvl1"}, {3, "buffPhysicDmgLvl2"}, {5, "buffPhysicDmgLvl3"}};

    k[6].kind = "SkillMirel07";
    k[6].hit = MirelHit::Magic;
    k[6].damagePct = {{0, "basePercentMagicDmgDeal", 150}, {2, "pctAddPhysDmgLvl1", 30}, {4, "pctAddPhysDmgLvl2", 40}};
    k[6].curse = {{1, "curseRedDmgEnemyLvl1"}, {3, "curseRedDmgEnemyLvl2"}};
    k[6].playerBuff = {{5, "buffMagicDmgLvl1"}};

    k[7].kind = "SkillMirel08";
    k[7].healPct = {{0, "basePercenRegenHpLvl1", 150}, {2, "basePercenRegenHpLvl2", 30}, {4, "basePercenRegenHpLvl3", 40}};
    k[7].reduceTiles = {{1, "numbTilesUnlockLvl1", 3}, {3, "numbTilesUnlockLvl2", 4}, {5, "numbTilesUnlockLvl3", 6}};

    k[8].kind = "SkillMirel09";
    k[8].hit = MirelHit::Physic;
    k[8].damagePct = {{0, "basePctPhysicDeal", 300}, {2, "pctIncPhysicLvl1", 30}, {4, "pctIncPhysicLvl2", 40}};
    k[8].playerBuff = {{1, "buffPhysLvl1"}, {3, "buffPhysLvl2"}, {5, "buffPhysLvl3"}};
    return k;
  }();
  return kinds;
}

class MirelSkill : public CompanionSkill {
 public:
  MirelSkill(const BaseSkillBabyBoss& record, const MirelKind& kind) : CompanionSkill(record), kind_(kind) {}

  // The base call comes first because Reached needs the level and steps it stores. Everything the
  // cast needs is worked out here, so the cast does no tier lookups.
  void Init(int32_t level, const std::vector<int32_t>& steps) override {
    CompanionSkill::Init(level, steps);
    GetManaCastBaseOnLvl(level);
    // Reset because the loop adds to it; a second Init would otherwise pile its tiers on top of
    // the first.
    damagePct_ = 0;
    for (const Tier& tier : kind_.damagePct)
      if (Reached(tier.step)) damagePct_ += Number(tier);
    healPct_ = LastNumber(kind_.healPct);
    reduceTiles_ = LastNumber(kind_.reduceTiles);
    convertGems_ = LastNumber(kind_.convertGems);
    manaRegenDivisor_ = LastNumber(kind_.manaRegenDivisor);
    curse_ = LastBuff(kind_.curse);
    playerBuff_ = LastBuff(kind_.playerBuff);
    stun_ = kind_.stunStep > 0 && Reached(kind_.stunStep);
  }

 protected:
  // The order matters: the curse and the player's buff go on after the hit, so this cast's own hit
  // is worked out without them, and the board settles after its tiles have been changed.
  void OnActiveSkillBaby(CombatUnits& units) override {
    Player& player = units.player();
    Enemy& enemy = units.enemy();
    FactoryLogicSkill& factory = units.factory();
    if (kind_.logActive) DebugCustom::Log("ON ACTIVE BABY");
    if (kind_.hit == MirelHit::Physic) {
      // The hit is made while the argument is evaluated, so it lands even when no callback is set
      // to show the number.
      Announce(TypeText::TextDamagePhysic, factory.PlayerHitPhysic(player, enemy, ConvertToFloat(damagePct_)));
      enemy.OnInteractGemHit();
    } else if (kind_.hit == MirelHit::Magic) {
      Announce(TypeText::TextDamageMagic, factory.PlayerHitMagic(player, enemy, ConvertToFloat(damagePct_)));
      enemy.OnInteractGemHit();
    }
    // Below the step that brings it, a kind heals nothing; no "+0" is shown for it.
    if (healPct_ > 0) Announce(TypeText::TextHeal, factory.PlayerRegenHp(player, ConvertToFloat(healPct_), RegenHPType::Other));
    // Null when the kind has no curse tiers or the level is below the first of them; it is handed
    // over as it is. The same holds for the player's buff.
    enemy.AddBuff(curse_);
    player.AddBuff(playerBuff_);
    if (stun_) enemy.DelayTurnMove(1);
    if (reduceTiles_ > 0) factory.ReduceHpBadTiles(reduceTiles_, 1);
    if (convertGems_ > 0) factory.ConvertNormalGemToSkillGem(convertGems_);
    Settle();
    player.PlayerReduceMana(manaCost);
    // Follows the payment, so the mana comes back out of a cost already taken. The test keeps
    // kinds without the tier from dividing by zero, and the whole-number division drops any
    // remainder.
    if (manaRegenDivisor_ != 0) player.PlayerRegenMana(manaCost / manaRegenDivisor_, RegenManaType::Other);
  }

 private:
  // The cast to int drops a fraction, so 37.9 in the record counts as 37.
  int32_t Number(const Tier& tier) const { return static_cast<int32_t>(record_.Number(tier.name, tier.fallback)); }
  // Later tiers replace earlier ones instead of adding to them. The result is 0 when none is
  // reached, which the cast takes as "skip this effect".
  int32_t LastNumber(const Tiers& tiers) const {
    int32_t value = 0;
    for (const Tier& tier : tiers)
      if (Reached(tier.step)) value = Number(tier);
    return value;
  }
  const BuffInformation* LastBuff(const Tiers& tiers) const {
    const BuffInformation* buff = nullptr;
    for (const Tier& tier : tiers)
      if (Reached(tier.step)) buff = record_.Buff(tier.name);
    return buff;
  }

  // Refers to an entry of the static table, which lives until the program ends.
  const MirelKind& kind_;
  int32_t damagePct_ = 0;
  int32_t healPct_ = 0;
  int32_t reduceTiles_ = 0;
  int32_t convertGems_ = 0;
  int32_t manaRegenDivisor_ = 0;
  const BuffInformation* curse_ = nullptr;
  const BuffInformation* playerBuff_ = nullptr;
  bool stun_ = false;
};

// ---- SkillBB01..04: every step reached, numbers from the description values -----------------------

class BBSkill : public CompanionSkill {
 public:
  using CompanionSkill::CompanionSkill;

  // The level is read as 100 whatever the companion's: every step is reached.
  void Init(int32_t /*level*/, const std::vector<int32_t>& steps) override {
    // manaCost is not derived from arrManaCost on this path, so these kinds start from the
    // record's plain cost at any level. level() reports 100 afterwards.
    CompanionSkill::Init(100, steps);
    ReadNumbers();
  }

 protected:
  // Called from Init and not from a constructor, where the derived class's override could not be
  // reached yet.
  virtual void ReadNumbers() = 0;
  // A missing entry keeps the initial value.
  int32_t Active(size_t index, int32_t initial) const {
    const std::vector<int32_t>& values = record_.active.value;
    return index < values.size() ? values[index] : initial;
  }
  // The first index picks the passive ability, the second a number in its list. Both are checked,
  // so a record with fewer abilities or shorter lists falls back to the initial value.
  int32_t Passive(size_t ability, size_t index, int32_t initial) const {
    if (ability >= record_.passive.size()) return initial;
    const std::vector<int32_t>& values = record_.passive[ability].value;
    return index < values.size() ? values[index] : initial;
  }
};

// Physical hits that heal a share of the damage, a chance of a second hit, a cheaper cast.
class SkillBB01 : public BBSkill {
 public:
  using BBSkill::BBSkill;
  // Floored at 0: a reduction above the cost would otherwise pay a negative amount, i.e. give mana.
  int32_t GetManaCast() const override { return std::max(0, manaCost - manaReduce_); }

 protected:
  void ReadNumbers() override {
    pctDmgGem_ = Active(0, 150);
    pctTransferHp_ = Passive(0, 0, 20);
    pctExtraHit_ = Passive(1, 0, 50);
    manaReduce_ = Passive(2, 0, 5);
    pctDmgGemBonus_ = Passive(3, 0, 200);
  }
  void OnActiveSkillBaby(CombatUnits& units) override {
    Player& player = units.player();
    FactoryLogicSkill& factory = units.factory();
    // A chance of 0 stops before the draw, so no random number is used up for it.
    const int hits = pctExtraHit_ > 0 && units.random().Range(0, 100) < pctExtraHit_ ? 2 : 1;
    for (int i = 0; i < hits; ++i) {
      // The two percentages are added before scaling: 150 + 200 gives a factor of 3.5. Each hit is
      // dealt in full and heals from its own damage.
      const int32_t dealt = factory.PlayerHitPhysic(player, units.enemy(), ConvertToFloat(pctDmgGem_ + pctDmgGemBonus_));
      factory.TransferToHp(player, dealt, ConvertToFloat(pctTransferHp_));
    }
    // Goes through GetManaCast so that the amount paid is the reduced cost the slot shows and
    // tests.
    player.PlayerReduceMana(GetManaCast());
    Settle();
  }

 private:
  // The same defaults stand as fallbacks in ReadNumbers; change both together.
  int32_t pctDmgGem_ = 150;
  int32_t pctTransferHp_ = 20;
  int32_t pctExtraHit_ = 50;
  int32_t manaReduce_ = 5;
  int32_t pctDmgGemBonus_ = 200;
};

// A stacking shield on the player up to a cap, a magic hit, and a second hit growing with the shield.
class SkillBB02 : public BBSkill {
 public:
  using BBSkill::BBSkill;

 protected:
  void ReadNumbers() override {
    pctDmgGem_ = Active(0, 150);
    pctDmgGemBonus_ = Passive(0, 0, 20);
    pctDmgReduce_ = Passive(1, 0, 5);
    stackShield_ = Passive(1, 1, 2);
    addMaxStack_ = Passive(3, 0, 2);
  }
  void OnActiveSkillBaby(CombatUnits& units) override {
    Player& player = units.player();
    Enemy& enemy = units.enemy();
    FactoryLogicSkill& factory = units.factory();
    // The cap is tested before the buff goes on. With the defaults it is 2 + 2 = 4, so a total of
    // 3 still gets another buff and a total of 4 does not.
    if (player.BuffTotal(TypeBuff::ShieldReduceDmgForever) < stackShield_ + addMaxStack_)
      player.AddBuff(record_.Buff("buffPlayer"));
    factory.PlayerHitMagic(player, enemy, ConvertToFloat(pctDmgGem_ + pctDmgGemBonus_));
    const int32_t shieldPct = player.BuffTotal(TypeBuff::ShieldReduceDmgForever) * pctDmgReduce_ / 100;
    factory.PlayerHitMagic(player, enemy, ConvertToFloat(shieldPct));
    player.PlayerReduceMana(manaCost);
  }

 private:
  int32_t pctDmgGem_ = 150;
  int32_t pctDmgGemBonus_ = 20;
  int32_t pctDmgReduce_ = 5;
  int32_t stackShield_ = 2;
  int32_t addMaxStack_ = 2;
};

// Skill gems made on the board and a heal, for a cheaper cast.
class SkillBB03 : public BBSkill {
 public:
  using BBSkill::BBSkill;
  // Used both by the slot's test and by the payment below, so the two agree. A cost of 3 with a
  // reduction of 5 gives 0.
  int32_t GetManaCast() const override { return std::max(0, manaCost - manaReduce_); }

 protected:
  void ReadNumbers() override {
    valHeal_ = Active(0, 150);
    manaReduce_ = Passive(0, 0, 5);
    valHealBonus_ = Passive(1, 0, 20);
    numberGemSkillCreate_ = Passive(2, 0, 1);
    addMaxGemSkill_ = Passive(3, 0, 1);
  }
  void OnActiveSkillBaby(CombatUnits& units) override {
    FactoryLogicSkill& factory = units.factory();
    // One gem per call, 1 + 1 = 2 with the defaults. The returned tile is not needed here, and a
    // sum of 0 or less creates none.
    for (int32_t i = 0; i < numberGemSkillCreate_ + addMaxGemSkill_; ++i) factory.CreateNewSkillGem();
    factory.PlayerRegenHp(units.player(), ConvertToFloat(valHeal_ + valHealBonus_), RegenHPType::Other);
    units.player().PlayerReduceMana(GetManaCast());
  }

 private:
  int32_t valHeal_ = 150;
  int32_t manaReduce_ = 5;
  int32_t valHealBonus_ = 20;
  int32_t numberGemSkillCreate_ = 1;
  int32_t addMaxGemSkill_ = 1;
};

// A magic hit and a buff on the player. The slot tests and shows the full cost; the cast pays the
// reduced one.
class SkillBB04 : public BBSkill {
 public:
  using BBSkill::BBSkill;

 protected:
  void ReadNumbers() override {
    pctDmgGem_ = Active(0, 150);
    pctDmgGemBonus_ = Passive(0, 0, 100);
    manaReduce_ = Passive(1, 0, 5);
    manaReduce2_ = Passive(2, 0, 5);
  }
  void OnActiveSkillBaby(CombatUnits& units) override {
    Player& player = units.player();
    units.factory().PlayerHitMagic(player, units.enemy(), ConvertToFloat(pctDmgGem_ + pctDmgGemBonus_));
    player.AddBuff(record_.Buff("buffPlayer"));
    Settle();
    // Both reductions come off the full cost: 60 - 5 - 5 leaves 50. The floor keeps a cost of 8
    // from becoming -2, a negative payment.
    player.PlayerReduceMana(std::max(0, manaCost - manaReduce_ - manaReduce2_));
  }

 private:
  int32_t pctDmgGem_ = 150;
  int32_t pctDmgGemBonus_ = 100;
  int32_t manaReduce_ = 5;
  int32_t manaReduce2_ = 5;
};

}  // namespace

// The kind must match exactly. The returned skill keeps a reference to the record and still needs
// Init, without which a table-driven kind would hit for 0 percent.
std::unique_ptr<CompanionSkill> MakeCompanionSkill(const BaseSkillBabyBoss& record) {
  for (const MirelKind& kind : MirelKinds())
    if (record.kind == kind.kind) return std::make_unique<MirelSkill>(record, kind);
  if (record.kind == "SkillBB01") return std::make_unique<SkillBB01>(record);
  if (record.kind == "SkillBB02") return std::make_unique<SkillBB02>(record);
  if (record.kind == "SkillBB03") return std::make_unique<SkillBB03>(record);
  if (record.kind == "SkillBB04") return std::make_unique<SkillBB04>(record);
  // Callers must test for null before using the result.
  return nullptr;
}

}  // namespace Vexlar
