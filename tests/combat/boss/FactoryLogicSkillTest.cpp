/*
 * Drives a FactoryLogicSkill over a live board and two real units, and checks hits, healing, mana,
 * skill gem conversion, the wearing down of spoiled cells and the random companion cast. The
 * numeric tests put stats and buffs on the units, make one call, then compare both the returned
 * amount and the unit's own pool. The board tests write cell states directly, so the candidates
 * are known before the call, and read the cells back afterwards. Hooks are static and outlast a
 * test, so the fixture clears them on the way out. Random picks are pinned by leaving a single
 * candidate or sampled over many seeds.
 */
#include "combat/skills/FactoryLogicSkill.h"

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/board/ChildTile.h"
#include "battle/board/ChildTileDisplay.h"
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
#include "engine/render/SpriteNames.h"
#include "support/EventProbe.h"

namespace Vexlar {
namespace {

using Cells = std::vector<std::pair<int, int>>;
using Buff = std::optional<std::pair<TypeBuff, int32_t>>;

// A live 5 x 5 board, the two units with buff handlers (player 100/1000 hp, 0/200 mana; boss
// 5000/5000), and the toolbox over them.
class FactoryLogicSkillTest : public ::testing::Test {
 protected:
  FactoryLogicSkillTest() {
    battle.Begin(Testing::kOpenBoard);
    Engine::GameObject& playerObject = Engine::GameObject::Create("Player");
    player = &playerObject.AddComponent<Player>();
    playerBuffs = &playerObject.AddComponent<BuffHandler>();
    player->buffHandler = playerBuffs;
    player->tempData = &stats;
    player->maxHp = 1000;
    player->currentHp = 100;
    player->maxMana = 200;

    Engine::GameObject& enemyObject = Engine::GameObject::Create("Enemy");
    enemy = &enemyObject.AddComponent<Enemy>();
    enemyBuffs = &enemyObject.AddComponent<BuffHandler>();
    enemy->buffHandler = enemyBuffs;
    enemy->maxHp = enemy->currentHp = 5000;
  }
  // These hooks belong to the classes, not to the fixture's objects. Without the clearing, a
  // lambda set here could be called in a later test after the locals it captured are gone.
  ~FactoryLogicSkillTest() override {
    FactoryLogicSkill::ClearCallbacks();
    Player::ClearCallbacks();
    Enemy::ClearCallbacks();
  }

  void GiveBuff(BuffHandler& handler, NameBuff name, Buff value) {
    // An empty Buff means the case wants none, so table rows can pass {} and the tests can call
    // this without a check.
    if (!value) return;
    // The record lives in the fixture's deque, so the reference given to the handler does not
    // point at a local of this helper.
    BuffInformation& buff = buffs.emplace_back();
    // The new record is already counted, so ids run buff_1, buff_2 and so on, and two buffs in one
    // test never share an id.
    buff.id = "buff_" + std::to_string(buffs.size());
    buff.nameBuff = name;
    buff.durationBuff = 3;
    buff.dataBuff.map()[value->first] = value->second;
    handler.AddBuff(buff);
  }

  ChildTile& At(int x, int y) { return battle.Cell(x, y).Child(); }
  // Writes the state straight onto the cell, with no landing delay. The gem and its display stay
  // as they were, so a test that wants a block without a gem has to clear that itself.
  void Spoil(int x, int y, StateLock lock, int32_t hp) {
    At(x, y).stateLock = lock;
    At(x, y).hpBadEffect = hp;
  }
  // Coordinates come in the board's cell order, so two snapshots can be compared with == to show
  // that nothing changed.
  Cells SkillGems() const {
    Cells out;
    for (const auto& cell : battle.board->cells) {
      if (cell->GetStateTile() == StateTile::Skill) out.emplace_back(cell->x, cell->y);
    }
    return out;
  }
  // Records every post of `id` (its payload).
  std::vector<std::any>& Listen(EventID id) { return probe.Listen(id); }

