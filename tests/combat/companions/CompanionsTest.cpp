#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "battle/board/GameBoard.h"
#include "battle/board/TileComponent.h"
#include "battle/loop/BattleFixture.h"
#include "battle/loop/GamePlay.h"
#include "battle/loop/GamePlayUI.h"
#include "battle/resolve/GemSkillSeam.h"
#include "combat/TwoUnits.h"
#include "combat/battle/CombatUnits.h"
#include "combat/buffs/BuffHandler.h"
#include "combat/companions/BabyBossInGame.h"
#include "combat/companions/CompanionSkillKinds.h"
#include "combat/skills/FactoryLogicSkill.h"
#include "combat/units/Enemy.h"
#include "combat/units/Player.h"
#include "data/DesignRecords.h"
#include "data/progress/PlayerTempData.h"
#include "engine/input/PointerInput.h"
#include "engine/object/GameObject.h"
#include "engine/random/Random.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"

namespace Vexlar {
namespace {

using S = GamePlayState;

// The player (100/1000 hp, 100/200 mana, attacks 100, heal stat 100) and the boss (5000 hp) with
// buff handlers, their CombatUnits over a live 5 x 5 battle, and records made to order.
class CompanionTest : public ::testing::Test {
 protected:
  CompanionTest() {
    battle.Begin(Testing::kOpenBoard);
    stats.unitStat.Hp = 1000;
    stats.unitStat.Mp = 200;
    stats.unitStat.RegenHp = 100;
    stats.unitStat.physicAtk = 100;
    stats.unitStat.magicAtk = 100;
    const Testing::TwoUnits two = Testing::MakeTwoUnits(stats);
    player = two.player;
    enemy = two.enemy;
    enemy->maxHp = 5000;
    units = std::make_unique<CombatUnits>(player, enemy, battle.board, random);
  }
  ~CompanionTest() override {
    BabyBossInGame::ClearCallbacks();
    BabyBossInGame::OnLogBabyUsedInGame = nullptr;
    Player::ClearCallbacks();
    Enemy::ClearCallbacks();
  }

  // The units as a battle in progress has them.
  void Ready() {
    player->maxHp = 1000;
    player->currentHp = 100;
    player->maxMana = 200;
    player->currentMana = 100;
    enemy->currentHp = enemy->maxHp;
  }

  BaseSkillBabyBoss& Record(const std::string& kind) {
    BaseSkillBabyBoss& record = records.emplace_back();
    record.id = "bbskill_" + std::to_string(records.size());
    record.kind = kind;
    record.manaCost = 30;
    return record;
  }
  BabyBossData& Companion(BabyBossName name, const BaseSkillBabyBoss* skill) {
    BabyBossData& data = companions.emplace_back();
    data.id = "bb_" + std::to_string(companions.size());
    data.babyName = name;
    data.sprActiveBBInGame = "not_a_sprite";
    data.skillBaby = skill;
    return data;
  }
  BuffInformation& MakeBuff(const std::string& id, NameBuff name, std::optional<std::pair<TypeBuff, int32_t>> value = {}) {
    BuffInformation& buff = buffs[id];
    buff.id = id;
    buff.nameBuff = name;
    buff.durationBuff = 3;
    if (value) buff.dataBuff.map()[value->first] = value->second;
    return buff;
  }
  static std::vector<NameBuff> Names(const BaseUnit& unit) {
    std::vector<NameBuff> names;
    for (const BuffHandler::ActiveBuff& buff : unit.buffHandler->listBuff()) names.push_back(buff.nameBuff);
    return names;
  }
  int SkillGems() const {
    int count = 0;
    for (const auto& cell : battle.board->cells) count += cell->GetStateTile() == StateTile::Skill ? 1 : 0;
    return count;
  }

