/*
 * Drives the companion popup of a fresh lobby through taps and checks the same action from several
 * sides: the text and buttons on screen, the toast or alert, and the profile behind them. Each
 * test first arranges fragments, level and gold, then opens the popup, since the opening screen
 * shows what the profile holds by then. Unlocking and refused upgrades run as tables of cases, so
 * a boundary such as nine against ten fragments is a row and not a test of its own. Expected
 * prices and mana costs are read from the design data where possible, while a few amounts, such as
 * ten fragments, are fixed here.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/DesignRecords.h"
#include "data/StaticData.h"
#include "data/profile/BabyBossDataManager.h"
#include "data/progress/UpgradeFactories.h"
#include "lobby/collection/BabyBossInfoPopup.h"
#include "lobby/collection/CollectionLobby.h"
#include "lobby/reddot/UserAlert.h"
#include "engine/ui/Graphic.h"

namespace Vexlar {
namespace {

using Testing::CollectionLobby;

class CompanionScreen : public CollectionLobby {
 protected:
  // OnUpdateBaby is static and outlives a test, while the upgrade test stores a lambda in it that
  // refers to a local vector. Clearing it here keeps a later test from calling into that dead
  // vector.
  ~CompanionScreen() override { BabyBossInfoPopup::OnUpdateBaby = nullptr; }
  BabyBossDataManager& Babies() { return *profile->babyBossDataManager; }
  const BabyBossData& Record(const std::string& bbId) const { return *profile->catalogue().babyBossData.GetData(bbId); }
  // Builds the alert path from the enum name of the companion, not from its catalogue id:
  // "bb_valkyrie" is looked up as "BabyValkyrie".
  int32_t UnlockDot(const std::string& bbId) const {
    return UserAlert::system()->GetRedDotCount("Root/" + UserAlert::GetHeroUnlockAlertPath(EnumName(Record(bbId).babyName)));
  }
};

struct UnlockCase {
  const char* name;
  int32_t fragments;
  bool unlocks;
  // Compared character for character, so the trailing space in "Not enough resource " counts.
  const char* toast;
  int32_t fragmentsLeft;
};

class CompanionUnlock : public CompanionScreen, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(CompanionUnlock, TenFragmentsUnlockAtLevelOneAndPutTheDotOut) {
  const UnlockCase& c = GetParam();
  Babies().AddFrag("bb_valkyrie", c.fragments);
  // The dot is lit by hand because both rows expect it to be 1 before the press, even the one with
  // nine fragments. That way the later check shows whether the unlock put it out.
  UserAlert::SetActiveNotifyUnlockBaby("BabyValkyrie");
  ASSERT_EQ(UnlockDot("bb_valkyrie"), 1);
  OpenCompanion("bb_valkyrie");
  EXPECT_TRUE(Shown(kInfo + "Unlock"));
  EXPECT_FALSE(Shown(kInfo + "Upgrade"));
  EXPECT_EQ(Shown(kInfo + "Unlock/Block"), !c.unlocks);
  EXPECT_EQ(TextAt(kInfo + "UpgradeContainer/FragCount"), std::to_string(c.fragments) + "/10");
  EXPECT_FALSE(Shown(kInfo + "AbilityPanel/ManaCost"));

  Tap(kInfo + "Unlock");
  EXPECT_EQ(ToastText(), c.toast);
  EXPECT_EQ(Babies().GetFragCount("bb_valkyrie"), c.fragmentsLeft);
  const auto owned = Babies().GetUserBabyBossData("bb_valkyrie");
  // A fatal check, because the lines after the early return dereference the record. Past that
  // return the row unlocks, so the record is known to be non-null.
  ASSERT_EQ(owned != nullptr, c.unlocks);
  EXPECT_EQ(UnlockDot("bb_valkyrie"), c.unlocks ? 0 : 1);
  if (!c.unlocks) return;
  EXPECT_EQ(owned->level, 1);
  // The screen turns into the upgrade screen of the new companion.
  EXPECT_FALSE(Shown(kInfo + "Unlock"));
  EXPECT_TRUE(Shown(kInfo + "Upgrade"));
  EXPECT_EQ(TextAt(kInfo + "Level"), "Level 1");
  EXPECT_TRUE(Shown(kInfo + "AbilityPanel/ManaCost"));
  // A second press of a hidden control cannot unlock twice (fragments would turn into a duplicate).
  Babies().AddFrag("bb_valkyrie", 10);
  // The button is hidden by now, so the handler is called directly. Ten new fragments would pay
  // for another unlock, so a count still at 10 shows that the handler itself refused.
  dynamic_cast<BabyBossInfoPopup*>(registry->Find("babybossinfo"))->OnClickUnlock();
  EXPECT_EQ(Babies().GetFragCount("bb_valkyrie"), 10);
}

// The two rows sit on either side of the price of ten: nine fragments are refused and stay nine,
// ten are spent down to zero.
INSTANTIATE_TEST_SUITE_P(Fragments, CompanionUnlock,
                         ::testing::Values(UnlockCase{"Nine", 9, false, "Not enough resource ", 9},
                                           UnlockCase{"Ten", 10, true, "Unlock success!", 0}),
                         [](const ::testing::TestParamInfo<UnlockCase>& info) { return std::string(info.param.name); });

TEST_F(CompanionScreen, TheUnlockLessonMovesOnAtUnlockAndBack) {
  Babies().AddFrag("bb_valkyrie", 10);
  OpenCompanion("bb_valkyrie");
  // The lesson is set after the popup is open, so the count covers just the two taps: 1 after
  // Unlock, 2 after Back.
  tutorial.current = TutorialType::UNLOCK_BB;
  tutorial.steps = {TutorialType::UNLOCK_BB};
  Tap(kInfo + "Unlock");
  EXPECT_EQ(tutorial.nexts, 1);
  Tap(kInfo + "Back");
  EXPECT_EQ(tutorial.nexts, 2);
  EXPECT_TRUE(registry->stackPopup.empty());
}

TEST_F(CompanionScreen, AnUpgradePaysGoldAndFragmentsAndRaisesTheBonus) {
  std::vector<std::pair<std::string, int32_t>> updates;
  BabyBossInfoPopup::OnUpdateBaby = [&updates](const std::string& name, int32_t level) { updates.emplace_back(name, level); };
  Own("bb_valkyrie", 4);
  Babies().AddFrag("bb_valkyrie", 12);
  // The price is computed by the same factory for level 4, the level being left. The fatal checks
  // on it guard the fixed "12/10" below and the access to the first price entry.
  const BBUpgradeData price = FactoryBabyBossUpgradePriceData().Execute(4, Record("bb_valkyrie").statValue);
  ASSERT_EQ(price.numberFrag, 10);
  ASSERT_FALSE(price.priceData.empty());
  // Seven more than the price makes the remainder recognisable: after paying, 7 gold and 12 - 10 =
  // 2 fragments must be left.
  SetCurrency(Currency::GOLD, price.priceData[0].price + 7);
  OpenCompanion("bb_valkyrie");
  const std::string statBefore = TextAt(kInfo + "Stat");
  EXPECT_EQ(TextAt(kInfo + "Level"), "Level 4");
  EXPECT_EQ(TextAt(kInfo + "UpgradeContainer/FragCount"), "12/10");
  EXPECT_FALSE(Shown(kInfo + "Upgrade/Block"));

  Tap(kInfo + "Upgrade");
  EXPECT_EQ(ToastText(), "Levelup success!");
  EXPECT_EQ(Babies().GetUserBabyBossData("bb_valkyrie")->level, 5);
  EXPECT_EQ(profile->GetCurrency(Currency::GOLD), 7);
  EXPECT_EQ(Babies().GetFragCount("bb_valkyrie"), 2);
  EXPECT_EQ(TextAt(kInfo + "Level"), "Level 5");
  const std::string statAfter = TextAt(kInfo + "Stat");
  ASSERT_EQ(statBefore.front(), '+');
  ASSERT_EQ(statAfter.front(), '+');
  // The stat reads as a plus sign and a number, so the sign is cut off and the rest compared as
  // integers. As text, "+10" would sort before "+9".
  EXPECT_GT(std::stoi(statAfter.substr(1)), std::stoi(statBefore.substr(1)));
  // Comparing the whole list also proves that the hook ran just once, with the enum name and the
  // new level.
  EXPECT_EQ(updates, (std::vector<std::pair<std::string, int32_t>>{{"BabyValkyrie", 5}}));
  // Now short of gold for the next step: the veil goes up.
  EXPECT_TRUE(Shown(kInfo + "Upgrade/Block"));
}

struct RefusalCase {
  const char* name;
  int32_t level;
  int32_t fragments;
  int32_t goldShort;  // how much less gold than the price the player holds
  bool buttonShown;
  const char* alert;
};

class CompanionUpgradeRefused : public CompanionScreen, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(CompanionUpgradeRefused, NothingIsPaidAndTheAlertSaysWhy) {
  const RefusalCase& c = GetParam();
  Own("bb_valkyrie", c.level);
  Babies().AddFrag("bb_valkyrie", c.fragments);
  const BBUpgradeData price = FactoryBabyBossUpgradePriceData().Execute(c.level, Record("bb_valkyrie").statValue);
  ASSERT_FALSE(price.priceData.empty());
  // A positive goldShort leaves the player under the price, zero gives the exact price, and a
  // negative one gives a surplus: -1000000 means a million more than needed.
  const int32_t gold = price.priceData[0].price - c.goldShort;
  SetCurrency(Currency::GOLD, gold);
  OpenCompanion("bb_valkyrie");
  EXPECT_EQ(Shown(kInfo + "Upgrade"), c.buttonShown);
  if (c.buttonShown) {
    EXPECT_TRUE(Shown(kInfo + "Upgrade/Block"));
    Tap(kInfo + "Upgrade");
  } else {
    // The command itself refuses too, not only the hidden button.
    dynamic_cast<BabyBossInfoPopup*>(registry->Find("babybossinfo"))->OnClickUpgrade();
    Frames(1);
  }
  EXPECT_EQ(AlertText(), c.alert);
  EXPECT_EQ(Babies().GetUserBabyBossData("bb_valkyrie")->level, c.level);
  EXPECT_EQ(profile->GetCurrency(Currency::GOLD), gold);
  EXPECT_EQ(Babies().GetFragCount("bb_valkyrie"), c.fragments);
}

// Each row leaves one reason to refuse. At level 2 the next step needs no fragments, so one
// missing gold decides; at level 4 the gold is exact and nine of ten fragments decide; at level 25
// both are plentiful and only the level cap is left.
INSTANTIATE_TEST_SUITE_P(
    Refusals, CompanionUpgradeRefused,
    ::testing::Values(RefusalCase{"ShortOfGold", 2, 0, 1, true, "Not enough resource "},
                      RefusalCase{"ShortOfFragments", 4, 9, 0, true, "Not enough resource "},
                      RefusalCase{"AtTheHighestLevel", 25, 100, -1000000, false, "Unit max Level"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST_F(CompanionScreen, TheManaCostFollowsTheLevelWithoutTouchingTheDesignRecord) {
  // A reference into the catalogue, not a copy, so reading manaCost again after the popup has
  // opened would reveal a popup that wrote the level's cost into the shared record.
  const BaseSkillBabyBoss& skill = *Record("bb_valkyrie").skillBaby;
  const int32_t recordCost = skill.manaCost;
  ASSERT_GE(skill.arrManaCost.size(), 3u);
  Own("bb_valkyrie", 10);
  OpenCompanion("bb_valkyrie");
  EXPECT_EQ(TextAt(kInfo + "AbilityPanel/ManaCost"), "Cost: " + std::to_string(skill.arrManaCost[2]) + " Mana");
  EXPECT_EQ(skill.manaCost, recordCost);

  // The passives unlocked by level 10 show the unlocked background; the others do not.
  Tap(kInfo + "Passive");
  EXPECT_FALSE(Shown(kInfo + "AbilityPanel"));
  ASSERT_TRUE(Shown(kInfo + "PassivePanel/Rows/Passive0"));
  // Passives 0 and 1 must share a background and passive 2 must differ, which puts the border
  // between unlocked and locked just before the one marked "Lv.15".
  const auto sprite = [](int i) {
    return Engine::GameObject::Find(kInfo + "PassivePanel/Rows/Passive" + std::to_string(i), true)
        ->GetComponent<Engine::Image>()
        ->sprite;
  };
  EXPECT_EQ(sprite(0), sprite(1));
  EXPECT_NE(sprite(1), sprite(2));
  EXPECT_EQ(TextAt(kInfo + "PassivePanel/Rows/Passive2/Level"), "Lv.15");
}

}  // namespace
}  // namespace Vexlar
