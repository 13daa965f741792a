/*
 * Runs boss skills through ActiveSkillBoss and checks what they leave behind on the player, the
 * boss and the board. Tables of cases cover the damage and heal arithmetic, which unit receives
 * which buff record, and how many board cells end up locked, while single tests cover order of
 * effects, missing input and unknown kinds. Most tests share a fixture that wires two bare units
 * together, builds buff records and casts with no board. The board cases build their own battle
 * instead, because a spoil needs frames to pass before it can be counted.
 */
#include "combat/boss/BossSkills.h"

#include <gtest/gtest.h>

#include <any>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "battle/board/ChildTile.h"
#include "battle/board/GameBoard.h"
#include "battle/board/TileComponent.h"
#include "battle/loop/BattleFixture.h"
#include "combat/buffs/BuffHandler.h"
#include "combat/units/Enemy.h"
#include "combat/units/Player.h"
#include "core/EventDispatcher.h"
#include "core/Listener.h"
#include "data/DesignRecords.h"
#include "data/progress/PlayerTempData.h"
#include "engine/object/GameObject.h"
#include "engine/random/Random.h"
#include "engine/util/Log.h"

namespace Vexlar {
namespace {

// The two units on their own objects, each with a buff handler; the player at 1000/1000 hit points
// and 100/100 mana, the boss at 10000 of 20000.
class BossSkillsTest : public ::testing::Test {
 protected:
  BossSkillsTest() {
    Engine::GameObject& playerObject = Engine::GameObject::Create("Player");
    player = &playerObject.AddComponent<Player>();
    playerBuffs = &playerObject.AddComponent<BuffHandler>();
    // The units reach their buffs and temporary data through these pointers, so adding the
    // components is not enough. A buff put on playerBuffs affects the player only because both
    // names lead to the same handler.
    player->buffHandler = playerBuffs;
    player->tempData = &stats;
    player->maxHp = player->currentHp = 1000;
    player->maxMana = player->currentMana = 100;

    Engine::GameObject& enemyObject = Engine::GameObject::Create("Enemy");
    enemy = &enemyObject.AddComponent<Enemy>();
    enemyBuffs = &enemyObject.AddComponent<BuffHandler>();
    enemy->buffHandler = enemyBuffs;
    enemy->maxHp = 20000;
    // Half full leaves room for a heal to show in full: the 4000 expected of one kind would be cut
    // by the maximum if the boss started near 20000.
    enemy->currentHp = 10000;
  }
  ~BossSkillsTest() override {
    // The callbacks are static and outlive a single test. Clearing them here keeps a lambda that
    // captured a test's local variables from being called in a later test.
    Player::ClearCallbacks();
    Enemy::ClearCallbacks();
  }

  // Stores a new record in the fixture and returns a reference that stays good for the whole test.
  // Without a value the record gets no entry in its data map, which is enough for tests that only
  // ask who carries it. The size is read after the record is added, so the first id is buff_1.
  const BuffInformation& Buff(NameBuff name, std::optional<std::pair<TypeBuff, int32_t>> value = std::nullopt) {
    BuffInformation& buff = buffs.emplace_back();
    buff.id = "buff_" + std::to_string(buffs.size());
    buff.nameBuff = name;
    buff.durationBuff = 3;
    if (value) buff.dataBuff.map()[value->first] = value->second;
    return buff;
  }

  // Sets only what selects and scales the skill. Records, activation flags and the numbers map
  // keep their defaults, so a test that depends on them must fill them in before casting.
  BaseSkillBoss Skill(const std::string& kind, float scaleValue = 1.0f) const {
    BaseSkillBoss skill;
    skill.id = "bs_test";
    skill.kind = kind;
    skill.scaleValue = scaleValue;
    return skill;
  }

