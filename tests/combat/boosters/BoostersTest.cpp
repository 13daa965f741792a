/*
 * Drives the booster bar of a running battle by taps and checks the effect on units, board, slots,
 * inventory and gold. A test equips boosters, starts the battle, taps slots, cells or the shop
 * popup and reads the state back. Instant boosters act within the tap, while gem-targeting ones
 * arm their slot and raise isActiveItemInteractGem until a gem is taken or the mode is left.
 * Equip() must come before Start(), which fills the bar from the equipment, and Put() after it.
 * The callbacks and the advertisement service are static, so the fixture's destructor has to reset
 * them between tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/board/ChildTile.h"
#include "battle/board/GameBoard.h"
#include "battle/board/TileComponent.h"
#include "battle/input/GameSwipeState.h"
#include "battle/loop/BattleFixture.h"
#include "battle/loop/GamePlay.h"
#include "battle/resolve/MissionManager.h"
#include "combat/TwoUnits.h"
#include "combat/battle/CombatUnits.h"
#include "combat/boosters/BoosterInGame.h"
#include "combat/boosters/BoosterKinds.h"
#include "combat/boosters/PopupBuyBooster.h"
#include "combat/buffs/BuffHandler.h"
#include "combat/units/Enemy.h"
#include "combat/units/Player.h"
#include "data/DesignRecords.h"
#include "data/profile/ItemDataManager.h"
#include "data/profile/PlayerData.h"
#include "data/profile/ProfileFixture.h"
#include "data/progress/PlayerTempData.h"
#include "engine/input/PointerInput.h"
#include "engine/object/GameObject.h"
#include "engine/random/Random.h"
#include "engine/script/Dump.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "services/RewardedAds.h"

namespace Vexlar {
namespace {

using Testing::BattleFixture;
using Testing::ShippedGameData;

const std::string kBar = "BattleCanvas/BoosterBar/";

// An advertisement service that always has a video and counts how often it was shown; `watch`
// decides whether the player sits through it.
class FakeAds : public IRewardedAds {
 public:
  bool IsRewardedLoaded() const override { return true; }
  void ShowRewarded(std::function<void()> onWatched) override {
    // Counts the showing even when the player does not sit through it. The reward callback runs
    // inside this call, so its effect can be checked straight after the tap.
    ++shown;
    if (watch) onWatched();
  }
  int shown = 0;
  bool watch = true;
};

// A battle on the 5 x 5 open board with the combat's real units (the player at 1000 hit points and
// 100 mana; a boss of 5000 acting every 4 moves whose rotation is a normal attack, then `bossSpecial`),
// a profile over a memory store with the shipped catalogue, and the booster bar on the battle canvas.
// Boosters are equipped with Equip() before Start(); Put() drops a hand-made booster into a slot.
class BoosterBattle : public ::testing::Test, protected Testing::MemoryProfile {
 public:
  BoosterBattle() {
    Engine::GameObject& battle = fx.gamePlay->gameObject();
    // The player keeps a pointer to `stats`, not a copy, so the numbers are set here before it is
    // created.
    stats.unitStat.Hp = 1000;
    stats.unitStat.Mp = 100;
    const Testing::TwoUnits two = Testing::MakeTwoUnits(stats, &battle);
    player = two.player;
    enemy = two.enemy;
    enemy->maxHp = enemy->currentHp = 5000;
    enemy->speedMove = 4;
    bossAttack.id = "bs_attack";
    bossSpecial.id = "bs_special";
    // The boss refers to records that the fixture owns; tests recognise the chosen skill by their
    // ids, bs_attack and bs_special.
    enemy->bossData.normalAtk = &bossAttack;
    enemy->bossData.arrSkillsBoss = {&bossSpecial};

    // One CombatUnits serves both the battle loop and the bar, so a booster's heal or curse lands
    // on the very units that are fighting.
    units = std::make_shared<CombatUnits>(player, enemy, fx.board, random);
    fx.gamePlay->units = units;

    LoadProfile();

    bar = InstallBoosterBar(*Engine::GameObject::Find("BattleCanvas"), *units, profile.get(),
                            &ShippedGameData().staticData());
    // These hooks are static and capture this fixture, which is why the destructor has to clear
    // them.
    BoosterInGame::showAlert = [this](const std::string& text) { alerts.push_back(text); };
    BoosterInGame::showToast = [this](const std::string& text) { toasts.push_back(text); };
  }
  ~BoosterBattle() override {
    // A callback left behind would reach into a destroyed fixture from the next test. Installing
    // null also restores the state with no advertisement service, on which the test of the missing
    // video relies.
    Player::ClearCallbacks();
    Enemy::ClearCallbacks();
    BoosterInGame::ClearCallbacks();
    RewardedAds::Install(nullptr);
  }

  ItemDataManager& Items() { return *profile->itemDataManager; }

  // Owned quantities and the equipped slots, in slot order.
  void Equip(const std::vector<std::pair<std::string, int32_t>>& boosters) {
    // Slots not named in the list end up empty. The list must not be longer than EquipItems, since
    // the index below is unchecked.
    for (auto& slot : Items().EquipItems) slot = nullptr;
    for (size_t i = 0; i < boosters.size(); ++i) {
      ItemDataManager::ItemPtr owned;
      ASSERT_TRUE(Items().IsUnlock(boosters[i].first, owned)) << boosters[i].first;
      owned->quantity = boosters[i].second;
      // The slot shares the pointer to the owned record, so the quantity is not kept twice.
      Items().EquipItems[i] = owned;
    }
  }
  int32_t Quantity(const std::string& itemId) {
    ItemDataManager::ItemPtr owned;
    // -1 means not owned at all, which keeps it apart from an owned booster whose quantity has run
    // down to 0.
    return Items().IsUnlock(itemId, owned) ? owned->quantity : -1;
  }
  bool IsEquipped(const std::string& itemId) {
    for (const auto& slot : Items().EquipItems)
      if (slot && slot->itemId == itemId) return true;
    return false;
  }
  // AddCurrency takes a difference: with 500 gold held, SetGold(10) adds -490.
  void SetGold(int32_t gold) { profile->AddCurrency(Currency::GOLD, gold - profile->GetCurrency(Currency::GOLD)); }

  // The battle starts (the bar is filled by the start data) and input opens.
  void Start() {
    fx.Begin(Testing::kOpenBoard);
    OpenInput();
  }
  void OpenInput() {
    // Being in Swipe is not enough, because the state may not accept input yet. Frames are run one
    // at a time, up to 1200, and none at all if input is already open.
    for (int i = 0; i < 1200 && !(fx.State() == GamePlayState::Swipe && fx.gamePlay->swipeState().IsAcceptingInput());
         ++i)
      fx.Frames(1);
    // A fatal failure leaves just this helper; the calling test goes on, but is already marked as
    // failed.
    ASSERT_EQ(fx.State(), GamePlayState::Swipe);
    ASSERT_TRUE(fx.gamePlay->swipeState().IsAcceptingInput());
  }

  // A tap through the engine's input path at the centre of the object, as a script's `tap` does.
  void Tap(const std::string& path) {
    Engine::GameObject* target = Engine::GameObject::Find(path, true);
    ASSERT_NE(target, nullptr) << "no active object at " << path;
    // The tap is routed by position and not handed to the target, so whatever lies on top at that
    // point receives it. A slot covered by its overlay therefore does not get the tap.
    const Engine::Vec2 centre = target->GetComponent<Engine::RectTransform>()->WorldRect().Center();
    fx.runtime.input().Route({Engine::PointerEvent::Kind::Press, centre});
    fx.runtime.input().Route({Engine::PointerEvent::Kind::Release, centre});
  }
  void TapSlot(int i) { Tap(kBar + "Slot" + std::to_string(i)); }
  void TapCell(int x, int y) {
    fx.Press(x, y);
    fx.Release(x, y);
  }

  PrefabBoosterUse& Slot(int i) { return *bar->Slot(i); }
  bool Shown(const std::string& path) {
    // A missing object counts as not shown, the same as a hidden one or one under a hidden parent.
    Engine::GameObject* object = Engine::GameObject::Find(path);
    return object != nullptr && object->activeInHierarchy();
  }
  bool Armed(int i) { return Shown(kBar + "Slot" + std::to_string(i) + "/Armed"); }
  bool Overlay(int i) { return Shown(kBar + "Slot" + std::to_string(i) + "/Overlay"); }
  bool ReUseLabel(int i) { return Shown(kBar + "Slot" + std::to_string(i) + "/Overlay/ReUse"); }

  // A hand-made booster of `kind`, owned by the test.
  const ItemData& Booster(const std::string& kind, std::map<std::string, double> numbers = {}, bool instant = true) {
    BaseSkillItem& skill = skills.emplace_back();
    // The size is read after the insertion, so the first record is numbered 1.
    skill.id = "itemskill_test_" + std::to_string(skills.size());
    skill.kind = kind;
    skill.numbers = std::move(numbers);
    ItemData& item = itemRecords.emplace_back();
    item.id = "item_test_" + std::to_string(itemRecords.size());
    item.title = item.id + "_title";
    // No sprite has this name, so a slot holding such a booster shows the fallback icon.
    item.Icon = "not_a_sprite";
    item.itemActive = &skill;
    item.isInstantUse = instant;
    return item;
  }
  // Lets a test edit the skill behind a const item. This is valid for items from Booster(), whose
  // skills are non-const elements of `skills`; the records of Catalogue() are shared with other
  // tests and must not be changed this way.
  BaseSkillItem& SkillOf(const ItemData& item) { return const_cast<BaseSkillItem&>(*item.itemActive); }
  BuffInformation& Buff(NameBuff name) {
    BuffInformation& buff = buffRecords.emplace_back();
    buff.id = "buff_test_" + std::to_string(buffRecords.size());
    buff.nameBuff = name;
    buff.durationBuff = 2;
    return buff;
  }
  // Fills the slot directly and bypasses the profile, so no owned quantity stands behind the use.
  // Called before Start(), it would be at the mercy of the bar's own filling.
  void Put(int i, const ItemData& item) { Slot(i).SetItem(i, &item); }

  // Writes the lock and its remaining hit points straight into the cell's child, then refreshes
  // the display to match, without a boss turn.
  void Spoil(int x, int y, StateLock lock, int32_t hp) {
    ChildTile& child = fx.Cell(x, y).Child();
    child.stateLock = lock;
    child.hpBadEffect = hp;
    child.RefreshLockDisplay();
  }
  // Looks through the recorded states, for checks where the state may already have given way to
  // the next one.
  bool Reached(GamePlayState state) const {
    return std::find(fx.trace.begin(), fx.trace.end(), state) != fx.trace.end();
  }
  const ItemData& Catalogue(const std::string& id) { return *ShippedGameData().staticData().itemData.GetData(id); }

  BattleFixture fx;
  // A fixed seed keeps the units' random draws the same from run to run.
  Engine::Random random{7};
  PlayerTempData stats;
  BaseSkillBoss bossAttack;
  BaseSkillBoss bossSpecial;
  Player* player = nullptr;
  Enemy* enemy = nullptr;
  std::shared_ptr<CombatUnits> units;
  Engine::Ref<BoosterInGame> bar;
  std::vector<std::string> alerts;
  std::vector<std::string> toasts;
  // Deques, because items point to skills and slots point to items: adding at the end of a deque
  // leaves references to earlier elements valid, where a vector could move them.
  std::deque<BaseSkillItem> skills;
  std::deque<ItemData> itemRecords;
  std::deque<BuffInformation> buffRecords;
};

// --- The bar ------------------------------------------------------------------------------------

TEST_F(BoosterBattle, TheBarShowsTheEquippedBoostersInSlotOrderBelowTheBoard) {
  Equip({{"item_hp_potion", 3}, {"item_hammer", 1}});
  Start();

  // The bar has four slots however few boosters are equipped; an empty one stays in place with no
  // item and the empty icon.
  ASSERT_EQ(bar->listItemInGame.size(), 4u);
  EXPECT_EQ(Slot(0).itemData->id, "item_hp_potion");
  EXPECT_EQ(Slot(1).itemData->id, "item_hammer");
  EXPECT_EQ(Slot(2).itemData, nullptr);
  EXPECT_EQ(Slot(2).imgBooster->sprite, PrefabBoosterUse::kIconNull);
  EXPECT_EQ(Slot(0).imgBooster->sprite, "icon_heart");
  EXPECT_EQ(bar->listInt, (std::vector<int32_t>{0, 0, 0, 0}));
  EXPECT_EQ(bar->player.Get(), player);
  EXPECT_EQ(bar->enemy2.Get(), enemy);
  for (const std::string name : {"Slot0", "Slot1", "Slot2", "Slot3", "Buy"}) {
    const Engine::Rect r = Engine::GameObject::Find(kBar + name)->GetComponent<Engine::RectTransform>()->WorldRect();
    EXPECT_FLOAT_EQ(r.w, 64) << name;
    // The whole row has to fit between 880 and 950 vertically, so a 64-wide slot may not begin
    // above 880 or reach past 950.
    EXPECT_GE(r.y, 880) << name;
    EXPECT_LE(r.y + r.h, 950) << name;
  }
  EXPECT_FALSE(Shown("BattleCanvas/BuyBoosterPopup"));

  // A booster whose picture is no sprite shows the fallback.
  Put(2, Booster("ItemHpLarge"));
  EXPECT_EQ(Slot(2).imgBooster->sprite, PrefabBoosterUse::kIconFallback);
}

TEST_F(BoosterBattle, TheSlotsTakeNoTapOnceTheMoveIsMade) {
  Equip({{"item_hp_potion", 3}, {"item_hammer", 3}});
  Start();
  player->currentHp = 500;
  fx.Swipe(2, 0, 3, 0);  // a clearing move: Swipe waits for CheckMerge, then input closes
  // Tapping on each of 60 frames tries the slots throughout the move instead of at one chosen
  // moment.
  for (int frame = 0; frame < 60; ++frame) {
    TapSlot(0);
    TapSlot(1);
    fx.Frames(1);
  }
  // A potion that got through would have raised this to 750 and taken one from the inventory.
  EXPECT_EQ(player->currentHp, 500);
  EXPECT_EQ(Quantity("item_hp_potion"), 3);
  EXPECT_FALSE(fx.gamePlay->isActiveItemInteractGem);
  EXPECT_FALSE(Armed(1));
}

// --- The nine kinds -----------------------------------------------------------------------------

// An instant kind used from slot 0: `arrange` before the tap, `check` after it. Every instant use
// completes at once: the slot shows its overlay with the re-use label.
struct InstantCase {
  const char* name;
  const char* kind;
  std::map<std::string, double> numbers;
  // `arrange` may be null, `check` may not. Both receive the base fixture and cast it down to
  // BoosterInstantKinds, which is valid because that suite alone runs these cases.
  std::function<void(BoosterBattle&, const ItemData&)> arrange;
  std::function<void(BoosterBattle&)> check;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const InstantCase& c, std::ostream* out) { *out << c.name; }

class BoosterInstantKinds : public BoosterBattle, public ::testing::WithParamInterface<InstantCase> {
 public:
  // Stays at -1 if the turn callback is never called, which no real limit would match.
  int32_t hudMaxTurn = -1;
};

TEST_P(BoosterInstantKinds, ActsAndCompletesTheUse) {
  const InstantCase& c = GetParam();
  Start();
  const ItemData& item = Booster(c.kind, c.numbers);
  Put(0, item);
  // Runs after Put() and can still change the record, because the slot points to the item instead
  // of copying it.
  if (c.arrange) c.arrange(*this, item);

  TapSlot(0);

  c.check(*this);
  EXPECT_TRUE(Overlay(0));
  EXPECT_TRUE(ReUseLabel(0));
  EXPECT_EQ(Slot(0).timesActive, 1);
  // The slot and the bar count uses separately, and both must have moved from 0 to 1.
  EXPECT_EQ(bar->listInt[0], 1);
  EXPECT_FALSE(fx.gamePlay->isActiveItemInteractGem);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BoosterInstantKinds,
    ::testing::Values(
        InstantCase{"HpLargeHealsTheFlatAmount", "ItemHpLarge", {{"valueHeal", 250}},
                    [](BoosterBattle& t, const ItemData&) {
                      auto& s = static_cast<BoosterInstantKinds&>(t);
                      s.player->currentHp = 500;
                      // A heal percentage does not apply to the potion.
                      BuffInformation& buff = s.Buff(NameBuff::BuffArmour);
                      // Were the 50 percent applied, 250 would become 375 and the player would end
                      // at 875; the expected 750 is 500 plus the flat 250.
                      buff.dataBuff.map()[TypeBuff::IncHp] = 50;
                      s.player->buffHandler->AddBuff(buff);
                    },
                    [](BoosterBattle& t) { EXPECT_EQ(static_cast<BoosterInstantKinds&>(t).player->currentHp, 750); }},
        InstantCase{"HpLargeIsBlockedByNegateHealing", "ItemHpLarge", {{"valueHeal", 250}},
                    [](BoosterBattle& t, const ItemData&) {
                      auto& s = static_cast<BoosterInstantKinds&>(t);
                      s.player->currentHp = 500;
                      // The heal is lost but the use still counts: the shared checks of the test
                      // expect the overlay and one use here too.
                      s.player->buffHandler->AddBuff(s.Buff(NameBuff::BOSS_CURSE_NEGATE_HEALING));
                    },
                    [](BoosterBattle& t) { EXPECT_EQ(static_cast<BoosterInstantKinds&>(t).player->currentHp, 500); }},
        InstantCase{"ManaLargeFillsMana", "ItemManaLarge", {{"valueMana", 40}}, nullptr,
                    [](BoosterBattle& t) { EXPECT_EQ(static_cast<BoosterInstantKinds&>(t).player->currentMana, 40); }},
        InstantCase{"BuffPlayerPutsItsBuffOnThePlayer", "ItemBuffPlayer", {},
                    [](BoosterBattle& t, const ItemData& item) {
                      auto& s = static_cast<BoosterInstantKinds&>(t);
                      s.SkillOf(item).playerBuff = &s.Buff(NameBuff::BuffAllDmg);
                    },
                    [](BoosterBattle& t) {
                      EXPECT_TRUE(static_cast<BoosterInstantKinds&>(t).player->HasBuff(NameBuff::BuffAllDmg));
                    }},
        InstantCase{"ExtraMoveRaisesTheLimitByTenAndTellsTheHud", "ItemExtraMove", {},
                    [](BoosterBattle& t, const ItemData&) {
                      auto& s = static_cast<BoosterInstantKinds&>(t);
                      ASSERT_EQ(s.player->maxTurnMove, 40);
                      // Records the second argument, the new limit, which the check compares with
                      // 50. The fixture's destructor removes the callback.
                      Player::onUpdateTurnMove = [&s](int32_t, int32_t maxTurn) { s.hudMaxTurn = maxTurn; };
                    },
                    [](BoosterBattle& t) {
                      auto& s = static_cast<BoosterInstantKinds&>(t);
                      EXPECT_EQ(s.player->maxTurnMove, 50);
                      EXPECT_EQ(s.hudMaxTurn, 50);
                    }},
        InstantCase{"SilenceBossRestartsTheCountdownUnderTheSilence", "ItemSilenceBoss", {},
                    [](BoosterBattle& t, const ItemData& item) {
                      auto& s = static_cast<BoosterInstantKinds&>(t);
                      s.SkillOf(item).enemyBuff = &s.Buff(NameBuff::CurseSilence);
                      // One move before the boss acts. The booster must put the countdown back to
                      // the full speedMove of 4.
                      s.enemy->nextTurnMove = 1;
                      s.enemy->indexSkillSlect = 0;  // the special skill would be next
                    },
                    [](BoosterBattle& t) {
                      auto& s = static_cast<BoosterInstantKinds&>(t);
                      EXPECT_EQ(s.enemy->nextTurnMove, 4);
                      EXPECT_TRUE(s.enemy->HasBuff(NameBuff::CurseSilence));
                      ASSERT_NE(s.enemy->skillSelected, nullptr);
                      // Index 0 would have picked bs_special; under the silence the new selection
                      // is the normal attack.
                      EXPECT_EQ(s.enemy->skillSelected->id, "bs_attack");
                    }},
        InstantCase{"RemoveBadTileWearsTheFirstSpoilsInLockOrderThenFalls", "ItemRemoveBadTile",
                    {{"numbTilesRemove", 2}},
                    [](BoosterBattle& t, const ItemData&) {
                      auto& s = static_cast<BoosterInstantKinds&>(t);
                      // With a limit of 2, the lock at (3, 3) and the freeze at (0, 4) go, while
                      // this poison stays although it was placed first. Neither placing order nor
                      // board position decides, but the kind of lock.
                      s.Spoil(1, 1, StateLock::Poison, 1);
                      s.Spoil(3, 3, StateLock::Lock, 2);
                      s.Spoil(0, 4, StateLock::Freeze, 3);
                    },
                    [](BoosterBattle& t) {
                      auto& s = static_cast<BoosterInstantKinds&>(t);
                      EXPECT_EQ(s.fx.Cell(3, 3).GetStateLock(), StateLock::None);
                      // The lock took its gem with it; the fall brought the mana gem above down.
                      EXPECT_EQ(s.fx.Cell(3, 3).UGemId(), "ugem_mana");
                      EXPECT_EQ(s.fx.Cell(0, 4).GetStateLock(), StateLock::None);
                      EXPECT_EQ(s.fx.Cell(0, 4).UGemId(), "ugem_physic");
                      EXPECT_EQ(s.fx.Cell(1, 1).GetStateLock(), StateLock::Poison);  // past the limit
                      // No frame has run since the tap, so it is the use itself that sends the
                      // board into Drop.
                      EXPECT_EQ(s.fx.State(), GamePlayState::Drop);
                    }},
        InstantCase{"TheRecordsOptionalBuffsFollowTheEffect", "ItemManaLarge", {{"valueMana", 10}},
                    [](BoosterBattle& t, const ItemData& item) {
                      auto& s = static_cast<BoosterInstantKinds&>(t);
                      BaseSkillItem& skill = s.SkillOf(item);
                      // Each optional buff gets its flag and its record together, and a different
                      // buff goes to each unit, so the check can tell who received what. The mana
                      // of 10 shows that the main effect ran as well.
                      skill.isActiveBuffPlayer = true;
                      skill.playerBuff = &s.Buff(NameBuff::BuffArmour);
                      skill.isActiveCurseOnEnemy = true;
                      skill.enemyBuff = &s.Buff(NameBuff::CurseTakeMoreDmg);
                    },
                    [](BoosterBattle& t) {
                      auto& s = static_cast<BoosterInstantKinds&>(t);
                      EXPECT_TRUE(s.player->HasBuff(NameBuff::BuffArmour));
                      EXPECT_TRUE(s.enemy->HasBuff(NameBuff::CurseTakeMoreDmg));
                      EXPECT_EQ(s.player->currentMana, 10);
                    }}),
    [](const ::testing::TestParamInfo<InstantCase>& info) { return std::string(info.param.name); });

TEST_F(BoosterBattle, RemoveGemArmsThenTakesTheTappedGemHalfASecondLater) {
  Start();
  Put(0, Booster("ItemRemoveGem", {}, false));
  int removed = 0;
  // Listens on the gem itself, so the count gives the moment of removal without depending on what
  // falls into the cell later.
  fx.Cell(2, 2).Child().OnDestroyTile.Add([&] { ++removed; });

  TapSlot(0);
  EXPECT_TRUE(fx.gamePlay->isActiveItemInteractGem);
  EXPECT_TRUE(Armed(0));
  EXPECT_FALSE(Overlay(0));

  TapCell(2, 2);
  // At 60 frames a second, half a second is 30 frames: after 25 the gem must still be there, after
  // 10 more it must be gone.
  fx.Frames(25);
  EXPECT_EQ(removed, 0);
  EXPECT_EQ(fx.State(), GamePlayState::Swipe);
  // Tapped while the first removal is still pending; it must not start a second one.
  TapCell(3, 3);  // one hammer per use
  fx.Frames(10);
  EXPECT_EQ(removed, 1);
  // The fall may already have led on to another state within those frames, so the trace is
  // searched instead of the current state.
  EXPECT_TRUE(Reached(GamePlayState::Drop));
  EXPECT_NE(fx.Cell(3, 3).UGemId(), "");
  EXPECT_FALSE(fx.gamePlay->isActiveItemInteractGem);
  EXPECT_FALSE(Armed(0));
  EXPECT_TRUE(Overlay(0));
  EXPECT_EQ(Slot(0).timesActive, 1);
}

TEST_F(BoosterBattle, SetToGemSkillIgnoresALockedGemAndStaysArmedThenConvertsANormalOne) {
  Start();
  Put(0, Booster("ItemSetToGemSkill", {}, false));
  Spoil(1, 1, StateLock::Lock, 2);

  TapSlot(0);
  TapCell(1, 1);
  // A refused gem costs nothing: the mode stays on, the slot stays armed and the next tap may pick
  // another gem.
  EXPECT_TRUE(fx.gamePlay->isActiveItemInteractGem);
  EXPECT_TRUE(Armed(0));
  EXPECT_EQ(fx.Cell(1, 1).GetStateTile(), StateTile::Normal);
  EXPECT_FALSE(Overlay(0));

  TapCell(2, 2);
  EXPECT_EQ(fx.Cell(2, 2).GetStateTile(), StateTile::Skill);
  EXPECT_FALSE(fx.gamePlay->isActiveItemInteractGem);
  EXPECT_TRUE(Overlay(0));
  // Converting a gem removes nothing, so the board has no fall to go through and input stays open,
  // unlike after the hammer.
  EXPECT_EQ(fx.State(), GamePlayState::Swipe);
  EXPECT_TRUE(fx.gamePlay->swipeState().IsAcceptingInput());
}

TEST_F(BoosterBattle, SetToGemSpecialClearsAnySpoilAndLeavesTheSpecialGem) {
  Start();
  Put(0, Booster("ItemSetToGemSpecial", {}, false));
  Spoil(1, 1, StateLock::Poison, 1);

  TapSlot(0);
  TapCell(1, 1);

  const TileComponent& cell = fx.Cell(1, 1);
  EXPECT_EQ(cell.GetStateTile(), StateTile::Special);
  EXPECT_EQ(cell.GetStateLock(), StateLock::None);
  // The lock's hit points must go together with the lock, or the new gem would carry a leftover
  // count.
  EXPECT_EQ(cell.HpBadEffect(), 0);
  EXPECT_EQ(cell.UGemId(), "ugem_special");
  EXPECT_TRUE(Overlay(0));
  EXPECT_EQ(fx.State(), GamePlayState::Swipe);
}

TEST_F(BoosterBattle, TappingTheArmedSlotAgainCancelsWithoutCostAndListsBothTaps) {
  Equip({{"item_hammer", 2}});
  Start();

  TapSlot(0);
  TapSlot(0);

  EXPECT_FALSE(fx.gamePlay->isActiveItemInteractGem);
  EXPECT_FALSE(Armed(0));
  EXPECT_FALSE(Overlay(0));
  EXPECT_EQ(Slot(0).timesActive, 0);
  EXPECT_EQ(Quantity("item_hammer"), 2);
  // Taps that arm and taps that cancel are both recorded, so the length of this list is not the
  // number of boosters spent.
  const auto& used = MissionManager::Of(fx.gamePlay->gameObject()).listItemUsedInGame;
  ASSERT_EQ(used.size(), 2u);
  EXPECT_EQ(used[0]->id, "item_hammer");
  EXPECT_EQ(used[1]->id, "item_hammer");
  // The cancel settles the board through the fall.
  EXPECT_EQ(fx.State(), GamePlayState::Drop);
}

// The gem-targeting flag comes from the kind, not from the item's isInstantUse.
TEST_F(BoosterBattle, AGemKindWaitsForAGemWhateverItsInstantFlagSays) {
  Start();
  // The flags are deliberately crossed: the gem kind claims to be instant and the healing kind
  // claims not to be.
  Put(0, Booster("ItemRemoveGem", {}, /*instant=*/true));
  Put(1, Booster("ItemHpLarge", {{"valueHeal", 1}}, /*instant=*/false));
  EXPECT_TRUE(IsGemTargetingKind("ItemSetToGemSkill"));
  EXPECT_FALSE(IsGemTargetingKind("ItemRemoveBadTile"));

  TapSlot(0);
  EXPECT_TRUE(fx.gamePlay->isActiveItemInteractGem);
  EXPECT_TRUE(Armed(0));
  EXPECT_FALSE(Overlay(0));

  // This tap cancels, which sends the board into Drop. Input has to open again before another slot
  // will take a tap.
  TapSlot(0);
  OpenInput();
  TapSlot(1);
  EXPECT_FALSE(Armed(1));
  EXPECT_TRUE(Overlay(1));
}