  Testing::BattleFixture battle;
  // The fixed seed makes the draws repeat from run to run. Tests that need varied draws build
  // their own generator and factory.
  Engine::Random random{21};
  PlayerTempData stats;
  // A deque, because growing it at the end leaves references to earlier records valid; a vector
  // could move them while a handler is still in use.
  std::deque<BuffInformation> buffs;
  Testing::EventProbe probe;
  Player* player = nullptr;
  Enemy* enemy = nullptr;
  BuffHandler* playerBuffs = nullptr;
  BuffHandler* enemyBuffs = nullptr;
  // Must stay below battle and random: members are initialised in declaration order, and this
  // initialiser uses both.
  FactoryLogicSkill factory{battle.board, random};
};

// The player's hits: attack, the player's buff, the scale, then the boss's defence.
struct HitCase {
  // Becomes the test's name suffix, so it has to be unique within the table and made of letters,
  // digits or underscores.
  const char* name;
  TypeDamage type;
  int32_t attack;
  Buff playerBuff;
  float scale;
  int32_t bossDefence;  // armour or resist, by type
  Buff bossBuff;
  int32_t received;
};

class PlayerHitTest : public FactoryLogicSkillTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(PlayerHitTest, BossReceivesTheComputedHit) {
  const HitCase& c = GetParam();
  // The damage type picks the attack stat, the defence and the method together, so one table
  // covers both paths.
  const bool physic = c.type == TypeDamage::Physic;
  (physic ? stats.unitStat.physicAtk : stats.unitStat.magicAtk) = c.attack;
  (physic ? enemy->armour : enemy->resist) = c.bossDefence;
  // The buff name is the same for both damage types; the TypeBuff inside it decides whether it
  // counts. That is how PhysicIgnoresMagicBuff can stay at 33.
  GiveBuff(*playerBuffs, NameBuff::BuffAllDmg, c.playerBuff);
  GiveBuff(*enemyBuffs, NameBuff::BOSS_BUFF_ARMOUR, c.bossBuff);

  const int32_t received =
      physic ? factory.PlayerHitPhysic(*player, *enemy, c.scale) : factory.PlayerHitMagic(*player, *enemy, c.scale);

