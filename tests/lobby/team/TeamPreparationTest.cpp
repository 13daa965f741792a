/*
 * Tests the team preparation and its chooser: what opening shows, when the equip lesson begins and
 * advances, what a battle costs, and how a long press differs from a touch. Where a test changes
 * the profile, it does so before opening the preparation, because the screen reads it on opening.
 * DynamicValue carries the selected slot, the team kind and the previewed entry between screens,
 * so tests check it or set it themselves. The registry's stackPopup shows which popups are open
 * and in what order.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "data/DesignRecords.h"
#include "data/DynamicValue.h"
#include "data/StaticData.h"
#include "data/profile/BabyBossDataManager.h"
#include "data/profile/GemDataManager.h"
#include "data/profile/ItemDataManager.h"
#include "data/progress/PlayerTempData.h"
#include "lobby/team/TeamLobby.h"

namespace Vexlar {
namespace {

using Testing::TeamLobby;

using Stack = std::vector<std::string>;
using Lessons = std::vector<TutorialType>;

TEST_F(TeamLobby, OpeningShowsTheEquippedSlotsAndTheSixStats) {
  OpenPreparation();
  const PlayerTempData& stats = *profile->tempData;
  // The expected numbers come from the profile's own computed stats, so a change of balance in the
  // catalogue does not break the test.
  const std::pair<const char*, int32_t> expected[] = {{"Physic", stats.PhysicAttack()}, {"Magic", stats.MagicAttack()},
                                                       {"Hp", stats.HpMax()},           {"Mp", stats.MpMax()},
                                                       {"RegenHp", stats.RegenHp()},    {"RegenMp", stats.RegenMp()}};
  for (const auto& [name, value] : expected)
    EXPECT_EQ(TextAt(kPrepare + "Stats/" + name + "/Value"), std::to_string(value)) << name;
  // Guards the comparison above, which would also hold if both the label and the computed stat
  // were zero.
  EXPECT_NE(TextAt(kPrepare + "Stats/Hp/Value"), "0");

  // One slot per slot of each kind; a first play has a skill for each gem and no companion.
  const auto& skills = profile->gemDataManager->EquipUserSkill;
  for (size_t i = 0; i < skills.size(); ++i) {
    // Stops the test before the null entry would be dereferenced below.
    ASSERT_NE(skills[i], nullptr);
    EXPECT_EQ(SpriteAt(SkillSlot(static_cast<int>(i)) + "/Icon"),
              profile->catalogue().gemData.GetSkill(skills[i]->skillId)->icon);
  }
  // Slots count from zero, so the index equal to the size is the first one past the end. In the
  // same way, slot 2 shown and slot 3 hidden means three companion slots, and the items have four.
  EXPECT_FALSE(Shown(SkillSlot(static_cast<int>(skills.size()))));
  EXPECT_TRUE(Shown(BabySlot(2)));
  EXPECT_FALSE(Shown(BabySlot(3)));
  EXPECT_TRUE(Shown(ItemSlot(3)));
  EXPECT_FALSE(Shown(ItemSlot(4)));
}

TEST_F(TeamLobby, AnEmptyCompanionSlotShowsNothingYetOpensTheChooserForItself) {
  OpenPreparation();
  EXPECT_TRUE(Shown(BabySlot(0)));
  EXPECT_FALSE(Shown(BabySlot(0) + "/Icon"));
  EXPECT_FALSE(Shown(BabySlot(0) + "/Info"));

  // The slot itself is active although its icon and information button are hidden, so the tap has
  // something to land on.
  Tap(BabySlot(0));
  EXPECT_TRUE(chooser->IsOpen());
  EXPECT_EQ(registry->stackPopup, (Stack{"prepareteam", "managerteam"}));
  EXPECT_EQ(DynamicValue::SlotSelected, 0);
  EXPECT_EQ(DynamicValue::TeamConfig, TeamType::BABY_BOSS);
  EXPECT_TRUE(Shown(kChooser + "BabyBossStore"));
  EXPECT_FALSE(Shown(Entry("BabyBossStore", 0)));  // nothing owned to list
}

// --- The equip lesson ----------------------------------------------------------------------------

struct LessonCase {
  // One row of the lesson table. The test has two companion names to unlock, so owned may be 0 to
  // 2, and equipOne needs at least one owned because it takes the first entry.
  const char* name;
  int owned;     // companions owned
  bool equipOne;  // one of them in a slot
  bool begins;
};
// GoogleTest finds this by argument lookup and prints the name in failure messages instead of the
// raw bytes of the struct.
void PrintTo(const LessonCase& c, std::ostream* out) { *out << c.name; }

class EquipLesson : public TeamLobby, public ::testing::WithParamInterface<LessonCase> {};

TEST_P(EquipLesson, BeginsOnOpenOnlyForAPlayerWithCompanionsButNoneInTheTeam) {
  const LessonCase& c = GetParam();
  const char* companions[] = {"bb_valkyrie", "bb_thoerys"};
  for (int i = 0; i < c.owned; ++i) profile->babyBossDataManager->Unlock(companions[i], 1);
  if (c.equipOne) {
    std::string message;
    // Select takes the id of the owned entry, not the design id passed to Unlock.
    ASSERT_TRUE(profile->babyBossDataManager->Select(profile->babyBossDataManager->AcquireUserBabyBoss[0]->id, 0, message));
  }
  std::vector<std::string> logged;
  PrepareTeamUI::OnLogTutorialEquipBaby = [&logged](const std::string& text) { logged.push_back(text); };

  OpenPreparation();
  // The recording tutorial's Begin notes the lesson but leaves current at NONE, so the taps below
  // run outside any lesson.
  EXPECT_EQ(tutorial.begun, c.begins ? Lessons{TutorialType::EQUIP_BB} : Lessons{});
  EXPECT_EQ(logged, c.begins ? std::vector<std::string>{"equip baby"} : std::vector<std::string>{});

  // The chooser closing refills the preparation without beginning the lesson again.
  Tap(BabySlot(1));
  Tap(kChooser + "Back");
  EXPECT_EQ(tutorial.begun.size(), c.begins ? 1u : 0u);
}

// Tests are named by index because the row names hold spaces and commas, which GoogleTest does not
// accept in a test name.
INSTANTIATE_TEST_SUITE_P(Table, EquipLesson,
                         ::testing::Values(LessonCase{"no companion", 0, false, false},
                                           LessonCase{"owned, none in the team", 2, false, true},
                                           LessonCase{"one in the team", 2, true, false}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(TeamLobby, DuringTheEquipLessonASlotTouchAdvancesItAndInformationWaits) {
  profile->babyBossDataManager->Unlock("bb_valkyrie", 1);
  std::string message;
  // With a companion already in slot 0, opening does not begin the lesson by itself, and the slot
  // has an information button to press.
  profile->babyBossDataManager->Select(profile->babyBossDataManager->AcquireUserBabyBoss[0]->id, 0, message);
  OpenPreparation();
  tutorial.current = TutorialType::EQUIP_BB;
  // Next takes the front of this queue, so the lesson is still running when the chooser opens.
  // With an empty queue current would fall to NONE, and the long press below would no longer be
  // made during the lesson.
  tutorial.following = {TutorialType::EQUIP_BB};  // the lesson's next step is still the lesson
  Tap(BabySlot(0) + "/Info");
  EXPECT_EQ(infoPopups["babybossinfo"]->opens, 0);
  Tap(BabySlot(0));
  // One entry after two touches: they did not both advance the lesson.
  EXPECT_EQ(tutorial.advanced, Lessons{TutorialType::EQUIP_BB});
  EXPECT_TRUE(chooser->IsOpen());
  // 1.5 seconds is 90 frames, long enough to open the information when no lesson is running.
  Hold(Entry("BabyBossStore", 0), 1.5f);
  EXPECT_EQ(infoPopups["babybossinfo"]->opens, 0);

  tutorial.current = TutorialType::NONE;
  Tap(kChooser + "Back");
  Tap(BabySlot(0) + "/Info");
  EXPECT_EQ(infoPopups["babybossinfo"]->opens, 1);
  EXPECT_EQ(DynamicValue::BabyBossPreview, profile->catalogue().babyBossData.GetData("bb_valkyrie"));
}

// --- Battle --------------------------------------------------------------------------------------

struct EnergyCase {
  int32_t before;
  int32_t after;
};
void PrintTo(const EnergyCase& c, std::ostream* out) { *out << c.before << " energy"; }

class BattleEnergy : public TeamLobby, public ::testing::WithParamInterface<EnergyCase> {};

TEST_P(BattleEnergy, TheBattlePaysWhatItCanAndStartsAnyway) {
  // The rows are worked out for a cost of 5, so a changed setting stops the test here instead of
  // failing with puzzling amounts.
  ASSERT_EQ(profile->setting().EnergyPlay, 5);
  SetEnergy(GetParam().before);
  OpenPreparation();
  EXPECT_FALSE(Shown("LobbyCanvas/PrepareTeamUI/" + prepare->screenLoadGame->name()));
  Tap(kPrepare + "Battle");
  // Payment is all or nothing: 12 becomes 7 and 5 becomes 0, but 4 stays 4, and the battle starts
  // in each case.
  EXPECT_EQ(profile->GetCurrency(Currency::ENERGY), GetParam().after);
  EXPECT_TRUE(prepare->screenLoadGame->activeInHierarchy());
  EXPECT_TRUE(log.Contains("Start Battle"));
  // The loading screen covers the way back to the button; a second touch would not pay again.
  prepare->OnClickBattle();
  // Only the row starting at 12 can reveal a double payment, since it alone still has 5 or more
  // left; paying twice would leave 2.
  EXPECT_EQ(profile->GetCurrency(Currency::ENERGY), GetParam().after);
}

// The rows sit just below the cost, at it, above it and at zero. The starting amount forms the
// test name, so it must differ in each row.
INSTANTIATE_TEST_SUITE_P(Table, BattleEnergy,
                         ::testing::Values(EnergyCase{4, 4}, EnergyCase{5, 0}, EnergyCase{12, 7}, EnergyCase{0, 0}),
                         [](const auto& info) { return "Energy" + std::to_string(info.param.before); });

struct BattleLessonCase {
  const char* name;
  TutorialType current;
  std::vector<TutorialType> following;
  std::vector<TutorialType> advanced;
};
void PrintTo(const BattleLessonCase& c, std::ostream* out) { *out << c.name; }

class BattleLesson : public TeamLobby, public ::testing::WithParamInterface<BattleLessonCase> {};

// One press may advance two lessons. In the second row Next records WELCOME and makes EQUIP_BB
// current, and the same press then records EQUIP_BB and leaves NONE.
TEST_P(BattleLesson, TheBattleButtonMovesTheWelcomeAndEquipLessonsOn) {
  const BattleLessonCase& c = GetParam();
  OpenPreparation();
  // Set after opening, so that the lesson is running only for the press on the battle button.
  tutorial.current = c.current;
  tutorial.following.assign(c.following.begin(), c.following.end());
  prepare->OnClickBattle();
  EXPECT_EQ(tutorial.advanced, c.advanced);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BattleLesson,
    ::testing::Values(BattleLessonCase{"welcome", TutorialType::WELCOME, {}, {TutorialType::WELCOME}},
                      BattleLessonCase{"welcome, then equip",
                                       TutorialType::WELCOME,
                                       {TutorialType::EQUIP_BB},
                                       {TutorialType::WELCOME, TutorialType::EQUIP_BB}},
                      BattleLessonCase{"equip", TutorialType::EQUIP_BB, {}, {TutorialType::EQUIP_BB}},
                      BattleLessonCase{"another lesson", TutorialType::UNLOCK_BB, {}, {}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// --- Long press ----------------------------------------------------------------------------------

struct HoldCase {
  const char* name;
  TeamType config;
  const char* entry;  // below the chooser's panel
  // Must be an id the fixture registered: it is the key into infoPopups, where an unknown key
  // would insert a null pointer, and also the name expected on the stack.
  const char* popup;
};
void PrintTo(const HoldCase& c, std::ostream* out) { *out << c.name; }

class LongPressInfo : public TeamLobby, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(LongPressInfo, HoldingOpensTheInformationOnceAndTheReleaseIsNoChoice) {
  const HoldCase& c = GetParam();
  profile->babyBossDataManager->Unlock("bb_valkyrie", 1);
  OpenPreparation();
  // The chooser is opened straight from the registry here, so the test sets the slot and team kind
  // that a tap on a slot would have set.
  DynamicValue::SlotSelected = 0;
  DynamicValue::TeamConfig = c.config;
  registry->OpenPopup("managerteam");
  Frames(1);
  // These are copies, not references, so they keep the team as it was before the press.
  const auto babies = profile->babyBossDataManager->EquipUserBabyBoss;
  const auto items = profile->itemDataManager->EquipItems;
  const auto skills = profile->gemDataManager->EquipUserSkill;

  // Three seconds is 180 frames, far past the one-second limit, so an opening repeated while the
  // finger stays down would raise the count above 1.
  Hold(kChooser + c.entry, 3);
  EXPECT_EQ(infoPopups[c.popup]->opens, 1);
  EXPECT_EQ(registry->stackPopup, (Stack{"prepareteam", "managerteam", c.popup}));
  EXPECT_EQ(profile->babyBossDataManager->EquipUserBabyBoss, babies);
  EXPECT_EQ(profile->itemDataManager->EquipItems, items);
  EXPECT_EQ(profile->gemDataManager->EquipUserSkill, skills);
  EXPECT_EQ(ToastText(), "");

  // Under a second the press is an ordinary touch.
  registry->PopupBack();
  // Going back has removed the information popup and uncovered the chooser. Half a second is 30
  // frames, so this release counts as a choice: the popup count stays at 1 and the chooser closes.
  Hold(kChooser + c.entry, 0.5f);
  EXPECT_EQ(infoPopups[c.popup]->opens, 1);
  EXPECT_FALSE(chooser->IsOpen());
}

// The companion and booster rows press the entry itself, while the gem row presses a skill nested
// inside its gem's entry.
INSTANTIATE_TEST_SUITE_P(
    Table, LongPressInfo,
    ::testing::Values(HoldCase{"companion", TeamType::BABY_BOSS, "BabyBossStore/Viewport/Content/Entry0", "babybossinfo"},
                      HoldCase{"booster", TeamType::ITEM, "ItemStore/Viewport/Content/Entry0", "previewitem"},
                      HoldCase{"gem skill", TeamType::GEM_SKILL, "GemStore/Viewport/Content/Entry0/Skills/Skill0",
                               "previewskill"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(TeamLobby, InformationButtonsHandTheEntryToTheirPopup) {
  OpenPreparation();
  Tap(ItemSlot(0));
  const auto& potion = profile->itemDataManager->AcquireItems[0];
  Tap(Entry("ItemStore", 0) + "/Info");
  EXPECT_EQ(infoPopups["previewitem"]->opens, 1);
  EXPECT_EQ(DynamicValue::ItemId, potion->itemId);
  // ItemId holds the design id and ItemPreviewId the id of the owned entry, so both are checked.
  EXPECT_EQ(DynamicValue::ItemPreviewId, potion->id);

  // The first step back closes the item popup and the second the chooser, which leaves the
  // preparation on top for the next tap.
  registry->PopupBack();
  registry->PopupBack();
  Tap(SkillSlot(0));
  Tap(Entry("GemStore", 0) + "/Skills/Skill1/Info");
  EXPECT_EQ(infoPopups["previewskill"]->opens, 1);
  // Skills are numbered from zero on screen and in the record, so Skill1 matches arrSkills[1].
  // Using the second skill shows that the index is carried through.
  const GemData& gem = *profile->gemDataManager->RecordOf(*profile->gemDataManager->AcquireUserGem[0]);
  EXPECT_EQ(DynamicValue::GemSkillPreview, gem.arrSkills[1]);
}

}  // namespace
}  // namespace Vexlar
