/*
 * Gives the team screens null-tolerant access to the profile, catalogue, toast, popup registry and
 * tutorial. Lookups start from a singleton or from the calling component, so nothing is cached
 * here. LongPress is a small state machine: Press arms it, Step counts the time, Release ends it,
 * and SwallowClick tells the click handler whether the hold already fired.
 */
#include "lobby/team/TeamSupport.h"

#include "data/DynamicValue.h"
#include "data/GameData.h"
#include "data/profile/BabyBossDataManager.h"
#include "data/profile/PlayerData.h"
#include "engine/object/GameObject.h"
#include "lobby/tutorial/LobbyTutorial.h"
#include "lobby/ui/BasePopup.h"
#include "lobby/ui/IManagerUI.h"
#include "lobby/ui/UIManager.h"
#include "lobby/widgets/ToastUI.h"

namespace Vexlar {

PlayerData* TeamProfile() {
  GameData* data = GameData::Instance();
  return data != nullptr ? data->playerData() : nullptr;
}

const StaticData* TeamCatalogue() {
  const PlayerData* profile = TeamProfile();
  return profile != nullptr ? &profile->catalogue() : nullptr;
}

void ShowTeamToast(const std::string& text) {
  if (ToastUI* toast = ToastUI::Instance()) toast->Show(text, 1);
}

// Walks up from the component to the nearest popup that has a manager, passing over popups without
// one; if none is found, the UIManager instance is used.
IManagerUI* RegistryOf(const Engine::Component& component) {
  for (const Engine::GameObject* o = &component.gameObject(); o != nullptr; o = o->parent()) {
    if (auto* popup = o->GetComponent<BasePopup>(); popup != nullptr && popup->manager != nullptr) return popup->manager;
  }
  return UIManager::Instance();
}

void OpenPopupFrom(const Engine::Component& component, const std::string& popupTitle) {
  if (IManagerUI* registry = RegistryOf(component)) registry->OpenPopup(popupTitle);
}

bool TutorialIs(TutorialType type) { return LobbyTutorial().Current() == type; }

void AdvanceTutorialIf(TutorialType type) {
  if (TutorialIs(type)) LobbyTutorial().Next();
}

void OpenCompanionInfo(const Engine::Component& from, const UserBabyBoss* owned) {
  if (TutorialIs(TutorialType::EQUIP_BB)) return;
  const PlayerData* profile = TeamProfile();
  if (profile == nullptr || owned == nullptr) return;
  const BabyBossData* record = profile->babyBossDataManager->RecordOf(*owned);
  if (record == nullptr) return;
  // The popup is opened by title only, so the record is left in DynamicValue before the opening.
  DynamicValue::BabyBossPreview = record;
  OpenPopupFrom(from, "babybossinfo");
}

void LongPress::Press() {
  timeStart = 0;
  onHoldDown = true;
  pressed_ = true;
  fired_ = false;
}

void LongPress::Release() {
  onHoldDown = false;
  pressed_ = false;
}

bool LongPress::Step(float dt) {
  // The click of the release is delivered with the release itself, before the next step, so a
  // fired hold forgets itself once the finger is up.
  if (!pressed_) fired_ = false;
  if (!onHoldDown) return false;
  timeStart += dt;
  if (timeStart < timeRequireActive) return false;
  // Ending the hold here makes it fire once per press, while pressed_ stays set so that fired_
  // survives until the release.
  onHoldDown = false;
  fired_ = true;
  return true;
}

bool LongPress::SwallowClick() {
  if (!fired_) return false;
  fired_ = false;
  return true;
}

}  // namespace Vexlar