  EXPECT_EQ(received, c.received);
  // The boss starts at 5000, so this is the health really lost. It catches a hit that returns the
  // right number but applies another.
  EXPECT_EQ(5000 - enemy->currentHp, c.received);
}

// The result is cut to a whole number after each step: 33 with +15% is 37.95, cut to 37, and 37 x
// 1.5 = 55.5 gives 55. Rounding only at the end would give 56. Defence is a percentage, so 105
// against 20 leaves 84. The boss's buff value is taken off its defence: 30 - 10 = 20, so 100
// becomes 80. At -250% the attack of 40 would come to -60, and is held at 0.
INSTANTIATE_TEST_SUITE_P(
    Hits, PlayerHitTest,
    ::testing::Values(
        HitCase{"PhysicThroughArmour", TypeDamage::Physic, 105, {}, 1.0f, 20, {}, 84},
        HitCase{"PhysicBuffThenScale", TypeDamage::Physic, 33, {{TypeBuff::IncPhys, 15}}, 1.5f, 0, {}, 55},
        HitCase{"PhysicIgnoresMagicBuff", TypeDamage::Physic, 33, {{TypeBuff::IncMagic, 15}}, 1.0f, 0, {}, 33},
        HitCase{"PhysicArmourBuffOffsetsArmour", TypeDamage::Physic, 100, {}, 1.0f, 30, {{TypeBuff::IncArmour, 10}},
                80},
        HitCase{"MagicThroughResist", TypeDamage::Magic, 105, {}, 1.0f, 20, {}, 84},
        HitCase{"MagicBuffThenScale", TypeDamage::Magic, 33, {{TypeBuff::IncMagic, 15}}, 1.5f, 0, {}, 55},
        HitCase{"MagicResBuffOffsetsResist", TypeDamage::Magic, 100, {}, 1.0f, 30, {{TypeBuff::IncRes, 10}}, 80},
        // A curse past -100% must not heal the boss.
        HitCase{"PhysicNeverHeals", TypeDamage::Physic, 40, {{TypeBuff::IncPhys, -250}}, 1.0f, 0, {}, 0},
        HitCase{"MagicNeverHeals", TypeDamage::Magic, 40, {{TypeBuff::IncMagic, -250}}, 1.0f, 0, {}, 0}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

// Heal and mana: the regeneration stat, the player's buff, then the scale.
struct RegenCase {
  const char* name;
  bool mana;
  int32_t stat;
  Buff buff;
  float scale;
  int32_t amount;
};

class PlayerRegenTest : public FactoryLogicSkillTest, public ::testing::WithParamInterface<RegenCase> {};

TEST_P(PlayerRegenTest, FillsAndReportsTheComputedAmount) {
  const RegenCase& c = GetParam();
  (c.mana ? stats.unitStat.RegenMp : stats.unitStat.RegenHp) = c.stat;
  GiveBuff(*playerBuffs, NameBuff::BuffRegenEachTurn, c.buff);

  // Each branch also checks that the other pool did not move. The largest amount, 55, fits well
  // below the maxima of 1000 health and 200 mana, so no cap hides a wrong result.
  if (c.mana) {
    EXPECT_EQ(factory.PlayerRegenMana(*player, c.scale, RegenManaType::FromTile), c.amount);
    EXPECT_EQ(player->currentMana, c.amount);
    EXPECT_EQ(player->currentHp, 100);
  } else {
    EXPECT_EQ(factory.PlayerRegenHp(*player, c.scale, RegenHPType::FromTile), c.amount);
    EXPECT_EQ(player->currentHp, 100 + c.amount);
    EXPECT_EQ(player->currentMana, 0);
  }
}

// Same order and cutting as for hits: 33 with +15% gives 37, then x 1.5 gives 55. A buff for the
// other pool changes nothing, and -300% on 40 would be -80 but ends as 0, so regeneration cannot
// take health or mana away.
INSTANTIATE_TEST_SUITE_P(
    Regen, PlayerRegenTest,
    ::testing::Values(RegenCase{"HealBuffThenScale", false, 33, {{TypeBuff::IncHp, 15}}, 1.5f, 55},
                      RegenCase{"HealIgnoresManaBuff", false, 40, {{TypeBuff::IncMana, 50}}, 1.0f, 40},
                      RegenCase{"HealNeverHurts", false, 40, {{TypeBuff::IncHp, -300}}, 1.0f, 0},
                      RegenCase{"ManaBuffThenScale", true, 33, {{TypeBuff::IncMana, 15}}, 1.5f, 55},
                      RegenCase{"ManaIgnoresHealBuff", true, 40, {{TypeBuff::IncHp, 50}}, 1.0f, 40},
                      RegenCase{"ManaNeverDrains", true, 40, {{TypeBuff::IncMana, -300}}, 1.0f, 0}),
    [](const ::testing::TestParamInfo<RegenCase>& info) { return std::string(info.param.name); });

// The return value is the computed heal, not the health gained. A caller that shows or reuses it
// gets 60 even while the curse keeps the player at 100.
TEST_F(FactoryLogicSkillTest, CursedHealStillReportsTheComputedAmount) {
  stats.unitStat.RegenHp = 60;
  BuffInformation& curse = buffs.emplace_back();
  curse.nameBuff = NameBuff::BOSS_CURSE_NEGATE_HEALING;
  curse.durationBuff = 2;
  playerBuffs->AddBuff(curse);

  EXPECT_EQ(factory.PlayerRegenHp(*player, 1.0f, RegenHPType::Other), 60);
  EXPECT_EQ(player->currentHp, 100);
}

TEST_F(FactoryLogicSkillTest, TransferToHpFloorsInSinglePrecision) {
  struct Case {
    int32_t dmgDeal;
    float percentHeal;
    int32_t healed;
  };
  // 10 x 0.7f is 7 in single precision, 6.99999988 in double.
  for (const Case& c : {Case{55, 0.3f, 16}, Case{10, 0.7f, 7}, Case{0, 0.5f, 0}, Case{-40, 0.5f, 0}}) {
    // All rows share one player, so health goes back to 100 before each transfer. 55 x 0.3 = 16.5
    // heals 16, and a negative damage value heals 0 instead of hurting.
    player->currentHp = 100;
    factory.TransferToHp(*player, c.dmgDeal, c.percentHeal);
    EXPECT_EQ(player->currentHp, 100 + c.healed) << c.dmgDeal << " x " << c.percentHeal;
  }
}

// Skill gems out of normal gems.
TEST_F(FactoryLogicSkillTest, CreateNewSkillGemTurnsTheOnlyNormalGemWithItsKindsPicture) {
  // With every other gem already a skill gem, only the cells set below could be chosen, so the
  // random draw has one possible result.
  for (const auto& cell : battle.board->cells) cell->Child().stateTile = StateTile::Skill;
  At(1, 2).stateTile = StateTile::Normal;  // a green gem
  Spoil(1, 1, StateLock::Freeze, 1);
  At(1, 1).stateTile = StateTile::Normal;  // a normal gem, but spoiled

  TileComponent* tile = factory.CreateNewSkillGem();

  ASSERT_EQ(tile, &battle.Cell(1, 2));
  EXPECT_EQ(tile->GetStateTile(), StateTile::Skill);
  EXPECT_EQ(tile->Child().childDisplay->icon(), Engine::Sprites::GemGreenSkill);
  // The frozen gem is Normal too, but its lock keeps it out of the candidates.
  EXPECT_EQ(At(1, 1).stateTile, StateTile::Normal);
}

// Each cell is ruled out for its own reason: 23 are skill gems already, (0,0) is Normal but
// poisoned, and (4,4) is Special. With no candidate, the single call returns null and the repeated
// one leaves the board alone.
TEST_F(FactoryLogicSkillTest, NoNormalGemConvertsNothing) {
  for (const auto& cell : battle.board->cells) cell->Child().stateTile = StateTile::Skill;
  At(0, 0).stateTile = StateTile::Normal;
  Spoil(0, 0, StateLock::Poison, 0);
  At(4, 4).stateTile = StateTile::Special;
  const Cells before = SkillGems();

  EXPECT_EQ(factory.CreateNewSkillGem(), nullptr);
  factory.ConvertNormalGemToSkillGem(3);

  EXPECT_EQ(SkillGems(), before);
  EXPECT_EQ(At(0, 0).stateTile, StateTile::Normal);
  EXPECT_EQ(At(4, 4).stateTile, StateTile::Special);
}

TEST_F(FactoryLogicSkillTest, ConvertListsOnceAndMayPickAGemTwice) {
  // Two normal gems, two conversions: a fresh list before the second pick could never miss one.
  for (const auto& cell : battle.board->cells) cell->Child().stateTile = StateTile::Skill;
  bool sawRepeat = false;
  bool sawBoth = false;
  // Forty seeds give both outcomes a chance to turn up. The two gems are set back to Normal on
  // each pass, because the previous pass converted at least one of them.
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    At(0, 1).stateTile = StateTile::Normal;
    At(4, 3).stateTile = StateTile::Normal;
    Engine::Random seeded{seed};
    FactoryLogicSkill seededFactory(battle.board, seeded);

    seededFactory.ConvertNormalGemToSkillGem(2);

    // Counts the gems left: 0 means two different picks, 1 means the same gem was drawn twice. A
    // count of 2 would mean nothing was converted, which the assertion rejects.
    const int normalLeft = (At(0, 1).stateTile == StateTile::Normal) + (At(4, 3).stateTile == StateTile::Normal);
    ASSERT_LE(normalLeft, 1);
    (normalLeft == 1 ? sawRepeat : sawBoth) = true;
  }
  EXPECT_TRUE(sawRepeat);
  EXPECT_TRUE(sawBoth);
}

TEST_F(FactoryLogicSkillTest, SetToGemSkillShowsTheSkillPictureOfTheGemsKind) {
  // Row 0 of the board: R R B R Y.
  factory.SetToGemSkill(battle.Cell(2, 0));
  factory.SetToGemSkill(battle.Cell(4, 0));

  EXPECT_EQ(At(2, 0).stateTile, StateTile::Skill);
  EXPECT_EQ(At(2, 0).childDisplay->icon(), Engine::Sprites::GemBlueSkill);
  EXPECT_EQ(At(4, 0).childDisplay->icon(), Engine::Sprites::GemYellowSkill);
  EXPECT_EQ(At(2, 0).uGemId, "ugem_magic");
}

// Spoils worn by skills: the listing order is by lock state first, then cell order.
TEST_F(FactoryLogicSkillTest, ReduceHpBadTilesTakesLocksFirstThenTheFirstFrozenCells) {
  for (int x = 0; x < 4; ++x) Spoil(x, 0, StateLock::Freeze, 2);  // frozen ahead of the locks in cell order
  for (int x = 0; x < 3; ++x) Spoil(x, 3, StateLock::Lock, 2);
  Spoil(4, 4, StateLock::Ulti, 2);
  Spoil(3, 4, StateLock::Clone, 2);

  // Five cells lose 1 point each: the three locks, then (0,0) and (1,0). That uses up the limit,
  // so the remaining spoils keep their 2.
  factory.ReduceHpBadTiles(5, 1);

  for (int x = 0; x < 3; ++x) EXPECT_EQ(At(x, 3).hpBadEffect, 1) << "lock " << x;
  EXPECT_EQ(At(0, 0).hpBadEffect, 1);
  EXPECT_EQ(At(1, 0).hpBadEffect, 1);
  EXPECT_EQ(At(2, 0).hpBadEffect, 2);
  EXPECT_EQ(At(3, 0).hpBadEffect, 2);
  EXPECT_EQ(At(4, 4).hpBadEffect, 2);
  EXPECT_EQ(At(3, 4).hpBadEffect, 2);
}

TEST_F(FactoryLogicSkillTest, ReduceHpBadTilesEndsWornOutSpoils) {
  Spoil(0, 0, StateLock::Freeze, 1);
  Spoil(1, 0, StateLock::Lock, 1);

  // The limit of 10 exceeds the two spoils present, so both are worn from 1 to 0 and end.
  factory.ReduceHpBadTiles(10, 1);

  EXPECT_EQ(At(0, 0).stateLock, StateLock::None);
  EXPECT_TRUE(At(0, 0).HasDisplay());  // ice melts, the gem stays
  EXPECT_FALSE(At(1, 0).HasDisplay());  // a block takes its gem with it
}

struct RemoveCase {
  const char* name;
  // Counts places in the listing order, so 2 covers the Lock and the Freeze but not the Ulti.
  int32_t maxNumberTiles;
  bool ultiRemoved;
  StateLock freezeAfter;
  int32_t lockHpAfter;
};

class RemoveAllBadTilesTest : public FactoryLogicSkillTest, public ::testing::WithParamInterface<RemoveCase> {};

TEST_P(RemoveAllBadTilesTest, RemovesUltiOutrightAndWearsTheOthersByAHundred) {
  const RemoveCase& c = GetParam();
  // Listing order: the Lock at (4,4), the Freeze at (2,3), then the Ulti at (0,0).
  Spoil(0, 0, StateLock::Ulti, 500);
  At(0, 0).uGemId.clear();
  Spoil(2, 3, StateLock::Freeze, 3);
  Spoil(4, 4, StateLock::Lock, 150);
  // Listening has to start before the call, since the event is posted during it.
  std::vector<std::any>& posted = Listen(EventID::GEM_SPECIAL_REMOVE_BAD_TILES);

  factory.RemoveAllBadTiles(c.maxNumberTiles);

  // The Ulti has 500 points, so wear of 100 would leave it standing at 400. Its display being gone
  // shows that it was removed outright.
  EXPECT_EQ(!At(0, 0).HasDisplay(), c.ultiRemoved);
  EXPECT_EQ(At(2, 3).stateLock, c.freezeAfter);
  EXPECT_EQ(At(4, 4).hpBadEffect, c.lockHpAfter);
  EXPECT_EQ(At(4, 4).stateLock, StateLock::Lock);
  ASSERT_EQ(posted.size(), 1u);
  // The pointer form of any_cast gives null on another payload type instead of throwing, so the
  // next assertion can report it.
  const auto* listed = std::any_cast<TileList>(&posted[0]);
  ASSERT_NE(listed, nullptr);
  ASSERT_EQ(listed->size(), 3u);  // the whole list, past the limit too
  EXPECT_EQ((*listed)[0].Get(), &battle.Cell(4, 4));
  EXPECT_EQ((*listed)[1].Get(), &battle.Cell(2, 3));
  EXPECT_EQ((*listed)[2].Get(), &battle.Cell(0, 0));
}

// The Lock goes from 150 to 50 once the limit reaches 1, and the Freeze, with 3 points, ends once
// it reaches 2. A limit of 0 changes no cell, yet the full list of three is still posted.
INSTANTIATE_TEST_SUITE_P(Limits, RemoveAllBadTilesTest,
                         ::testing::Values(RemoveCase{"All", 3, true, StateLock::None, 50},
                                           RemoveCase{"FirstTwo", 2, false, StateLock::None, 50},
                                           RemoveCase{"FirstOne", 1, false, StateLock::Freeze, 50},
                                           RemoveCase{"None", 0, false, StateLock::Freeze, 150}),
                         [](const ::testing::TestParamInfo<RemoveCase>& info) { return std::string(info.param.name); });

TEST_F(FactoryLogicSkillTest, RandomCompanionCastAsksOnlyWithACompanionAndAlwaysPosts) {
  struct Case {
    const char* name;
    std::optional<bool> hasCompanion;  // nullopt: nobody answers
    int casts;
  };
  for (const Case& c : {Case{"unset", std::nullopt, 0}, Case{"none", false, 0}, Case{"one", true, 1}}) {
    // Drops the answer set by the previous row; the "unset" row depends on there being no
    // hasEquippedCompanion at all.
    FactoryLogicSkill::ClearCallbacks();
    int casts = 0;
    FactoryLogicSkill::onRandomActiveBaby = [&] { ++casts; };
    if (c.hasCompanion) FactoryLogicSkill::hasEquippedCompanion = [v = *c.hasCompanion] { return v; };
    // Called anew on each pass, and the check below expects exactly one post, so the record has to
    // start empty with every call.
    std::vector<std::any>& posted = Listen(EventID::GEM_SPECIAL_ACTIVE_RANDOM_BB);

    factory.ActiveRandomSkillBaby(*player, *enemy);

    EXPECT_EQ(casts, c.casts) << c.name;
    EXPECT_EQ(posted.size(), 1u) << c.name;
  }
}

}  // namespace
}  // namespace Vexlar
