/*
 * Fills the entries of the collection screen from design records and the player's profile, and
 * turns touches into popups or an equip request. Each InitUI runs the base step, drops the state
 * of the previous data, and then reads the profile, so an entry can be initialised again at any
 * time. Popups take no arguments: a handler first writes the chosen record or ids into
 * DynamicValue and then opens the popup by name. A gem entry builds its skill entries itself and
 * replaces them on every InitUI, while a skill entry also listens for unlock events as long as it
 * is enabled.
 */
#include "lobby/collection/CollectionElements.h"

#include <string>

#include "core/EventDispatcher.h"
#include "data/DesignRecords.h"
#include "data/DynamicValue.h"
#include "data/StaticData.h"
#include "data/StaticValue.h"
#include "data/profile/BabyBossDataManager.h"
#include "data/profile/GemDataManager.h"
#include "data/profile/ItemDataManager.h"
#include "data/profile/PlayerData.h"
#include "data/progress/UpgradeFactories.h"
#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "lobby/collection/CollectionSupport.h"
#include "lobby/reddot/RedDotItem.h"
#include "lobby/team/TeamSupport.h"
#include "services/DebugCustom.h"

namespace Vexlar {

using CollectionUi::SetShown;

// --- Companion entry -----------------------------------------------------------------------------

void CollectionBBElement::InitUI() {
  BaseElementUI::InitUI();
  // Reset ahead of the early returns, so an entry without data or profile does not keep the flags
  // and record of the companion it showed before.
  isUnlock = false;
  isEquipped = false;
  uBB = nullptr;
  if (data == nullptr) return;
  if (imgIcon) imgIcon->sprite = data->sprAvatar;
  if (imgBgBoss) imgBgBoss->sprite = data->sprBgBoss;
  if (imgFrag) imgFrag->sprite = data->sprFrag;
  const std::string name(EnumName(data->babyName));
  if (redDotItem) redDotItem->UpdateNodePath("Hall/" + name);

  PlayerData* profile = TeamProfile();
  if (profile == nullptr) return;
  const BabyBossDataManager& babies = *profile->babyBossDataManager;
  // Starts as the fragments needed to unlock; for an owned companion the price at its current
  // level replaces it below.
  int32_t need = StaticValue::numberUnlockBB;
  // The call also hands back the player's record through uBB, which the owned branch dereferences
  // without a test. A true result therefore has to come with a record.
  isUnlock = babies.IsUnlock(data->id, uBB);
  if (isUnlock) {
    isEquipped = babies.IsEquipped(uBB->id);
    if (tmpLevel) tmpLevel->text = STR_LV + std::to_string(uBB->level);
    need = FactoryBabyBossUpgradePriceData().Execute(uBB->level, data->statValue).numberFrag;
  }
  if (tmpLevel) tmpLevel->gameObject().SetActive(isUnlock);
  // A need of 0 hides both the icon and the counter, so a text such as "5/0" is not seen. With 12
  // fragments owned and 20 needed the counter reads "12/20".
  const bool showPieces = need > 0;
  if (imgFrag) imgFrag->gameObject().SetActive(showPieces);
  if (tmpPiece) {
    tmpPiece->gameObject().SetActive(showPieces);
    tmpPiece->text = std::to_string(babies.GetFragCount(data->id)) + STR_SLASH + std::to_string(need);
  }
  SetShown(goLock, !isUnlock);
  SetShown(goEquipped, isEquipped);
}

void CollectionBBElement::OnClickElement() {
  if (data == nullptr || isEquipped) return;
  AdvanceTutorialIf(TutorialType::UNLOCK_BB);
  // Has to be set before the popup opens, because the popup takes its companion from here.
  DynamicValue::BabyBossPreview = data;
  OpenPopupFrom(*this, "babybossinfo");
}

// --- Gem skill entry -----------------------------------------------------------------------------

void CollectionSkillElement::WireButtons() {
  // No click: the press and the release decide between a tap and a hold.
  if (!btnClick) return;
  btnClick->onPress.Add(*this, [this] { OnPointerDown(); });
  btnClick->onRelease.Add(*this, [this] { OnPointerUp(); });
}

void CollectionSkillElement::OnEnable() {
  listening_ = true;
  EventDispatcher::Instance().RegisterListener(EventID::UNLOCK_GEM_SKILL,
                                               Listener::Bind(this, &CollectionSkillElement::OnUnlockSkill));
}

void CollectionSkillElement::OnDisable() {
  // Makes the removal run once per registration: a disable without an earlier enable ends here.
  if (!listening_) return;
  listening_ = false;
  // Drops a press in progress, so that the hold does not go on counting once the entry is enabled
  // again.
  onHoldDown = false;
  if (!EventDispatcher::Exists()) return;
  // The listener is bound afresh, so object and method have to match those in OnEnable for the
  // removal to find it.
  EventDispatcher::Instance().RemoveListener(EventID::UNLOCK_GEM_SKILL,
                                             Listener::Bind(this, &CollectionSkillElement::OnUnlockSkill));
}

void CollectionSkillElement::InitUI() {
  BaseElementUI::InitUI();
  isUnlock = false;
  isEquipped = false;
  uSkillData = nullptr;
  if (data == nullptr) return;
  if (imgIcon) imgIcon->sprite = data->icon;
  if (imageLocked) imageLocked->sprite = data->icon;
  if (const PlayerData* profile = TeamProfile()) {
    const GemDataManager& gems = *profile->gemDataManager;
    isUnlock = gems.IsUnlockSkill(data->id, uSkillData);
    if (isUnlock) isEquipped = gems.IsSkillEquipped(uSkillData->id);
  }
  SetShown(goLock, !isUnlock);
  SetShown(goEquipped, isEquipped);
}

void CollectionSkillElement::OnUnlockSkill(const std::any& payload) {
  // The pointer form of any_cast gives null for a payload of another type instead of throwing.
  // Every enabled skill entry gets the event, and the id test lets only the matching one react.
  const auto* unlocked = std::any_cast<DataUnlockSkill>(&payload);
  if (unlocked == nullptr || data == nullptr || unlocked->skillId != data->id) return;
  isUnlock = true;
  uSkillData = unlocked->newUserSkill;
  SetShown(goLock, false);
}

void CollectionSkillElement::OnPointerDown() {
  timeStart = 0;
  onHoldDown = true;
}

void CollectionSkillElement::Update(float dt) {
  if (!onHoldDown) return;
  // Adds up frame times until the threshold. With 0.35 and frames of 0.1 the sums are 0.1, 0.2,
  // 0.3 and 0.4, so the preview opens on the fourth frame.
  timeStart += dt;
  if (timeStart < timeRequireActive) return;
  // Cleared before the preview opens, so later frames do not open it again and the release does
  // nothing.
  onHoldDown = false;
  ShowInfo();
}

void CollectionSkillElement::OnPointerUp() {
  // A hold that already showed the information ends with nothing more.
  if (!onHoldDown) return;
  onHoldDown = false;
  if (data == nullptr) return;
  // An owned skill that is already equipped matches neither branch, so a short tap on it has no
  // effect.
  if (isUnlock && !isEquipped) {
    PlayerData* profile = TeamProfile();
    if (profile == nullptr || uSkillData == nullptr) return;
    DebugCustom::Log("Change Skill");
    std::string mess;
    profile->gemDataManager->EquipSkill(uSkillData->id, uSkillData->uGemId, mess);
    DebugCustom::Log("Equiped this skill");
  } else if (!isUnlock) {
    DebugCustom::Log("Show info");
    ShowInfo();
  }
}

void CollectionSkillElement::ShowInfo() {
  if (data == nullptr) return;
  DynamicValue::GemSkillPreview = data;
  OpenPopupFrom(*this, "previewskill");
}

// --- Gem entry -----------------------------------------------------------------------------------

void CollectionGemElement::ClearSkills() {
  for (const auto& skill : elementSkills) {
    if (CollectionSkillElement* s = skill.Get()) {
      // Hidden first, so the old entry is out of sight whenever its destruction takes effect.
      s->gameObject().SetActive(false);
      Engine::GameObject::Destroy(&s->gameObject());
    }
  }
  elementSkills.clear();
}

void CollectionGemElement::InitUI() {
  BaseElementUI::InitUI();
  gemData = data;
  // Runs before the record is looked up, so an entry left without a gem does not keep the skills
  // of the last one.
  ClearSkills();
  const PlayerData* profile = TeamProfile();
  const GemData* record = profile != nullptr && data != nullptr ? profile->gemDataManager->RecordOf(*data) : nullptr;
  if (record == nullptr) return;
  if (imgIcon) imgIcon->sprite = record->iconSkill;
  if (imgSkillIcon) imgSkillIcon->sprite = record->iconSkill;
  if (!prefabGemSkill || !tfParent) return;
  for (size_t k = 0; k < record->arrSkills.size(); ++k) {
    CollectionSkillElement* made = nullptr;
    {
      Engine::Runtime::ConstructionScope scope;
      made = &prefabGemSkill(*tfParent);
      made->gameObject().SetName("Skill" + std::to_string(k));
      if (auto* rect = made->gameObject().GetComponent<Engine::RectTransform>()) {
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
        // Places the skills in a row, one cell plus one gap apart. With a width of 80 and a
        // spacing of 10 the step is 90, so skills 0, 1 and 2 start at x 0, 90 and 180.
        rect->anchoredPosition = {static_cast<float>(k) * (skillCell.x + skillSpacing), 0};
        rect->sizeDelta = skillCell;
      }
    }
    // Stored so that the next ClearSkills can find it. Init follows only after the construction
    // scope has closed, when name and layout are set.
    elementSkills.emplace_back(made);
    made->Init(record->arrSkills[k], slot, nullptr);
  }
}

// --- Booster entry -------------------------------------------------------------------------------

void CollectionItemElement::InitUI() {
  BaseElementUI::InitUI();
  isUnlock = false;
  uItem = nullptr;
  if (data == nullptr) return;
  if (textNumb) textNumb->text = std::to_string(data->quantity);
  if (const PlayerData* profile = TeamProfile()) {
    // An item id without a design record leaves the icon as it was; the lock is still worked out.
    if (const ItemData* record = profile->catalogue().itemData.GetData(data->itemId); record != nullptr && imgIcon)
      imgIcon->sprite = record->Icon;
    isUnlock = profile->itemDataManager->IsUnlock(data->itemId, uItem);
  }
  SetShown(goLock, !isUnlock);
  SetShown(goEquipped, false);
}

void CollectionItemElement::OnClickElement() {
  if (data == nullptr) return;
  // The popup gets both the id of the owned record and that of the item. SlotIndex is overwritten
  // as well, so a slot chosen earlier does not carry over.
  DynamicValue::ItemPreviewId = data->id;
  DynamicValue::ItemId = data->itemId;
  DynamicValue::SlotIndex = -1;
  OpenPopupFrom(*this, "previewitem");
}

}  // namespace Vexlar
