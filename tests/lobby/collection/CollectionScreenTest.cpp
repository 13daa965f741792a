#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DesignRecords.h"
#include "data/DynamicValue.h"
#include "data/StaticData.h"
#include "data/profile/BabyBossDataManager.h"
#include "data/profile/GemDataManager.h"
#include "data/profile/ItemDataManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "services/localization/Localization.h"
#include "lobby/collection/CollectionLobby.h"
#include "lobby/home/HomeLobby.h"

namespace Vexlar {
namespace {

using Testing::CollectionLobby;
using Stack = std::vector<std::string>;

class CollectionScreen : public CollectionLobby {};

TEST_F(CollectionScreen, CompanionEntriesShowOwnershipFragmentsAndTheEquippedMark) {
  Own("bb_thoerys", 4);
  profile->babyBossDataManager->AddFrag("bb_thoerys", 7);
  profile->babyBossDataManager->AddFrag("bb_valkyrie", 9);
  UserBabyBoss& kiana = Own("bb_kiana", 2);
  std::string message;
  ASSERT_TRUE(profile->babyBossDataManager->Select(kiana.id, 0, message));
  OpenScreen("collection");

  const std::string valkyrie = BabyEntry(CatalogueIndex("bb_valkyrie"));
  EXPECT_TRUE(Shown(valkyrie + "/Lock"));
  EXPECT_FALSE(Shown(valkyrie + "/Level"));
  EXPECT_EQ(TextAt(valkyrie + "/Piece"), "9/10");

  const std::string thoerys = BabyEntry(CatalogueIndex("bb_thoerys"));
  EXPECT_FALSE(Shown(thoerys + "/Lock"));
  EXPECT_EQ(TextAt(thoerys + "/Level"), "Lv.4");
  EXPECT_EQ(TextAt(thoerys + "/Piece"), "7/10");  // the step onto level 5 costs fragments
  EXPECT_FALSE(Shown(thoerys + "/Equipped"));

  // Level 2 to 3 needs no fragments, so the count is hidden; the equipped one ignores touches.
  const std::string equipped = BabyEntry(CatalogueIndex("bb_kiana"));
  EXPECT_FALSE(Shown(equipped + "/Piece"));
  EXPECT_FALSE(Shown(equipped + "/Frag"));
  EXPECT_TRUE(Shown(equipped + "/Equipped"));
  Tap(equipped);
  EXPECT_TRUE(registry->stackPopup.empty());

  Tap(thoerys);
  EXPECT_EQ(registry->stackPopup, (Stack{"babybossinfo"}));
  EXPECT_EQ(DynamicValue::BabyBossPreview, profile->catalogue().babyBossData.GetData("bb_thoerys"));
}

TEST_F(CollectionScreen, TheUnlockLessonMovesOnAtTheTabAndAtTheEntry) {
  OpenScreen("collection");
  tutorial.current = TutorialType::UNLOCK_BB;
  tutorial.steps = {TutorialType::UNLOCK_BB, TutorialType::UNLOCK_BB};
  Tap(kCollection + "Tabs/Companions");
  EXPECT_EQ(tutorial.nexts, 1);
  Tap(BabyEntry(0));
  EXPECT_EQ(tutorial.nexts, 2);
  EXPECT_EQ(registry->stackPopup, (Stack{"babybossinfo"}));
  // Outside the lesson nothing advances it.
  tutorial.current = TutorialType::NONE;
  Tap(kInfo + "Back");
  Tap(kCollection + "Tabs/Companions");
  EXPECT_EQ(tutorial.nexts, 2);
}

TEST_F(CollectionScreen, ATabShowsItsListAloneAndChangesRefreshOnlyTheShownTab) {
  OpenScreen("collection");
  EXPECT_TRUE(Shown(kCollection + "BabyBossPanel"));
  Tap(kCollection + "Tabs/Boosters");
  EXPECT_TRUE(Shown(kCollection + "ItemPanel"));
  EXPECT_FALSE(Shown(kCollection + "BabyBossPanel"));
  EXPECT_FALSE(Shown(kCollection + "GemPanel"));
  const auto& items = profile->itemDataManager->AcquireItems;
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(TextAt(kCollection + "ItemPanel/Viewport/Content/Entry0/Quantity"), std::to_string(items[0]->quantity));

  // A booster entry opens its preview for that booster, from no slot.
  Tap(kCollection + "ItemPanel/Viewport/Content/Entry0");
  EXPECT_EQ(DynamicValue::ItemId, items[0]->itemId);
  EXPECT_EQ(DynamicValue::ItemPreviewId, items[0]->id);
  EXPECT_EQ(DynamicValue::SlotIndex, -1);
  EXPECT_EQ(registry->stackPopup, (Stack{"previewitem"}));
  registry->PopupBack();
  Frames(1);

  // A change to the shown tab's things shows at once (adding posts nothing; equipping does).
  profile->itemDataManager->AddQuantityItem(items[0]->itemId, 2);
  std::string message;
  ASSERT_TRUE(profile->itemDataManager->Select(items[0]->id, 0, message));
  Frames(1);
  EXPECT_EQ(TextAt(kCollection + "ItemPanel/Viewport/Content/Entry0/Quantity"), std::to_string(items[0]->quantity));

  // A change to another tab's things leaves the player where they are, and shows on that tab.
  const auto& gem = profile->gemDataManager->EquipUserGem[0];
  const GemData& record = *profile->gemDataManager->RecordOf(*gem);
  ASSERT_TRUE(profile->gemDataManager->UnlockSkill(gem->id, record.arrSkills[1]->id));
  Frames(1);
  EXPECT_TRUE(Shown(kCollection + "ItemPanel"));
  EXPECT_FALSE(Shown(kCollection + "GemPanel"));
  Tap(kCollection + "Tabs/Gems");
  EXPECT_TRUE(Shown(kCollection + "GemPanel"));
  EXPECT_FALSE(Shown(GemSkill(0, 1) + "/Lock"));
  EXPECT_TRUE(Shown(GemSkill(0, 2) + "/Lock"));

  profile->babyBossDataManager->AddFrag("bb_valkyrie", 1);
  Frames(1);
  EXPECT_TRUE(Shown(kCollection + "GemPanel"));
  EXPECT_FALSE(Shown(kCollection + "BabyBossPanel"));
}

// The whole lobby: a second after it starts, the lobby of a player without a won chapter gives the
// tutorial's boosters and equips one. A player who opened the collection by then, in either
// language, stays on the companions.
class CollectionInLobby : public Testing::HomeLobby {};

TEST_F(CollectionInLobby, OpensOnTheCompanionsAndTheLobbysBoosterGiftDoesNotPullThePlayerAway) {
  const std::string collection = "LobbyCanvas/CollectionPopup/";
  Launch();
  for (const std::string language : {"vn", "en"}) {
    Localization::SetLanguage(language);
    ASSERT_EQ(Localization::GetCurrentLanguage(), language);
    Tap("LobbyCanvas/MainLobby/TabBar/Collection");
    Tap(collection + "Tabs/Boosters");
    Tap("LobbyCanvas/MainLobby/TabBar/Home");
    Tap("LobbyCanvas/MainLobby/TabBar/Collection");
    EXPECT_TRUE(Shown(collection + "BabyBossPanel")) << language;
    Frames(90);  // past the lobby's first second
    EXPECT_TRUE(Shown(collection + "BabyBossPanel")) << language;
    EXPECT_FALSE(Shown(collection + "ItemPanel")) << language;
    // The shown tab's button is the marked one.
    auto sprite = [&collection](const char* tab) {
      return Engine::GameObject::Find(collection + "Tabs/" + tab)->GetComponent<Engine::Image>()->sprite;
    };
    EXPECT_NE(sprite("Companions"), sprite("Boosters")) << language;
    EXPECT_EQ(sprite("Boosters"), sprite("Gems")) << language;
    Relaunch();
  }
}

// --- Gem skills: a tap and a hold ------------------------------------------------------------------

class CollectionSkills : public CollectionLobby {
 protected:
  CollectionSkills() {
    gem = profile->gemDataManager->EquipUserGem[0];
    record = profile->gemDataManager->RecordOf(*gem);
    // Skill 0 is the equipped one; skill 1 is owned, not equipped; skill 2 is locked.
    profile->gemDataManager->UnlockSkill(gem->id, record->arrSkills[1]->id);
    OpenScreen("collection");
    Tap(kCollection + "Tabs/Gems");
  }
  std::string Equipped() const { return profile->gemDataManager->EquipUserSkill[0]->skillId; }

