#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/DesignRecords.h"
#include "data/profile/BabyBossDataManager.h"
#include "data/profile/GemDataManager.h"
#include "data/profile/PrefsKey.h"
#include "data/profile/ProfileFixture.h"
#include "data/progress/PlayerTempData.h"
#include "data/progress/TalentDataManager.h"
#include "data/progress/UpgradeFactories.h"
#include "data/progress/TalentWorkedValues.h"

namespace Vexlar {
namespace {

// The three managers the stats come from, over the shipped catalogue with the default start values
// (HP 100, MP 10, HP regen 100, MP regen 10, both attacks 20). Tests fill the equipped slots directly.
struct StatsFixture : Testing::ProfileFixture {
  std::unique_ptr<GemDataManager> gems;
  std::unique_ptr<BabyBossDataManager> babies;
  std::unique_ptr<TalentDataManager> talents;
  int ids = 0;

  StatsFixture() {
    setting.StartHP = 100;
    setting.StartMP = 10;
    setting.StartRegenHP = 100;
    setting.StartRegenMP = 10;
    setting.StartAtkMagic = 20;
    setting.StartAtkPhysic = 20;
    setting.StartTalentLevel = 1;
    setting.StartGemLevel = 1;
  }

  void Make() {
    ProfileContext& context = MakeContext(false);
    gems = std::make_unique<GemDataManager>(context, [] {});
    babies = std::make_unique<BabyBossDataManager>(context, [] {});
    talents = std::make_unique<TalentDataManager>(context, [] {}, std::function<void()>{});
  }

  // Owns and equips these gems, one slot each, in order; "" leaves the slot empty.
  void EquipGems(const std::vector<std::string>& gemIds, int32_t level = 1) {
    gems->AcquireUserGem.clear();
    gems->EquipUserGem.clear();
    for (const std::string& gemId : gemIds) {
      if (gemId.empty()) {
        gems->EquipUserGem.push_back(nullptr);
        continue;
      }
      auto gem = std::make_shared<UserGemData>(UserGemData{"g" + std::to_string(++ids), gemId, level});
      gems->AcquireUserGem.push_back(gem);
      gems->EquipUserGem.push_back(gem);
    }
  }

  // Owns and equips these companions with their levels, one slot each; "" leaves the slot empty.
  void EquipBabies(const std::vector<std::pair<std::string, int32_t>>& slots) {
    babies->EquipUserBabyBoss.clear();
    babies->ArrayIdEquipped.clear();
    for (const auto& [bbId, level] : slots) {
      if (bbId.empty()) {
        babies->EquipUserBabyBoss.push_back(nullptr);
        babies->ArrayIdEquipped.emplace_back();
        continue;
      }
      auto baby = std::make_shared<UserBabyBoss>(UserBabyBoss{"b" + std::to_string(++ids), bbId, level});
      babies->AcquireUserBabyBoss.push_back(baby);
      babies->EquipUserBabyBoss.push_back(baby);
      babies->ArrayIdEquipped.push_back(baby->id);
    }
  }

  FactoryTalentUpgradeStatValue TalentValue() const { return FactoryTalentUpgradeStatValue(setting, *gems, *talents); }

