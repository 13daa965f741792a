/*
 * Follows a battle's end from mission figures to stars, gold, saved profile and popup. The first
 * tests drive MissionManager alone: StartMissions sets the stage, JudgeMissions or a direct value
 * gives the stars, and the reward builders turn them into a list. The ResultBattle tests install
 * the whole result over a profile in memory, hand over a win or loss and compare the profile, the
 * store, the quest calls and the popups. The last ones cover mission texts, the scene each leave
 * button loads and the popup layout.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/board/GameBoard.h"
#include "battle/input/GameSwipeState.h"
#include "battle/loop/BattleFixture.h"
#include "battle/loop/GamePlay.h"
#include "battle/resolve/MissionManager.h"
#include "combat/TwoUnits.h"
#include "combat/battle/CombatUnits.h"
#include "combat/buffs/BuffHandler.h"
#include "combat/result/BattleResult.h"
#include "combat/result/PopupResult.h"
#include "combat/units/Enemy.h"
#include "combat/units/Player.h"
#include "data/ContentCheck.h"
#include "data/DynamicValue.h"
#include "data/profile/BabyBossDataManager.h"
#include "data/profile/ItemDataManager.h"
#include "data/profile/PlayerData.h"
#include "data/profile/ProfileFixture.h"
#include "data/progress/CampaignDataManager.h"
#include "data/progress/PlayerTempData.h"
#include "engine/Runtime.h"
#include "engine/assets/AssetSource.h"
#include "engine/input/PointerInput.h"
#include "engine/object/GameObject.h"
#include "engine/random/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"
#include "services/RewardedAds.h"

namespace Vexlar {
namespace {

using Testing::BattleFixture;
using Testing::ShippedGameData;
using M = MissionType;

// The default title keeps a {0} placeholder, which is where a mission's text puts `require`.
StageMissionData Mission(MissionType type, int32_t require, std::string title = "title {0}") {
  return StageMissionData{std::move(title), type, require};
}

PriceData Gold(int32_t amount) { return PriceData(amount, Currency::GOLD); }

// --- Missions and stars --------------------------------------------------------------------------

struct MissionCase {
  const char* name;
  MissionType type;
  int32_t require;
  int32_t cleared;  // put on the counter the kind reads
  PlayerFigures player;
  bool met;
};

class MissionJudging : public ::testing::TestWithParam<MissionCase> {};

// Only the counter belonging to the case's kind gets `cleared` and the others stay 0. In the gem
// cases that expect a pass, a kind reading the wrong counter would therefore compare 0 and fail.
TEST_P(MissionJudging, EachKindReadsItsFigureWithItsComparison) {
  const MissionCase& c = GetParam();
  Engine::Runtime runtime;
  MissionManager& manager = Engine::GameObject::Create("Battle").AddComponent<MissionManager>();
  manager.totalClearGemPhysic = c.type == M::TOTAL_GEM_PHYSIC ? c.cleared : 0;
  manager.totalClearGemMagic = c.type == M::TOTAL_GEM_MAGIC ? c.cleared : 0;
  manager.totalClearGemHp = c.type == M::TOTAL_GEM_HP ? c.cleared : 0;
  manager.totalClearGemMana = c.type == M::TOTAL_GEM_MANA ? c.cleared : 0;
  manager.totalClearGemSpecial = c.type == M::TOTAL_GEM_SPEICAL ? c.cleared : 0;
  EXPECT_EQ(manager.IsMissionMet(Mission(c.type, c.require), c.player), c.met) << c.name;
}

// The order is move counter, hit points, maximum hit points. The counter reads one more than the
// moves made, so a boss killed on the 13th move is judged with 14.
const PlayerFigures kFresh{1, 1000, 1000};

// Gem kinds need strictly more than the value, so 30 of 30 fails and 31 passes. The turn kind
// needs a counter below the value: 14 passes against 15, and 15 does not. The hit point kind
// accepts equality: 500 of 1000 is 50% and passes, 499 is 49.9% and fails, and 1 of 3 is about
// 33.3% against 33. A maximum of 0 is never met, even when 0% is asked.
INSTANTIATE_TEST_SUITE_P(
    Table, MissionJudging,
    ::testing::Values(MissionCase{"none is never met", M::NONE, 0, 0, kFresh, false},
                      MissionCase{"kill is met by the win", M::KILL_ENEMY, 1, 0, kFresh, true},
                      MissionCase{"physic: exactly the value is not more", M::TOTAL_GEM_PHYSIC, 30, 30, kFresh, false},
                      MissionCase{"physic: one more", M::TOTAL_GEM_PHYSIC, 30, 31, kFresh, true},
                      MissionCase{"magic", M::TOTAL_GEM_MAGIC, 10, 11, kFresh, true},
                      MissionCase{"heal gems", M::TOTAL_GEM_HP, 10, 10, kFresh, false},
                      MissionCase{"mana", M::TOTAL_GEM_MANA, 10, 11, kFresh, true},
                      MissionCase{"special", M::TOTAL_GEM_SPEICAL, 2, 3, kFresh, true},
                      MissionCase{"turns: boss dead on the 13th move", M::REMAIN_TURN_MOVE, 15, 0, {14, 1, 1}, true},
                      MissionCase{"turns: on the 14th move", M::REMAIN_TURN_MOVE, 15, 0, {15, 1, 1}, false},
                      MissionCase{"hp: exactly half", M::REMAIN_HP, 50, 0, {5, 500, 1000}, true},
                      MissionCase{"hp: just under half", M::REMAIN_HP, 50, 0, {5, 499, 1000}, false},
                      // Integer division would read 1/3 as 0.
                      MissionCase{"hp: a third against 33%", M::REMAIN_HP, 33, 0, {5, 1, 3}, true},
                      MissionCase{"hp: no maximum", M::REMAIN_HP, 0, 0, {5, 0, 0}, false}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(MissionStars, MissionsAreJudgedInTheStageOrderIntoStars) {
  Engine::Runtime runtime;
  MissionManager& manager = Engine::GameObject::Create("Battle").AddComponent<MissionManager>();
  StageData stage;
  stage.id = "stage_test";
  stage.missions = {Mission(M::KILL_ENEMY, 1), Mission(M::TOTAL_GEM_PHYSIC, 30), Mission(M::REMAIN_HP, 50)};
  manager.StartMissions(&stage, 0, 0.3f);
  // 30 gems against "more than 30" fail, while the kill and 600 of 1000 hit points pass, which
  // gives {1, 0, 1} and two stars. With no star owned before, both are new.
  manager.totalClearGemPhysic = 30;
  manager.JudgeMissions({3, 600, 1000});
  EXPECT_EQ(manager.listMissions, (std::vector<int32_t>{1, 0, 1}));
  EXPECT_EQ(manager.starsCurStage, 2);
  EXPECT_EQ(manager.amountDiffStars, 2);

  StageData empty;  // a stage without missions gives no star
  // The same manager is started again, so this also shows that the first stage's judgements and
  // stars do not carry over.
  manager.StartMissions(&empty, 1, 0.3f);
  manager.JudgeMissions(kFresh);
  EXPECT_TRUE(manager.listMissions.empty());
  EXPECT_EQ(manager.starsCurStage, 0);
}

// --- Gold -----------------------------------------------------------------------------------------

struct GoldCase {
  const char* name;
  // Best result before this win. Zero means a first clear, which is what adds the first-clear
  // rewards.
  int32_t starsOld;
  int32_t starsNow;
  // Entry 0 is the price of the first star, entry 1 of the second, and so on.
  std::vector<int32_t> prices;
  // Fraction of the price paid for a star that was already owned.
  float share;
  int32_t gold;
};

class WinGold : public ::testing::TestWithParam<GoldCase> {};

TEST_P(WinGold, OwnedStarsPayTheShareAndNewStarsTheFullPrice) {
  const GoldCase& c = GetParam();
  Engine::Runtime runtime;
  // The short price lists log errors for their missing stars, and the capture takes them in.
  Engine::LogCapture log;
  MissionManager& manager = Engine::GameObject::Create("Battle").AddComponent<MissionManager>();
  StageData stage;
  stage.id = "stage_test";
  for (int32_t price : c.prices) stage.rewards.push_back(Gold(price));
  stage.firstRewards = {PriceData(2, Currency::DIAMOND)};
  manager.StartMissions(&stage, c.starsOld, c.share);
  // Sets the stars directly instead of judging missions, so each row tests the gold alone.
  manager.starsCurStage = c.starsNow;
  manager.BuildWinRewards();
  // The gold entry heads the list even when it is worth 0, as in the first clear without a star.
  // The assert guards the reads of element 0 below.
  ASSERT_FALSE(manager.listRewards.empty());
  EXPECT_EQ(manager.listRewards[0].currency, Currency::GOLD) << c.name;
  EXPECT_EQ(manager.listRewards[0].price, c.gold) << c.name;
  EXPECT_EQ(manager.totalGoldGain, c.gold) << c.name;
  // Only a first clear adds the first-clear rewards.
  EXPECT_EQ(manager.listRewards.size(), c.starsOld <= 0 ? 2u : 1u) << c.name;
}

// Owned stars pay the share whether or not they were met again, so 3 old stars with 1 met still
// give 30 + 60 + 90. With 2 owned and 3 met, the sum is 30 + 60 + 300 = 390. Fractions are cut
// off: 99 * 0.3 is 29.7 and pays 29. In the short replay, 100 and 200 at half pay 150 and the
// third star adds nothing. Cases are named by index because GoogleTest names may not contain the
// spaces and commas of `name`.
INSTANTIATE_TEST_SUITE_P(
    Table, WinGold,
    ::testing::Values(GoldCase{"first clear, 2 of 3", 0, 2, {100, 200, 300}, 0.3f, 300},
                      GoldCase{"replay of 2 stars, all 3 met", 2, 3, {100, 200, 300}, 0.3f, 390},
                      GoldCase{"replay of 3 stars, 1 met", 3, 1, {100, 200, 300}, 0.3f, 30 + 60 + 90},
                      GoldCase{"replay, nothing new", 2, 2, {100, 200, 300}, 0.3f, 30 + 60},
                      GoldCase{"first clear, no star", 0, 0, {100, 200, 300}, 0.3f, 0},
                      GoldCase{"share truncates", 1, 1, {99}, 0.3f, 29},
                      // Rewards shorter than the stars: the missing entries pay nothing.
                      GoldCase{"short array, first clear", 0, 3, {100}, 0.3f, 100},
                      GoldCase{"short array, replay", 3, 3, {100, 200}, 0.5f, 150}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(WinGold, AMissingRewardEntryIsLogged) {
  Engine::Runtime runtime;
  Engine::LogCapture log;
  MissionManager& manager = Engine::GameObject::Create("Battle").AddComponent<MissionManager>();
  StageData stage;
  stage.id = "stage_short";
  stage.rewards = {Gold(100)};
  manager.StartMissions(&stage, 0, 0.3f);
  manager.starsCurStage = 2;
  // Star 1 pays its 100. Star 2 has no entry, so it adds nothing and logs an error that counts
  // stars from 1.
  EXPECT_EQ(manager.GoldOfWin(), 100);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "stage 'stage_short' has no reward for star 2"));
}

TEST(LoseGold, ALossPaysTheConsolationAndJudgesNothing) {
  Engine::Runtime runtime;
  MissionManager& manager = Engine::GameObject::Create("Battle").AddComponent<MissionManager>();
  StageData stage;
  stage.missions = {Mission(M::KILL_ENEMY, 1)};
  manager.StartMissions(&stage, 0, 0.3f);
  // The fraction is cut off rather than rounded, so 500.9 pays 500. No judging takes place, which
  // is why the mission list stays empty although the stage has a mission.
  manager.BuildLoseRewards(500.9f);
  ASSERT_EQ(manager.listRewards.size(), 1u);
  EXPECT_EQ(manager.listRewards[0].price, 500);
  EXPECT_TRUE(manager.listMissions.empty());
}

// --- The end of a battle ----------------------------------------------------------------------------

class FakeAds : public IRewardedAds {
 public:
  bool IsRewardedLoaded() const override { return loaded; }
  // Calls back before returning, as if the video had been watched to its end. A test can therefore
  // check the grant straight after the tap, without running a frame.
  void ShowRewarded(std::function<void()> onWatched) override {
    ++shown;
    onWatched();
  }
  bool loaded = true;
  int shown = 0;
};

// Writes each call into one list as text, so a test can compare the order of the calls as well as
// their figures. The gem sizes are kept apart in `gems`.
class RecordingQuests : public IBattleQuests {
 public:
  void CheckQuestClearGem(const std::vector<QuestGemClear>& clears) override {
    calls.push_back("gems");
    gems = clears;
  }
  void CheckQuestClearSkillGem(int32_t count) override { calls.push_back("skill " + std::to_string(count)); }
  void CheckQuestUseItem(const std::vector<const ItemData*>& used) override {
    calls.push_back("boosters " + std::to_string(used.size()));
  }
  void CheckQuestWinStage() override { calls.push_back("win"); }
  std::vector<std::string> calls;
  std::vector<QuestGemClear> gems;
};

// A battle on the 5 x 5 open board with the combat's player (1000 hit points) and a boss, a profile
// over a memory store with the shipped catalogue, and the result installed on the battle canvas for
// `stage` (a stage made here: three missions, rewards [100, 200, 300], first-clear rewards of
// fragments and boosters).
class ResultBattle : public ::testing::Test, protected Testing::MemoryProfile {
 public:
  ResultBattle() {
    // These values are static and may still hold what an earlier test left, so they are reset here
    // and again in the destructor.
    DynamicValue::Reset();
    Engine::GameObject& battle = fx.gamePlay->gameObject();
    stats.unitStat.Hp = 1000;
    stats.unitStat.Mp = 100;
    const Testing::TwoUnits two = Testing::MakeTwoUnits(stats, &battle);
    player = two.player;
    enemy = two.enemy;
    enemy->maxHp = enemy->currentHp = 5000;
    enemy->speedMove = 9;
    bossAttack.id = "bs_attack";
    // The enemy gets the address only, so the attack is a member of the fixture and not a local of
    // this constructor.
    enemy->bossData.normalAtk = &bossAttack;
    units = std::make_shared<CombatUnits>(player, enemy, fx.board, random);
    fx.gamePlay->units = units;

    LoadProfile();

    stage.id = "stage_test";
    stage.missions = {Mission(M::KILL_ENEMY, 1), Mission(M::TOTAL_GEM_PHYSIC, 30), Mission(M::REMAIN_HP, 50)};
    stage.rewards = {Gold(100), Gold(200), Gold(300)};
    PriceData frag(5, Currency::FRAG);
    frag.bbFrag = Catalogue().babyBossData.GetData("bb_valkyrie");
    PriceData booster(2, Currency::ITEM);
    booster.item = Catalogue().itemData.GetData("item_hp_potion");
    stage.firstRewards = {frag, booster};
    language = ParseLanguageCsv(
        Engine::AssetSource(std::filesystem::path(VEXLAR_SOURCE_DIR) / "assets").ReadText("Data/language.csv"));
  }
  // Callbacks, the advertisement service and DynamicValue are shared by the whole process. Left in
  // place, they would reach the next test, with callbacks that may point to units already
  // destroyed.
  ~ResultBattle() override {
    Player::ClearCallbacks();
    Enemy::ClearCallbacks();
    RewardedAds::Install(nullptr);
    DynamicValue::Reset();
  }

  static const StaticData& Catalogue() { return ShippedGameData().staticData(); }

  // Installs the result as the combat does, over this test's profile; `bestStars` are recorded first.
  void Install(int32_t bestStars = 0) {
    // Earlier stars have to be recorded before the result is installed below, because they decide
    // between a first clear and a replay.
    if (bestStars > 0) {
      bool isNew = false;
      profile->campaignDataManager->RecordFinishStage(stage.id, bestStars, isNew);
      profile->Save(true);
    }
    // The stage is handed to the battle here, so a test that changes `stage` does so before
    // calling Install.
    fx.gamePlay->stage = stage;
    result = &InstallBattleResult(*Engine::GameObject::Find("BattleCanvas"), *fx.gamePlay, *units, profile.get(),
                                  &Catalogue(), &setting);
    // The installer takes neither quests nor a language table, so both are set on the finished
    // result. The popup gets a pointer to the fixture's table, which has to outlive it.
    result->quests = quests;
    result->popupWin->language = &language;
  }
  // Valid only after Install. Tests write the gem counters through it before End, since the win is
  // judged inside that call.
  MissionManager& Missions() { return *result->missions; }

  // Starts the battle and ends it at once with the player at `hp` of 1000 after `moves` moves.
  void End(bool isWin, int32_t hp = 1000, int32_t moves = 5) {
    fx.Begin(Testing::kOpenBoard);
    // The player's figures are written after Begin, so nothing the start sets can replace them.
    // The move counter is one ahead of the moves made: the default 5 moves give 6.
    player->maxHp = 1000;
    player->currentHp = hp;
    player->currentTurn = moves + 1;
    // Hands the end over directly, without the three seconds a played battle waits. Judging,
    // paying, saving and opening the popup are all done when this returns.
    fx.gamePlay->onHandleRewardsEndGame(isWin);
  }

  // Saved values as the store holds them now.
  int32_t StoredGold() const { return nlohmann::json::parse(store.GetString("playercurrencydata"))["GOLD"]; }
  nlohmann::json StoredStars() const { return nlohmann::json::parse(store.GetString("playercampaignsave")); }
  int32_t Frags() const { return profile->babyBossDataManager->GetFragCount("bb_valkyrie"); }
  // Gives -1 for a potion the profile does not own, to tell that from owning 0. The tests compare
  // with an earlier reading plus the reward, so they rely on the potion being owned from the
  // start.
  int32_t Potions() const {
    ItemDataManager::ItemPtr owned;
    return profile->itemDataManager->IsUnlock("item_hp_potion", owned) ? owned->quantity : -1;
  }
  // A path that leads to no object counts as not shown, so a negative check also passes for an
  // object that was never built.
  bool Shown(const std::string& path) const {
    Engine::GameObject* object = Engine::GameObject::Find(path);
    return object != nullptr && object->activeInHierarchy();
  }
  void Tap(const std::string& path) {
    Engine::GameObject* target = Engine::GameObject::Find(path, true);
    // A GoogleTest assert leaves only this helper. The calling test goes on and fails at its own
    // checks.
    ASSERT_NE(target, nullptr) << "no active object at " << path;
    const Engine::Vec2 centre = target->GetComponent<Engine::RectTransform>()->WorldRect().Center();
    // Press and release go to the same point at the control's centre and are routed at once, so
    // the button acts without a frame in between.
    fx.runtime.input().Route({Engine::PointerEvent::Kind::Press, centre});
    fx.runtime.input().Route({Engine::PointerEvent::Kind::Release, centre});
  }
  std::vector<std::string> Quantities(const PopupResultBase& popup) const {
    std::vector<std::string> out;
    for (const auto& element : popup.RewardElements()) out.push_back(element->textQuantity->text);
    return out;
  }

  // Declared first, so the battle is built before the units that join it and destroyed after the
  // fixture's other members.
  BattleFixture fx;
  Engine::Random random{7};
  PlayerTempData stats;
  BaseSkillBoss bossAttack;
  Player* player = nullptr;
  Enemy* enemy = nullptr;
  std::shared_ptr<CombatUnits> units;
  StageData stage;
  LanguageTable language;
  std::shared_ptr<RecordingQuests> quests = std::make_shared<RecordingQuests>();
  BattleResult* result = nullptr;
};

TEST_F(ResultBattle, AFirstClearPaysRecordsAndCommitsAtOnce) {
  Install();
  const int32_t gold = profile->GetCurrency(Currency::GOLD);
  const int32_t frags = Frags();
  const int32_t potions = Potions();
  Missions().totalClearGemPhysic = 30;  // not more than 30: the second mission fails
  End(true);

  EXPECT_EQ(Missions().listMissions, (std::vector<int32_t>{1, 0, 1}));
  EXPECT_EQ(profile->campaignDataManager->GetStageStar("stage_test"), 2);
  // The gold follows the number of stars, not which missions were met. Missions 1 and 3 pass here,
  // yet the pay is that of the first two prices, 100 + 200 = 300, and not 100 + 300.
  EXPECT_EQ(profile->GetCurrency(Currency::GOLD), gold + 300);
  EXPECT_EQ(Frags(), frags + 5);
  EXPECT_EQ(Potions(), potions + 2);
  // No frame ran since the hand-off: the store already holds the pay and the stars.
  EXPECT_FALSE(profile->isDirty);
  EXPECT_EQ(StoredGold(), gold + 300);
  EXPECT_EQ(StoredStars()["stage_test"], 2);

  const DataEndGame& end = result->dataEndGame;
  EXPECT_EQ(end.listMissionSuccess, (std::vector<int32_t>{1, 0, 1}));
  ASSERT_EQ(end.listRewards.size(), 3u);  // the gold, then the first-clear rewards
  EXPECT_EQ(end.listRewards[0].price, 300);
  EXPECT_EQ(end.listRewards[1].currency, Currency::FRAG);
  EXPECT_EQ(end.listRewards[2].currency, Currency::ITEM);
}

TEST_F(ResultBattle, AReplayPaysTheShareAndNoFirstClearRewards) {
  Install(2);
  const int32_t gold = profile->GetCurrency(Currency::GOLD);
  const int32_t frags = Frags();
  const int32_t potions = Potions();
  Missions().totalClearGemPhysic = 31;
  End(true);
  EXPECT_EQ(Missions().starsOld, 2);
  EXPECT_EQ(Missions().starsCurStage, 3);
  // 31 gems meet the second mission too, so all three stars are reached. Stars 1 and 2 were owned
  // and pay 30 + 60, and star 3 is new and pays 300.
  EXPECT_EQ(profile->GetCurrency(Currency::GOLD), gold + 390);
  EXPECT_EQ(Frags(), frags);
  EXPECT_EQ(Potions(), potions);
  EXPECT_EQ(StoredStars()["stage_test"], 3);
  EXPECT_EQ(result->dataEndGame.listRewards.size(), 1u);
}

TEST_F(ResultBattle, TheEndIsHandledOnceEvenWhenHandedOverAgain) {
  Install();
  End(true);
  const int32_t gold = profile->GetCurrency(Currency::GOLD);
  const int32_t frags = Frags();
  fx.gamePlay->onHandleRewardsEndGame(true);
  // The last call claims a loss. It must neither pay the consolation nor open the defeat popup
  // over the victory.
  fx.gamePlay->onHandleRewardsEndGame(false);
  EXPECT_EQ(profile->GetCurrency(Currency::GOLD), gold);
  EXPECT_EQ(Frags(), frags);
  EXPECT_TRUE(Shown("BattleCanvas/PopupWin"));
  EXPECT_FALSE(Shown("BattleCanvas/PopupLose"));
}

TEST_F(ResultBattle, ALossPaysTheConsolationAndRecordsNothing) {
  setting.valueRewardLose = 500;
  Install();
  const int32_t gold = profile->GetCurrency(Currency::GOLD);
  // Enough gems to meet the second mission if it were judged, so the empty mission list shows that
  // a loss skips the judging.
  Missions().totalClearGemPhysic = 100;
  End(false);
  EXPECT_EQ(profile->GetCurrency(Currency::GOLD), gold + 500);
  EXPECT_EQ(StoredGold(), gold + 500);
  EXPECT_TRUE(Missions().listMissions.empty());
  EXPECT_EQ(profile->campaignDataManager->GetStageStar("stage_test"), 0);
  EXPECT_TRUE(quests->calls.empty());  // only a win counts for the daily quests
  EXPECT_FALSE(Shown("BattleCanvas/PopupWin"));
  ASSERT_TRUE(Shown("BattleCanvas/PopupLose"));
  EXPECT_EQ(Quantities(*result->popupLose), (std::vector<std::string>{"500"}));
}

TEST_F(ResultBattle, AWinHandsTheFiguresToTheDailyQuestsInOrder) {
  Install();
  Missions().totalClearGemPhysic = 12;
  Missions().totalClearGemHp = 4;
  Missions().totalClearGemSpecial = 2;
  Missions().totalClearSkillGem = 3;
  // Only the number of used boosters is compared, so empty entries are enough.
  Missions().listItemUsedInGame = {nullptr, nullptr};
  End(true);
  EXPECT_EQ(quests->calls, (std::vector<std::string>{"gems", "skill 3", "boosters 2", "win"}));
  std::map<GemName, int32_t> sizes;
  for (const QuestGemClear& q : quests->gems) sizes[q.typeGem] = q.sizeClear;
  EXPECT_EQ(sizes[GemName::Physic], 12);
  EXPECT_EQ(sizes[GemName::Heal], 4);
  EXPECT_EQ(sizes[GemName::None], 2);
  // The map gives 0 for a missing key, so this holds whether magic gems are reported with 0 or
  // left out.
  EXPECT_EQ(sizes[GemName::Magic], 0);
}

TEST_F(ResultBattle, TheVictoryPopupShowsMissionsAndRewards) {
  Install();
  Missions().totalClearGemPhysic = 30;
  // 400 of 1000 is 40%, under the 50% asked, and 30 gems are not more than 30. One star remains,
  // so the gold shown below is 100, followed by the first-clear 5 fragments and 2 potions.
  End(true, 400);  // under half: only the kill is met
  ASSERT_TRUE(Shown("BattleCanvas/PopupWin"));
  PopupWin& popup = *result->popupWin;
  EXPECT_EQ(popup.MissionLines(), (std::vector<std::string>{"Defeat 1 boss", "Clear more than 30 physical gems",
                                                            "Win with at least 50% HP"}));
  auto star = [](int i) {
    return Engine::GameObject::Find("BattleCanvas/PopupWin/Missions/Mission" + std::to_string(i) + "/Star")
        ->GetComponent<Engine::Image>()
        ->sprite;
  };
  EXPECT_EQ(star(0), "icon_star");
  EXPECT_EQ(star(1), "icon_star_empty");
  EXPECT_EQ(Quantities(popup), (std::vector<std::string>{"100", "5", "2"}));
  const auto elements = popup.RewardElements();
  ASSERT_EQ(elements.size(), 3u);
  EXPECT_EQ(elements[0]->imgIcon->sprite, "icon_gold");
  EXPECT_EQ(elements[1]->imgIcon->sprite, Catalogue().babyBossData.GetData("bb_valkyrie")->sprFrag);
  EXPECT_EQ(elements[2]->imgIcon->sprite, Catalogue().itemData.GetData("item_hp_potion")->Icon);
  EXPECT_FALSE(Shown("BattleCanvas/PopupWin/UnlockChapter"));
  EXPECT_FALSE(Shown("BattleCanvas/PopupWin/Double"));  // no advertisement is ever loaded by default
  for (const char* button : {"Lobby", "Next", "Replay"})
    EXPECT_TRUE(Shown(std::string("BattleCanvas/PopupWin/") + button)) << button;
}

TEST_F(ResultBattle, AnUnlockedChapterIsNamedRightAfterTheNotice) {
  Install();
  fx.Begin(Testing::kOpenBoard);
  PopupWin& popup = *result->popupWin;
  // The stub fixes the chapter level at 2, which has to come back both in the notice and in
  // nextChapterUnlock. The popup is opened directly, with no battle end behind it.
  popup.currentChapterLevel = [] { return 2; };
  popup.OpenPopup({1, 0, 0}, {Gold(100)}, true);
  ASSERT_TRUE(Shown("BattleCanvas/PopupWin/UnlockChapter"));
  EXPECT_EQ(popup.textUnlockChapter->text, "You unlock new chapter2");
  EXPECT_EQ(DynamicValue::nextChapterUnlock, 2);
}

TEST_F(ResultBattle, WatchingTheAdvertisementGrantsEverythingAgainAndSaves) {
  auto ads = std::make_shared<FakeAds>();
  // The service is installed before the battle ends, because the popup offers the Double button
  // only when a video is loaded.
  RewardedAds::Install(ads);
  Install(2);
  const int32_t gold = profile->GetCurrency(Currency::GOLD);
  Missions().totalClearGemPhysic = 31;
  End(true);
  ASSERT_TRUE(Shown("BattleCanvas/PopupWin/Double"));
  ASSERT_EQ(profile->GetCurrency(Currency::GOLD), gold + 390);
  Tap("BattleCanvas/PopupWin/Double");
  EXPECT_EQ(ads->shown, 1);
  // The button goes after one use, so the same win cannot be doubled again.
  EXPECT_FALSE(Shown("BattleCanvas/PopupWin/Double"));
  EXPECT_EQ(profile->GetCurrency(Currency::GOLD), gold + 780);
  EXPECT_EQ(StoredGold(), gold + 780);
  // The popup shows the doubled total, 390 + 390, in the same element and adds no second one.
  EXPECT_EQ(Quantities(*result->popupWin), (std::vector<std::string>{"780"}));
}

TEST_F(ResultBattle, DoublingAFirstClearDoublesTheBoostersToo) {
  auto ads = std::make_shared<FakeAds>();
  RewardedAds::Install(ads);
  Install();
  const int32_t potions = Potions();
  End(true);
  Tap("BattleCanvas/PopupWin/Double");
  EXPECT_EQ(Potions(), potions + 4);
  // The gem counter stays at 0, so two stars are met and pay 300. Doubling gives 600 gold, 10
  // fragments and 4 potions.
  EXPECT_EQ(Quantities(*result->popupWin), (std::vector<std::string>{"600", "10", "4"}));
}

TEST_F(ResultBattle, RewardsNamingMissingRecordsAreSkippedAndShownWithTheCurrencyIcon) {
  PriceData frag(5, Currency::FRAG);
  // Only the id is set and the record pointer is left alone, unlike the rewards built in the
  // fixture, so there is no companion to grant to.
  frag.bbFragId = "bb_missing";
  PriceData booster(2, Currency::ITEM);
  booster.itemId = "item_missing";
  stage.firstRewards = {frag, booster};
  stage.rewards = {Gold(100)};  // shorter than the three stars reached
  Install();
  Engine::LogCapture log;
  const int32_t gold = profile->GetCurrency(Currency::GOLD);
  Missions().totalClearGemPhysic = 31;
  End(true);
  // Three stars are reached but only the first has a price. The two unknown rewards are skipped
  // without stopping the gold or the save.
  EXPECT_EQ(profile->GetCurrency(Currency::GOLD), gold + 100);
  EXPECT_EQ(StoredGold(), gold + 100);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "no known companion ('bb_missing')"));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "no known booster ('item_missing')"));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "has no reward for star 2"));
  const auto elements = result->popupWin->RewardElements();
  // The skipped rewards still appear in the popup: the gold and the two entries without a record.
  ASSERT_EQ(elements.size(), 3u);
  EXPECT_EQ(elements[1]->imgIcon->sprite, RewardIcon(PriceData(1, Currency::FRAG), &Catalogue()));
  EXPECT_EQ(elements[2]->imgIcon->sprite, RewardIcon(PriceData(1, Currency::ITEM), &Catalogue()));
  EXPECT_NE(elements[1]->imgIcon->sprite, "");
}

TEST_F(ResultBattle, AWonBattleHandsOverThreeSecondsAfterEnd) {
  Install();
  fx.Begin(Testing::kOpenBoard);
  ASSERT_TRUE(fx.RunUntil(GamePlayState::Swipe));
  // Waits until the board takes input, since a swipe made earlier would not count. The limit of
  // 600 frames keeps a stuck battle from hanging the test.
  for (int i = 0; i < 600 && !fx.gamePlay->swipeState().IsAcceptingInput(); ++i) fx.Frames(1);
  const int32_t gold = profile->GetCurrency(Currency::GOLD);
  // The boss has no hit points left before the swipe, so the battle ends through its own states
  // once this move is played, not through the fixture's End.
  enemy->currentHp = 0;
  fx.Swipe(2, 0, 3, 0);
  ASSERT_TRUE(fx.RunUntil(GamePlayState::End));
  EXPECT_FALSE(result->IsHandled());
  // At 60 frames a second 180 frames are three seconds, and one more steps past the limit.
  fx.Frames(181);
  ASSERT_TRUE(result->IsHandled());
  EXPECT_EQ(Missions().listMissions, (std::vector<int32_t>{1, 0, 1}));  // full hit points, 3 physical gems
  EXPECT_EQ(StoredGold(), gold + 300);
  EXPECT_EQ(StoredStars()["stage_test"], 2);
  EXPECT_TRUE(Shown("BattleCanvas/PopupWin"));
}

// --- Texts and leaving --------------------------------------------------------------------------------

TEST(MissionText, TheKindsTextWithTheValueElseTheStagesOwnTitle) {
  const LanguageTable language = ParseLanguageCsv(
      Engine::AssetSource(std::filesystem::path(VEXLAR_SOURCE_DIR) / "assets").ReadText("Data/language.csv"));
  const StaticData& catalogue = ShippedGameData().staticData();
  EXPECT_EQ(MissionText(Mission(M::REMAIN_TURN_MOVE, 15), &catalogue, &language),
            "Win before the move counter reaches 15");
  // Without a catalogue there is no text for the kind, so the stage's own title is used and its
  // {0} is filled with 15.
  EXPECT_EQ(MissionText(Mission(M::REMAIN_TURN_MOVE, 15, "Keep {0} moves"), nullptr, &language), "Keep 15 moves");
  // 42 is no known kind. The title is the fallback here as well, although catalogue and language
  // are both given.
  EXPECT_EQ(MissionText(Mission(static_cast<MissionType>(42), 3, "Odd {0}"), &catalogue, &language), "Odd 3");
}

// The leave buttons, on a popup alone with the two scenes it goes to.
TEST(ResultLeave, TheButtonsLoadTheirScenes) {
  struct Case {
    const char* button;
    const char* scene;
    int32_t openNextStage;
  };
  // Lobby and Next load the same scene and differ only in OpenNextStage, so each case checks both
  // values.
  for (const Case& c : {Case{"Lobby", "LobbyNew", 0}, Case{"Next", "LobbyNew", 1}, Case{"Replay", "InGameMirel", 0}}) {
    DynamicValue::Reset();
    Engine::Runtime runtime;
    // Empty scenes are enough, as only the name of the active one is compared.
    runtime.scenes().Register(kLobbySceneName, [](Engine::Scene&) {});
    runtime.scenes().Register(kBattleSceneName, [](Engine::Scene&) {});
    Engine::GameObject& canvas = Engine::GameObject::Create("BattleCanvas");
    canvas.AddComponent<Engine::Canvas>();
    canvas.AddComponent<Engine::RectTransform>().Stretch();
    PopupWin& popup = PopupWin::Create(canvas);
    popup.OpenPopup({}, {}, false);
    runtime.Frame(1.0f / 60);
    Engine::GameObject* target = Engine::GameObject::Find(std::string("BattleCanvas/PopupWin/") + c.button, true);
    ASSERT_NE(target, nullptr) << c.button;
    const Engine::Vec2 centre = target->GetComponent<Engine::RectTransform>()->WorldRect().Center();
    runtime.input().Route({Engine::PointerEvent::Kind::Press, centre});
    runtime.input().Route({Engine::PointerEvent::Kind::Release, centre});
    // The scene is checked after one more frame, which gives the runtime its turn to carry out the
    // load the button asked for.
    runtime.Frame(1.0f / 60);
    EXPECT_EQ(runtime.scenes().ActiveSceneName(), c.scene) << c.button;
    EXPECT_EQ(DynamicValue::OpenNextStage, c.openNextStage) << c.button;
  }
  DynamicValue::Reset();
}

// Every control of both end popups lies wholly inside the panel drawn behind it, and none covers
// another: a button on the panel's edge reads as broken.
TEST(ResultLayout, TheControlsSitInsideThePanelWithoutOverlapping) {
  Engine::Runtime runtime;
  Engine::GameObject& canvas = Engine::GameObject::Create("BattleCanvas");
  canvas.AddComponent<Engine::Canvas>();
  canvas.AddComponent<Engine::RectTransform>().Stretch();
  PopupWin& win = PopupWin::Create(canvas);
  PopupLose& lose = PopupLose::Create(canvas);
  win.OpenPopup({}, {}, false);
  lose.OpenPopup({});
  if (Engine::GameObject* twice = win.btnDouble.Get()) twice->SetActive(true);  // as with a loaded video
  runtime.Frame(1.0f / 60);
  // Returns a value, so it cannot use an assert. A missing object is reported and gives an empty
  // rectangle, and the remaining controls are still checked.
  auto rectOf = [](const std::string& path) {
    Engine::GameObject* object = Engine::GameObject::Find(path, true);
    EXPECT_NE(object, nullptr) << path;
    return object != nullptr ? object->GetComponent<Engine::RectTransform>()->WorldRect() : Engine::Rect{};
  };
  // Edges count as inside, so a control may touch the panel's border but not cross it.
  auto inside = [](const Engine::Rect& in, const Engine::Rect& out) {
    return in.x >= out.x && in.y >= out.y && in.x + in.w <= out.x + out.w && in.y + in.h <= out.y + out.h;
  };
  // The comparisons are strict, so controls that only share an edge do not overlap: one spanning 0
  // to 100 and the next starting at 100 fail on 100 < 100.
  auto overlap = [](const Engine::Rect& a, const Engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  };
  struct Case {
    const char* popup;
    std::vector<const char*> controls;
  };
  for (const Case& c : {Case{"PopupWin", {"Double", "Lobby", "Replay", "Next"}}, Case{"PopupLose", {"Lobby", "Replay"}}}) {
    const std::string root = std::string("BattleCanvas/") + c.popup + "/";
    const Engine::Rect panel = rectOf(root + "Panel");
    for (size_t i = 0; i < c.controls.size(); ++i) {
      const Engine::Rect control = rectOf(root + c.controls[i]);
      EXPECT_TRUE(inside(control, panel)) << c.popup << "/" << c.controls[i];
      // Starts after i so that each pair is compared once and no control with itself: six pairs
      // for the four controls of the victory popup, one for the defeat popup.
      for (size_t j = i + 1; j < c.controls.size(); ++j)
        EXPECT_FALSE(overlap(control, rectOf(root + c.controls[j]))) << c.controls[i] << " and " << c.controls[j];
    }
  }
}

}  // namespace
}  // namespace Vexlar
