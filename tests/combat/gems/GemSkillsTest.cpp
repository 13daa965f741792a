/*
 * Exercises the gem skills that MakeGemSkill builds from data records, against a real player and
 * boss in a running battle. The fixture wires units, buffs and equipped skills into the battle and
 * advances it to the first swipe. Tests then either call a skill directly through Fire, or equip
 * it and let a swipe or a tap on the board trigger it. Results are read from three places: the
 * activation record the skill fills, the events it posts, and the units and cells it changes.
 * Event logs and static callbacks must be attached before the action they are meant to observe.
 */
#include "combat/gems/GemSkillKinds.h"

#include <gtest/gtest.h>

#include <any>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/board/ChildTile.h"
#include "battle/board/GameBoard.h"
#include "battle/board/TileComponent.h"
#include "battle/loop/BattleFixture.h"
#include "battle/loop/GamePlay.h"
#include "combat/battle/CombatUnits.h"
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
#include "support/EventProbe.h"

namespace Vexlar {
namespace {

using S = GamePlayState;

// The gems' skills as a test equips them: by owned gem id, built through the kinds' factory.
class EquippedGemSkills : public IBattleGemSkills {
 public:
  // The transparent comparator std::less<> lets Find look up a string_view without building a
  // std::string. In the board tests below, a plain line fires the basic entry, while a line
  // holding a skill gem fires the active one.
  std::map<std::string, std::unique_ptr<BaseSkillGem>, std::less<>> basic;
  std::map<std::string, std::unique_ptr<BaseSkillGem>, std::less<>> active;

  const BaseSkillGem* GetSkillBasic(std::string_view uGemId) const override { return Find(basic, uGemId); }
  const BaseSkillGem* GetSkillActive(std::string_view uGemId) const override { return Find(active, uGemId); }

 private:
  // An id that was never equipped gives null rather than an error. The pointer is borrowed: the
  // map keeps ownership, so replacing an entry invalidates it.
  static const BaseSkillGem* Find(const std::map<std::string, std::unique_ptr<BaseSkillGem>, std::less<>>& skills,
                                  std::string_view uGemId) {
    auto it = skills.find(uGemId);
    return it != skills.end() ? it->second.get() : nullptr;
  }
};

// A live 5 x 5 battle whose units are the combat's: the player (1000 hp, 200 mana; physical attack
// 100, magic 80, heal 30, mana 20 per gem) and the boss (5000 hp, no armour or resist, a move
// countdown of 4), each with a buff handler, and the gem skills the test equips.
class GemSkillsTest : public ::testing::Test {
 protected:
  GemSkillsTest() {
    stats.unitStat.Hp = 1000;
    stats.unitStat.Mp = 200;
    stats.unitStat.physicAtk = 100;
    stats.unitStat.magicAtk = 80;
    stats.unitStat.RegenHp = 30;
    stats.unitStat.RegenMp = 20;

    Engine::GameObject& playerObject = Engine::GameObject::Create("Player");
    player = &playerObject.AddComponent<Player>();
    playerBuffs = &playerObject.AddComponent<BuffHandler>();
    player->buffHandler = playerBuffs;
    // The player points at the fixture's own stats rather than a copy, so a test may still change
    // an attack value after the battle has begun, as the transfer test does with physicAtk.
    player->tempData = &stats;

    Engine::GameObject& enemyObject = Engine::GameObject::Create("Enemy");
    enemy = &enemyObject.AddComponent<Enemy>();
    enemyBuffs = &enemyObject.AddComponent<BuffHandler>();
    enemy->buffHandler = enemyBuffs;
    enemy->maxHp = 5000;
    // Like maxHp, this has to be in place before Begin, because the run to the first swipe derives
    // the current countdown and hit points from it.
    enemy->speedMove = 4;

    combat = std::make_shared<CombatUnits>(player, enemy, battle.board, random);
    battle.gamePlay->units = combat;
    // The component refers to the same object as the fixture, so skills a test adds to the maps
    // later are seen by the battle already under way.
    battle.gamePlay->gameObject().AddComponent<BattleGemSkills>().source = equipped;
    battle.Begin(Testing::kOpenBoard);
    // The start data (the units' hit points, mana and countdown) is set on the way to the first move.
    EXPECT_TRUE(battle.RunUntil(S::Swipe));
  }
  ~GemSkillsTest() override {
    // These callbacks are static and outlive the test, while the lambdas stored in them capture
    // locals of a test body by reference. Left in place, they would be called by a later test with
    // dangling references.
    FactoryLogicSkill::ClearCallbacks();
    Player::ClearCallbacks();
    Enemy::ClearCallbacks();
  }

