#pragma once

#include <cstdint>
#include <memory>

#include "data/profile/UserRecords.h"
#include "engine/object/Ref.h"
#include "lobby/ui/BasePopup.h"
#include "lobby/ui/ElementList.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine

namespace Vexlar {

// The chooser's three lists. Only the list of the kind being chosen is shown; hiding or showing a
// list switches its own object.
class ManagerBabyBossUI : public BaseStoreElementPanel<std::shared_ptr<UserBabyBoss>> {
 public:
  void HidePanel() override { gameObject().SetActive(false); }
  void ShowPanel() override { gameObject().SetActive(true); }
  // Equips the entry in the touched slot (a toast on success), then hands on to the chooser.
  void OnClickElement(int32_t index) override;
};

class ManagerGemUI : public BaseStoreElementPanel<std::shared_ptr<UserGemData>> {
 public:
  void HidePanel() override { gameObject().SetActive(false); }
  void ShowPanel() override { gameObject().SetActive(true); }
};

class ManagerItemUI : public BaseStoreElementPanel<std::shared_ptr<UserItemData>> {
 public:
  void HidePanel() override { gameObject().SetActive(false); }
  void ShowPanel() override { gameObject().SetActive(true); }
  void OnClickElement(int32_t index) override;
};

// Marks the gem list of the chooser; it has no behaviour of its own.
class ManagerSkillGem : public Engine::Component {};

// The chooser ("managerteam"): lists what the player owns of the kind `DynamicValue::TeamConfig`
// names, for the slot `DynamicValue::SlotSelected`. A choice or Back closes it through the registry
// and tells the preparation to refill (APPLY_MANAGER_TEAM). While open it refills its list whenever
// the collection changes.
class ManagerTeamUI : public BasePopup {
 public:
  Engine::Ref<ManagerBabyBossUI> babybossStore;
  Engine::Ref<ManagerGemUI> gemSkillStore;
  Engine::Ref<ManagerItemUI> itemStore;
  Engine::Ref<Engine::Button> btnBack;
  Engine::Ref<Engine::GameObject> objChangeSkill;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void Open() override;
  // Shows the list of the kind being chosen, rebuilt from the collection.
  void Fill();
  // Every entry's touch ends here, after its list has acted.
  void OnClickElement(int32_t index);
  void Back();

 private:
  bool listening_ = false;
};

}  // namespace Vexlar
