/*
 * Runs the booster and gem-skill previews. A popup's Open takes the unit chosen beforehand in
 * DynamicValue and passes it to its panel, which looks up whether the player owns it and fills the
 * texts, prices and buttons. Buying checks the prices, makes the change in the profile, and only
 * then charges and closes. Closing goes through the function the popup installs in Awake, so the
 * panels know nothing of the popup registry.
 */
#include "lobby/collection/PreviewPanels.h"

#include <memory>
#include <string>

#include "data/DataEnums.h"
#include "data/DesignText.h"
#include "data/DynamicValue.h"
#include "data/StaticData.h"
#include "data/profile/GemDataManager.h"
#include "data/profile/ItemDataManager.h"
#include "data/profile/PlayerData.h"
#include "lobby/team/TeamSupport.h"
#include "lobby/ui/IManagerUI.h"
#include "services/DebugCustom.h"

namespace Vexlar {

// --- Booster -------------------------------------------------------------------------------------

void PreviewItemPanel::Open(const ItemData* value) {
  // Stores the record in data even when it is null, which makes a later Buy press do nothing.
  BasePreviewUnitBasic::Open(value);
  // The panel is reused for every booster, so the previous one's state is cleared first; a
  // leftover isUnlock would hide and refuse the purchase.
  isUnlock = false;
  isEquipped = false;
  uItemId.clear();
  itemId = value != nullptr ? value->id : std::string();
  PlayerData* profile = TeamProfile();
  if (profile == nullptr || value == nullptr) return;
  const ItemDataManager& items = *profile->itemDataManager;
  std::shared_ptr<UserItemData> owned;
  if (items.IsUnlock(value->id, owned)) {
    isUnlock = true;
    uItemId = owned->id;
    isEquipped = items.IsEquipped(owned->id);
  }
  // Reads isUnlock and isEquipped to choose the buttons, so it must come after the lookup.
  InitBasicInfo(DesignText(value->title), DesignText(value->des), value->Icon);
  InitBuyData(value->unlockPriceData);
  // InitBasicInfo may just have shown Equip or Unequip. This preview only sells, so both are
  // hidden again, and an owned booster is left with Close alone.
  ShowButton(btnEquip, false);
  ShowButton(btnUnequip, false);
}

void PreviewItemPanel::OnClickBuy() {
  PlayerData* profile = TeamProfile();
  if (profile == nullptr || data == nullptr || isUnlock) return;
  // Being short of any one price ends the purchase: the player gets the alert and the preview
  // closes, with nothing changed.
  if (!CollectionUi::CanAffordAll(*profile, data->unlockPriceData)) {
    CollectionUi::Alert(CollectionUi::kNotEnoughResource);
    OnClickClose();
    return;
  }
  ItemDataManager& items = *profile->itemDataManager;
  std::shared_ptr<UserItemData> owned;
  // Units are only ever added to a booster the player owns.
  if (!items.IsUnlock(data->id, owned) && !items.Unlock(data->id)) {
    DebugCustom::LogWarning("collection: booster '{0}' could not be unlocked; nothing was charged", data->id);
    OnClickClose();
    return;
  }
  items.AddQuantityItem(data->id, 1);
  CollectionUi::PayAll(*profile, data->unlockPriceData);
  CollectionUi::Toast(CollectionUi::kBuySuccess);
  OnClickClose();
}

// --- Gem skill -----------------------------------------------------------------------------------

namespace {

// The gem's kind named as the team screen names its stat, in the player's language.
std::string GemTypeName(GemName name) {
  // Mana and MaxMP share one label. None, or a value outside the list, ends in a blank name.
  switch (name) {
    case GemName::Physic: return DesignText("label_atk_physic");
    case GemName::Magic: return DesignText("label_atk_magic");
    case GemName::Mana: return DesignText("label_mp");
    case GemName::Heal: return DesignText("label_regen_hp");
    case GemName::MaxHP: return DesignText("label_hp");
    case GemName::MaxMP: return DesignText("label_mp");
    case GemName::None: break;
  }
  return std::string();
}

}  // namespace

void PreviewSkillPanel::Open(const BaseSkillGemData* value) {
  BasePreviewUnitBasic::Open(value);
  isUnlock = false;
  isEquipped = false;
  uSkillId.clear();
  uGemId.clear();
  PlayerData* profile = TeamProfile();
  if (profile == nullptr || value == nullptr) return;
  if (tmpGemType) {
    const GemData* gem = profile->catalogue().gemData.GetDataBySkill(value->id);
    tmpGemType->text = gem != nullptr ? GemTypeName(gem->gemName) : std::string();
  }
  const GemDataManager& gems = *profile->gemDataManager;
  std::shared_ptr<UserSkillData> owned;
  // The lookup fills owned only for an unlocked skill, so the record is read only inside this
  // branch.
  if (gems.IsUnlockSkill(value->id, owned)) {
    isUnlock = true;
    uSkillId = owned->id;
    uGemId = owned->uGemId;
    isEquipped = gems.IsSkillEquipped(owned->id);
  }
  InitBasicInfo(DesignText(value->contentSkill.title), DesignText(value->contentSkill.des), value->icon);
  InitBuyData(value->unlockPriceData);
  // Replaces the raw description InitBasicInfo has just written with the one that has its numbers
  // filled in, so it has to run after it.
  if (tmpDes) tmpDes->text = CollectionUi::FillDesign(value->contentSkill.des, value->contentSkill.value);
  ShowButton(btnEquip, false);
  ShowButton(btnUnequip, false);
  CollectionUi::SetShown(priceUnlock, !isUnlock);
  // The veil appears only on a skill that is still for sale and too expensive; the price box shows
  // for every skill not yet owned.
  CollectionUi::SetShown(btnBlockUnlock, !isUnlock && !CollectionUi::CanAffordAll(*profile, value->unlockPriceData));
}

void PreviewSkillPanel::OnClickBuy() {
  PlayerData* profile = TeamProfile();
  if (profile == nullptr || data == nullptr || isUnlock) return;
  // Unlike the booster preview, this one stays open after the alert.
  if (!CollectionUi::CanAffordAll(*profile, data->unlockPriceData)) {
    CollectionUi::Alert(CollectionUi::kNotEnoughResource);
    return;
  }
  if (!profile->gemDataManager->UnlockSkill(data->id)) {
    // Only a skill of an equipped gem can be unlocked here; nothing is charged otherwise.
    DebugCustom::LogWarning("collection: gem skill '{0}' could not be unlocked; nothing was charged", data->id);
    OnClickClose();
    return;
  }
  CollectionUi::PayAll(*profile, data->unlockPriceData);
  CollectionUi::Toast(CollectionUi::kBuySuccess);
  // Reported only after the unlock and the payment, so refused purchases are not logged.
  if (OnLogUnlockSkillGem) OnLogUnlockSkillGem(data->title);
  OnClickClose();
}

// --- Popups --------------------------------------------------------------------------------------

void PreviewItemPopup::Awake() {
  // The manager is checked when the preview closes, not when the function is installed, so it may
  // be set later than Awake.
  if (panel) panel->close = [this] {
    if (manager != nullptr) manager->PopupBack();
  };
}

void PreviewItemPopup::Open() {
  BasePopup::Open();
  const PlayerData* profile = TeamProfile();
  if (!panel || profile == nullptr) return;
  // DynamicValue::ItemId must be set before the popup opens; the panel itself handles a record
  // that is null.
  panel->Open(profile->catalogue().itemData.GetData(DynamicValue::ItemId));
}

void PreviewSkillPopup::Awake() {
  if (panel) panel->close = [this] {
    if (manager != nullptr) manager->PopupBack();
  };
}

void PreviewSkillPopup::Open() {
  BasePopup::Open();
  // Here DynamicValue already holds the record and not an id, so no catalogue lookup is needed;
  // the panel checks the profile itself.
  if (panel) panel->Open(DynamicValue::GemSkillPreview);
}

}  // namespace Vexlar
