#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/profile/UserRecords.h"
#include "engine/object/Ref.h"
#include "lobby/team/TeamSupport.h"
#include "lobby/ui/ElementList.h"

namespace Vexlar {

struct BaseSkillGemData;

// The entries of the team chooser ("managerteam"): what the player owns of one kind. Touching an
// entry equips it in the slot being chosen for; touching an equipped one takes it off. Holding an
// entry for a second (or its information button) opens its information popup.

// Takes an entry off: the chooser (`popupManager`, when set) closes through its registry, as a
// choice does, and the preparation is told to refill.
void CloseChooserAfterTakeOff(Engine::Component& entry, const Engine::Ref<Engine::GameObject>& popupManager);

// An owned companion: level, fragments towards the next level, whether it is in the team.
class StoreBabyBossElement : public BaseElementInfoButtonUI<std::shared_ptr<UserBabyBoss>> {
 public:
  static constexpr const char* STR_LV = "Lv.";
  static constexpr const char* STR_SLASH = "/";

  Engine::Ref<Engine::Text> tmpPiece;
  Engine::Ref<Engine::Text> tmpLevel;
  Engine::Ref<Engine::GameObject> goEquipped;
  bool isEquipped = false;
  Engine::Ref<Engine::Image> imgBgBaby;
  Engine::Ref<Engine::GameObject> popupManager;  // may be absent
  LongPress hold;

  void Update(float dt) override;
  void InitUI() override;
  void OnClickElement() override;
  void OnClickInfor() override;
  bool IsEmpty() const override { return data == nullptr; }

 protected:
  void WireButtons() override;
};

// One skill of a gem in the gem chooser; `uGemId` is the owning gem's user id.
class StoreGemSkillElement : public BaseElementInfoButtonUI<const BaseSkillGemData*> {
 public:
  bool isEquipped = false;
  Engine::Ref<Engine::GameObject> goEquipped;
  std::string uGemId;
  LongPress hold;

  void Update(float dt) override;
  void InitUI() override;
  void OnClickElement() override;
  void OnClickInfor() override;
  bool IsEmpty() const override { return data == nullptr; }

 protected:
  void WireButtons() override;
};

// An owned gem with its skills. `onSelectIndex` veils every gem but the one of the slot being
// chosen for; its tab button re-targets the chooser to this gem's slot.
class StoreGemElement : public BaseElementUI<std::shared_ptr<UserGemData>> {
 public:
  using SkillPrefab = std::function<StoreGemSkillElement&(Engine::GameObject& parent)>;

  SkillPrefab prefabGemSkill;
  Engine::Ref<Engine::GameObject> containerSkill;
  Engine::Ref<Engine::GameObject> onSelectIndex;
  Engine::Ref<Engine::Button> btnTab;  // may be absent
  int32_t slotIndex = 0;
  std::vector<Engine::Ref<StoreGemSkillElement>> skills;
  Engine::Vec2 skillCell{90, 90};
  float skillSpacing = 10;

  void Init(std::shared_ptr<UserGemData> value, int32_t index, Action action) override;
  void InitUI() override;
  bool IsEmpty() const override { return data == nullptr; }
  // Skill `k` of the gem's record was touched: equip the player's unlocked record of it.
  void OnClickSkill(int32_t k);
  void OnChangeTabSkillGem();

 protected:
  void WireButtons() override;

 private:
  void ClearSkills();
  // The size of each of `count` skills: `skillCell`, smaller when they would overflow the row.
  Engine::Vec2 SkillCell(size_t count) const;
};

// An owned booster: its quantity, whether it is equipped, and a veil when it cannot be chosen.
class StoreItemElement : public BaseElementInfoButtonUI<std::shared_ptr<UserItemData>> {
 public:
  Engine::Ref<Engine::GameObject> goEquipped;
  Engine::Ref<Engine::GameObject> goEnough;  // the "not enough" veil
  bool isEquipped = false;
  bool isEnough = false;
  Engine::Ref<Engine::GameObject> popupManager;  // may be absent
  Engine::Ref<Engine::Text> textQuantity;
  LongPress hold;

  void Update(float dt) override;
  void InitUI() override;
  void OnClickElement() override;
  void OnClickInfor() override;
  bool IsEmpty() const override { return data == nullptr; }

 protected:
  void WireButtons() override;
};

}  // namespace Vexlar
