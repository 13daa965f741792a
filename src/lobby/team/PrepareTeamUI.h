#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/Timer.h"
#include "data/profile/UserRecords.h"
#include "engine/object/Ref.h"
#include "lobby/ui/BasePopup.h"
#include "lobby/ui/ElementList.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Vexlar {

class SkeletonBossCanvas;

// The slots of the preparation: one element per slot of the team, an empty slot being a null entry.

// A companion slot: its avatar on its background, or no icon (and no information button) when empty.
class BabyBossElementSlot : public BaseElementInfoButtonUI<std::shared_ptr<UserBabyBoss>> {
 public:
  Engine::Ref<Engine::Image> imgBg;

  void InitUI() override;
  void OnClickElement() override;
  void OnClickInfor() override;
  bool IsEmpty() const override { return data == nullptr; }
};

// The skill equipped for one gem slot.
class SkillElementSlot : public BaseElementUI<std::shared_ptr<UserSkillData>> {
 public:
  void InitUI() override;
  bool IsEmpty() const override { return data == nullptr; }
};

// A booster slot: the booster's icon, or the "add" sign when empty.
class ItemElementSlot : public BaseElementUI<std::shared_ptr<UserItemData>> {
 public:
  Engine::Ref<Engine::GameObject> imgAddItem;

  void InitUI() override;
  bool IsEmpty() const override { return data == nullptr; }
};

class PrepareBabyBossUI : public BaseStoreElementPanel<std::shared_ptr<UserBabyBoss>> {};
class PrepareItemUI : public BaseStoreElementPanel<std::shared_ptr<UserItemData>> {};

// The gem-skill slots. The gem chooser's tabs re-target it: CHANGE_TAB_GEM_PREPARE_TEAM (payload: the
// slot) touches that slot as the player would.
class PrepareGemSkillUI : public BaseStoreElementPanel<std::shared_ptr<UserSkillData>> {
 public:
  void Start() override;
  void OnChangeTab(const std::any& param);
};

// The team preparation popup ("prepareteam"): the team's companion, gem-skill and booster slots, the
// player's six battle stats, Back and Battle. Touching a slot opens the chooser for it; the slots are
// rebuilt on every Open and whenever the chooser closes (APPLY_MANAGER_TEAM).
class PrepareTeamUI : public BasePopup {
 public:
  Timer timer;
  Engine::Ref<PrepareBabyBossUI> prepareBabyBossUI;
  Engine::Ref<PrepareItemUI> prepareItemUI;
  Engine::Ref<PrepareGemSkillUI> prepareGemSkillUI;
  Engine::Ref<Engine::Button> btnBack;
  Engine::Ref<Engine::Button> btnBattle;
  Engine::Ref<Engine::Text> tmpChapTitle;  // never filled
  Engine::Ref<Engine::Text> tmpStageTitle;  // never filled
  Engine::Ref<Engine::Text> tmpPhysic;
  Engine::Ref<Engine::Text> tmpMagic;
  Engine::Ref<Engine::Text> tmpRegenHp;
  Engine::Ref<Engine::Text> tmpRegenMp;
  Engine::Ref<Engine::Text> tmpHp;
  Engine::Ref<Engine::Text> tmpMp;
  Engine::Ref<Engine::GameObject> screenLoading;  // holds the boss picture
  Engine::Ref<SkeletonBossCanvas> bossPicture;
  Engine::Ref<Engine::GameObject> screenLoadGame;  // the battle loading screen; showing it starts the load

  // Told when the preparation begins the lesson that equips the first companion (analytics).
  static inline std::function<void(const std::string&)> OnLogTutorialEquipBaby;

  using BasePopup::Init;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update(float dt) override;

  void Open() override;
  // The three slot panels from the equipped arrays, then the stats.
  void Init();
  void RefreshStats();

  void OnClickSlotBabyBoss(int32_t slot);
  void OnClickSlotGemSkill(int32_t slot);
  void OnClickSlotItem(int32_t slot);
  void OnClickBattle();
  void Back();
  void ActiveScreenLoading();

 private:
  void FillBabyBoss();
  void FillGemSkill();
  void FillItem();
  void UnHighLightAll();
  void OnApplyManagerTeam();
  void OnChangeGemSkill();
  void OnChangeItem();
  void OnChangeTeamBabyBoss();
  void OnBabyBossLevelUp();
  // Opens the chooser, or refills it in place when it is already the topmost popup (a tab of the gem
  // chooser re-targets it), so it is never on the popup stack twice.
  void OpenChooser();

  bool listening_ = false;
};

}  // namespace Vexlar
