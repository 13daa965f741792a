/*
 * Follows the choice of companions, boosters and gem skills from the preparation screen through
 * the chooser and back. Touching a slot sets the shared DynamicValue fields, which tell the
 * chooser what kind of thing is chosen and for which slot; touching an entry then applies it to
 * the profile. The tests check the result in three places: the profile's equipped lists, the slots
 * on screen and the registry's popup stack. As the DynamicValue fields are global, a test can
 * change them while the chooser is open to force a refusal.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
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

// --- Companions ----------------------------------------------------------------------------------

class CompanionChoice : public TeamLobby {
 protected:
  // Both companions are owned before the preparation opens, so the chooser has one to equip and
  // another to compare it with.
  CompanionChoice() {
    profile->babyBossDataManager->Unlock("bb_valkyrie", 1);
    profile->babyBossDataManager->Unlock("bb_thoerys", 1);
  }
  std::string Store(int i) const { return Entry("BabyBossStore", i); }
  const BabyBossData& Record(const std::string& bbId) const {
    return *profile->catalogue().babyBossData.GetData(bbId);
  }
};

TEST_F(CompanionChoice, ChoosingFillsTheTouchedSlotAndTakingOffEmptiesIt) {
  // A reference to the probe's own list, which grows with each event, so its size can be read
  // again later in the test.
  std::vector<std::any>& applied = probe.Listen(EventID::APPLY_MANAGER_TEAM);
  OpenPreparation();
  // The value with no companion in the team; taking the companion off must bring back exactly this
  // text.
  const std::string physicBefore = TextAt(kPrepare + "Stats/Physic/Value");

  Tap(BabySlot(1));
  // The chooser is stacked on the preparation and does not replace it, so closing it returns
  // there.
  EXPECT_EQ(registry->stackPopup, (Stack{"prepareteam", "managerteam"}));
  EXPECT_EQ(DynamicValue::SlotSelected, 1);
  EXPECT_EQ(DynamicValue::TeamConfig, TeamType::BABY_BOSS);
  EXPECT_TRUE(Shown(BabySlot(1) + "/HighLight"));
  EXPECT_FALSE(Shown(BabySlot(0) + "/HighLight"));

  const int valkyrie = OwnedBaby("bb_valkyrie");
  Tap(Store(valkyrie));
  EXPECT_EQ(ToastText(), "Update Success");
  EXPECT_EQ(registry->stackPopup, (Stack{"prepareteam"}));
  EXPECT_FALSE(chooser->IsOpen());
  EXPECT_EQ(applied.size(), 1u);
  const auto& slots = profile->babyBossDataManager->EquipUserBabyBoss;
  ASSERT_NE(slots[1], nullptr);
  EXPECT_EQ(slots[1]->bbId, "bb_valkyrie");
  EXPECT_EQ(slots[0], nullptr);
  // The slot shows the companion and its information button; the stats follow the team.
  EXPECT_EQ(SpriteAt(BabySlot(1) + "/Icon"), Record("bb_valkyrie").sprAvatar);
  EXPECT_EQ(SpriteAt(BabySlot(1) + "/Bg"), Record("bb_valkyrie").sprBgBoss);
  EXPECT_TRUE(Shown(BabySlot(1) + "/Info"));
  EXPECT_EQ(TextAt(kPrepare + "Stats/Physic/Value"), std::to_string(profile->tempData->PhysicAttack()));
  EXPECT_NE(TextAt(kPrepare + "Stats/Physic/Value"), physicBefore);

  // In the chooser the equipped companion is marked; touching it takes it off.
  Tap(BabySlot(1));
  EXPECT_TRUE(Shown(Store(valkyrie) + "/Equipped"));
  // The index is 0 or 1, so 1 - valkyrie is the other of the two entries.
  EXPECT_FALSE(Shown(Store(1 - valkyrie) + "/Equipped"));
  Tap(Store(valkyrie));
  EXPECT_EQ(registry->stackPopup, (Stack{"prepareteam"}));
  EXPECT_FALSE(chooser->IsOpen());
  // Taking off is applied as a team change too, so the event is posted a second time.
  EXPECT_EQ(applied.size(), 2u);
  EXPECT_EQ(profile->babyBossDataManager->GetEquipCount(), 0);
  EXPECT_FALSE(Shown(BabySlot(1) + "/Icon"));
  EXPECT_FALSE(Shown(BabySlot(1) + "/Info"));
  EXPECT_EQ(TextAt(kPrepare + "Stats/Physic/Value"), physicBefore);
}

TEST_F(CompanionChoice, EntriesShowLevelAndFragmentsTowardsTheNextLevel) {
  profile->babyBossDataManager->AddFrag("bb_thoerys", 7);
  // Sets the level directly in the collection, before the chooser is opened, so the entry is built
  // from it.
  profile->babyBossDataManager->AcquireUserBabyBoss[static_cast<size_t>(OwnedBaby("bb_thoerys"))]->level = 4;
  OpenPreparation();
  Tap(BabySlot(0));
  const std::string entry = Store(OwnedBaby("bb_thoerys"));
  EXPECT_EQ(TextAt(entry + "/Level"), "Lv.4");
  // Level 4 to 5 is the first step that costs fragments.
  EXPECT_EQ(TextAt(entry + "/Piece"), "7/10");
  EXPECT_EQ(SpriteAt(entry + "/Icon"), Record("bb_thoerys").sprAvatar);
}

TEST_F(CompanionChoice, ARefusedChoiceShowsNothingAndStillClosesTheChooser) {
  OpenPreparation();
  Tap(BabySlot(0));
  // Changed after the chooser has opened, so the choice itself has to detect the bad slot. Nothing
  // is equipped and no toast appears, but the chooser still closes, unlike for a booster without
  // units.
  DynamicValue::SlotSelected = 3;  // past the last companion slot
  Tap(Store(0));
  EXPECT_EQ(ToastText(), "");
  EXPECT_EQ(profile->babyBossDataManager->GetEquipCount(), 0);
  EXPECT_EQ(registry->stackPopup, (Stack{"prepareteam"}));
}

// --- Boosters ------------------------------------------------------------------------------------

class BoosterChoice : public TeamLobby {
 protected:
  std::string Store(int i) const { return Entry("ItemStore", i); }
  ItemDataManager& Items() { return *profile->itemDataManager; }
};

TEST_F(BoosterChoice, ABoosterIsEquippedInTheTouchedSlotAndTakenOffAgain) {
  OpenPreparation();
  // An empty slot shows its add mark in place of an icon; the two swap when a booster is equipped
  // and swap back when it is taken off.
  EXPECT_TRUE(Shown(ItemSlot(2) + "/Add"));
  EXPECT_FALSE(Shown(ItemSlot(2) + "/Icon"));

  Tap(ItemSlot(2));
  EXPECT_EQ(DynamicValue::TeamConfig, TeamType::ITEM);
  EXPECT_EQ(DynamicValue::SlotIndex, 2);
  const int drum = OwnedItem("item_war_drum");
  EXPECT_EQ(TextAt(Store(drum) + "/Quantity"), "1");
  Tap(Store(drum));
  EXPECT_EQ(ToastText(), "Update Success");
  EXPECT_EQ(registry->stackPopup, (Stack{"prepareteam"}));
  ASSERT_NE(Items().EquipItems[2], nullptr);
  EXPECT_EQ(Items().EquipItems[2]->itemId, "item_war_drum");
  EXPECT_FALSE(Shown(ItemSlot(2) + "/Add"));
  EXPECT_EQ(SpriteAt(ItemSlot(2) + "/Icon"), profile->catalogue().itemData.GetData("item_war_drum")->Icon);

  // Equipped: marked and veiled; touching it takes it off.
  Tap(ItemSlot(2));
  EXPECT_TRUE(Shown(Store(drum) + "/Equipped"));
  // The veil alone does not mean that the units have run out: an equipped booster carries it as
  // well and can still be touched to take it off.
  EXPECT_TRUE(Shown(Store(drum) + "/NotEnough"));
  Tap(Store(drum));
  EXPECT_EQ(registry->stackPopup, (Stack{"prepareteam"}));
  EXPECT_EQ(Items().EquipItems[2], nullptr);
  EXPECT_TRUE(Shown(ItemSlot(2) + "/Add"));
}

TEST_F(BoosterChoice, ABoosterWithNoUnitsLeftCannotBeChosen) {
  // Takes five units away in one call; the entry must then show 0 and no negative number.
  Items().AddQuantityItem("item_hammer", -5);
  OpenPreparation();
  Tap(ItemSlot(0));
  const int hammer = OwnedItem("item_hammer");
  EXPECT_EQ(TextAt(Store(hammer) + "/Quantity"), "0");
  EXPECT_TRUE(Shown(Store(hammer) + "/NotEnough"));
  EXPECT_FALSE(Shown(Store(OwnedItem("item_hp_potion")) + "/NotEnough"));

  Tap(Store(hammer));
  EXPECT_EQ(Items().EquipItems[0], nullptr);
  EXPECT_EQ(ToastText(), "");
  // Nothing was chosen, so the chooser stays open for another choice.
  EXPECT_TRUE(chooser->IsOpen());
  EXPECT_EQ(registry->stackPopup, (Stack{"prepareteam", "managerteam"}));
}

// --- Gem skills ----------------------------------------------------------------------------------

class GemSkillChoice : public TeamLobby {
 protected:
  GemSkillChoice() {
    // The gem's index among the owned ones also serves as its slot number in the preparation, as
    // both the store entry and the skill slot are addressed with it.
    physic = OwnedGem("gem_physic");
    gem = profile->gemDataManager->AcquireUserGem[static_cast<size_t>(physic)];
    const GemData& record = *profile->gemDataManager->RecordOf(*gem);
    // Keeps the order of the gem's record, so Skill(k) on screen and skillIds[k] mean the same
    // skill.
    for (const auto* skill : record.arrSkills) skillIds.push_back(skill->id);
  }
  std::string Skill(int k) const { return Entry("GemStore", physic) + "/Skills/Skill" + std::to_string(k); }
  // The skill id equipped for the physic gem's slot.
  std::string Equipped() const {
    const auto& equipped = profile->gemDataManager->EquipUserSkill;
    for (size_t slot = 0; slot < equipped.size(); ++slot) {
      const auto& inSlot = profile->gemDataManager->EquipUserGem[slot];
      if (inSlot && inSlot->id == gem->id) return equipped[slot] ? equipped[slot]->skillId : "";
    }
    return "<gem not equipped>";
  }

  int physic = -1;
  GemDataManager::GemPtr gem;
  std::vector<std::string> skillIds;
};

TEST_F(GemSkillChoice, TheTouchedSkillIsFoundAmongTheUnlockedOnesByItsId) {
  ASSERT_GE(skillIds.size(), 3u);
  // Unlocked out of the record's order: the unlocked list is [first, third].
  ASSERT_TRUE(profile->gemDataManager->UnlockSkill(gem->id, skillIds[2]));
  OpenPreparation();
  Tap(SkillSlot(physic));
  EXPECT_EQ(DynamicValue::TeamConfig, TeamType::GEM_SKILL);
  EXPECT_TRUE(Shown(Skill(0) + "/Equipped"));
  EXPECT_FALSE(Shown(Skill(2) + "/Equipped"));

  // The third skill is at index 2 of the record but at index 1 of the unlocked list. Looking it up
  // by its position on screen would miss it, so the right result shows that the id was used.
  Tap(Skill(2));
  EXPECT_EQ(Equipped(), skillIds[2]);
  EXPECT_EQ(ToastText(), "Update Success");
  EXPECT_EQ(registry->stackPopup, (Stack{"prepareteam"}));
  EXPECT_EQ(SpriteAt(SkillSlot(physic) + "/Icon"), profile->catalogue().gemData.GetSkill(skillIds[2])->icon);
}

struct SkillRefusal {
  const char* name;
  bool unequipGem;  // the gem leaves its slot first
  int skill;
  const char* message;
};
// GoogleTest calls this to print a parameter, so a failing case is shown by its name and not as
// raw bytes.
void PrintTo(const SkillRefusal& c, std::ostream* out) { *out << c.name; }

class GemSkillRefusal : public GemSkillChoice, public ::testing::WithParamInterface<SkillRefusal> {};

TEST_P(GemSkillRefusal, ChangesNothingAndSaysWhy) {
  const SkillRefusal& c = GetParam();
  OpenPreparation();
  Tap(SkillSlot(physic));
  const std::string before = Equipped();
  // The gem is taken out after the chooser has opened, so the refusal has to happen at the touch
  // and not while the list is being built.
  if (c.unequipGem) {
    for (auto& slot : profile->gemDataManager->EquipUserGem)
      if (slot && slot->id == gem->id) slot = nullptr;
  }
  Tap(Skill(c.skill));
  EXPECT_EQ(ToastText(), c.message);
  // With the gem out of its slot, Equipped returns the marker instead of a skill id, so there is
  // nothing to compare with the earlier value.
  if (!c.unequipGem) {
    EXPECT_EQ(Equipped(), before);
  }
  // A refused skill leaves the chooser open for another try, while a refused companion closes it.
  EXPECT_TRUE(chooser->IsOpen());
  EXPECT_EQ(registry->stackPopup, (Stack{"prepareteam", "managerteam"}));
}

// The last row picks skill 0, which is unlocked, so the empty gem slot is the only possible reason
// for its refusal.
INSTANTIATE_TEST_SUITE_P(
    Table, GemSkillRefusal,
    ::testing::Values(
        // A first-play gem has only its first skill unlocked: the second and third are not the
        // player's, and are not the second and third entries of a one-entry list either.
        SkillRefusal{"second skill locked", false, 1, "Select Unit Fail : not available or full slot"},
        SkillRefusal{"third skill locked", false, 2, "Select Unit Fail : not available or full slot"},
        SkillRefusal{"gem out of its slot", true, 0, "Slot not available"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(GemSkillChoice, AGemTabRetargetsTheOpenChooserWithoutStackingIt) {
  OpenPreparation();
  Tap(SkillSlot(0));
  EXPECT_FALSE(Shown(Entry("GemStore", 0) + "/Unselected"));
  EXPECT_TRUE(Shown(Entry("GemStore", 2) + "/Unselected"));

  Tap(Entry("GemStore", 2) + "/Tab");
  // The tab moves the shared slot number along with the highlight, so the next touch on a skill
  // applies to gem 2. The popup stack must not grow, or Back would need a second touch.
  EXPECT_EQ(DynamicValue::SlotSelected, 2);
  EXPECT_TRUE(Shown(SkillSlot(2) + "/HighLight"));
  EXPECT_TRUE(Shown(Entry("GemStore", 0) + "/Unselected"));
  EXPECT_FALSE(Shown(Entry("GemStore", 2) + "/Unselected"));
  EXPECT_EQ(registry->stackPopup, (Stack{"prepareteam", "managerteam"}));

  // A tab event without a usable slot changes nothing.
  EventDispatcherExtension::PostEvent(*chooser, EventID::CHANGE_TAB_GEM_PREPARE_TEAM, std::string("2"));
  // Two unusable payloads: the one above holds the digit 2 as text and not as an int32_t, and 9
  // lies past the last gem slot. Both must leave slot 2 selected.
  EventDispatcherExtension::PostEvent(*chooser, EventID::CHANGE_TAB_GEM_PREPARE_TEAM, int32_t{9});
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "no slot number"));
  EXPECT_EQ(DynamicValue::SlotSelected, 2);
  EXPECT_EQ(registry->stackPopup, (Stack{"prepareteam", "managerteam"}));
}

// --- The chooser ---------------------------------------------------------------------------------

struct FillCase {
  TeamType config;
  const char* shown;
  // A plain function pointer, which the lambdas in the table convert to because they capture
  // nothing. It is called after the test's own unlock, so the count includes that companion.
  size_t (*count)(const PlayerData&);
};
// Names the store and the kind's number in a failure message, as two of the rows expect the same
// store.
void PrintTo(const FillCase& c, std::ostream* out) { *out << c.shown << " for " << static_cast<int>(c.config); }

class ChooserFill : public TeamLobby, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ChooserFill, ListsWhatThePlayerOwnsOfTheKindBeingChosen) {
  const FillCase& c = GetParam();
  // Makes sure that there is a companion to list, since a count of 0 would stop the test below.
  profile->babyBossDataManager->Unlock("bb_valkyrie", 1);
  DynamicValue::TeamConfig = c.config;
  registry->OpenPopup("managerteam");
  Frames(1);
  // Checks all three stores, so exactly the expected one may be visible and the other two must be
  // hidden.
  for (const char* store : {"BabyBossStore", "GemStore", "ItemStore"})
    EXPECT_EQ(Shown(kChooser + store), std::string(store) == c.shown) << store;
  EXPECT_FALSE(Shown(kChooser + "ChangeSkill"));
  const size_t owned = c.count(*profile);
  ASSERT_GT(owned, 0u);
  // Entries count from 0: with three owned, entry 2 must be shown and entry 3 must not.
  EXPECT_TRUE(Shown(Entry(c.shown, static_cast<int>(owned) - 1)));
  EXPECT_FALSE(Shown(Entry(c.shown, static_cast<int>(owned))));
}

// With no kind set, the chooser falls back to the companions, so NONE expects the same store and
// count as BABY_BOSS.
INSTANTIATE_TEST_SUITE_P(
    Table, ChooserFill,
    ::testing::Values(
        FillCase{TeamType::BABY_BOSS, "BabyBossStore",
                 [](const PlayerData& p) { return p.babyBossDataManager->AcquireUserBabyBoss.size(); }},
        FillCase{TeamType::NONE, "BabyBossStore",
                 [](const PlayerData& p) { return p.babyBossDataManager->AcquireUserBabyBoss.size(); }},
        FillCase{TeamType::GEM_SKILL, "GemStore",
                 [](const PlayerData& p) { return p.gemDataManager->AcquireUserGem.size(); }},
        FillCase{TeamType::ITEM, "ItemStore", [](const PlayerData& p) { return p.itemDataManager->AcquireItems.size(); }}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(TeamLobby, TheChooserRefillsWhileOpenAndItsBackReturnsToThePreparation) {
  std::vector<std::any>& applied = probe.Listen(EventID::APPLY_MANAGER_TEAM);
  OpenPreparation();
  Tap(ItemSlot(1));
  const std::string potion = Entry("ItemStore", OwnedItem("item_hp_potion"));
  EXPECT_EQ(TextAt(potion + "/Quantity"), "1");
  // A change of the collection while the chooser is open (here CHANGE_ITEM) rebuilds its list.
  profile->itemDataManager->AddQuantityItem("item_hp_potion", 4);
  std::string message;
  // Selecting a booster into slot 3 is what triggers the rebuild. The potion's text then goes from
  // 1 to 5 after the four units added above.
  profile->itemDataManager->Select(profile->itemDataManager->AcquireItems[0]->id, 3, message);
  Frames(1);
  EXPECT_EQ(TextAt(potion + "/Quantity"), "5");

  Tap(kChooser + "Back");
  EXPECT_EQ(registry->stackPopup, (Stack{"prepareteam"}));
  EXPECT_FALSE(chooser->IsOpen());
  // Leaving by Back posts the team event once, though nothing was picked in the chooser.
  EXPECT_EQ(applied.size(), 1u);
  Tap(kPrepare + "Back");
  EXPECT_TRUE(registry->stackPopup.empty());
  EXPECT_FALSE(prepare->IsOpen());
}

}  // namespace
}  // namespace Vexlar