  Testing::BattleFixture battle;
  Engine::Random random{5};
  PlayerTempData stats;
  std::deque<BaseSkillBabyBoss> records;
  std::deque<BabyBossData> companions;
  std::map<std::string, BuffInformation> buffs;
  Player* player = nullptr;
  Enemy* enemy = nullptr;
  std::unique_ptr<CombatUnits> units;
};

// ---- The kinds ----------------------------------------------------------------------------------

struct KindCase {
  const char* name;
  const char* kind;
  int32_t level;
  std::map<std::string, double> numbers;
  std::map<std::string, std::string> buffs;  // member -> buff id (below)
  std::vector<int32_t> active;
  std::vector<std::vector<int32_t>> passive;
  std::optional<std::vector<int32_t>> arrManaCost;
  int32_t manaCost;
  bool shieldAtFour;  // the player already carries a shield total of 4
  // Expected.
  int32_t cost;
  int32_t bossDamage;
  int32_t healed;
  int32_t manaAfter;  // from 100
  std::vector<NameBuff> bossBuffs;
  std::vector<NameBuff> playerBuffs;
  std::vector<std::pair<TypeText, int32_t>> announced;
  bool settles;
  int skillGems = 0;
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class CompanionKindTest : public CompanionTest, public ::testing::WithParamInterface<KindCase> {};

// Buffs the cases refer to by id.
constexpr NameBuff kCurseA = NameBuff::CurseDecPhysDmg;
constexpr NameBuff kCurseB = NameBuff::CurseTakeMoreDmg;
constexpr NameBuff kBuffA = NameBuff::PLAYER_BUFF_PHYSIC;
constexpr NameBuff kBuffB = NameBuff::BuffAllDmg;
constexpr NameBuff kShieldOld = NameBuff::BuffArmour;
constexpr NameBuff kShieldNew = NameBuff::BuffResistance;

TEST_P(CompanionKindTest, CastsAsItsLevelGives) {
  const KindCase& c = GetParam();
  MakeBuff("curseA", kCurseA);
  MakeBuff("curseB", kCurseB);
  MakeBuff("buffA", kBuffA);
  MakeBuff("buffB", kBuffB);
  MakeBuff("shieldNew", kShieldNew, std::make_pair(TypeBuff::ShieldReduceDmgForever, 2));
  BaseSkillBabyBoss& record = Record(c.kind);
  record.numbers = c.numbers;
  for (const auto& [member, id] : c.buffs) record.buffs[member] = &buffs.at(id);
  record.active.value = c.active;
  for (const auto& values : c.passive) record.passive.push_back({"", "", values});
  if (c.arrManaCost) record.arrManaCost = *c.arrManaCost;
  record.manaCost = c.manaCost;
  const BaseSkillBabyBoss untouched = record;
  Ready();
  if (c.shieldAtFour)
    player->buffHandler->AddBuff(MakeBuff("shieldOld", kShieldOld, std::make_pair(TypeBuff::ShieldReduceDmgForever, 4)));
  std::vector<std::pair<TypeText, int32_t>> announced;
  CompanionSkill::onBabyActiveText = [&](TypeText type, int32_t value) { announced.emplace_back(type, value); };
  const int64_t drops = battle.gamePlay->context().EnteredCount(S::Drop);

  std::unique_ptr<CompanionSkill> skill = MakeCompanionSkill(record);
  ASSERT_NE(skill, nullptr);
  skill->Init(c.level, CompanionLevelSteps());
  EXPECT_EQ(skill->GetManaCast(), c.cost);
  skill->ActiveSkillBaby(*units);

  EXPECT_EQ(enemy->maxHp - enemy->currentHp, c.bossDamage);
  EXPECT_EQ(player->currentHp - 100, c.healed);
  EXPECT_EQ(player->currentMana, c.manaAfter);
  EXPECT_EQ(Names(*enemy), c.bossBuffs);
  std::vector<NameBuff> playerBuffs = Names(*player);
  if (c.shieldAtFour) playerBuffs.erase(playerBuffs.begin());
  EXPECT_EQ(playerBuffs, c.playerBuffs);
  EXPECT_EQ(announced, c.announced);
  EXPECT_EQ(battle.gamePlay->context().EnteredCount(S::Drop) - drops, c.settles ? 1 : 0);
  EXPECT_EQ(SkillGems(), c.skillGems);
  // The level's values live in the skill object; the catalogue record is read-only.
  EXPECT_EQ(record.manaCost, untouched.manaCost);
}

using T = TypeText;

INSTANTIATE_TEST_SUITE_P(
    Kinds, CompanionKindTest,
    ::testing::Values(
        // Level 12: cost entry 2, base + Lvl1 (step 2), the step-1 curse (step 3 not reached).
        KindCase{"Mirel01AtLevel12", "SkillMirel01", 12, {{"pctAddPhysDmgLvl1", 30}},
                 {{"buffPhysDmgLvl1", "curseA"}, {"buffPhysDmgLvl2", "curseB"}}, {}, {}, {}, 30, false,
                 45, 180, 0, 55, {kCurseA}, {}, {{T::TextDamagePhysic, 180}}, true},
        KindCase{"Mirel01AtLevel4", "SkillMirel01", 4, {{"pctAddPhysDmgLvl1", 30}},
                 {{"buffPhysDmgLvl1", "curseA"}, {"buffPhysDmgLvl2", "curseB"}}, {}, {}, {}, 30, false,
                 25, 150, 0, 75, {}, {}, {{T::TextDamagePhysic, 150}}, true},
        KindCase{"Mirel01AtLevel30", "SkillMirel01", 30, {{"pctAddPhysDmgLvl1", 30}},
                 {{"buffPhysDmgLvl1", "curseA"}, {"buffPhysDmgLvl2", "curseB"}}, {}, {}, {}, 30, false,
                 90, 380, 0, 10, {kCurseB}, {}, {{T::TextDamagePhysic, 380}}, true},
        // A cost table shorter than the level asks: its last entry; an empty one: the record's cost.
        KindCase{"ShortCostTable", "SkillMirel06", 25, {}, {}, {}, {}, std::vector<int32_t>{20, 40}, 30, false,
                 40, 220, 0, 60, {}, {}, {{T::TextDamagePhysic, 220}}, true},
        KindCase{"EmptyCostTable", "SkillMirel06", 25, {}, {}, {}, {}, std::vector<int32_t>{}, 33, false,
                 33, 220, 0, 67, {}, {}, {{T::TextDamagePhysic, 220}}, true},
        // Pays 60, then regains trunc(60 / 30).
        KindCase{"Mirel02RegainsManaAtLevel15", "SkillMirel02", 15, {{"pctAddMagicDmgLvl1", 20}}, {}, {}, {}, {}, 30,
                 false, 60, 170, 0, 42, {}, {}, {{T::TextDamageMagic, 170}}, true},
        KindCase{"Mirel05StunsAtLevel20", "SkillMirel05", 20, {},
                 {{"buffAutoHpRegenLvl1", "buffA"}, {"buffAutoHpRegenLvl2", "buffB"}}, {}, {}, {}, 30, false,
                 75, 200, 0, 25, {}, {kBuffB}, {{T::TextDamageMagic, 200}}, true},
        KindCase{"Mirel08HealsWithoutAHit", "SkillMirel08", 5, {}, {}, {}, {}, {}, 30, false,
                 35, 0, 150, 65, {}, {}, {{T::TextHeal, 150}}, true},
        // 100 + 200 = 300 dealt, 20 % of it healed; no second hit at 0 %; cost 30 - 5.
        KindCase{"BB01TransfersDamageToHp", "SkillBB01", 1, {}, {}, {100}, {{20}, {0}, {5}, {200}}, {}, 30, false,
                 25, 300, 60, 75, {}, {}, {}, true},
        // A reduction above the cost: the cast is free, not a gift of mana.
        KindCase{"BB01CostNeverNegative", "SkillBB01", 1, {}, {}, {100}, {{20}, {0}, {5}, {200}}, {}, 3, false,
                 0, 300, 60, 100, {}, {}, {}, true},
        // Only two passives given: the reduction (5) and the bonus (200) keep their initial values.
        KindCase{"BB01MissingValuesKeepInitialOnes", "SkillBB01", 1, {}, {}, {}, {{20}, {0}}, {}, 30, false,
                 25, 350, 70, 75, {}, {}, {}, true},
        // Shield total below the cap 4: the buff (+2) goes on; second hit 2 x 500 / 100 = 10 %.
        KindCase{"BB02ShieldsBelowTheCap", "SkillBB02", 1, {}, {{"buffPlayer", "shieldNew"}}, {150},
                 {{20}, {500, 2}, {0}, {2}}, {}, 30, false, 30, 180, 0, 70, {}, {kShieldNew}, {}, false},
        // At the cap: no buff, both hits (the second 4 x 500 / 100 = 20 %).
        KindCase{"BB02AtTheCapStillHitsTwice", "SkillBB02", 1, {}, {{"buffPlayer", "shieldNew"}}, {150},
                 {{20}, {500, 2}, {0}, {2}}, {}, 30, true, 30, 190, 0, 70, {}, {}, {}, false},
        KindCase{"BB03MakesSkillGemsAndHeals", "SkillBB03", 1, {}, {}, {100}, {{5}, {20}, {1}, {1}}, {}, 30, false,
                 25, 0, 120, 75, {}, {}, {}, false, 2},
        // Shows the full cost, pays it less both reductions.
        KindCase{"BB04PaysLessThanItShows", "SkillBB04", 1, {}, {{"buffPlayer", "buffA"}}, {100}, {{50}, {5}, {5}}, {},
                 30, false, 30, 150, 0, 80, {}, {kBuffA}, {}, true}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

TEST_F(CompanionTest, UnknownKindHasNoSkill) { EXPECT_EQ(MakeCompanionSkill(Record("SkillMirel10")), nullptr); }

// ---- The bar ------------------------------------------------------------------------------------

// A bar over the battle canvas with a team of a level-12 SkillMirel01 (cost 45), a companion without
// a skill, and a SkillBB01 (cost 25).
class CompanionBarTest : public CompanionTest {
 protected:
  CompanionBarTest() {
    Ready();
    player->currentMana = 0;
    BaseSkillBabyBoss& bb = Record("SkillBB01");
    bb.active.value = {100};
    bb.passive = {{"", "", {20}}, {"", "", {0}}, {"", "", {5}}, {"", "", {200}}};
    team = {{&Companion(BabyBossName::BabyValkyrie, &Record("SkillMirel01")), 12},
            {&Companion(BabyBossName::BabyKiana, nullptr), 3},
            {&Companion(BabyBossName::BabyCarly, &bb), 1}};
    bar = InstallCompanionBar(battle.ui->gameObject(), *units).Get();
    BabyBossInGame::OnLogBabyUsedInGame = [this](const std::string& a, const std::string& b, const std::string& c,
                                                 int32_t, const std::string&) { logged = {a, b, c}; };
  }

  PrefabSkillBabyActive& Slot(int i) const { return *bar->listBabyInGame.at(static_cast<size_t>(i)).Get(); }
  // A tap through the input path, as the player or a script's `tap` makes it.
  void Tap(const std::string& path) {
    Engine::GameObject* object = Engine::GameObject::Find(path, true);
    ASSERT_NE(object, nullptr) << path;
    const Engine::Vec2 centre = object->GetComponent<Engine::RectTransform>()->WorldRect().Center();
    battle.runtime.input().Route({Engine::PointerEvent::Kind::Press, centre});
    battle.runtime.input().Route({Engine::PointerEvent::Kind::Release, centre});
  }
  void SetMana(int32_t mana) {
    player->currentMana = 0;
    player->PlayerRegenMana(mana, RegenManaType::Other);
  }
  std::string Cost(int i) const { return Slot(i).textMeshMana->text; }

  std::vector<BabyBossInGame::TeamEntry> team;
  BabyBossInGame* bar = nullptr;
  std::vector<std::string> logged;
};

TEST_F(CompanionBarTest, SlotsFollowTheTeamSkippingCompanionsWithoutASkill) {
  bar->SetupDataBaby(team);
  ASSERT_EQ(bar->listBabyInGame.size(), 2u);
  EXPECT_EQ(Slot(0).bbData, team[0].data);
  EXPECT_EQ(Slot(1).bbData, team[2].data);
  EXPECT_EQ(Slot(1).indexBaby, 1);
  EXPECT_EQ(Cost(0), "45");
  EXPECT_EQ(Cost(1), "25");
  // A picture that is not a sprite keeps the stand-in; the slot is where a script finds it.
  EXPECT_NE(Slot(0).imgSkill->sprite, "not_a_sprite");
  EXPECT_EQ(Engine::GameObject::Find("BattleCanvas/CompanionBar/Slot1"), &Slot(1).gameObject());
  EXPECT_EQ(bar->listBabyName, (std::vector<std::string>{"BabyValkyrie", "", "BabyCarly"}));
  EXPECT_EQ(logged, bar->listBabyName);
  EXPECT_TRUE(FactoryLogicSkill::hasEquippedCompanion && FactoryLogicSkill::hasEquippedCompanion());
}

TEST_F(CompanionBarTest, AShortTeamStillReportsThreeNames) {
  // An empty slot (or a companion the catalogue lost) and a companion without a skill.
  bar->SetupDataBaby({{nullptr, 0}, {&Companion(BabyBossName::BabyYuuko, nullptr), 1}});
  EXPECT_TRUE(bar->listBabyInGame.empty());
  EXPECT_EQ(logged, (std::vector<std::string>{"", "", ""}));
  // A team without any usable slot: a random cast has nothing to cast and takes no mana.
  SetMana(50);
  bar->ActiveRandomBaby();
  EXPECT_EQ(player->currentMana, 50);
}

TEST_F(CompanionBarTest, SlotsLightAtTheirCostAndRestAfterACast) {
  bar->SetupDataBaby(team);
  ASSERT_TRUE(battle.RunUntil(S::Swipe));  // the board, and with it the bar, is open
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(Slot(i).IsVeiled()) << i;
    EXPECT_FALSE(Slot(i).IsHighlighted()) << i;
  }

  SetMana(25);  // exactly the second slot's cost
  EXPECT_TRUE(Slot(0).IsVeiled());
  EXPECT_FALSE(Slot(1).IsVeiled());
  EXPECT_TRUE(Slot(1).IsHighlighted());

  Tap("BattleCanvas/CompanionBar/Slot0");  // short of 45: nothing
  EXPECT_EQ(player->currentMana, 25);
  EXPECT_EQ(enemy->currentHp, enemy->maxHp);

  SetMana(50);
  Tap("BattleCanvas/CompanionBar/Slot1");
  EXPECT_EQ(enemy->maxHp - enemy->currentHp, 300);
  EXPECT_EQ(player->currentMana, 25);
  EXPECT_EQ(bar->indexBaby, 1);
  EXPECT_TRUE(Slot(0).IsVeiled());
  EXPECT_TRUE(Slot(1).IsVeiled());

  // Veiled, the slot takes no tap even with the mana for it, once the settled board is open again.
  const int32_t hp = enemy->currentHp;
  int frames = 0;
  for (; battle.State() != S::Swipe && frames < 120; ++frames) battle.Frames(1);
  ASSERT_LT(frames, 120) << "the board should be open again well within the pause";
  Tap("BattleCanvas/CompanionBar/Slot1");
  EXPECT_EQ(enemy->currentHp, hp);
  EXPECT_EQ(player->currentMana, 25);

  // 2.2 s after the cast only the affordable slot comes out from under its veil.
  battle.Frames(130 - frames);
  EXPECT_TRUE(Slot(1).IsVeiled());
  battle.Frames(4);
  EXPECT_FALSE(Slot(1).IsVeiled());
  EXPECT_TRUE(Slot(1).IsHighlighted());
  EXPECT_TRUE(Slot(0).IsVeiled());
}

TEST_F(CompanionBarTest, ManaGainedDuringThePauseLightsButKeepsTheVeil) {
  bar->SetupDataBaby(team);
  SetMana(25);
  bar->SelectBabyActive(1);
  ASSERT_EQ(player->currentMana, 0);
  SetMana(100);
  EXPECT_TRUE(Slot(0).IsHighlighted());
  EXPECT_TRUE(Slot(0).IsVeiled());
  battle.Frames(134);
  EXPECT_FALSE(Slot(0).IsVeiled());
  EXPECT_FALSE(Slot(1).IsVeiled());
}

TEST_F(CompanionBarTest, ATapInTheCompanionLessonMovesTheLessonOn) {
  bar->SetupDataBaby(team);
  ASSERT_TRUE(battle.RunUntil(S::Swipe));
  battle.tutorial->current = GameBoard::TutorialUseBbSkill;
  battle.tutorial->onNext = [this] { battle.tutorial->current = -1; };
  SetMana(10);
  Tap("BattleCanvas/CompanionBar/Slot1");  // short: no lesson step either
  EXPECT_EQ(battle.tutorial->nextCalls, 0);
  SetMana(25);
  Tap("BattleCanvas/CompanionBar/Slot1");
  EXPECT_EQ(battle.tutorial->nextCalls, 1);
  EXPECT_EQ(player->currentMana, 0);
}

TEST_F(CompanionBarTest, ARandomCastSkipsTheManaTestAndEmptiesTheMana) {
  team = {team[0]};  // the level-12 SkillMirel01 alone: cost 45
  bar->SetupDataBaby(team);
  SetMana(10);
  units->factory().ActiveRandomSkillBaby(*player, *enemy);
  EXPECT_EQ(enemy->maxHp - enemy->currentHp, 150);
  EXPECT_EQ(player->currentMana, 0);
  EXPECT_TRUE(Slot(0).IsVeiled());
}

TEST_F(CompanionBarTest, DestroyingTheBarClearsItsHooks) {
  bar->SetupDataBaby(team);
  CompanionSkill::onBabyActiveText = [](TypeText, int32_t) {};
  Engine::GameObject::Destroy(&bar->gameObject());
  battle.Frames(1);
  EXPECT_FALSE(FactoryLogicSkill::onRandomActiveBaby);
  EXPECT_FALSE(FactoryLogicSkill::hasEquippedCompanion);
  EXPECT_FALSE(PrefabSkillBabyActive::onInteractBaby);
  EXPECT_FALSE(CompanionSkill::onBabyActiveText);
  SetMana(100);  // no slot listens any more
  EXPECT_TRUE(Player::onCheckManaBaby.Empty());
}

// ---- A random cast fired by a clear -------------------------------------------------------------

// The mana gem's skill asks the companions for a random cast, as the gem kind that does so.
class CastsARandomCompanion : public BaseSkillGem {
 public:
  void ActiveGemSkill(IBattleUnits& battleUnits, DataActiveSkillGem&) const override {
    auto& combat = static_cast<CombatUnits&>(battleUnits);
    combat.factory().ActiveRandomSkillBaby(combat.player(), combat.enemy());
  }
};

class ManaGemCastsACompanion : public IBattleGemSkills {
 public:
  const BaseSkillGem* GetSkillBasic(std::string_view uGemId) const override {
    return uGemId == "ugem_mana" ? &cast_ : nullptr;
  }
  const BaseSkillGem* GetSkillActive(std::string_view) const override { return nullptr; }

 private:
  CastsARandomCompanion cast_;
};

TEST(CompanionCastDuringAClear, TheCastsSettleIsDroppedAndMergeClearsEveryGroup) {
  Testing::BattleFixture battle;
  PlayerTempData stats;
  stats.unitStat.Hp = 1000;
  stats.unitStat.Mp = 200;
  stats.unitStat.physicAtk = 100;
  Player& player = Engine::GameObject::Create("Player").AddComponent<Player>();
  player.tempData = &stats;
  Enemy& enemy = Engine::GameObject::Create("Enemy").AddComponent<Enemy>();
  enemy.maxHp = 5000;
  enemy.speedMove = 9;
  Engine::Random random{3};
  auto units = std::make_shared<CombatUnits>(&player, &enemy, battle.board, random);
  battle.gamePlay->units = units;
  battle.gamePlay->gameObject().AddComponent<BattleGemSkills>().source = std::make_shared<ManaGemCastsACompanion>();
  BaseSkillBabyBoss skill;
  skill.kind = "SkillMirel01";
  BabyBossData companion;
  companion.skillBaby = &skill;
  Engine::Ref<BabyBossInGame> bar = InstallCompanionBar(battle.ui->gameObject(), *units);
  bar->teamSource = [&] { return std::vector<BabyBossInGame::TeamEntry>{{&companion, 12}}; };

  battle.runtime.random().Seed(8);
  // Swapping (2,0) with (2,1) lines up three Y (mana) in the top row and three R below it.
  battle.Begin("Y Y R G B\n"
               "R R Y B G\n"
               "G B G Y R\n"
               "B G B R Y\n"
               "Y R Y G B\n");
  ASSERT_TRUE(battle.RunUntil(S::Swipe));
  ASSERT_EQ(bar->listBabyInGame.size(), 1u);  // the start data set the bar up
  player.PlayerRegenMana(50, RegenManaType::Other);
  const int64_t drops = battle.gamePlay->context().EnteredCount(S::Drop);
  Engine::LogCapture log;
  battle.Swipe(2, 0, 2, 1);
  ASSERT_TRUE(battle.RunUntil(S::Merge, 120));
  // Merge keeps its own pause before the fall (0.4 s after lines of three): the cast cut nothing short.
  int framesInMerge = 0;
  for (; battle.State() == S::Merge && framesInMerge < 120; ++framesInMerge) battle.Frames(1);
  EXPECT_GE(framesInMerge, 23);
  ASSERT_EQ(battle.State(), S::Drop);

  EXPECT_EQ(enemy.maxHp - enemy.currentHp, 150);  // the companion cast
  EXPECT_EQ(player.currentMana, 5);
  EXPECT_TRUE(log.Contains("Log State Drop dropped"));
  EXPECT_TRUE(log.Contains("6 cells cleared"));
  EXPECT_EQ(battle.gamePlay->context().EnteredCount(S::Drop), drops + 1);
  // The board settles and opens again; every fall came from a Merge (a refill may cascade), none
  // from the cast.
  ASSERT_TRUE(battle.RunUntil(S::Swipe, 1200));
  for (size_t i = 0; i < battle.trace.size(); ++i) {
    if (battle.trace[i] != S::Drop) continue;
    EXPECT_TRUE(i > 0 && battle.trace[i - 1] == S::Merge) << "fall " << i;
  }
}

}  // namespace
}  // namespace Vexlar