  // Builds fresh targets for each cast, yet the units keep their state, so a second cast in the
  // same test starts from the hit points, mana and buffs the first one left. The board and units
  // are null unless a test passes them.
  void Cast(const BaseSkillBoss& skill, GameBoard* board = nullptr, IBattleUnits* units = nullptr) {
    BossSkillTargets targets{*player, *enemy, board, units, random};
    ActiveSkillBoss(skill, targets);
  }

  // Compares addresses, not contents: two records with equal fields count as different, so the
  // caller must pass the very object that was given to the skill.
  static bool Carries(const BuffHandler& handler, const BuffInformation& buff) {
    for (const BuffHandler::ActiveBuff& active : handler.listBuff()) {
      if (active.buffInfo == &buff) return true;
    }
    return false;
  }

  Engine::Runtime runtime;
  // The fixed seed makes the random choices repeat from run to run.
  Engine::Random random{7};
  PlayerTempData stats;
  // A deque, because adding at its end leaves references to earlier elements valid. Skills and
  // handlers hold plain pointers to these records, and a vector that grew would leave them
  // dangling.
  std::deque<BuffInformation> buffs;
  Player* player = nullptr;
  Enemy* enemy = nullptr;
  BuffHandler* playerBuffs = nullptr;
  BuffHandler* enemyBuffs = nullptr;
};

// What a damage or heal kind does with the boss's attack and buffs. 33 x 1.5 with a +15% buff tells
// the order of the rules apart: scaling first gives 49 -> 56, the buff first 37 -> 55.
struct NumbersCase {
  // Becomes the last part of the test's name, so GoogleTest needs it to be unique within the suite
  // and free of spaces and punctuation.
  const char* name;
  const char* kind;
  float scaleValue;
  int32_t atkPhysic;
  int32_t atkMagic;
  // Percentage points for one type of effect; an empty optional means that no buff is added before
  // the cast.
  std::optional<std::pair<TypeBuff, int32_t>> bossBuff;    // already on the boss
  std::optional<std::pair<TypeBuff, int32_t>> playerBuff;  // already on the player
  int32_t playerHpLost;
  int32_t playerManaLost;
  int32_t bossHealed;
};

// Adds the parameter through WithParamInterface because the fixture already derives from
// ::testing::Test; TestWithParam would bring in a second Test base.
class BossSkillNumbersTest : public BossSkillsTest, public ::testing::WithParamInterface<NumbersCase> {};

TEST_P(BossSkillNumbersTest, DealsAndHealsAsTheRulesSay) {
  const NumbersCase& c = GetParam();
  enemy->atkPhysic = c.atkPhysic;
  enemy->atkMagic = c.atkMagic;
  // The buff name is the same for every case, including the magic and healing ones, so the
  // expected numbers rest on the type and value inside the record. The player's buff below works
  // the same way.
  if (c.bossBuff) enemyBuffs->AddBuff(Buff(NameBuff::BOSS_BUFF_PHYSIC, c.bossBuff));
  if (c.playerBuff) playerBuffs->AddBuff(Buff(NameBuff::BuffArmour, c.playerBuff));

  Cast(Skill(c.kind, c.scaleValue));

  EXPECT_EQ(1000 - player->currentHp, c.playerHpLost);
  EXPECT_EQ(100 - player->currentMana, c.playerManaLost);
  EXPECT_EQ(enemy->currentHp - 10000, c.bossHealed);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BossSkillNumbersTest,
    ::testing::Values(
        NumbersCase{"PhysicScalesThenBuffs", "BossAttackPhysic", 1.5f, 33, 0, {{TypeBuff::IncPhys, 15}}, {}, 56, 0, 0},
        NumbersCase{"PhysicIgnoresMagicBuff", "BossAttackPhysic", 1.0f, 40, 90, {{TypeBuff::IncMagic, 50}}, {}, 40, 0, 0},
        NumbersCase{"PhysicThroughPlayerArmour", "BossAttackPhysic", 1.5f, 33, 0, {{TypeBuff::IncPhys, 15}},
                    {{TypeBuff::IncArmour, -20}}, 45, 0, 0},
        NumbersCase{"MagicBuffsThenScales", "BossAttackMagic", 1.5f, 0, 33, {{TypeBuff::IncMagic, 15}}, {}, 55, 0, 0},
        NumbersCase{"MagicThroughPlayerResistance", "BossAttackMagic", 1.0f, 0, 80, {}, {{TypeBuff::IncRes, -50}}, 40,
                    0, 0},
        NumbersCase{"HardBleedHitsLikePhysic", "BossHardBleed", 1.5f, 33, 0, {{TypeBuff::IncPhys, 15}}, {}, 56, 0, 0},
        NumbersCase{"PollenFlareHitsLikeMagic", "BossPollenFlare", 1.5f, 0, 33, {{TypeBuff::IncMagic, 15}}, {}, 55, 0,
                    0},
        NumbersCase{"BuffIncrDmgReadsNoBossBuff", "BossBuffIncrDmg", 1.5f, 0, 33, {{TypeBuff::IncMagic, 15}}, {}, 49,
                    0, 0},
        NumbersCase{"SpiritDrain", "BossSpiritDrain", 1.0f, 0, 75, {}, {}, 150, 30, 0},
        NumbersCase{"SpiritDrainWithBossMagicBuff", "BossSpiritDrain", 1.0f, 0, 75, {{TypeBuff::IncMagic, 10}}, {}, 165,
                    30, 0},
        NumbersCase{"BarberRose", "BossBarberRose", 1.0f, 0, 75, {}, {}, 350, 0, 4000},
        NumbersCase{"HealingTruncatesThenBuffs", "BossHealing", 1.5f, 0, 33, {{TypeBuff::IncHp, 15}}, {}, 0, 0, 56},
        // Buffs sunk below -100% would turn the boss's blow into a heal of the player.
        NumbersCase{"PhysicNeverHeals", "BossAttackPhysic", 1.0f, 50, 0, {{TypeBuff::IncPhys, -150}}, {}, 0, 0, 0},
        NumbersCase{"MagicNeverHeals", "BossAttackMagic", 1.0f, 0, 50, {{TypeBuff::IncMagic, -150}}, {}, 0, 0, 0},
        NumbersCase{"HealingNeverHurtsBoss", "BossHealing", 1.0f, 0, 50, {{TypeBuff::IncHp, -150}}, {}, 0, 0, 0}),
    [](const ::testing::TestParamInfo<NumbersCase>& info) { return std::string(info.param.name); });

TEST_F(BossSkillsTest, BuffIncrDmgPutsItsBuffOnTheBossAfterComputingTheHit) {
  enemy->atkMagic = 33;
  BaseSkillBoss skill = Skill("BossBuffIncrDmg", 1.5f);
  // The boost is strong enough to tell the two orders apart: if it were applied before the hit was
  // computed, the first cast would take more than 49.
  const BuffInformation& boost = Buff(NameBuff::BOSS_BUFF_MAGIC, {{TypeBuff::IncMagic, 50}});
  skill.enemyBuff = &boost;

  Cast(skill);
  EXPECT_EQ(1000 - player->currentHp, 49);  // not 74: the new +50% waits for the next hit
  EXPECT_TRUE(Carries(*enemyBuffs, boost));
  EXPECT_FALSE(Carries(*playerBuffs, boost));

  // A different kind is cast because this one reads the boss's magic buff. The raised attack is
  // truncated before scaling: 33 with +50% is 49.5, kept as 49, and 49 x 1.5 is 73.5, kept as 73.
  Cast(Skill("BossAttackMagic", 1.5f));
  EXPECT_EQ(1000 - player->currentHp, 49 + 73);  // floor(49.5 x 1.5) once the buff counts
}

TEST_F(BossSkillsTest, DrainKindsReadTheirOwnFieldsFromTheRecord) {
  enemy->atkMagic = 75;
  BaseSkillBoss drain = Skill("BossSpiritDrain");
  // These entries replace the defaults: half the mana instead of 30%, and three times the attack,
  // 3 x 75 = 225, instead of twice.
  drain.numbers = {{"percentReduceMaxMana", 0.5}, {"scaleDmg", 3.0}};
  Cast(drain);
  EXPECT_EQ(player->currentMana, 50);
  EXPECT_EQ(player->currentHp, 1000 - 225);

  BaseSkillBoss rose = Skill("BossBarberRose");
  rose.numbers = {{"percentDrainHpPlayer", 0.1}, {"percentRegenEnemy", 0.05}};
  // Cast on the already wounded player on purpose: 10% of the current 775 is 77, while 10% of the
  // maximum would be 100. The heal goes by the maximum instead, 5% of 20000 being 1000.
  Cast(rose);
  EXPECT_EQ(player->currentHp, 775 - 77);  // trunc(0.1 x 775)
  EXPECT_EQ(enemy->currentHp, 10000 + 1000);
}

TEST_F(BossSkillsTest, BarberRoseReportsTheAskedHealEvenWhenTheBossIsNearlyFull) {
  enemy->currentHp = 19000;
  std::vector<int32_t> reported;
  // Collects every reported heal, so the comparison below also fails if the callback fires twice
  // or not at all.
  Enemy::onRegenHp = [&](TypeText, int32_t value) { reported.push_back(value); };

  Cast(Skill("BossBarberRose"));

  // Only 1000 points are missing, so hit points stop at the maximum although the default 20% heal
  // asks for 4000.
  EXPECT_EQ(enemy->currentHp, 20000);
  EXPECT_EQ(reported, std::vector<int32_t>{4000});
}

// Which unit gets which record, by kind and flags.
struct BuffCase {
  const char* name;
  const char* kind;
  // Whether a flag matters depends on the kind. The hard bleed follows only the enemy flag, the
  // pollen flare only the player flag, and the cursing kind obeys each flag for its own unit,
  // while the kinds named as ignoring flags give their record with the matching flag off.
  bool isActiveBuffPlayer;
  bool isActiveBuffEnemy;
  bool playerGetsCurse;
  bool bossGetsBuff;
};

class BossSkillBuffTest : public BossSkillsTest, public ::testing::WithParamInterface<BuffCase> {};

TEST_P(BossSkillBuffTest, PutsTheRightRecordOnTheRightUnit) {
  const BuffCase& c = GetParam();
  BaseSkillBoss skill = Skill(c.kind);
  const BuffInformation& curse = Buff(NameBuff::BOSS_CURSE_TAKE_MORE_DMG, {{TypeBuff::IncArmour, 10}});
  const BuffInformation& boost = Buff(NameBuff::BOSS_BUFF_HARDBLEED, {{TypeBuff::IncPhys, 10}});
  // Both records are always supplied, so a unit that ends up without one was passed over because
  // of the kind or its flags, not because there was nothing to give.
  skill.playerBuff = &curse;
  skill.enemyBuff = &boost;
  skill.isActiveBuffPlayer = c.isActiveBuffPlayer;
  skill.isActiveBuffEnemy = c.isActiveBuffEnemy;

  Cast(skill);

  EXPECT_EQ(Carries(*playerBuffs, curse), c.playerGetsCurse);
  EXPECT_EQ(Carries(*enemyBuffs, boost), c.bossGetsBuff);
  // Holds for every case: a record never lands on the opposite unit, whatever the flags say.
  EXPECT_FALSE(Carries(*playerBuffs, boost));
  EXPECT_FALSE(Carries(*enemyBuffs, curse));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BossSkillBuffTest,
    ::testing::Values(BuffCase{"HardBleedWithFlag", "BossHardBleed", true, true, false, true},
                      BuffCase{"HardBleedWithoutFlag", "BossHardBleed", true, false, false, false},
                      BuffCase{"PollenFlareWithFlag", "BossPollenFlare", true, true, true, false},
                      BuffCase{"PollenFlareWithoutFlag", "BossPollenFlare", false, true, false, false},
                      BuffCase{"BuffIncrDmgIgnoresFlags", "BossBuffIncrDmg", true, false, false, true},
                      BuffCase{"BuffYourselfIgnoresFlags", "BossBuffYourself", true, false, false, true},
                      BuffCase{"CurseTakeMoreDmgIgnoresFlags", "BossCurseTakeMoreDmg", false, true, true, false},
                      BuffCase{"NegateGemEffectIgnoresFlags", "BossNegateGemEffect", false, true, true, false},
                      BuffCase{"CursePlayerPlayerFlag", "BossCursePlayer", true, false, true, false},
                      BuffCase{"CursePlayerEnemyFlag", "BossCursePlayer", false, true, false, true},
                      BuffCase{"CursePlayerNoFlag", "BossCursePlayer", false, false, false, false},
                      BuffCase{"OverrideBothFlags", "BossOverride", true, true, true, true},
                      BuffCase{"NegateRegenHpPlayerFlag", "BossNegateRegenHp", true, false, true, false},
                      BuffCase{"SetTilesCloneNothing", "BossSetTilesClone", true, true, false, false},
                      BuffCase{"SeedOfLightNothing", "BossSeedOfLight", true, true, false, false}),
    [](const ::testing::TestParamInfo<BuffCase>& info) { return std::string(info.param.name); });

TEST_F(BossSkillsTest, MissingBuffRecordsAreSkipped) {
  for (const char* kind : {"BossHardBleed", "BossPollenFlare", "BossBuffIncrDmg", "BossBuffYourself",
                           "BossCurseTakeMoreDmg", "BossNegateGemEffect", "BossCursePlayer", "BossOverride"}) {
    BaseSkillBoss skill = Skill(kind);
    // Both flags are on so that a kind which checks them still reaches the point of giving a
    // record. The records themselves are left unset, and nothing may be added in their place.
    skill.isActiveBuffPlayer = skill.isActiveBuffEnemy = true;
    Cast(skill);
  }
  EXPECT_TRUE(playerBuffs->listBuff().empty());
  EXPECT_TRUE(enemyBuffs->listBuff().empty());
}

TEST_F(BossSkillsTest, NegateRegenHpAnnouncesTheCurseAfterGivingIt) {
  BaseSkillBoss skill = Skill("BossNegateRegenHp");
  const BuffInformation& curse = Buff(NameBuff::BOSS_CURSE_NEGATE_HEALING);
  skill.playerBuff = &curse;
  skill.isActiveBuffPlayer = true;
  std::vector<bool> cursedWhenPosted;
  Engine::Component& owner = Engine::GameObject::Create("Hud").AddComponent<Engine::Component>();
  EventDispatcher::Instance().RegisterListener(
      EventID::ACTIVE_CURSE_NEGATE_REGEN_HP,
      Listener::Make(&owner, "hud", [&](Engine::Component&, const std::any&) {
        // Looks at the handler at the moment of the event, not after the cast, which is what makes
        // the order visible. Comparing with a single true also requires exactly one announcement.
        cursedWhenPosted.push_back(Carries(*playerBuffs, curse));
      }));

  Cast(skill);

  EXPECT_EQ(cursedWhenPosted, std::vector<bool>{true});
}

TEST_F(BossSkillsTest, UnknownKindIsLoggedAndDoesNothing) {
  Engine::LogCapture capture;
  // Attack values, a curse and its flag are all set so that falling through to some other kind
  // would change a number or add a buff and be noticed.
  enemy->atkPhysic = enemy->atkMagic = 100;
  BaseSkillBoss skill = Skill("BossSummonMeteor");
  skill.playerBuff = &Buff(NameBuff::CurseSilence);
  skill.isActiveBuffPlayer = true;

  Cast(skill);

  EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning, "BossSummonMeteor"));
  EXPECT_EQ(player->currentHp, 1000);
  EXPECT_EQ(player->currentMana, 100);
  EXPECT_EQ(enemy->currentHp, 10000);
  EXPECT_TRUE(playerBuffs->listBuff().empty());
}