  void Calculate(PlayerTempData& stats) { stats.CalculateStat(catalogue(), setting, *gems, *babies, *talents); }
};

TalentData TalentOf(TalentType type, GemName gem) {
  TalentData talent;
  talent.TalentType = type;
  talent.gemType = gem;
  return talent;
}

TEST(FactoryTalentStatValueExecute, EquippedGemOfBaseThirtyForEveryTalent) {
  StatsFixture f;
  f.Make();
  f.EquipGems({"gem_physic", ""});  // base value 30
  const FactoryTalentUpgradeStatValue value = f.TalentValue();
  for (const Testing::TalentWorkedValue& c : Testing::kTalentValuesWithGemBaseThirty) {
    SCOPED_TRACE(EnumName(c.type));
    const TalentData talent = TalentOf(c.type, GemName::Physic);
    EXPECT_EQ(value.Execute(talent, 1), c.level1);
    EXPECT_EQ(value.Execute(talent, 2), c.level2);
    EXPECT_EQ(value.Execute(talent, 10), c.level10);
    // A negative level is the talent's current one.
    EXPECT_EQ(value.Execute(talent, -1), c.level1);
    f.talents->UpLevelTalent(c.type, 9);
    EXPECT_EQ(value.Execute(talent, -1), c.level10);
  }
}

TEST(FactoryTalentStatValueExecute, GemOfAnotherColourOrLeftOutOfTheCatalogueGivesNothing) {
  struct Case {
    const char* name;
    std::vector<std::string> equipped;
    int32_t hpRegenLevel2;
  };
  // HP_REGEN reads the Heal gem (base 40 in the shipped catalogue): 100 + a + C(a x 0.1f).
  const Case cases[] = {
      {"heal gem equipped", {"gem_magic", "gem_heal"}, 100 + 40 + 4},
      {"no heal gem", {"gem_magic", "gem_physic", ""}, 100},
      {"nothing equipped", {"", "", ""}, 100},
      {"a gem the catalogue no longer has", {"gem_gone"}, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StatsFixture f;
    f.Make();
    f.EquipGems(c.equipped);
    EXPECT_EQ(f.TalentValue().Execute(TalentOf(TalentType::HP_REGEN, GemName::Heal), 2), c.hpRegenLevel2);
  }
}

TEST(PlayerTempData, EmptyUntilCalculated) {
  const PlayerTempData stats;
  EXPECT_EQ(stats.HpMax(), 0);
  EXPECT_EQ(stats.MpMax(), 0);
  EXPECT_EQ(stats.RegenHp(), 0);
  EXPECT_EQ(stats.RegenMp(), 0);
  EXPECT_EQ(stats.PhysicAttack(), 0);
  EXPECT_EQ(stats.MagicAttack(), 0);
}

// Shipped talents read Heal (40) for HP max and HP regen, Mana (20) for MP max and MP regen, Magic (30)
// and Physic (30) for the attacks.
TEST(PlayerTempData, TalentsAtTheirLevelsThenEquippedCompanionsOnTop) {
  StatsFixture f;
  f.setting.BBMaxSlot = 5;
  f.store.SetString(std::string(ProfileKey::TalentLevel), R"({"HP_MAX":2,"HP_REGEN":3,"ATK_MAGIC":10})");
  f.Make();
  f.EquipGems({"gem_physic", "gem_magic", "gem_mana", "gem_heal", "gem_special"}, 4);
  f.EquipBabies({
      {"bb_kurumi", 2},    // HP_MAX, v 25: 25 + R(12.5)
      {"", 0},             // empty slot
      {"bb_gone", 5},      // its record left the catalogue: adds nothing
      {"bb_valkyrie", 6},  // ATK_PHYSIC, v 5: 20
      {"bb_kiana", 1},     // ATK_PHYSIC, v 5: 5
  });
  // Owned but not equipped: adds nothing.
  f.babies->AcquireUserBabyBoss.push_back(std::make_shared<UserBabyBoss>(UserBabyBoss{"b-spare", "bb_edchina", 10}));

  PlayerTempData stats;
  f.Calculate(stats);
  struct Expect {
    const char* name;
    int32_t actual, expected;
  };
  const Expect expected[] = {
      {"HpMax", stats.HpMax(), 100 + 40 + 16 + 37},
      {"MpMax", stats.MpMax(), 10 + 20},
      {"RegenHp", stats.RegenHp(), 100 + 40 + 2 * 4},  // C(40 x 0.1f) is 4 in single precision
      {"RegenMp", stats.RegenMp(), 10 + 20},
      {"MagicAttack", stats.MagicAttack(), 20 + 30 + 9 * 2},
      {"PhysicAttack", stats.PhysicAttack(), 20 + 30 + 20 + 5},
  };
  for (const Expect& e : expected) EXPECT_EQ(e.actual, e.expected) << e.name;

  // Owned gems are back at the start level, and every talent read now has an entry.
  for (const auto& gem : f.gems->AcquireUserGem) EXPECT_EQ(gem->level, 1);
  EXPECT_EQ(f.talents->dictLevel.size(), 6u);

  // Recomputing starts over: companions are not added twice, and a talent level-up shows.
  f.talents->UpLevelTalent(TalentType::MP_MAX, 1);
  f.Calculate(stats);
  EXPECT_EQ(stats.HpMax(), 100 + 40 + 16 + 37);
  EXPECT_EQ(stats.PhysicAttack(), 20 + 30 + 20 + 5);
  EXPECT_EQ(stats.MpMax(), 10 + 20 + 1);
}

TEST(PlayerTempData, UnequippingACompanionTakesItsBonusAway) {
  StatsFixture f;
  f.Make();
  f.EquipGems({"gem_physic"});
  f.EquipBabies({{"bb_valkyrie", 25}, {"", 0}, {"", 0}});
  PlayerTempData stats;
  f.Calculate(stats);
  EXPECT_EQ(stats.PhysicAttack(), 50 + 192);
  f.EquipBabies({{"", 0}, {"", 0}, {"", 0}});
  f.Calculate(stats);
  EXPECT_EQ(stats.PhysicAttack(), 50);
}

}  // namespace
}  // namespace Vexlar