  // Returns a reference so that the caller can add numbers, buffs or effects before passing the
  // record to MakeGemSkill. The id comes from the kind alone, so two records of the same kind
  // share an id.
  BaseSkillGemData& Record(const std::string& kind, float scaleValue = 1.0f) {
    BaseSkillGemData& record = records.emplace_back();
    record.id = "sg_" + kind;
    record.kind = kind;
    record.scaleValue = scaleValue;
    return record;
  }
  // The id uses the size after insertion, so the first buff is buff_1. Each buff carries one
  // effect entry and lasts 3.
  const BuffInformation& Buff(NameBuff name, TypeBuff type, int32_t value) {
    BuffInformation& buff = buffs.emplace_back();
    buff.id = "buff_" + std::to_string(buffs.size());
    buff.nameBuff = name;
    buff.durationBuff = 3;
    buff.dataBuff.map()[type] = value;
    return buff;
  }
  static bool Carries(const BuffHandler& handler, const BuffInformation& buff) {
    for (const BuffHandler::ActiveBuff& active : handler.listBuff()) {
      // Buffs are matched by address, not by id or content, so an equal copy would not count as
      // the same buff.
      if (active.buffInfo == &buff) return true;
    }
    return false;
  }

  // Fires a skill as a tapped special gem does (one activation, idClear 0).
  DataActiveSkillGem Fire(const BaseSkillGem& skill, int x = 0, int y = 0) {
    // Bypasses the board: the cell at (x, y) is only named as the cleared tile and need not hold a
    // special gem. The skill writes its results into this record, which is then returned for
    // checking.
    DataActiveSkillGem data(0, TileList{&battle.Cell(x, y)}, 1, 1);
    skill.ActiveGemSkill(*combat, data);
    return data;
  }

  // Records every post of `id` (its payload).
  std::vector<std::any>& Listen(EventID id) { return probe.Listen(id); }
  static std::vector<DataActiveSkillGem> Activations(const std::vector<std::any>& log) {
    std::vector<DataActiveSkillGem> out;
    // The cast throws if a payload has another type, so only a log of ACTIVE_SKILL_GEM posts may
    // be passed in.
    for (const std::any& payload : log) out.push_back(std::any_cast<DataActiveSkillGem>(payload));
    return out;
  }

  // Writes the lock and its remaining strength straight into the cell's child, with no event and
  // no game rule involved.
  void Spoil(int x, int y, StateLock lock, int32_t hp) {
    battle.Cell(x, y).Child().stateLock = lock;
    battle.Cell(x, y).Child().hpBadEffect = hp;
  }
  int CountCells(const std::function<bool(const TileComponent&)>& test) const {
    int n = 0;
    // Empty slots in the cell list are skipped before the predicate sees them. The conditional
    // applies to the whole `cell && test(*cell)`, so each match adds exactly 1.
    for (const auto& cell : battle.board->cells) n += cell && test(*cell) ? 1 : 0;
    return n;
  }
  int SkillGems() const {
    return CountCells([](const TileComponent& t) { return t.GetStateTile() == StateTile::Skill; });
  }