// The board kinds on a live 5 x 5 board: how many cells carry which spoil once it has landed.
struct BoardCase {
  const char* name;
  const char* kind;
  FreezeType typeFreeze;
  StateLock stateLock;
  // How many tiles the skill asks for, which can differ from spoiledCells: the row and clone cases
  // ask for 3 and expect 0.
  int32_t numbTilesLock;
  int32_t spoiledCells;
};

// Does not use the shared fixture, since the battle fixture sets up its own board and units.
// Player and boss get no buff handlers here.
class BossSkillBoardTest : public ::testing::TestWithParam<BoardCase> {};

TEST_P(BossSkillBoardTest, SpoilsThroughItsPicker) {
  const BoardCase& c = GetParam();
  Testing::BattleFixture battle;
  // Must come before the targets are built, because they take the board and units from the battle
  // at that moment.
  battle.Begin(Testing::kOpenBoard);
  PlayerTempData stats;
  Player& player = Engine::GameObject::Create("Player").AddComponent<Player>();
  player.tempData = &stats;
  Enemy& enemy = Engine::GameObject::Create("Enemy").AddComponent<Enemy>();
  Engine::Random random{11};
  BaseSkillBoss skill;
  skill.kind = c.kind;
  skill.lockTileData.typeFreeze = c.typeFreeze;
  skill.lockTileData.stateLock = c.stateLock;
  skill.lockTileData.numbTilesLock = c.numbTilesLock;
  BossSkillTargets targets{player, enemy, battle.board, battle.units.get(), random};

  ActiveSkillBoss(skill, targets);
  // Counting too early would find no locked cells, so enough frames must run to cover the delay.
  battle.Frames(150);  // the spoil lands 2 s after the pick

  int32_t spoiled = 0;
  for (const auto& cell : battle.board->cells) spoiled += cell->GetStateLock() == c.stateLock ? 1 : 0;
  EXPECT_EQ(spoiled, c.spoiledCells);
  // A failed EXPECT does not stop the test, so the count is checked again before indexing the
  // first tile; with no match the list would be empty. Row 0 is the top row.
  if (c.stateLock == StateLock::Ulti && spoiled == 1) {
    EXPECT_EQ(battle.board->GetTilesByStateLock(c.stateLock)[0]->y, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BossSkillBoardTest,
    ::testing::Values(
        BoardCase{"LockTilesNormalByColumn", "BossLockTilesNormal", FreezeType::Column, StateLock::Freeze, 3, 3},
        BoardCase{"LockTilesNormalByRowSpoilsNothing", "BossLockTilesNormal", FreezeType::Row, StateLock::Freeze, 3, 0},
        BoardCase{"LockTileUltiInTheTopRow", "BossLockTileUlti", FreezeType::Random, StateLock::Ulti, 1, 1},
        BoardCase{"SetTilesPoison", "BossSetTilesPoison", FreezeType::Random, StateLock::Poison, 1, 1},
        BoardCase{"SetTilesCloneSpoilsNothing", "BossSetTilesClone", FreezeType::Random, StateLock::Clone, 3, 0}),
    [](const ::testing::TestParamInfo<BoardCase>& info) { return std::string(info.param.name); });

TEST_F(BossSkillsTest, BoardKindsWithoutABoardDoNothing) {
  // Cast passes a null board and null units by default, so getting through the loop without a
  // crash is part of what is tested.
  for (const char* kind : {"BossLockTilesNormal", "BossLockTileUlti", "BossSetTilesPoison"}) Cast(Skill(kind));
  EXPECT_EQ(player->currentHp, 1000);
  EXPECT_EQ(enemy->currentHp, 10000);
}

}  // namespace
}  // namespace Vexlar
