/*
 * Fills the chooser's entries from the player's profile and turns touches into equipping, taking
 * off or showing information. Each InitUI draws from `data` and the profile's managers, and the
 * companion and booster entries ask those managers again on a click, because the equipped state
 * may have changed since the drawing. Button presses and releases feed `hold`, Update steps it,
 * and a click handler first asks it whether the click belongs to a finished hold. A gem row builds
 * its own skill entries and does the equipping for them, while companions and boosters leave that
 * to the action behind the base class's click. Taking off skips that action and posts
 * APPLY_MANAGER_TEAM itself.
 */
#include "lobby/team/StoreElements.h"

#include <algorithm>
#include <string>

#include "core/EventDispatcher.h"
#include "data/DesignRecords.h"
#include "data/DynamicValue.h"
#include "data/StaticData.h"
#include "data/profile/BabyBossDataManager.h"
#include "data/profile/GemDataManager.h"
#include "data/profile/ItemDataManager.h"
#include "data/profile/PlayerData.h"
#include "data/progress/UpgradeFactories.h"
#include "lobby/ui/BasePopup.h"
#include "lobby/ui/IManagerUI.h"

namespace Vexlar {

namespace {

// The listeners keep a reference to `hold`, not a copy, so it has to live as long as they do.
// Callers pass a member of `owner`, the component the listeners are registered with. An element
// without a button simply gets no long press.
void WireHold(Engine::Component& owner, const Engine::Ref<Engine::Button>& button, LongPress& hold) {
  if (!button) return;
  button->onPress.Add(owner, [&hold] { hold.Press(); });
  button->onRelease.Add(owner, [&hold] { hold.Release(); });
}

void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void CloseChooserAfterTakeOff(Engine::Component& entry, const Engine::Ref<Engine::GameObject>& popupManager) {
  if (Engine::GameObject* chooser = popupManager.Get()) {
    chooser->SetActive(false);
    // Through the registry, so the chooser leaves the popup stack exactly as a choice makes it.
    auto* popup = chooser->GetComponent<BasePopup>();
    if (popup != nullptr && popup->manager != nullptr) popup->manager->PopupBack();
  }
  // Posted outside the test above, so the preparation refills even for an entry that was given no
  // chooser to close.
  EventDispatcherExtension::PostEvent(entry, EventID::APPLY_MANAGER_TEAM);
}

// --- Companion entry -----------------------------------------------------------------------------

void StoreBabyBossElement::WireButtons() {
  BaseElementInfoButtonUI::WireButtons();
  WireHold(*this, btnClick, hold);
}

void StoreBabyBossElement::Update(float dt) {
  if (hold.Step(dt)) OnClickInfor();
}

void StoreBabyBossElement::InitUI() {
  BaseElementInfoButtonUI::InitUI();
  const PlayerData* profile = TeamProfile();
  // Without a profile or a companion the texts and the equipped mark stay as they were, since
  // nothing below can be looked up.
  if (profile == nullptr || data == nullptr) return;
  const BabyBossDataManager& babies = *profile->babyBossDataManager;
  const BabyBossData* record = babies.RecordOf(*data);
  if (record != nullptr) {
    if (imgIcon) imgIcon->sprite = record->sprAvatar;
    if (imgBgBaby) imgBgBaby->sprite = record->sprBgBoss;
  }
  if (tmpLevel) tmpLevel->text = STR_LV + std::to_string(data->level);
  if (tmpPiece) {
    // A companion with no design record is priced with a stat value of 0, so the fragment text is
    // still written. Owning 3 fragments of a needed 10 shows "3/10".
    const int32_t statValue = record != nullptr ? record->statValue : 0;
    const int32_t need = FactoryBabyBossUpgradePriceData().Execute(data->level, statValue).numberFrag;
    tmpPiece->text = std::to_string(babies.GetFragCount(data->bbId)) + STR_SLASH + std::to_string(need);
  }
  isEquipped = babies.IsEquipped(data->id);
  SetShown(goEquipped, isEquipped);
}

void StoreBabyBossElement::OnClickElement() {
  // Has to come first: the release that ends a long press also clicks the button, and would
  // otherwise equip or take off the companion whose information was just opened.
  if (hold.SwallowClick()) return;
  PlayerData* profile = TeamProfile();
  if (profile == nullptr || data == nullptr) return;
  isEquipped = profile->babyBossDataManager->IsEquipped(data->id);
  if (isEquipped) {
    profile->babyBossDataManager->UnSelect(data->id);
    CloseChooserAfterTakeOff(*this, popupManager);
    return;
  }
  // Reached on the equipping path alone, since a take-off has returned above and must not count as
  // the lesson's step.
  AdvanceTutorialIf(TutorialType::EQUIP_BB);
  BaseElementInfoButtonUI::OnClickElement();
}

void StoreBabyBossElement::OnClickInfor() { OpenCompanionInfo(*this, data.get()); }

// --- Gem skill entry -----------------------------------------------------------------------------

void StoreGemSkillElement::WireButtons() {
  BaseElementInfoButtonUI::WireButtons();
  WireHold(*this, btnClick, hold);
}

void StoreGemSkillElement::Update(float dt) {
  if (hold.Step(dt)) OnClickInfor();
}

void StoreGemSkillElement::InitUI() {
  BaseElementInfoButtonUI::InitUI();
  // The loop below can only raise the flag, so without this reset an entry filled a second time
  // would keep the mark of its former skill.
  isEquipped = false;
  if (data != nullptr) {
    if (imgIcon) imgIcon->sprite = data->icon;
    // Equipped slots hold the player's unlocked records, so the design skill is looked up through
    // the owning gem's unlocked list.
    if (const PlayerData* profile = TeamProfile()) {
      const GemDataManager& gems = *profile->gemDataManager;
      for (const auto& unlocked : gems.GetUserSkills(uGemId)) {
        // Two ids are at work: `skillId` ties the unlocked record to the design skill shown here,
        // while the record's own `id` is what the equipped slots are searched for.
        if (unlocked && unlocked->skillId == data->id && gems.IsSkillEquipped(unlocked->id)) isEquipped = true;
      }
    }
  }
  SetShown(goEquipped, isEquipped);
}

void StoreGemSkillElement::OnClickElement() {
  if (hold.SwallowClick()) return;
  BaseElementInfoButtonUI::OnClickElement();
}

void StoreGemSkillElement::OnClickInfor() {
  if (data == nullptr) return;
  // The popup is opened by name alone, so the skill to show must be in place before the call.
  DynamicValue::GemSkillPreview = data;
  OpenPopupFrom(*this, "previewskill");
}

// --- Gem entry -----------------------------------------------------------------------------------

void StoreGemElement::WireButtons() {
  BaseElementUI::WireButtons();
  if (btnTab) btnTab->onClick.Add(*this, [this] { OnChangeTabSkillGem(); });
}

void StoreGemElement::Init(std::shared_ptr<UserGemData> value, int32_t index, Action action) {
  // The veil goes on before the row is filled, and InitUI lifts it when this row's slot is the
  // selected one. Showing it after that would cover the selected gem too.
  SetShown(onSelectIndex, true);
  BaseElementUI::Init(std::move(value), index, std::move(action));
  slotIndex = slot;
}

// Leaves the row with no skill entries, so InitUI can run again on the same row without doubling
// them. References whose entry is already gone are skipped.
void StoreGemElement::ClearSkills() {
  for (const auto& skill : skills) {
    if (StoreGemSkillElement* s = skill.Get()) {
      s->gameObject().SetActive(false);
      Engine::GameObject::Destroy(&s->gameObject());
    }
  }
  skills.clear();
}

void StoreGemElement::InitUI() {
  BaseElementUI::InitUI();
  ClearSkills();
  const PlayerData* profile = TeamProfile();
  const GemData* record = profile != nullptr && data != nullptr ? profile->gemDataManager->RecordOf(*data) : nullptr;
  if (record != nullptr) {
    if (imgIcon) imgIcon->sprite = record->icon;
    if (prefabGemSkill && containerSkill) {
      const Engine::Vec2 cell = SkillCell(record->arrSkills.size());
      for (size_t k = 0; k < record->arrSkills.size(); ++k) {
        StoreGemSkillElement* made = nullptr;
        {
          Engine::Runtime::ConstructionScope scope;
          made = &prefabGemSkill(*containerSkill);
          made->gameObject().SetName("Skill" + std::to_string(k));
          if (auto* rect = made->gameObject().GetComponent<Engine::RectTransform>()) {
            rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
            rect->anchoredPosition = {static_cast<float>(k) * (cell.x + skillSpacing), 0};
            rect->sizeDelta = cell;
          }
          // Must be set before Init, because the entry's InitUI looks up the gem's unlocked skills
          // by this id to decide on the equipped mark.
          made->uGemId = data->id;
        }
        skills.emplace_back(made);
        // The entry reports its index in the design list, and the row resolves that to an unlocked
        // record in OnClickSkill. The lambda holds `this`, so the entries must not outlive the
        // row.
        made->Init(record->arrSkills[k], static_cast<int32_t>(k), [this](int32_t index) { OnClickSkill(index); });
      }
    }
  }
  if (slot == DynamicValue::SlotSelected) SetShown(onSelectIndex, false);
}

// Returns a square that fits `count` skills and the gaps between them into the container. In a row
// 340 wide with gaps of 10, 3 skills could take 106.7 each and stay at 90, while 4 get (340 - 30)
// / 4 = 77.5. With no container or a count of 0 the plain `skillCell` comes back, which also
// avoids dividing by zero.
Engine::Vec2 StoreGemElement::SkillCell(size_t count) const {
  const auto* rect = containerSkill ? containerSkill->GetComponent<Engine::RectTransform>() : nullptr;
  if (rect == nullptr || count == 0) return skillCell;
  // A gem with many skills shrinks them to stay inside its row.
  const float width = rect->Size().x;
  const float fit = (width - skillSpacing * static_cast<float>(count - 1)) / static_cast<float>(count);
  const float side = std::min({skillCell.x, skillCell.y, fit});
  return {side, side};
}

// Equips the touched skill for this gem. An index outside the design list is ignored, and a skill
// the player has not unlocked ends in a toast with nothing changed.
void StoreGemElement::OnClickSkill(int32_t k) {
  PlayerData* profile = TeamProfile();
  if (profile == nullptr || data == nullptr) return;
  GemDataManager& gems = *profile->gemDataManager;
  const GemData* record = gems.RecordOf(*data);
  if (record == nullptr || k < 0 || static_cast<size_t>(k) >= record->arrSkills.size()) return;
  // The element shows the gem's design skills; the player's unlocked records are a different list
  // (in unlock order, and shorter while skills are locked), so match by skill id.
  const std::string& skillId = record->arrSkills[static_cast<size_t>(k)]->id;
  GemDataManager::SkillPtr unlocked;
  for (const auto& candidate : gems.GetUserSkills(data->id)) {
    if (candidate && candidate->skillId == skillId) {
      unlocked = candidate;
      break;
    }
  }
  if (!unlocked) {
    ShowTeamToast("Select Unit Fail : not available or full slot");
    return;
  }
  std::string mess;
  // The row's action runs only after a successful equip and receives the row's slot, not the skill
  // index `k`. The message is shown on success and failure alike.
  if (gems.EquipSkill(unlocked->id, data->id, mess) && actionClickElement) actionClickElement(slot);
  ShowTeamToast(mess);
}

void StoreGemElement::OnChangeTabSkillGem() {
  EventDispatcherExtension::PostEvent(*this, EventID::CHANGE_TAB_GEM_PREPARE_TEAM, slotIndex);
}

// --- Booster entry -------------------------------------------------------------------------------

void StoreItemElement::WireButtons() {
  BaseElementInfoButtonUI::WireButtons();
  WireHold(*this, btnClick, hold);
}

void StoreItemElement::Update(float dt) {
  if (hold.Step(dt)) OnClickInfor();
}

void StoreItemElement::InitUI() {
  BaseElementInfoButtonUI::InitUI();
  const PlayerData* profile = TeamProfile();
  if (profile == nullptr || data == nullptr) return;
  if (const ItemData* record = profile->catalogue().itemData.GetData(data->itemId); record != nullptr && imgIcon)
    imgIcon->sprite = record->Icon;
  if (textQuantity) textQuantity->text = std::to_string(data->quantity);
  const ItemDataManager& items = *profile->itemDataManager;
  isEquipped = items.IsEquipped(data->id);
  isEnough = items.isEnoughQuantity(data->itemId);
  SetShown(goEquipped, isEquipped);
  // An equipped booster gets the veil as well as its mark, whatever its quantity. One that is not
  // equipped is veiled only when the quantity falls short.
  SetShown(goEnough, isEquipped || !isEnough);
}

void StoreItemElement::OnClickElement() {
  if (hold.SwallowClick()) return;
  PlayerData* profile = TeamProfile();
  if (profile == nullptr || data == nullptr) return;
  ItemDataManager& items = *profile->itemDataManager;
  isEquipped = items.IsEquipped(data->id);
  if (isEquipped) {
    items.UnSelect(data->itemId);
    CloseChooserAfterTakeOff(*this, popupManager);
    return;
  }
  // Tested after the take-off branch, so an equipped booster can still be removed when its
  // quantity is too low. Otherwise a touch on a booster in short supply does nothing.
  isEnough = items.isEnoughQuantity(data->itemId);
  if (isEnough) BaseElementInfoButtonUI::OnClickElement();
}

void StoreItemElement::OnClickInfor() {
  if (data == nullptr) return;
  // Both ids, the player's record and the design item, have to be stored before the popup opens,
  // as the call passes neither.
  DynamicValue::ItemPreviewId = data->id;
  DynamicValue::ItemId = data->itemId;
  OpenPopupFrom(*this, "previewitem");
}

}  // namespace Vexlar