// --- Leaving gem-targeting mode -----------------------------------------------------------------

// Slot 0 holds a rune brush (armed first); slot 1 a hammer, slot 2 a health potion. Every way the
// mode ends leaves no slot armed and a move possible at once.
struct EndCase {
  const char* name;
  std::function<void(BoosterBattle&)> end;
  // Whether this ending spends the armed brush; it decides both the expected overlay and the
  // expected quantity, 2 or 3.
  bool slot0Used;
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class BoosterModeEnds : public BoosterBattle, public ::testing::WithParamInterface<EndCase> {};

TEST_P(BoosterModeEnds, TheSwipeStillWorksAfterwards) {
  const EndCase& c = GetParam();
  Equip({{"item_rune_brush", 3}, {"item_hammer", 3}, {"item_hp_potion", 3}});
  Start();
  TapSlot(0);
  ASSERT_TRUE(fx.gamePlay->isActiveItemInteractGem);

  c.end(*this);

  EXPECT_FALSE(fx.gamePlay->isActiveItemInteractGem);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Armed(i)) << "slot " << i;
  EXPECT_EQ(Overlay(0), c.slot0Used);
  EXPECT_EQ(Quantity("item_rune_brush"), c.slot0Used ? 2 : 3);
  // Some endings leave the board falling, so the swipe has to wait for input to open.
  OpenInput();
  // Drops the states recorded so far, leaving in the trace what the swipe brings about.
  fx.trace.clear();
  fx.Swipe(2, 0, 3, 0);
  EXPECT_TRUE(fx.RunUntil(GamePlayState::Merge, 120)) << "the swipe did not reach the board";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, BoosterModeEnds,
    ::testing::Values(
        EndCase{"TheUseCompletes", [](BoosterBattle& t) { static_cast<BoosterModeEnds&>(t).TapCell(4, 2); }, true},
        EndCase{"ASecondTapOnTheArmedSlot", [](BoosterBattle& t) { static_cast<BoosterModeEnds&>(t).TapSlot(0); },
                false},
        EndCase{"AnotherGemBoosterIsTapped", [](BoosterBattle& t) { static_cast<BoosterModeEnds&>(t).TapSlot(1); },
                false},
        EndCase{"AnInstantBoosterIsUsed", [](BoosterBattle& t) { static_cast<BoosterModeEnds&>(t).TapSlot(2); },
                false}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST_F(BoosterBattle, AUseIsCreditedToTheSlotThatArmedIt) {
  Equip({{"item_rune_brush", 3}, {"item_hp_potion", 3}});
  Start();
  player->currentHp = 500;

  TapSlot(0);
  TapSlot(3);  // an empty slot: remembered, nothing used
  // The last tapped slot and the armed slot are remembered apart: indexItem moves to 3, yet the
  // use below is credited to slot 0.
  EXPECT_EQ(bar->indexItem, 3);
  EXPECT_TRUE(fx.gamePlay->isActiveItemInteractGem);
  TapCell(2, 2);
  EXPECT_TRUE(Overlay(0));
  EXPECT_FALSE(Overlay(3));
  EXPECT_EQ(bar->listInt, (std::vector<int32_t>{1, 0, 0, 0}));
  EXPECT_EQ(Quantity("item_rune_brush"), 2);

  // An instant booster used while another is armed is its own slot's use.
  OpenInput();
  TapSlot(0);  // covered by its overlay now: nothing is armed
  EXPECT_FALSE(fx.gamePlay->isActiveItemInteractGem);
  TapSlot(1);
  EXPECT_EQ(player->currentHp, 750);
  // The potion's count goes to slot 1, and slot 0 keeps the single use it had.
  EXPECT_EQ(bar->listInt, (std::vector<int32_t>{1, 1, 0, 0}));
  EXPECT_EQ(Quantity("item_hp_potion"), 2);
}

// --- The inventory and the advertisement --------------------------------------------------------

TEST_F(BoosterBattle, TheFirstUseTakesOneAndTheAdvertisementReUseTakesNone) {
  // The test keeps its own pointer to the service so that it can read how many videos were shown.
  auto ads = std::make_shared<FakeAds>();
  RewardedAds::Install(ads);
  Equip({{"item_hp_potion", 3}});
  Start();
  player->currentHp = 100;

  TapSlot(0);
  EXPECT_EQ(Quantity("item_hp_potion"), 2);
  EXPECT_EQ(Slot(0).textCount->text, "x2");
  EXPECT_TRUE(Overlay(0));
  EXPECT_TRUE(ReUseLabel(0));

  Tap(kBar + "Slot0/Overlay");
  EXPECT_EQ(ads->shown, 1);
  EXPECT_FALSE(Overlay(0));
  TapSlot(0);
  // Two heals of 250 on top of 100. The second came from the video, so the quantity below stays at
  // 2.
  EXPECT_EQ(player->currentHp, 600);
  EXPECT_EQ(Quantity("item_hp_potion"), 2);
  EXPECT_EQ(Slot(0).timesActive, 2);
  EXPECT_TRUE(Overlay(0));
  // Two uses are the slot's limit: the overlay returns without its label, and tapping it must not
  // show another video.
  EXPECT_FALSE(ReUseLabel(0));

  // Used up: the overlay offers nothing more.
  Tap(kBar + "Slot0/Overlay");
  EXPECT_EQ(ads->shown, 1);
  EXPECT_TRUE(Overlay(0));
  EXPECT_TRUE(alerts.empty());
}

TEST_F(BoosterBattle, WithoutAnAdvertisingServiceTheReUseSaysSoAndNothingIsWatched) {
  Equip({{"item_hp_potion", 3}});
  Start();
  TapSlot(0);

  Tap(kBar + "Slot0/Overlay");

  // Compared as a whole, so the line break and the space after it have to match the game's text
  // exactly.
  const std::string noVideo = "There are no videos available at the moment.\n Please try again later.";
  EXPECT_EQ(alerts, (std::vector<std::string>{noVideo}));
  EXPECT_TRUE(Overlay(0));
  EXPECT_EQ(Slot(0).timesActive, 1);
}

TEST_F(BoosterBattle, UsingTheLastOneUnequipsItForTheNextBattleButTheSlotStays) {
  RewardedAds::Install(std::make_shared<FakeAds>());
  Equip({{"item_mana_potion", 1}});
  Start();

  TapSlot(0);
  EXPECT_EQ(Quantity("item_mana_potion"), 0);
  // The profile drops the equipment while the slot in this battle keeps its item; without that the
  // re-use below would have nothing to apply.
  EXPECT_FALSE(IsEquipped("item_mana_potion"));
  ASSERT_NE(Slot(0).itemData, nullptr);
  EXPECT_EQ(Slot(0).itemData->id, "item_mana_potion");

  Tap(kBar + "Slot0/Overlay");
  TapSlot(0);
  // 40 from the owned potion and 40 from the re-use, which works with none left and must not take
  // the quantity below 0.
  EXPECT_EQ(player->currentMana, 80);
  EXPECT_EQ(Quantity("item_mana_potion"), 0);
}

TEST_F(BoosterBattle, TheTutorialStepOfUsingABoosterAdvances) {
  Equip({{"item_hp_potion", 3}, {"item_mana_potion", 3}});
  Start();
  fx.tutorial->current = GameBoard::TutorialGuideSwipe;
  TapSlot(0);
  EXPECT_EQ(fx.tutorial->nextCalls, 0);
  // The same action counts just on the matching step. Slot 1 is used this time because slot 0 is
  // now covered by its overlay.
  fx.tutorial->current = GameBoard::TutorialUseBbSkill;
  TapSlot(1);
  EXPECT_EQ(fx.tutorial->nextCalls, 1);
}

TEST_F(BoosterBattle, TheSlotStateIsInTheDump) {
  Equip({{"item_hp_potion", 3}});
  Start();
  TapSlot(0);

  const nlohmann::json dump = Engine::Dump::Build(fx.runtime);
  // The dump lists interface objects in a flat array; keyed by path, a missing one makes at()
  // throw and fails the test.
  std::map<std::string, nlohmann::json> byPath;
  for (const nlohmann::json& item : dump["ui"]) byPath[item["path"].get<std::string>()] = item;
  EXPECT_EQ(byPath.at(kBar + "Slot0/Count")["text"], "x2");
  EXPECT_EQ(byPath.at(kBar + "Slot0/Overlay")["active"], true);
  EXPECT_EQ(byPath.at(kBar + "Slot0/Overlay/ReUse")["active"], true);
  EXPECT_EQ(byPath.at(kBar + "Slot0/Armed")["active"], false);
}

// --- Buying in battle ---------------------------------------------------------------------------

TEST(BoosterPrice, IsHalfTheFirstPriceInGoldTruncated) {
  struct Case {
    std::vector<int32_t> prices;
    int32_t expected;
  };
  // 75 / 2 is 37.5 and gives 37; for {300, 10} the second price is ignored; 1 / 2 truncates to 0;
  // an item without prices costs 0.
  for (const Case& c : {Case{{75}, 37}, Case{{300, 10}, 150}, Case{{1}, 0}, Case{{}, 0}}) {
    ItemData item;
    for (int32_t price : c.prices) item.unlockPriceData.emplace_back(price, Currency::GOLD);
    EXPECT_EQ(BattlePriceOf(item), c.expected) << (c.prices.empty() ? -1 : c.prices[0]);
  }
}

TEST_F(BoosterBattle, APurchaseGoesIntoTheSlotLastTappedReadyAndPaidFor) {
  Equip({{"item_hp_potion", 3}});
  ItemDataManager::ItemPtr mana;
  ASSERT_TRUE(Items().IsUnlock("item_mana_potion", mana));
  // Owned but not equipped, so it can be offered, and the 4 shows later whether the inventory was
  // touched.
  mana->quantity = 4;
  SetGold(1000);
  Start();
  // Does two things: it spends a potion, 3 to 2, and makes slot 0 the target of the purchase.
  TapSlot(0);
  ASSERT_TRUE(Overlay(0));

  Tap(kBar + "Buy");
  ASSERT_TRUE(Shown("BattleCanvas/BuyBoosterPopup"));
  std::map<std::string, PrefabBuyBooster*> offers;
  // These raw pointers are good while the popup holds its offers, so they are not used after the
  // purchase closes it.
  for (const auto& offer : bar->popup->Offers()) offers[offer->itemData->id] = offer.Get();
  ASSERT_TRUE(offers.count("item_mana_potion"));
  ASSERT_TRUE(offers.count("item_hp_potion"));
  EXPECT_FALSE(offers["item_hp_potion"]->canBuy);  // already in a slot
  EXPECT_EQ(offers["item_hp_potion"]->textPrice->color, offers["item_hp_potion"]->colorTextNotBuy);
  EXPECT_EQ(offers["item_mana_potion"]->textPrice->text, "150");

  Tap(offers["item_mana_potion"]->gameObject().Path());

  // The 1000 gold less the displayed price of 150.
  EXPECT_EQ(profile->GetCurrency(Currency::GOLD), 850);
  EXPECT_EQ(toasts, (std::vector<std::string>{"success"}));
  EXPECT_FALSE(Shown("BattleCanvas/BuyBoosterPopup"));
  EXPECT_EQ(Slot(0).itemData->id, "item_mana_potion");
  EXPECT_FALSE(Overlay(0));
  // The count starts afresh with the new item, so the overlay and the use of the old potion no
  // longer block the slot.
  EXPECT_EQ(Slot(0).timesActive, 0);

  TapSlot(0);
  EXPECT_EQ(player->currentMana, 40);
  // The purchase has paid for this use, so the 4 already owned stay untouched. The health potions
  // stay at 2 from the use before.
  EXPECT_EQ(Quantity("item_mana_potion"), 4);
  EXPECT_EQ(Quantity("item_hp_potion"), 2);
  EXPECT_TRUE(Overlay(0));
}

TEST_F(BoosterBattle, APurchaseIntoAnUnusedSlotIsNotTakenFromTheInventoryEither) {
  Equip({{"item_hp_potion", 3}});
  ItemDataManager::ItemPtr mana;
  ASSERT_TRUE(Items().IsUnlock("item_mana_potion", mana));
  mana->quantity = 4;
  SetGold(1000);
  Start();
  TapSlot(2);  // empty: the purchase's target

  Tap(kBar + "Buy");
  for (const auto& offer : bar->popup->Offers())
    if (offer->itemData->id == "item_mana_potion") Tap(offer->gameObject().Path());
  // Compared by address: the slot points to the catalogue's own record, not to a copy.
  ASSERT_EQ(Slot(2).itemData, &Catalogue("item_mana_potion"));
  TapSlot(2);

  EXPECT_EQ(player->currentMana, 40);
  EXPECT_EQ(Quantity("item_mana_potion"), 4);
  EXPECT_EQ(bar->listInt[2], 1);
}

TEST_F(BoosterBattle, BuyingWithoutEnoughGoldChangesNothing) {
  Equip({{"item_hp_potion", 3}});
  // Well below the potion's price of 150, so the purchase must be refused.
  SetGold(10);
  Start();
  TapSlot(0);
  Tap(kBar + "Buy");

  for (const auto& offer : bar->popup->Offers())
    if (offer->itemData->id == "item_mana_potion") Tap(offer->gameObject().Path());

  EXPECT_EQ(alerts, (std::vector<std::string>{"Not enough resource "}));
  EXPECT_TRUE(toasts.empty());
  EXPECT_EQ(profile->GetCurrency(Currency::GOLD), 10);
  EXPECT_EQ(Slot(0).itemData->id, "item_hp_potion");
  // A refusal leaves the popup open, so the player can choose again or close it; closing also
  // empties the list of offers.
  EXPECT_TRUE(Shown("BattleCanvas/BuyBoosterPopup"));

  Tap("BattleCanvas/BuyBoosterPopup/Panel/Close");
  EXPECT_FALSE(Shown("BattleCanvas/BuyBoosterPopup"));
  EXPECT_TRUE(bar->popup->Offers().empty());
}

TEST_F(BoosterBattle, TheBarsHooksGoWithIt) {
  Equip({{"item_hp_potion", 3}});
  Start();
  // Asserted as set first, since the checks at the end would also pass on hooks that had never
  // been installed.
  ASSERT_TRUE(PrefabBoosterUse::onInteractBooster);
  ASSERT_TRUE(BoosterKind::onUseItemSuccess);
  ASSERT_TRUE(BoosterInGame::openPopupBuyBooster);

  Engine::GameObject::Destroy(&bar->gameObject());
  // Runs a frame so that the destruction has taken effect before the hooks are examined.
  fx.Frames(1);

  EXPECT_FALSE(PrefabBoosterUse::onInteractBooster);
  EXPECT_FALSE(BoosterKind::onUseItemSuccess);
  EXPECT_FALSE(PrefabBuyBooster::onPurchaseItem);
  EXPECT_FALSE(BoosterInGame::openPopupBuyBooster);
  // This hook came from the fixture and not from the bar, yet it is cleared along with the rest.
  EXPECT_FALSE(BoosterInGame::showAlert);
}

}  // namespace
}  // namespace Vexlar
