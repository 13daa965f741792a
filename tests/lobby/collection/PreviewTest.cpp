/*
 * Checks the two preview popups, one for gem skills and one for boosters, from what they show to
 * what a purchase does to the profile. Each popup learns its subject from a DynamicValue field, so
 * the Open helpers set that field before opening. Purchases are tried with gold just above or just
 * below the price, and the tests then compare gold, ownership, messages and the popup stack. The
 * two popups differ when gold is short: the skill preview stays open, the booster preview closes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "data/DesignRecords.h"
#include "data/DynamicValue.h"
#include "data/StaticData.h"
#include "data/profile/GemDataManager.h"
#include "data/profile/ItemDataManager.h"
#include "engine/assets/AssetSource.h"
#include "lobby/collection/CollectionLobby.h"
#include "lobby/collection/PreviewPanels.h"
#include "services/localization/Localization.h"

namespace Vexlar {
namespace {

using Testing::CollectionLobby;
using Stack = std::vector<std::string>;

// --- Gem skills ----------------------------------------------------------------------------------

class SkillPreview : public CollectionLobby {
 protected:
  // The hook is static and captures this fixture, so the destructor has to clear it. Skill 1 of
  // the first equipped gem is used because a new profile does not own it yet, which leaves it free
  // to be bought.
  SkillPreview() {
    PreviewSkillPanel::OnLogUnlockSkillGem = [this](const std::string& title) { logged.push_back(title); };
    gem = profile->gemDataManager->EquipUserGem[0];
    skill = profile->gemDataManager->RecordOf(*gem)->arrSkills[1];
  }
  ~SkillPreview() override { PreviewSkillPanel::OnLogUnlockSkillGem = nullptr; }
  void Open(const BaseSkillGemData* shown) {
    DynamicValue::GemSkillPreview = shown;
    OpenPopup("previewskill");
  }
  bool Owned(const BaseSkillGemData& s) const {
    // IsUnlockSkill needs a place to put the owned record; only its yes or no matters here.
    GemDataManager::SkillPtr owned;
    return profile->gemDataManager->IsUnlockSkill(s.id, owned);
  }
  // Takes the first price entry. An empty price list throws here instead of giving a made-up
  // price.
  int32_t Price() const { return skill->unlockPriceData.at(0).price; }

  GemDataManager::GemPtr gem;
  const BaseSkillGemData* skill = nullptr;
  std::vector<std::string> logged;
};

TEST_F(SkillPreview, ShortOfThePriceTheBuyIsVeiledAndRefusedAndThePreviewStays) {
  // One gold under the price is the tightest refusal, so a check that let the price itself slip by
  // one would be caught.
  SetCurrency(Currency::GOLD, Price() - 1);
  Open(skill);
  EXPECT_TRUE(Shown(kSkillPreview + "Buy/Block"));
  EXPECT_TRUE(Shown(kSkillPreview + "Price"));
  EXPECT_FALSE(Shown(kSkillPreview + "Equip"));
  EXPECT_FALSE(Shown(kSkillPreview + "Unequip"));
  Tap(kSkillPreview + "Buy");
  EXPECT_EQ(AlertText(), "Not enough resource ");
  EXPECT_EQ(profile->GetCurrency(Currency::GOLD), Price() - 1);
  EXPECT_FALSE(Owned(*skill));
  EXPECT_EQ(registry->stackPopup, (Stack{"previewskill"}));
  EXPECT_TRUE(logged.empty());
}

TEST_F(SkillPreview, ABuyPaysUnlocksAndCloses) {
  SetCurrency(Currency::GOLD, Price() + 5);
  Open(skill);
  EXPECT_FALSE(Shown(kSkillPreview + "Buy/Block"));
  Tap(kSkillPreview + "Buy");
  EXPECT_EQ(ToastText(), "Buy success!");
  EXPECT_EQ(profile->GetCurrency(Currency::GOLD), 5);
  EXPECT_TRUE(Owned(*skill));
  // The hook must report the title once; an exact list also catches a second report for a single
  // purchase.
  EXPECT_EQ(logged, (std::vector<std::string>{skill->title}));
  EXPECT_TRUE(registry->stackPopup.empty());

  // Owned now: no price and no buy.
  Open(skill);
  EXPECT_FALSE(Shown(kSkillPreview + "Buy"));
  EXPECT_FALSE(Shown(kSkillPreview + "Price"));
}

// The gem's kind reads as the team screen names the stat, in the player's language, never as the
// design's enum name.
TEST_F(SkillPreview, TheGemTypeIsTheStatNameInThePlayersLanguage) {
  // The language file is read from the source tree and loaded before any switch, so that both
  // languages of the table are available to SetLanguage.
  const Engine::AssetSource assets(std::filesystem::path(VEXLAR_SOURCE_DIR) / "assets");
  Localization::SetLanguageFile(assets.ReadText(Localization::builtInFile));
  const BaseSkillGemData* physic = nullptr;
  for (const GemDataManager::GemPtr& equipped : profile->gemDataManager->EquipUserGem) {
    // A slot may be empty, so each is tested before its record is looked up. The loop does not
    // stop at a match; with several physical gems the last one would be used.
    const GemData* record = equipped ? profile->gemDataManager->RecordOf(*equipped) : nullptr;
    if (record != nullptr && record->gemName == GemName::Physic && !record->arrSkills.empty())
      physic = record->arrSkills[0];
  }
  ASSERT_NE(physic, nullptr) << "a new player starts with a physical gem";
  const struct {
    const char* language;
    const char* shown;
  } cases[] = {{"vn", "Tấn công vật lý"}, {"en", "Physical attack"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    // Fatal, because a failed switch would leave the former language active and make the text
    // check below report the wrong cause.
    ASSERT_TRUE(Localization::SetLanguage(c.language));
    Open(physic);
    EXPECT_EQ(TextAt(kSkillPreview + "GemType"), c.shown);
    // Closing between the rounds makes the next Open build the text anew in the other language.
    Tap(kSkillPreview + "Close");
  }
}

TEST_F(SkillPreview, ARefusedUnlockCostsNothing) {
  // Only skills of equipped gems can be unlocked here: take the gem out of its slot.
  const BaseSkillGemData* other = skill;
  // The skill pointer was taken from the gem's design record in the constructor, so it can still
  // be shown once the slot is empty.
  profile->gemDataManager->EquipUserGem[0] = nullptr;
  // A million gold rules out the price as the reason, which leaves the unequipped gem.
  SetCurrency(Currency::GOLD, 1000000);
  Open(other);
  Tap(kSkillPreview + "Buy");
  EXPECT_EQ(profile->GetCurrency(Currency::GOLD), 1000000);
  EXPECT_FALSE(Owned(*other));
  // Only the success message is ruled out; the wording of the refusal is left open.
  EXPECT_NE(ToastText(), "Buy success!");
  EXPECT_TRUE(logged.empty());
}

// --- Boosters ------------------------------------------------------------------------------------

class BoosterPreview : public CollectionLobby {
 protected:
  // A booster the profile has never had, as one added to the catalogue after the first start.
  void Forget(const std::string& itemId) {
    auto& owned = profile->itemDataManager->AcquireItems;
    // remove_if only moves the kept items forward; erase then drops the tail, so all records with
    // this id go.
    owned.erase(std::remove_if(owned.begin(), owned.end(), [&](const auto& item) { return item->itemId == itemId; }),
                owned.end());
    ItemDataManager::ItemPtr none;
    // Makes sure the booster really counts as not owned, since the tests rely on the Buy button
    // showing. A failure here leaves only this helper, and the test goes on.
    ASSERT_FALSE(profile->itemDataManager->IsUnlock(itemId, none));
  }
  void Open(const std::string& itemId) {
    DynamicValue::ItemId = itemId;
    OpenPopup("previewitem");
  }
  int32_t Quantity(const std::string& itemId) const {
    ItemDataManager::ItemPtr owned;
    // Returns -1 for a booster not owned, which keeps it apart from one that is owned with a
    // quantity of zero.
    return profile->itemDataManager->IsUnlock(itemId, owned) ? owned->quantity : -1;
  }
  int32_t Price(const std::string& itemId) const {
    return profile->catalogue().itemData.GetData(itemId)->unlockPriceData.at(0).price;
  }
};

TEST_F(BoosterPreview, AnOwnedBoosterShowsNoBuyButton) {
  // No setup is needed, as a new profile already owns this booster. Its price still shows, though
  // the Buy button does not.
  Open("item_hammer");
  EXPECT_TRUE(Shown(kItemPreview + "Title"));
  EXPECT_FALSE(Shown(kItemPreview + "Buy"));
  EXPECT_FALSE(Shown(kItemPreview + "Equip"));
  EXPECT_FALSE(Shown(kItemPreview + "Unequip"));
  EXPECT_EQ(TextAt(kItemPreview + "Price/Value1"), std::to_string(Price("item_hammer")));
  EXPECT_FALSE(Shown(kItemPreview + "Price/Value2"));
  Tap(kItemPreview + "Close");
  EXPECT_TRUE(registry->stackPopup.empty());
}

TEST_F(BoosterPreview, BuyingABoosterNotOwnedUnlocksItAddsOneAndPays) {
  Forget("item_hammer");
  SetCurrency(Currency::GOLD, Price("item_hammer") + 3);
  Open("item_hammer");
  ASSERT_TRUE(Shown(kItemPreview + "Buy"));
  Tap(kItemPreview + "Buy");
  EXPECT_EQ(ToastText(), "Buy success!");
  // Buying does two things: the unlock brings the starting quantity and the purchase adds one.
  // With a starting quantity of 3 the result would be 4.
  EXPECT_EQ(Quantity("item_hammer"), profile->setting().startItemNumb + 1);
  EXPECT_EQ(profile->GetCurrency(Currency::GOLD), 3);
  EXPECT_TRUE(registry->stackPopup.empty());
}

TEST_F(BoosterPreview, ShortOfThePriceNothingIsUnlockedAndThePreviewCloses) {
  Forget("item_hammer");
  SetCurrency(Currency::GOLD, Price("item_hammer") - 1);
  Open("item_hammer");
  Tap(kItemPreview + "Buy");
  EXPECT_EQ(AlertText(), "Not enough resource ");
  // Still -1 and not the starting quantity, so the unlock must not happen before the payment has
  // been found possible.
  EXPECT_EQ(Quantity("item_hammer"), -1);
  EXPECT_EQ(profile->GetCurrency(Currency::GOLD), Price("item_hammer") - 1);
  EXPECT_TRUE(registry->stackPopup.empty());
}

}  // namespace
}  // namespace Vexlar
