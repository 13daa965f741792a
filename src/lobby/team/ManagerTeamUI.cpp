/*
 * Lets the player pick a companion, gem skill or item for the slot touched in the preparation.
 * Fill hides the three lists, then gives the one named by DynamicValue::TeamConfig its entries
 * from the profile and a callback. A touch goes to the list first, where companions and items are
 * equipped, and then to the chooser, which closes and posts APPLY_MANAGER_TEAM.
 */
#include "lobby/team/ManagerTeamUI.h"

#include <string>

#include "core/EventDispatcher.h"
#include "data/DynamicValue.h"
#include "data/profile/BabyBossDataManager.h"
#include "data/profile/GemDataManager.h"
#include "data/profile/ItemDataManager.h"
#include "data/profile/PlayerData.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "lobby/team/TeamSupport.h"
#include "lobby/ui/IManagerUI.h"
#include "services/DebugCustom.h"

namespace Vexlar {

namespace {

// OnEnable and OnDisable both loop over this array, so an event added here is registered and
// removed alike.
constexpr EventID kRefillEvents[] = {EventID::BABY_BOSS_LEVELUP, EventID::CHANGE_GEM_SKILL, EventID::CHANGE_ITEM,
                                     EventID::CHANGE_FRAG};

}  // namespace

void ManagerBabyBossUI::OnClickElement(int32_t index) {
  PlayerData* profile = TeamProfile();
  // A bad index or a null entry equips nothing, but the touch is still passed on below.
  if (profile != nullptr && index >= 0 && static_cast<size_t>(index) < data.size() && data[index] != nullptr) {
    std::string message;
    // Select must come before the base call: that call leads to APPLY_MANAGER_TEAM, on which the
    // preparation reads the equipped entries again.
    if (profile->babyBossDataManager->Select(data[index]->id, DynamicValue::SlotSelected, message))
      ShowTeamToast(message);
  }
  BaseStoreElementPanel::OnClickElement(index);
}

void ManagerItemUI::OnClickElement(int32_t index) {
  PlayerData* profile = TeamProfile();
  if (profile != nullptr && index >= 0 && static_cast<size_t>(index) < data.size() && data[index] != nullptr) {
    std::string message;
    if (profile->itemDataManager->Select(data[index]->id, DynamicValue::SlotSelected, message)) ShowTeamToast(message);
  }
  BaseStoreElementPanel::OnClickElement(index);
}

void ManagerTeamUI::Awake() {
  if (btnBack) btnBack->onClick.Add(*this, [this] { Back(); });
}

void ManagerTeamUI::OnEnable() {
  listening_ = true;
  for (EventID id : kRefillEvents) EventDispatcher::Instance().RegisterListener(id, Listener::Bind(this, &ManagerTeamUI::Fill));
}

void ManagerTeamUI::OnDisable() {
  if (!listening_) return;
  listening_ = false;
  if (!EventDispatcher::Exists()) return;
  for (EventID id : kRefillEvents) EventDispatcher::Instance().RemoveListener(id, Listener::Bind(this, &ManagerTeamUI::Fill));
}

void ManagerTeamUI::Open() {
  BasePopup::Open();
  Fill();
  // A new choice starts at the top of its list; refills while open keep the player's place.
  for (Engine::ScrollRect* scroll : gameObject().GetComponentsInChildren<Engine::ScrollRect>()) scroll->ResetPosition();
}

void ManagerTeamUI::Fill() {
  // Everything is hidden first because the kind may differ from the last time. Without a profile
  // it all stays hidden.
  if (objChangeSkill) objChangeSkill->SetActive(false);
  if (babybossStore) babybossStore->HidePanel();
  if (gemSkillStore) gemSkillStore->HidePanel();
  if (itemStore) itemStore->HidePanel();
  const PlayerData* profile = TeamProfile();
  if (profile == nullptr) return;
  auto handler = [this](int32_t index) { OnClickElement(index); };
  switch (DynamicValue::TeamConfig) {
    case TeamType::ITEM:
      if (itemStore) itemStore->Init(profile->itemDataManager->AcquireItems, handler);
      break;
    case TeamType::GEM_SKILL:
      if (gemSkillStore) gemSkillStore->Init(profile->gemDataManager->AcquireUserGem, handler);
      break;
    // Any kind other than ITEM and GEM_SKILL lists the companions.
    default:
      if (babybossStore) babybossStore->Init(profile->babyBossDataManager->AcquireUserBabyBoss, handler);
      break;
  }
}

void ManagerTeamUI::OnClickElement(int32_t /*index*/) {
  // The chooser switches itself off, so a choice closes it even without a manager. Back leaves the
  // closing to the manager alone.
  gameObject().SetActive(false);
  DebugCustom::Log("Test check on click");
  if (manager != nullptr) manager->PopupBack();
  // Posted last, after the manager has been told to go back.
  EventDispatcherExtension::PostEvent(*this, EventID::APPLY_MANAGER_TEAM);
}

void ManagerTeamUI::Back() {
  if (manager != nullptr) manager->PopupBack();
  EventDispatcherExtension::PostEvent(*this, EventID::APPLY_MANAGER_TEAM);
}

}  // namespace Vexlar