  GemDataManager::GemPtr gem;
  const GemData* record = nullptr;
};

struct PressCase {
  const char* name;
  int skill;
  float seconds;
  bool equips;    // skill `skill` is equipped afterwards
  bool previews;  // its preview opened (once)
};

class CollectionSkillPress : public CollectionSkills, public ::testing::WithParamInterface<PressCase> {};

TEST_P(CollectionSkillPress, ATapEquipsAnOwnedSkillAndAHoldOrALockedSkillShowsItsPreviewOnce) {
  const PressCase& c = GetParam();
  ASSERT_TRUE(Shown(GemSkill(0, 0) + "/Equipped"));
  Hold(GemSkill(0, c.skill), c.seconds);
  EXPECT_EQ(Equipped() == record->arrSkills[static_cast<size_t>(c.skill)]->id, c.equips);
  EXPECT_EQ(registry->stackPopup, c.previews ? Stack{"previewskill"} : Stack{});
  if (c.previews) {
    EXPECT_EQ(DynamicValue::GemSkillPreview, record->arrSkills[static_cast<size_t>(c.skill)]);
  }
  if (c.equips) {
    EXPECT_TRUE(Shown(GemSkill(0, c.skill) + "/Equipped"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Presses, CollectionSkillPress,
    ::testing::Values(PressCase{"TapOnOwned", 1, 0.2f, true, false}, PressCase{"HoldOnOwned", 1, 0.5f, false, true},
                      PressCase{"LongHoldOnOwned", 1, 1.5f, false, true}, PressCase{"TapOnLocked", 2, 0.0f, false, true},
                      PressCase{"TapOnEquipped", 0, 0.1f, true, false}),
    [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Vexlar