  Testing::BattleFixture battle;
  // A fixed seed makes the draws repeat from run to run, so the random cast test sees the same
  // sequence each time.
  Engine::Random random{7};
  PlayerTempData stats;
  // A deque keeps references to existing elements valid when more are appended. Record and Buff
  // hand out such references, and a vector would break them on growth.
  std::deque<BaseSkillGemData> records;
  std::deque<BuffInformation> buffs;
  Testing::EventProbe probe;
  // Borrowed pointers: the components belong to the game objects they were added to, and the
  // fixture never deletes them.
  Player* player = nullptr;
  Enemy* enemy = nullptr;
  BuffHandler* playerBuffs = nullptr;
  BuffHandler* enemyBuffs = nullptr;
  std::shared_ptr<CombatUnits> combat;
  std::shared_ptr<EquippedGemSkills> equipped = std::make_shared<EquippedGemSkills>();
};

// --- Every kind: its hit, heal or mana at scale 1.5, the fields it fills, and what follows -------

struct KindCase {
  // Becomes the suffix of the generated test name, so it must be unique and made of letters,
  // digits or underscores. The kind below may repeat, as it does for the cases that only vary a
  // number.
  const char* name;
  const char* kind;
  // Optional settings copied into the record. An empty map makes the skill fall back on its
  // defaults.
  std::map<std::string, double> numbers;
  // Expected amounts, checked against the returned record, the posted event and the units' totals.
  // Fractions are cut off: a quarter of 150 damage is 37.5, listed as 37 hit points.
  int32_t physic, magic, hp, mana;
  bool posts;  // ACTIVE_SKILL_GEM
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages instead of its raw bytes.
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class GemSkillKindTest : public GemSkillsTest, public ::testing::WithParamInterface<KindCase> {
 protected:
  // Runs after the base constructor has reached the first swipe. Any earlier, the start data would
  // overwrite the 500 hit points set here.
  void SetUp() override {
    // Room to heal and to see the spoils: six worn-down cells, every one a gem the toolbox can reach.
    player->currentHp = 500;
    // Five cells in row 4 and one in row 3 make six. Strength 3 leaves room to tell a cell
    // weakened by one (2) from an untouched one (3) and from a cleansed one (no lock).
    for (int x = 0; x < 5; ++x) Spoil(x, 4, StateLock::Poison, 3);
    Spoil(0, 3, StateLock::Poison, 3);
  }
};

// Gives every kind the same surroundings, with both buffs on the record, a wounded player and
// spoiled cells, then checks every possible side effect. A kind that does something belonging to
// another kind therefore fails here as well.
TEST_P(GemSkillKindTest, FillsTheRecordActsAndReports) {
  const KindCase& c = GetParam();
  BaseSkillGemData& record = Record(c.kind, 1.5f);
  record.numbers = c.numbers;
  // Set on the record for all kinds, including those that must ignore it. The later checks compare
  // addresses, so they look for exactly these two buffs.
  const BuffInformation& curse = Buff(NameBuff::BOSS_BUFF_ARMOUR, TypeBuff::IncArmour, -10);
  const BuffInformation& boon = Buff(NameBuff::BuffAllDmg, TypeBuff::IncPhys, 20);
  record.enemyBuff = &curse;
  record.playerBuff = &boon;
  std::unique_ptr<BaseSkillGem> skill = MakeGemSkill(record);
  ASSERT_NE(skill, nullptr);

  std::vector<std::any>& reported = Listen(EventID::ACTIVE_SKILL_GEM);
  std::vector<std::any>& shots = Listen(EventID::GEM_SPECIAL_DEAL_DAMAGE);
  std::vector<std::any>& created = Listen(EventID::GEM_SPECIAL_ACTIVE_CREATE_SKILL_GEM);
  std::vector<std::any>& cleansed = Listen(EventID::GEM_SPECIAL_REMOVE_BAD_TILES);
  std::vector<std::any>& babyCasts = Listen(EventID::GEM_SPECIAL_ACTIVE_RANDOM_BB);
  // Stays at -1 if the callback never runs, which keeps "no heal shown" apart from a heal of 0.
  int shownHeal = -1;
  Player::onRegenSpecialGem = [&shownHeal](int32_t healed, int32_t, int32_t) { shownHeal = healed; };
  const int32_t countdown = enemy->nextTurnMove;
  const std::string kind = c.kind;

  const DataActiveSkillGem data = Fire(*skill);

  EXPECT_EQ(data.physicDmgDeal, c.physic);
  EXPECT_EQ(data.magicDmgDeal, c.magic);
  EXPECT_EQ(data.hpRegen, c.hp);
  EXPECT_EQ(data.manaRegen, c.mana);
  // The boss has no armour or resist, so both hits come off in full: SpecialDealDmg leaves 5000 -
  // 150 - 120 = 4730.
  EXPECT_EQ(enemy->currentHp, 5000 - c.physic - c.magic);
  EXPECT_EQ(player->currentHp, 500 + c.hp);
  // Mana stands at 0 when the skill fires, so the total equals the gain.
  EXPECT_EQ(player->currentMana, c.mana);
  if (c.posts) {
    // Must be an ASSERT, since the next line reads the first element.
    ASSERT_EQ(reported.size(), 1u);
    const auto sent = std::any_cast<DataActiveSkillGem>(reported[0]);
    EXPECT_EQ(sent.physicDmgDeal, c.physic);
    EXPECT_EQ(sent.magicDmgDeal, c.magic);
    EXPECT_EQ(sent.hpRegen, c.hp);
    EXPECT_EQ(sent.manaRegen, c.mana);
    EXPECT_EQ(sent.idClear, 0);
    EXPECT_EQ(sent.totalTimesActive, 1);
    EXPECT_EQ(sent.timeActive, 1);
  } else {
    EXPECT_TRUE(reported.empty());
  }

  // Only the kinds that say so curse the boss, buff the player, delay the boss or change the board.
  EXPECT_EQ(Carries(*enemyBuffs, curse), kind == "PhysicCurseDmgReduce" || kind == "MagicCurseReduceDmg");
  EXPECT_EQ(Carries(*playerBuffs, boon), kind == "ManaBuffDamage");
  // A missing number counts as one turn, so the plain stun case expects countdown + 1 and the case
  // with numberTurnDelay 2 expects countdown + 2.
  const int32_t delay = kind == "MagicStunEnemy" ? static_cast<int32_t>(record.Number("numberTurnDelay", 1)) : 0;
  EXPECT_EQ(enemy->nextTurnMove, countdown + delay);
  EXPECT_EQ(shots.size(), kind == "SpecialDealDmg" ? 1u : 0u);
  // Counts the whole board rather than a difference, which relies on the opening layout holding no
  // skill gems.
  EXPECT_EQ(SkillGems(), kind == "HealCreateSkillGem" ? 1 : kind == "SpecialCreateGemSkill" ? 3 : 0);
  if (kind == "SpecialCreateGemSkill") {
    ASSERT_EQ(created.size(), 1u);
    const auto tiles = std::any_cast<TileList>(created[0]);
    // A set exposes a tile listed twice: three entries with a repeat would give only two distinct
    // pointers.
    std::set<TileComponent*> distinct;
    for (const auto& tile : tiles) {
      distinct.insert(tile.Get());
      EXPECT_EQ(tile->GetStateTile(), StateTile::Skill);
    }
    EXPECT_EQ(distinct.size(), 3u);
  } else {
    EXPECT_TRUE(created.empty());
  }
  const auto hpIs = [](int32_t hp) {
    // The strength is captured by value because the returned predicate outlives this call.
    return [hp](const TileComponent& t) { return t.GetStateLock() == StateLock::Poison && t.Child().hpBadEffect == hp; };
  };
  if (kind == "HealReduceHpBadTiles") {
    // Five of the six spoiled cells drop from 3 to 2 and one stays at 3, so the skill reaches five
    // cells and takes one point from each.
    EXPECT_EQ(CountCells(hpIs(2)), 5);
    EXPECT_EQ(CountCells(hpIs(3)), 1);
  } else if (kind == "SpecialRemoveBadTiles") {
    EXPECT_EQ(CountCells([](const TileComponent& t) { return t.GetStateLock() != StateLock::None; }), 0);
  } else {
    EXPECT_EQ(CountCells(hpIs(3)), 6);
  }
  EXPECT_EQ(cleansed.size(), kind == "SpecialRemoveBadTiles" ? 1u : 0u);
  // Several kinds heal, but only the cleansing one reports through onRegenSpecialGem. HealOnly
  // also restores 45, yet leaves this at -1.
  EXPECT_EQ(shownHeal, kind == "SpecialRemoveBadTiles" ? c.hp : -1);
  // The random cast posts its event whether or not a companion answers; here it is never drawn.
  if (kind != "ManaRandomCastSkillBaby") {
    EXPECT_TRUE(babyCasts.empty());
  }
}

// physical 100 x 1.5, magic 80 x 1.5, heal 30 x 1.5, mana 20 x 1.5.
INSTANTIATE_TEST_SUITE_P(
    Kinds, GemSkillKindTest,
    ::testing::Values(KindCase{"PhysicOnly", "PhysicOnly", {}, 150, 0, 0, 0, true},
                      KindCase{"MagicOnly", "MagicOnly", {}, 0, 120, 0, 0, true},
                      KindCase{"HealOnly", "HealOnly", {}, 0, 0, 45, 0, true},
                      KindCase{"ManaOnly", "ManaOnly", {}, 0, 0, 0, 30, true},
                      KindCase{"PhysicCurseDmgReduce", "PhysicCurseDmgReduce", {}, 150, 0, 0, 0, true},
                      KindCase{"MagicCurseReduceDmg", "MagicCurseReduceDmg", {}, 0, 120, 0, 0, true},
                      KindCase{"PhysicTransferHp", "PhysicTransferHp", {}, 150, 0, 15, 0, true},
                      KindCase{"PhysicTransferHpQuarter", "PhysicTransferHp", {{"percentRegen", 0.25}}, 150, 0, 37, 0,
                               true},
                      KindCase{"MagicStunEnemy", "MagicStunEnemy", {}, 0, 120, 0, 0, true},
                      KindCase{"MagicStunEnemyTwoTurns", "MagicStunEnemy", {{"numberTurnDelay", 2}}, 0, 120, 0, 0,
                               true},
                      KindCase{"ManaBuffDamage", "ManaBuffDamage", {}, 0, 0, 0, 30, true},
                      KindCase{"ManaRandomCastSkillBaby", "ManaRandomCastSkillBaby", {}, 0, 0, 0, 30, true},
                      KindCase{"HealCreateSkillGem", "HealCreateSkillGem", {}, 0, 0, 45, 0, true},
                      KindCase{"HealReduceHpBadTiles", "HealReduceHpBadTiles", {}, 0, 0, 45, 0, true},
                      KindCase{"SpecialDealDmg", "SpecialDealDmg", {}, 150, 120, 0, 0, true},
                      KindCase{"SpecialCreateGemSkill", "SpecialCreateGemSkill", {}, 0, 0, 45, 0, true},
                      KindCase{"SpecialRemoveBadTiles", "SpecialRemoveBadTiles", {}, 0, 0, 45, 0, true},
                      KindCase{"SpecialRandomCastSkill", "SpecialRandomCastSkill", {}, 0, 0, 0, 0, false}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

TEST_F(GemSkillsTest, UnknownKindHasNoSkillAndOtherUnitsAreLeftAlone) {
  // The factory answers an unrecognised kind with null, so a caller has to check before using the
  // result.
  EXPECT_EQ(MakeGemSkill(Record("PhysicTwice")), nullptr);

  // Without the combat's units there is nobody to hit: nothing is filled and nothing is posted.
  std::vector<std::any>& reported = Listen(EventID::ACTIVE_SKILL_GEM);
  // This local hides the fixture's deque of the same name inside this test. Record() still appends
  // to the deque.
  BattleUnitRecords records;
  std::unique_ptr<BaseSkillGem> skill = MakeGemSkill(Record("SpecialDealDmg"));
  DataActiveSkillGem data(1, {}, 1, 1);
  skill->ActiveGemSkill(records, data);
  EXPECT_EQ(data.physicDmgDeal, 0);
  EXPECT_EQ(data.magicDmgDeal, 0);
  EXPECT_TRUE(reported.empty());
  EXPECT_EQ(enemy->currentHp, 5000);
}

TEST_F(GemSkillsTest, TheBossEffectIsNamedEachTimeTheSkillFires) {
  // Has to exist before the skill fires, or the logged line would not be captured.
  Engine::LogCapture capture;
  BaseSkillGemData& record = Record("SpecialRandomCastSkill");
  record.objParticleEnemy = "FxPrismBurst";
  // The temporary skill lives until the end of the full expression, so it is still valid while
  // Fire uses it.
  Fire(*MakeGemSkill(record));
  EXPECT_TRUE(capture.Contains("FxPrismBurst"));
}

// --- Through the board's clears -----------------------------------------------------------------

// Swapping (2,1) up into (2,0) lines up four R in the top row, and nothing else.
constexpr std::string_view kLineOfFour =
    "R R B R Y\n"
    "B Y R B G\n"
    "Y G Y Y R\n"
    "G B R G B\n"
    "R Y B R Y\n";

// Follows one swipe from the board to the boss: a line of four yields two activations of the skill
// equipped for the R gems, numbered 1 and 2 out of 2.
TEST_F(GemSkillsTest, LineOfFourFiresTheBasicSkillTwice) {
  equipped->basic["ugem_physic"] = MakeGemSkill(Record("PhysicOnly"));
  battle.LayOut(kLineOfFour);
  ASSERT_TRUE(battle.RunUntil(S::Swipe));
  std::vector<std::any>& reported = Listen(EventID::ACTIVE_SKILL_GEM);

  battle.Swipe(2, 1, 2, 0);
  // Both activations have been posted by the time the loop reaches Merge, so the log can be read
  // here.
  ASSERT_TRUE(battle.RunUntil(S::Merge));

  const std::vector<DataActiveSkillGem> fired = Activations(reported);
  ASSERT_EQ(fired.size(), 2u);
  for (size_t i = 0; i < fired.size(); ++i) {
    EXPECT_EQ(fired[i].physicDmgDeal, 100);
    EXPECT_EQ(fired[i].totalTimesActive, 2);
    EXPECT_EQ(fired[i].timeActive, static_cast<int32_t>(i) + 1);
    EXPECT_EQ(fired[i].idClear, 1);
    // Each activation carries the full line of four tiles, not a share of it.
    EXPECT_EQ(fired[i].listTilesClear.size(), 4u);
  }
  // Two hits of 100 at scale 1.0: 5000 - 200.
  EXPECT_EQ(enemy->currentHp, 4800);
}

TEST_F(GemSkillsTest, StunFiredTwiceInOneMoveDelaysTheBossOnce) {
  // The basic skill would hit physically; the skill gem in the line fires the equipped one instead.
  equipped->basic["ugem_physic"] = MakeGemSkill(Record("PhysicOnly"));
  equipped->active["ugem_physic"] = MakeGemSkill(Record("MagicStunEnemy"));
  battle.LayOut(kLineOfFour);
  // Turns one gem of the coming line into a skill gem. It follows LayOut because the layout
  // decides what each cell holds.
  combat->factory().SetToGemSkill(battle.Cell(0, 0));
  ASSERT_TRUE(battle.RunUntil(S::Swipe));
  std::vector<std::any>& reported = Listen(EventID::ACTIVE_SKILL_GEM);
  const int32_t countdown = enemy->nextTurnMove;

  battle.Swipe(2, 1, 2, 0);
  ASSERT_TRUE(battle.RunUntil(S::Merge));

  const std::vector<DataActiveSkillGem> fired = Activations(reported);
  ASSERT_EQ(fired.size(), 2u);
  EXPECT_EQ(fired[0].magicDmgDeal, 80);
  EXPECT_EQ(fired[1].magicDmgDeal, 80);
  // A sum of zero shows that the basic physical skill did not fire alongside the equipped one.
  EXPECT_EQ(fired[0].physicDmgDeal + fired[1].physicDmgDeal, 0);
  // The move counted (one off the countdown), then one turn of delay, not two.
  EXPECT_EQ(enemy->nextTurnMove, countdown - 1 + 1);
}

// --- The chance to cast a companion skill ---------------------------------------------------------

TEST_F(GemSkillsTest, RandomCastHappensExactlyOnTheDrawsBelowTheChance) {
  int casts = 0;
  FactoryLogicSkill::hasEquippedCompanion = [] { return true; };
  FactoryLogicSkill::onRandomActiveBaby = [&casts] { ++casts; };
  std::unique_ptr<BaseSkillGem> skill = MakeGemSkill(Record("ManaRandomCastSkillBaby"));
  // The same generator state, drawn alongside: it tells which draw each activation saw.
  Engine::Random reference = random;

  std::set<int> casting, silent;
  // With 100 possible draws, 2000 firings give each value about 20 chances to appear, enough for
  // both sets to fill completely.
  for (int i = 0; i < 2000; ++i) {
    const int before = casts;
    Fire(*skill);
    // Stays in step only while each firing takes exactly one draw from the generator. An extra or
    // skipped draw would pair casts with the wrong numbers.
    const int draw = reference.Range(0, 100);
    (casts > before ? casting : silent).insert(draw);
  }

  std::set<int> below, rest;
  // Splits the draws into 0 to 24, which must cast, and 25 to 99, which must not. A value that did
  // both would land in both observed sets and fail the comparison.
  for (int r = 0; r < 100; ++r) (r < 25 ? below : rest).insert(r);
  EXPECT_EQ(casting, below);  // every one of the 100 draws was seen: 25 cast, 75 did not
  EXPECT_EQ(silent, rest);
}

// --- Transfer of damage into hit points -------------------------------------------------------------

TEST_F(GemSkillsTest, TransferHealsAShareOfTheDamageUntouchedByHealBuffs) {
  stats.unitStat.physicAtk = 57;
  player->currentHp = 500;
  // The heal buff is active before the skill fires, so any influence on the transfer would move
  // the gain away from 5.
  playerBuffs->AddBuff(Buff(NameBuff::BuffAllDmg, TypeBuff::IncHp, 50));
  std::vector<RegenHPType> sources;
  Player::onChangeBarHp = [&sources](int32_t, int32_t, RegenHPType type) { sources.push_back(type); };

  const DataActiveSkillGem data = Fire(*MakeGemSkill(Record("PhysicTransferHp")));

  EXPECT_EQ(data.physicDmgDeal, 57);
  // A tenth of 57 is 5.7, cut down to 5; rounding would have given 6.
  EXPECT_EQ(data.hpRegen, 5);
  EXPECT_EQ(player->currentHp, 505);
  // One entry means the bar changed once, and its type marks the gain as Other.
  EXPECT_EQ(sources, std::vector<RegenHPType>{RegenHPType::Other});
}

// --- Tapping the special gem -------------------------------------------------------------------------

struct TapCase {
  const char* name;
  const char* equippedKind;  // null: nothing equipped on the special gem
  size_t activations;
  int32_t bossHp;
};

void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

class SpecialGemTapTest : public GemSkillsTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(SpecialGemTapTest, TheGemGoesAndOnlyAnEquippedSkillFires) {
  const TapCase& c = GetParam();
  // A basic skill on the special gem must never fire for a tap.
  equipped->basic["ugem_special"] = MakeGemSkill(Record("HealOnly"));
  if (c.equippedKind != nullptr) equipped->active["ugem_special"] = MakeGemSkill(Record(c.equippedKind));
  // The S in the corner is the special gem. No three equal gems stand in line, so the tap is the
  // only thing that can fire a skill.
  battle.LayOut("S R B R Y\nB Y G B G\nY G Y Y R\nG B R G B\nR Y B R Y\n");
  ASSERT_TRUE(battle.RunUntil(S::Swipe));
  std::vector<std::any>& reported = Listen(EventID::ACTIVE_SKILL_GEM);
  player->currentHp = 500;  // room for a heal, should one wrongly fire

  // Pressing and releasing on the same cell makes a tap. The checks follow without running the
  // loop again, so the gem's removal and the skill's effect must both happen within these two
  // calls.
  battle.Press(0, 0);
  battle.Release(0, 0);

  // Holds for both cases: the gem is used up even when nothing is equipped on it.
  EXPECT_TRUE(battle.Cell(0, 0).Child().IsEmpty());
  const std::vector<DataActiveSkillGem> fired = Activations(reported);
  ASSERT_EQ(fired.size(), c.activations);
  for (const DataActiveSkillGem& data : fired) {
    EXPECT_EQ(data.idClear, 0);
    EXPECT_EQ(data.totalTimesActive, 1);
    EXPECT_EQ(data.timeActive, 1);
    ASSERT_EQ(data.listTilesClear.size(), 1u);
    EXPECT_EQ(data.listTilesClear[0].Get(), &battle.Cell(0, 0));
  }
  EXPECT_EQ(enemy->currentHp, c.bossHp);
  // The basic HealOnly skill would have raised this to 530, so an unchanged 500 shows it stayed
  // silent.
  EXPECT_EQ(player->currentHp, 500);
}

// At scale 1.0 the equipped skill deals 100 physical and 80 magic, leaving the boss at 4820.
INSTANTIATE_TEST_SUITE_P(Taps, SpecialGemTapTest,
                         ::testing::Values(TapCase{"NothingEquipped", nullptr, 0, 5000},
                                           TapCase{"DealDamageEquipped", "SpecialDealDmg", 1, 5000 - 100 - 80}),
                         [](const ::testing::TestParamInfo<TapCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Vexlar
