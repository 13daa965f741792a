/*
 * Pins down the combat arithmetic and the behaviour of the Player and Enemy components on a
 * running engine. The formula tests work through value tables; the unit tests share a fixture that
 * gives both units a BuffHandler, so a buff total passes from the handler as a percentage into
 * damage, healing or mana. Results are read from fields and from static callbacks, which the
 * fixture clears after each test. The rotation tests build a skill list with SetDataEnemyStart,
 * then step it with ReduceTurnMove and GetNextSkill.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "combat/buffs/BuffHandler.h"
#include "combat/units/Enemy.h"
#include "combat/units/Player.h"
#include "combat/units/UnitMath.h"
#include "data/DesignRecords.h"
#include "data/progress/PlayerTempData.h"
#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonBuilder.h"
#include "engine/util/Log.h"

namespace Vexlar {
namespace {

constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();

// Keep the result in a named local for as long as the handler holds the buff, since the handler
// stores the record's address.
BuffInformation MakeBuff(NameBuff name, std::map<TypeBuff, int32_t> values, int32_t duration = 3) {
  BuffInformation info;
  info.nameBuff = name;
  info.dataBuff.map() = std::move(values);
  info.durationBuff = duration;
  return info;
}

// ---- The formulas ----

struct AdjustCase {
  int32_t v;
  int32_t p;
  int32_t expected;
};

// The percentage part is truncated by itself and then added: 10 at -25 % is 10 + trunc(-2.5) = 8,
// whereas truncating the full 7.5 would give 7. A change in the order of rounding breaks that row
// even though 7 at 50 % still gives 10.
TEST(UnitMath, AdjustTruncatesTowardZeroAndNeverWraps) {
  const AdjustCase cases[] = {
      {7, 50, 10},
      {-7, 50, -10},           // toward zero, not the floor (which would give -11)
      {10, -25, 8},
      {105, -20, 84},          // attack 105 against armour 20
      {33, 15, 37},            // IncPhys 15 on attack 33
      {-99, 1, -99},
      {100, -100, 0},
      {100, -150, -50},        // the rule itself can go negative; the units clamp what they apply
      {0, 500, 0},
      {30'000'000, 100, 60'000'000},  // v * p passes 2^31: a 32-bit product would wrap
      {kMax32, 100, kMax32},          // the sum saturates instead of wrapping
      {std::numeric_limits<int32_t>::min(), 100, std::numeric_limits<int32_t>::min()},
  };
  for (const AdjustCase& c : cases) EXPECT_EQ(Adjust(c.v, c.p), c.expected) << c.v << " at " << c.p << "%";
}

// One product with two expected roundings: floorResult belongs to Scaled and truncResult to
// ScaledTrunc. They part only for negative products with a fraction, such as -3 x 0.5 = -1.5,
// which gives -2 and -1.
struct ScaleCase {
  int32_t v;
  float s;
  int32_t floorResult;
  int32_t truncResult;
};

// Converting NaN to an integer is undefined in C++, so both functions have to turn it into 0
// before the conversion.
TEST(UnitMath, ScaledWorksInSinglePrecision) {
  const ScaleCase cases[] = {
      {37, 1.5f, 55, 55},  // IncPhys 15 on 33, then scale 1.5: floor(55.5)
      {105, 1.0f, 105, 105},
      {-3, 0.5f, -2, -1},  // floor and truncation part ways below zero
      // 0.7f is a little under 0.7: in double 10 * 0.7f is 6.99999988, but the single-precision
      // product rounds to 7.
      {10, 0.7f, 7, 7},
      {16'777'217, 1.0f, 16'777'216, 16'777'216},  // float(v) itself already rounds
      {kMax32, 2.0f, kMax32, kMax32},              // saturates instead of undefined conversion
      {5, std::nanf(""), 0, 0},
  };
  for (const ScaleCase& c : cases) {
    EXPECT_EQ(Scaled(c.v, c.s), c.floorResult) << c.v << " x " << c.s;
    EXPECT_EQ(ScaledTrunc(c.v, c.s), c.truncResult) << c.v << " x " << c.s;
  }
}

// The fraction comes first here, unlike Scaled, where the amount does. The result is truncated
// toward zero: 0.5 x -3 = -1.5 gives -1, where a floor would give -2.
TEST(UnitMath, FractionOfMatchesTheBossSkillFigures) {
  EXPECT_EQ(FractionOf(0.35f, 1000), 350);   // 0.35f * 1000 is 349.99999 in double
  EXPECT_EQ(FractionOf(0.2f, 20000), 4000);
  EXPECT_EQ(FractionOf(0.3f, 100), 30);
  EXPECT_EQ(FractionOf(2.0f, 75), 150);
  EXPECT_EQ(FractionOf(0.7f, 10), 7);
  EXPECT_EQ(FractionOf(0.5f, -3), -1);
}

// ---- Units on a running engine ----

class UnitsFixture : public ::testing::Test {
 protected:
  // Each unit gets a handler of its own, so a buff on one does not touch the other. The enemy's
  // hit points and armour are left for the tests that need them.
  UnitsFixture() {
    Engine::GameObject& playerObject = Engine::GameObject::Create("Player");
    playerBuffs = &playerObject.AddComponent<BuffHandler>();
    player = &playerObject.AddComponent<Player>();
    player->buffHandler = playerBuffs;
    player->tempData = &stats;
    player->maxHp = 1000;
    player->currentHp = 1000;
    player->maxMana = 100;

    Engine::GameObject& enemyObject = Engine::GameObject::Create("Enemy");
    enemyBuffs = &enemyObject.AddComponent<BuffHandler>();
    enemy = &enemyObject.AddComponent<Enemy>();
    enemy->buffHandler = enemyBuffs;
  }
  // The callbacks are static and hold lambdas that capture a test's locals by reference. Those
  // locals are gone by the time this runs, so a callback left set would let a later test write
  // through dangling references.
  ~UnitsFixture() override {
    Player::ClearCallbacks();
    Enemy::ClearCallbacks();
  }

  Engine::Runtime runtime;
  PlayerTempData stats;
  // Plain pointers without ownership: the components belong to their GameObjects, so once a test
  // destroys an object, its pointers here must not be used again.
  Player* player = nullptr;
  BuffHandler* playerBuffs = nullptr;
  Enemy* enemy = nullptr;
  BuffHandler* enemyBuffs = nullptr;
};

using UnitClamps = UnitsFixture;

// These wrappers give four member functions one plain signature, so a table row can name its
// operation with a function pointer.
void Damage(BaseUnit& unit, int32_t v) { unit.TakeDamage(v); }
void Heal(BaseUnit& unit, int32_t v) { unit.Healing(v); }
void GainMana(BaseUnit& unit, int32_t v) { unit.ManaGain(v); }
void LoseMana(BaseUnit& unit, int32_t v) { unit.ManaReduce(v); }

// A negative amount (a percentage at or below -100 %) must never move a bar the wrong way, and no
// amount may push a bar past its bounds.
TEST_F(UnitClamps, EveryOperationKeepsHitPointsAndManaInRange) {
  struct Case {
    const char* what;
    void (*op)(BaseUnit&, int32_t);
    int32_t amount;
    int32_t hpAfter;
    int32_t manaAfter;
  };
  const Case cases[] = {
      {"damage", Damage, 300, 200, 50},
      {"damage past zero", Damage, 900, 0, 50},
      {"negative damage does not heal", Damage, -300, 500, 50},
      {"heal", Heal, 300, 800, 50},
      {"heal past the maximum", Heal, 900, 1000, 50},
      {"huge heal does not wrap", Heal, kMax32, 1000, 50},
      {"negative heal does not hurt", Heal, -300, 500, 50},
      {"mana gain past the maximum", GainMana, 80, 500, 100},
      {"negative mana gain", GainMana, -20, 500, 50},
      {"mana loss past zero", LoseMana, 80, 500, 0},
      {"negative mana loss", LoseMana, -20, 500, 50},
  };
  for (const Case& c : cases) {
    // Each row starts from 500 hit points and 50 mana, so rows do not build on each other. The
    // huge heal would make 500 + 2147483647, past the 32-bit range, and has to end at the maximum
    // of 1000.
    player->currentHp = 500;
    player->currentMana = 50;
    c.op(*player, c.amount);
    EXPECT_EQ(player->currentHp, c.hpAfter) << c.what;
    EXPECT_EQ(player->currentMana, c.manaAfter) << c.what;
  }
}

TEST_F(UnitClamps, AmountsAfterBuffsUseTheirOwnTypeAndNeverGoNegative) {
  const BuffInformation buff = MakeBuff(NameBuff::BuffAllDmg, {{TypeBuff::IncPhys, 15},
                                                               {TypeBuff::IncMagic, -150},
                                                               {TypeBuff::IncHp, 50},
                                                               {TypeBuff::IncMana, -25}});
  // One record feeds four types. Magic shows the clamp: 100 at -150 % is -50 by the formula, and
  // the unit returns 0.
  playerBuffs->AddBuff(buff);
  EXPECT_EQ(player->GetPhysicDmgAfterBuff(33), 37);
  // The buff goes first and the scale second: 33 becomes 37, and 37 x 1.5 = 55.5 floors to 55.
  // Scaling first would give 49, then 49 + 7 = 56.
  EXPECT_EQ(Scaled(player->GetPhysicDmgAfterBuff(33), 1.5f), 55);
  EXPECT_EQ(player->GetMagicDmgAfterBuff(100), 0);
  EXPECT_EQ(player->GetHealRegenAfterBuff(100), 150);
  EXPECT_EQ(player->GetManaRegenAfterBuff(100), 75);

  player->buffHandler = nullptr;  // a unit without a handler reads every total as 0
  EXPECT_EQ(player->GetPhysicDmgAfterBuff(33), 33);
  EXPECT_FALSE(player->HasBuff(NameBuff::BuffAllDmg));
}

// ---- Player ----

using PlayerUnit = UnitsFixture;

TEST_F(PlayerUnit, StartTakesTheDerivedStatsAndCountsTheFirstMove) {
  stats.unitStat.Hp = 1200;
  stats.unitStat.Mp = 90;
  float shownMax = -1;
  std::vector<std::pair<int32_t, int32_t>> turns;
  Player::onSetupStartGame = [&](float maxHp) { shownMax = maxHp; };
  Player::onUpdateTurnMove = [&](int32_t current, int32_t max) { turns.emplace_back(current, max); };
  // A value other than 0, so the check below proves that the start empties the mana and does not
  // just leave it alone.
  player->currentMana = 40;

  player->SetDataPlayerStart();
  EXPECT_EQ(player->maxHp, 1200);
  EXPECT_EQ(player->currentHp, 1200);
  EXPECT_EQ(player->maxMana, 90);
  EXPECT_EQ(player->currentMana, 0);
  EXPECT_FLOAT_EQ(shownMax, 1200);
  // The count begins at 1, for the move about to be played, so n calls of EndTurn leave it at n +
  // 1.
  EXPECT_EQ(player->currentTurn, 1);

  // The move limit is 40: after the 40th move the counter reads 41, which is what ends the battle.
  for (int move = 0; move < 40; ++move) player->EndTurn();
  EXPECT_EQ(player->currentTurn, 41);
  ASSERT_FALSE(turns.empty());
  EXPECT_EQ(turns.back(), std::make_pair(41, 40));
  player->AddMaxTurnMove(5);
  EXPECT_EQ(turns.back(), std::make_pair(41, 45));
}

TEST_F(PlayerUnit, DamageLandsAtOnceAndTheHudHearsLaterOnThePlayersTimer) {
  std::vector<std::pair<TypeText, int32_t>> texts;
  std::vector<int32_t> bars;
  Player::onActiveText = [&](TypeText type, int32_t value) { texts.emplace_back(type, value); };
  Player::onChangeBarHp = [&](int32_t hp, int32_t, RegenHPType type) {
    EXPECT_EQ(type, RegenHPType::Other);
    bars.push_back(hp);
  };

  // The hit points drop inside the call, while text and bar wait for Update. The steps bracket the
  // two delays: the text comes after 0.45 s and by 0.55 s, the bar after 0.65 s and by 0.75 s.
  player->PlayerTakeDamage(200, TypeDamage::Magic);
  EXPECT_EQ(player->currentHp, 800);
  player->Update(0.45f);
  EXPECT_TRUE(texts.empty());
  player->Update(0.1f);  // 0.55 s
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], std::make_pair(TypeText::TextDamagePhysic, 200)) << "magic damage shows as physical";
  EXPECT_TRUE(bars.empty());

  // TakeDamage changes the hit points without queuing a text or bar of its own, which is why both
  // counts at the end stay at 1. The bar reads the hit points when it fires: 800 - 50 = 750.
  player->TakeDamage(50);  // something else hits before the bar moves
  player->Update(0.1f);    // 0.65 s
  EXPECT_TRUE(bars.empty());
  player->Update(0.1f);    // 0.75 s
  EXPECT_EQ(bars, std::vector<int32_t>{750}) << "the bar shows the hit points of its own moment";
  player->Update(1.0f);
  EXPECT_EQ(texts.size(), 1u);
  EXPECT_EQ(bars.size(), 1u);
}

TEST_F(PlayerUnit, DamageTakenUsesArmourForPhysicAndResistanceForMagicAndIsNeverNegative) {
  const BuffInformation guard = MakeBuff(NameBuff::BuffArmour, {{TypeBuff::IncArmour, 50}, {TypeBuff::IncRes, -50}});
  const BuffInformation shield = MakeBuff(NameBuff::BuffResistance, {{TypeBuff::IncArmour, -200}});
  // For the player a positive IncArmour or IncRes total raises the damage taken: 200 at +50 % is
  // 300, and 200 at -50 % is 100.
  playerBuffs->AddBuff(guard);
  EXPECT_EQ(player->GetDamageReceive(200, TypeDamage::Physic), 300);
  EXPECT_EQ(player->GetDamageReceive(200, TypeDamage::Magic), 100);

  // Buffs with different names add up, 50 - 200 = -150, and 200 at -150 % is -100, which must come
  // out as 0. The -1 below tells a text of 0 from no text at all.
  playerBuffs->AddBuff(shield);  // IncArmour now -150
  int32_t shown = -1;
  Player::onActiveText = [&](TypeText, int32_t value) { shown = value; };
  player->PlayerTakeDamage(200, TypeDamage::Physic);
  EXPECT_EQ(player->currentHp, 1000) << "a hit must not heal";
  player->Update(0.6f);
  EXPECT_EQ(shown, 0);
}

TEST_F(PlayerUnit, NegateHealingCurseDropsHealsUntilItExpires) {
  // The curse carries no values; its name alone blocks healing.
  const BuffInformation curse = MakeBuff(NameBuff::BOSS_CURSE_NEGATE_HEALING, {}, 1);
  std::vector<bool> indicator;
  std::vector<std::pair<int32_t, RegenHPType>> bars;
  Player::onShowNegateHealing = [&](bool shown) { indicator.push_back(shown); };
  Player::onChangeBarHp = [&](int32_t hp, int32_t, RegenHPType type) { bars.emplace_back(hp, type); };
  player->currentHp = 500;

  playerBuffs->AddBuff(curse);
  player->PlayerRegenHp(200, RegenHPType::FromTile);
  EXPECT_EQ(player->currentHp, 500);
  EXPECT_EQ(indicator, std::vector<bool>{true});
  EXPECT_TRUE(bars.empty());

  // The count-down comes first, so that RefreshNegateHealing finds the curse gone and reports
  // false.
  playerBuffs->ReduceBuffDuration();
  player->RefreshNegateHealing();
  EXPECT_EQ(indicator, (std::vector<bool>{true, false}));

  player->PlayerRegenHp(200, RegenHPType::FromTile);
  EXPECT_EQ(player->currentHp, 700);
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0], std::make_pair(700, RegenHPType::FromTile));

  player->PlayerRegenHp(-300, RegenHPType::Other);
  EXPECT_EQ(player->currentHp, 700) << "a negative heal must not hurt";
  player->PlayerRegenHp(900, RegenHPType::Other);
  EXPECT_EQ(player->currentHp, 1000);
}

TEST_F(PlayerUnit, ManaChangesRaiseTheBarThenTheCompanions) {
  std::vector<std::string> calls;
  Player::onChangeBarMana = [&](int32_t mana, int32_t max, RegenManaType type) {
    calls.push_back("bar " + std::to_string(mana) + "/" + std::to_string(max) + " " +
                    std::to_string(static_cast<int>(type)));
  };
  Player::onCheckManaBaby.Add([&](int32_t mana) { calls.push_back("baby " + std::to_string(mana)); });
  player->currentMana = 50;

  // Four calls give eight entries, a bar and then a companion for each. 50 + 80 stops at 100 and
  // 100 - 130 at 0; the two negative amounts change nothing but still notify. The last number of a
  // bar entry is the type: 1 for FromTile, 0 for Other, and a reduction also reports 0.
  player->PlayerRegenMana(80, RegenManaType::FromTile);
  player->PlayerReduceMana(-20);
  player->PlayerReduceMana(130);
  player->PlayerRegenMana(-10, RegenManaType::Other);
  EXPECT_EQ(calls, (std::vector<std::string>{"bar 100/100 1", "baby 100", "bar 100/100 0", "baby 100", "bar 0/100 0",
                                             "baby 0", "bar 0/100 0", "baby 0"}));
}

TEST_F(PlayerUnit, ShowHpRegenOnlyReports) {
  std::vector<int32_t> seen;
  Player::onRegenSpecialGem = [&](int32_t healed, int32_t hp, int32_t max) { seen = {healed, hp, max}; };
  player->currentHp = 400;
  // The 120 is passed on as given, beside the current 400 and the maximum 1000; no healing is
  // added here.
  player->PlayerShowHpRegen(120);
  EXPECT_EQ(seen, (std::vector<int32_t>{120, 400, 1000}));
  EXPECT_EQ(player->currentHp, 400);
}

TEST_F(PlayerUnit, CheckLiveLogsOnlyWhenDead) {
  Engine::LogCapture capture;
  EXPECT_TRUE(player->CheckLive());
  EXPECT_FALSE(capture.Contains("PLAYER DIE"));
  player->TakeDamage(5000);
  EXPECT_FALSE(player->CheckLive());
  EXPECT_TRUE(capture.Contains("PLAYER DIE"));
}

TEST_F(PlayerUnit, DestroyingThePlayerClearsTheHudCallbacksAndPendingNotifications) {
  int texts = 0;
  Player::onActiveText = [&](TypeText, int32_t) { ++texts; };
  Player::onChangeBarHp = [](int32_t, int32_t, RegenHPType) {};
  Player::onCheckManaBaby.Add([](int32_t) {});
  // No Update runs between the hit and the destroy, so the text and the bar are both still waiting
  // when the player goes.
  player->PlayerTakeDamage(100, TypeDamage::Physic);
  Engine::GameObject::Destroy(&player->gameObject());
  runtime.FlushDestroys();
  EXPECT_FALSE(Player::onActiveText);
  EXPECT_FALSE(Player::onChangeBarHp);
  EXPECT_TRUE(Player::onCheckManaBaby.Empty());
  EXPECT_EQ(texts, 0);
}

// ---- Enemy: damage, healing, skins ----

using EnemyUnit = UnitsFixture;

TEST_F(EnemyUnit, TemplateAndStartData) {
  EnemyTemplateData data;
  data.maxHp = 20000;
  data.atkPhysic = 120;
  data.atkMagic = 75;
  data.armour = 20;
  data.resist = 10;
  data.speedMove = 3;
  data.bossNameSet = BossSkill::Carly;
  data.phaseStart = PhaseSkinBoss::Skin2;
  data.phaseEnd = PhaseSkinBoss::Skin4;
  enemy->SetFromTemplate(data);
  EXPECT_EQ(enemy->maxHp, 20000);
  EXPECT_EQ(enemy->atkPhysic, 120);
  EXPECT_EQ(enemy->atkMagic, 75);
  EXPECT_EQ(enemy->armour, 20);
  EXPECT_EQ(enemy->resist, 10);
  EXPECT_EQ(enemy->GetCdSkill(), 3);
  EXPECT_EQ(enemy->GetBossNameSet(), BossSkill::Carly);
  EXPECT_EQ(enemy->curPhase, PhaseSkinBoss::Skin2);
  EXPECT_EQ(enemy->phaseEnd, PhaseSkinBoss::Skin4);

  std::vector<float> shown;
  Enemy::onSetupStartGame = [&](float hp, float max) { shown = {hp, max}; };
  enemy->SetDataEnemyStart();
  EXPECT_EQ(enemy->currentHp, 20000);
  EXPECT_EQ(shown, (std::vector<float>{20000, 20000}));

  // Starting again overwrites the earlier state: a test enemy gets 1 hit point, while its maximum
  // stays 20000.
  enemy->isTestEnemy = true;
  enemy->SetDataEnemyStart();
  EXPECT_EQ(enemy->currentHp, 1);
  EXPECT_EQ(shown, (std::vector<float>{1, 20000}));
  EXPECT_EQ(enemy->skillSelected, nullptr) << "no skills at all: nothing selected, nothing crashes";
}

// The percentage is the buff total minus the boss's own figure, armour for physic and resistance
// for magic. 105 with armour 20 is 105 - 21 = 84; IncRes 30 against resistance 10 is +20 %, so 100
// becomes 120; armour 150 would give -50, which is clamped to 0.
TEST_F(EnemyUnit, DamageReceivedSubtractsArmourOrResistanceFromTheBuffTotal) {
  struct Case {
    const char* what;
    TypeDamage type;
    int32_t armour;
    int32_t resist;
    std::map<TypeBuff, int32_t> buff;
    int32_t damage;
    int32_t received;
  };
  const Case cases[] = {
      {"armour 20", TypeDamage::Physic, 20, 0, {}, 105, 84},
      {"resist does not cover physic", TypeDamage::Physic, 0, 50, {}, 105, 105},
      {"resist 30", TypeDamage::Magic, 90, 30, {}, 200, 140},
      {"a curse cancels armour", TypeDamage::Physic, 20, 0, {{TypeBuff::IncArmour, 20}}, 105, 105},
      {"IncRes lowers the resistance", TypeDamage::Magic, 0, 10, {{TypeBuff::IncRes, 30}}, 100, 120},
      {"armour over 100 deals nothing, never heals", TypeDamage::Physic, 150, 0, {}, 100, 0},
  };
  for (const Case& c : cases) {
    // A new boss for each row, since buffs and lost hit points would otherwise carry over into the
    // next one.
    Engine::GameObject& object = Engine::GameObject::Create(c.what);
    BuffHandler& buffs = object.AddComponent<BuffHandler>();
    Enemy& boss = object.AddComponent<Enemy>();
    boss.buffHandler = &buffs;
    const BuffInformation info = MakeBuff(NameBuff::BOSS_CURSE_TAKE_MORE_DMG, c.buff);
    if (!c.buff.empty()) buffs.AddBuff(info);
    boss.maxHp = 1000;
    boss.currentHp = 1000;
    boss.armour = c.armour;
    boss.resist = c.resist;
    // Only calculates. EnemyTakeDamage returns the same figure and subtracts it once, which the
    // hit point check confirms.
    EXPECT_EQ(boss.GetDamageReceive(c.damage, c.type), c.received) << c.what;
    EXPECT_EQ(boss.EnemyTakeDamage(c.damage, c.type), c.received) << c.what;
    EXPECT_EQ(boss.currentHp, 1000 - c.received) << c.what;
  }
}

// Holds the two skins the switch goes between, named as SkinName spells the phases. Errors are
// checked with EXPECT because ASSERT returns without a value, which does not compile in a function
// that returns one.
std::shared_ptr<const Engine::SkeletonData> SkinnedBoss() {
  Engine::SkeletonBuilder b("boss");
  b.Bone("root");
  b.Slot("body", "root", {"part_torso"});
  b.Skin("Skin1");
  b.Skin("Skin3");
  auto data = b.Build();
  EXPECT_TRUE(b.errors().empty());
  return data;
}

TEST_F(EnemyUnit, HalfHealthSkinSwitchesStrictlyBelowHalfAndOnlyOnce) {
  auto& skeleton = Engine::GameObject::Create("BossSkeleton").AddComponent<Engine::SkeletonAnimation>(SkinnedBoss());
  skeleton.SetSkin("Skin1");
  enemy->skeletonEnemy = &skeleton;
  enemy->maxHp = 1001;  // half is trunc(1001 / 2) = 500
  enemy->currentHp = 1001;

  // 1001 - 501 = 500 equals the half and must not switch; the one point taken next makes 499 and
  // does.
  enemy->EnemyTakeDamage(501, TypeDamage::Physic);
  EXPECT_EQ(enemy->currentHp, 500);
  EXPECT_EQ(enemy->curPhase, PhaseSkinBoss::Skin1) << "500 is not below half";
  EXPECT_EQ(skeleton.skeleton().skinName(), "Skin1");

  enemy->EnemyTakeDamage(1, TypeDamage::Magic);
  EXPECT_EQ(enemy->curPhase, PhaseSkinBoss::Skin3);
  EXPECT_EQ(skeleton.skeleton().skinName(), "Skin3");

  enemy->EnemyHealing(1000);
  EXPECT_EQ(enemy->curPhase, PhaseSkinBoss::Skin3) << "healing does not switch back";

  // Without a skeleton only the phase changes.
  Enemy& bare = Engine::GameObject::Create("Bare").AddComponent<Enemy>();
  // This boss has neither a skeleton nor a BuffHandler; 100 - 60 = 40 is below 50 and still
  // changes the phase.
  bare.maxHp = 100;
  bare.currentHp = 100;
  bare.EnemyTakeDamage(60, TypeDamage::Physic);
  EXPECT_EQ(bare.curPhase, PhaseSkinBoss::Skin3);
  EXPECT_EQ(Enemy::SkinName(PhaseSkinBoss::Skin5), "Skin5");
}

TEST_F(EnemyUnit, HealingReportsTheAmountAskedAndAddsWhatFits) {
  std::vector<std::string> calls;
  Enemy::onRegenHp = [&](TypeText type, int32_t value) {
    calls.push_back("regen " + std::to_string(static_cast<int>(type)) + " " + std::to_string(value));
  };
  Enemy::onChangeBarHp = [&](float hp, float max) {
    calls.push_back("bar " + std::to_string(static_cast<int>(hp)) + "/" + std::to_string(static_cast<int>(max)));
  };
  enemy->maxHp = 1000;
  enemy->currentHp = 900;
  // Reports 300 although just 100 fits under the maximum. A negative amount is reported as 0, and
  // each heal raises the regen callback before the bar.
  enemy->EnemyHealing(300);
  EXPECT_EQ(enemy->currentHp, 1000);
  enemy->currentHp = 900;
  enemy->EnemyHealing(-50);
  EXPECT_EQ(enemy->currentHp, 900) << "a negative heal must not hurt";
  // Repeats the bar without a regen entry and without changing the hit points.
  enemy->OnInteractGemHit();
  EXPECT_EQ(calls, (std::vector<std::string>{"regen 0 300", "bar 1000/1000", "regen 0 0", "bar 900/1000",
                                             "bar 900/1000"}));
}

TEST_F(EnemyUnit, DestroyingTheBossClearsItsCallbacks) {
  // The callbacks are static and would outlast the object, so its destruction has to empty them.
  Enemy::onChangeTurnMove = [](int32_t) {};
  Enemy::onChangeIconSkill = [](const std::string&) {};
  Enemy::onRegenHp = [](TypeText, int32_t) {};
  Engine::GameObject::Destroy(&enemy->gameObject());
  runtime.FlushDestroys();
  EXPECT_FALSE(Enemy::onChangeTurnMove);
  EXPECT_FALSE(Enemy::onChangeIconSkill);
  EXPECT_FALSE(Enemy::onRegenHp);
}

// ---- Enemy: the rotation and the countdown ----

class EnemyRotation : public UnitsFixture {
 protected:
  EnemyRotation() {
    for (auto [skill, id] : {std::pair{&normal, "N"}, {&s1, "S1"}, {&s2, "S2"}, {&ulti, "U"}}) {
      skill->id = id;
      skill->iconSkill = std::string("icon_") + id;
    }
    enemy->speedMove = 3;
  }

  // Stores pointers, so the skills must live as long as the enemy uses them; those passed here are
  // fixture members. The normal attack, the ultimate and list entries may be null. Call
  // SetDataEnemyStart afterwards to build the rotation from them.
  void UseSkills(const BaseSkillBoss* normalAtk, std::vector<const BaseSkillBoss*> skills,
                 const BaseSkillBoss* ultimate) {
    enemy->bossData.normalAtk = normalAtk;
    enemy->bossData.arrSkillsBoss = std::move(skills);
    enemy->bossData.ultiBoss = ultimate;
  }
  std::string Selected() const { return enemy->skillSelected != nullptr ? enemy->skillSelected->id : "-"; }

  // Plays `moves` player moves; whenever the countdown reaches 0 the boss acts and selects again.
  std::vector<std::string> PlayMoves(int moves, std::vector<int>* actedAfter = nullptr) {
    std::vector<std::string> used;
    for (int move = 1; move <= moves; ++move) {
      enemy->ReduceTurnMove();
      if (enemy->GetNextTurnMove() > 0) continue;
      // Read before GetNextSkill, which replaces the selection and restarts the countdown.
      used.push_back(Selected());
      if (actedAfter != nullptr) actedAfter->push_back(move);
      enemy->GetNextSkill();
    }
    return used;
  }

  BaseSkillBoss normal, s1, s2, ulti;
};

TEST_F(EnemyRotation, TheBossActsEverySpeedMoveMovesWalkingTheRotation) {
  std::vector<int32_t> countdown;
  std::vector<std::string> icons;
  Enemy::onChangeTurnMove = [&](int32_t left) { countdown.push_back(left); };
  Enemy::onChangeIconSkill = [&](const std::string& icon) { icons.push_back(icon); };
  UseSkills(&normal, {&s1, nullptr, &s2}, &ulti);  // the empty entry is skipped
  // One pass is N, S1, S2, U, and 100 passes make 400 entries. The battle opens on the second
  // entry, so S1 comes first and N is first used after U.
  enemy->SetDataEnemyStart();

  EXPECT_EQ(enemy->listSkills.size(), 400u);
  EXPECT_EQ(Selected(), "S1");
  EXPECT_EQ(enemy->GetNextTurnMove(), 3);
  EXPECT_EQ(countdown, std::vector<int32_t>{3});
  EXPECT_EQ(icons, std::vector<std::string>{"icon_S1"});

  std::vector<int> actedAfter;
  // 15 moves at one action per 3 moves give 5 actions. After the fifth the selection is already
  // S2, whose icon is checked last.
  EXPECT_EQ(PlayMoves(15, &actedAfter), (std::vector<std::string>{"S1", "S2", "U", "N", "S1"}));
  EXPECT_EQ(actedAfter, (std::vector<int>{3, 6, 9, 12, 15}));
  EXPECT_EQ((std::vector<int32_t>(countdown.begin(), countdown.begin() + 5)), (std::vector<int32_t>{3, 2, 1, 0, 3}));
  EXPECT_EQ(icons.back(), "icon_S2");
}

TEST_F(EnemyRotation, OrderDependsOnWhichSkillsTheBossHas) {
  struct Case {
    const char* what;
    bool hasUlti;
    std::vector<const BaseSkillBoss*> skills;
    std::vector<std::string> firstSelections;
  };
  const std::vector<Case> cases = {
      {"normal, two skills, ultimate", true, {&s1, &s2}, {"S1", "S2", "U", "N", "S1", "S2"}},
      {"no ultimate", false, {&s1, &s2}, {"S1", "S2", "N", "S1", "S2", "N"}},
      {"only a normal attack", false, {}, {"N", "N", "N", "N", "N", "N"}},
  };
  for (const Case& c : cases) {
    UseSkills(&normal, c.skills, c.hasUlti ? &ulti : nullptr);
    // The same enemy serves all rows, so the start has to rebuild the list and return to its
    // opening entry; leftovers from the previous row would shift the sequence.
    enemy->SetDataEnemyStart();
    std::vector<std::string> selections{Selected()};
    while (selections.size() < c.firstSelections.size()) {
      enemy->GetNextSkill();
      selections.push_back(Selected());
    }
    EXPECT_EQ(selections, c.firstSelections) << c.what;
  }
}

TEST_F(EnemyRotation, AfterAHundredPassesOnlyTheNormalAttackIsLeft) {
  UseSkills(&normal, {&s1}, nullptr);  // N S1 N S1 ... 200 entries
  enemy->SetDataEnemyStart();
  while (enemy->indexSkillSlect < 199) enemy->GetNextSkill();
  EXPECT_EQ(Selected(), "S1");
  enemy->GetNextSkill();
  EXPECT_EQ(Selected(), "N");
  // The second step past the end is the one that matters: a list that wrapped round would give N
  // and then S1.
  enemy->GetNextSkill();
  EXPECT_EQ(Selected(), "N");
}

TEST_F(EnemyRotation, SilenceUsesUpTheEntryItReplaces) {
  UseSkills(&normal, {&s1, &s2}, &ulti);
  enemy->SetDataEnemyStart();
  EXPECT_EQ(PlayMoves(3), std::vector<std::string>{"S1"});
  EXPECT_EQ(Selected(), "S2");
  // The countdown is at 2 after this, so the 3 checked below shows that selecting again restarts
  // it. S2 is dropped unused.
  enemy->ReduceTurnMove();  // one move into S2's countdown

  // The silence booster silences the boss and selects again at once.
  const BuffInformation silence = MakeBuff(NameBuff::CurseSilence, {}, 1);
  enemyBuffs->AddBuff(silence);
  enemy->GetNextSkill();
  EXPECT_EQ(Selected(), "N") << "U's entry turned into the normal attack";
  EXPECT_FALSE(enemy->CheckNextSkillIsUlti());
  EXPECT_EQ(enemy->GetNextTurnMove(), 3);

  // The boss's turn counts the silence down before it acts.
  std::vector<std::string> used;
  for (int move = 0; move < 9; ++move) {
    enemy->ReduceTurnMove();
    if (enemy->GetNextTurnMove() > 0) continue;
    // The silence goes from 1 to 0 before GetNextSkill runs, so later entries are taken as they
    // are: N in U's place is used first, then N and S1 of the next pass, with S2 waiting.
    enemyBuffs->ReduceBuffDuration();
    used.push_back(Selected());
    enemy->GetNextSkill();
  }
  EXPECT_EQ(used, (std::vector<std::string>{"N", "N", "S1"}));
  EXPECT_EQ(Selected(), "S2");
}

TEST_F(EnemyRotation, WithoutANormalAttackFallbacksSelectNothing) {
  // The list begins S1, U, and opening on the second entry makes U the first skill.
  UseSkills(nullptr, {&s1}, &ulti);
  std::vector<std::string> icons;
  Enemy::onChangeIconSkill = [&](const std::string& icon) { icons.push_back(icon); };
  enemy->SetDataEnemyStart();
  EXPECT_EQ(Selected(), "U");
  EXPECT_TRUE(enemy->CheckNextSkillIsUlti());
  const BuffInformation silence = MakeBuff(NameBuff::CurseSilence, {}, 1);
  enemyBuffs->AddBuff(silence);
  // Silence replaces an entry by the normal attack, which is null here, so the selection becomes
  // null. The icon callback still runs and the countdown still restarts at 3.
  enemy->GetNextSkill();
  EXPECT_EQ(enemy->skillSelected, nullptr);
  EXPECT_FALSE(enemy->CheckNextSkillIsUlti());
  EXPECT_EQ(icons, (std::vector<std::string>{"icon_U", ""}));
  EXPECT_EQ(enemy->GetNextTurnMove(), 3);
}

TEST_F(EnemyRotation, OnlyOneDelayCountsBetweenTwoPlayerMoves) {
  std::vector<int32_t> countdown;
  UseSkills(&normal, {&s1}, nullptr);
  enemy->SetDataEnemyStart();
  // Set after the start, so the opening 3 is not recorded.
  Enemy::onChangeTurnMove = [&](int32_t left) { countdown.push_back(left); };

  enemy->ReduceTurnMove();   // 2
  enemy->DelayTurnMove(1);   // 3
  // The first delay has set isDelay, so this one changes nothing and raises no callback; the
  // countdown would otherwise reach 5.
  enemy->DelayTurnMove(2);   // ignored: same move
  EXPECT_EQ(enemy->GetNextTurnMove(), 3);
  EXPECT_EQ(countdown, (std::vector<int32_t>{2, 3}));

  // The countdown at 1 before a move whose clears stun by 1: 0 after the move, 1 after the stun,
  // so the boss does not act.
  enemy->ReduceTurnMove();  // 2
  enemy->ReduceTurnMove();  // 1
  enemy->ReduceTurnMove();  // 0
  enemy->DelayTurnMove(1);
  EXPECT_EQ(enemy->GetNextTurnMove(), 1);
  EXPECT_TRUE(enemy->isDelay);
  // The next move clears isDelay, which lets a new delay count, and takes the countdown from 1 to
  // 0, so now the boss may act.
  enemy->ReduceTurnMove();
  EXPECT_FALSE(enemy->isDelay);
  EXPECT_EQ(enemy->GetNextTurnMove(), 0);
}

}  // namespace
}  // namespace Vexlar
