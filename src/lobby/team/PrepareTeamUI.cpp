/*
 * Shows the equipped companions, items and gem skills with the player's stats, and starts the
 * battle. A touched slot writes its number and kind to DynamicValue, is highlighted, and opens the
 * chooser, which reads those two values to fill its list. The answer comes back as events:
 * APPLY_MANAGER_TEAM rebuilds the whole screen, while the narrower events redo only their own
 * part. Listeners are held only while the screen is enabled.
 */
#include "lobby/team/PrepareTeamUI.h"

#include <string>

#include "combat/presentation/SkeletonBossCanvas.h"
#include "core/EventDispatcher.h"
#include "data/DesignRecords.h"
#include "data/DynamicValue.h"
#include "data/GameSetting.h"
#include "data/StaticData.h"
#include "data/profile/BabyBossDataManager.h"
#include "data/profile/GemDataManager.h"
#include "data/profile/ItemDataManager.h"
#include "data/profile/PlayerData.h"
#include "data/progress/PlayerTempData.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "lobby/team/TeamSupport.h"
#include "lobby/tutorial/LobbyTutorial.h"
#include "lobby/ui/IManagerUI.h"
#include "lobby/ui/UIManager.h"
#include "services/DebugCustom.h"

namespace Vexlar {

namespace {

// The chooser's name in the registry, used to open it and to recognise it on top of the popup
// stack.
constexpr const char* kChooser = "managerteam";

void SetText(const Engine::Ref<Engine::Text>& text, int32_t value) {
  if (text) text->text = std::to_string(value);
}

}  // namespace

// --- Slots ---------------------------------------------------------------------------------------

void BabyBossElementSlot::InitUI() {
  BaseElementInfoButtonUI::InitUI();
  const PlayerData* profile = TeamProfile();
  // No profile, an empty slot and an entry without a record all end as null here, and the slot
  // then shows no icon.
  const BabyBossData* record = profile != nullptr && data != nullptr ? profile->babyBossDataManager->RecordOf(*data) : nullptr;
  ShowIcon(record != nullptr);
  if (record == nullptr) return;
  if (imgIcon) imgIcon->sprite = record->sprAvatar;
  if (imgBg) imgBg->sprite = record->sprBgBoss;
}

void BabyBossElementSlot::OnClickElement() {
  // The equip tutorial moves on with the touch itself, before the base class handles the click.
  AdvanceTutorialIf(TutorialType::EQUIP_BB);
  BaseElementInfoButtonUI::OnClickElement();
}

void BabyBossElementSlot::OnClickInfor() { OpenCompanionInfo(*this, data.get()); }

void SkillElementSlot::InitUI() {
  BaseElementUI::InitUI();
  const StaticData* catalogue = TeamCatalogue();
  // A gem slot stores only a skill id; the icon comes from the catalogue, and an id it does not
  // know leaves the slot without one.
  const BaseSkillGemData* skill = catalogue != nullptr && data != nullptr ? catalogue->gemData.GetSkill(data->skillId) : nullptr;
  ShowIcon(skill != nullptr);
  if (skill != nullptr && imgIcon) imgIcon->sprite = skill->icon;
}

void ItemElementSlot::InitUI() {
  BaseElementUI::InitUI();
  const StaticData* catalogue = TeamCatalogue();
  const ItemData* record = catalogue != nullptr && data != nullptr ? catalogue->itemData.GetData(data->itemId) : nullptr;
  ShowIcon(record != nullptr);
  // The add mark and the icon exclude each other: an item with no catalogue record looks like an
  // empty slot.
  if (imgAddItem) imgAddItem->SetActive(record == nullptr);
  if (record != nullptr && imgIcon) imgIcon->sprite = record->Icon;
}

void PrepareGemSkillUI::Start() {
  EventDispatcher::Instance().RegisterListener(EventID::CHANGE_TAB_GEM_PREPARE_TEAM,
                                               Listener::Bind(this, &PrepareGemSkillUI::OnChangeTab));
}

void PrepareGemSkillUI::OnChangeTab(const std::any& param) {
  // The pointer form of any_cast gives null on a wrong type instead of throwing. The match is
  // exact, so the sender must post an int32_t; another integer type ends in the warning.
  const auto* index = std::any_cast<int32_t>(&param);
  if (index == nullptr) {
    DebugCustom::LogWarning("Gem tab: the event carries no slot number");
    return;
  }
  // Acts as if the slot had been touched, so the event takes the same path as a finger.
  if (Element* element = ElementAt(*index)) element->OnClickElement();
}

// --- The preparation -----------------------------------------------------------------------------

void PrepareTeamUI::Awake() {
  if (btnBack) btnBack->onClick.Add(*this, [this] { Back(); });
  if (btnBattle) btnBattle->onClick.Add(*this, [this] { OnClickBattle(); });
}

void PrepareTeamUI::OnEnable() {
  listening_ = true;
  EventDispatcher& bus = EventDispatcher::Instance();
  bus.RegisterListener(EventID::APPLY_MANAGER_TEAM, Listener::Bind(this, &PrepareTeamUI::OnApplyManagerTeam));
  bus.RegisterListener(EventID::CHANGE_GEM_SKILL, Listener::Bind(this, &PrepareTeamUI::OnChangeGemSkill));
  bus.RegisterListener(EventID::CHANGE_ITEM, Listener::Bind(this, &PrepareTeamUI::OnChangeItem));
  bus.RegisterListener(EventID::CHANGE_TEAM_BABY_BOSS, Listener::Bind(this, &PrepareTeamUI::OnChangeTeamBabyBoss));
  bus.RegisterListener(EventID::BABY_BOSS_LEVELUP, Listener::Bind(this, &PrepareTeamUI::OnBabyBossLevelUp));
}

void PrepareTeamUI::OnDisable() {
  // The slots are cleared before the `listening_` check, so this happens even when no listeners
  // were registered.
  if (prepareBabyBossUI) prepareBabyBossUI->Clear();
  if (prepareItemUI) prepareItemUI->Clear();
  if (prepareGemSkillUI) prepareGemSkillUI->Clear();
  if (!listening_) return;
  listening_ = false;
  if (!EventDispatcher::Exists()) return;
  EventDispatcher& bus = EventDispatcher::Instance();
  // This list must mirror the one in OnEnable: an event added there needs its removal here, or the
  // disabled screen would go on receiving it.
  bus.RemoveListener(EventID::APPLY_MANAGER_TEAM, Listener::Bind(this, &PrepareTeamUI::OnApplyManagerTeam));
  bus.RemoveListener(EventID::CHANGE_GEM_SKILL, Listener::Bind(this, &PrepareTeamUI::OnChangeGemSkill));
  bus.RemoveListener(EventID::CHANGE_ITEM, Listener::Bind(this, &PrepareTeamUI::OnChangeItem));
  bus.RemoveListener(EventID::CHANGE_TEAM_BABY_BOSS, Listener::Bind(this, &PrepareTeamUI::OnChangeTeamBabyBoss));
  bus.RemoveListener(EventID::BABY_BOSS_LEVELUP, Listener::Bind(this, &PrepareTeamUI::OnBabyBossLevelUp));
}

void PrepareTeamUI::Update(float dt) { timer.Update(dt); }

void PrepareTeamUI::Open() {
  BasePopup::Open();
  Init();
  const PlayerData* profile = TeamProfile();
  if (profile == nullptr) return;
  const BabyBossDataManager& babies = *profile->babyBossDataManager;
  // The tutorial needs something to equip: two owned and none equipped starts it, while none owned
  // or one already equipped does not.
  if (babies.GetEquipCount() == 0 && !babies.AcquireUserBabyBoss.empty()) {
    LobbyTutorial().Begin(TutorialType::EQUIP_BB);
    if (OnLogTutorialEquipBaby) OnLogTutorialEquipBaby("equip baby");
  }
}

// Rebuilds the whole screen. Each step checks for its own missing parts, so one unwired list does
// not stop the others.
void PrepareTeamUI::Init() {
  FillBabyBoss();
  FillItem();
  FillGemSkill();
  RefreshStats();
}

void PrepareTeamUI::FillBabyBoss() {
  const PlayerData* profile = TeamProfile();
  if (profile == nullptr || !prepareBabyBossUI) return;
  // The list is given the equipped entries and a callback that receives the number of the touched
  // slot.
  prepareBabyBossUI->Init(profile->babyBossDataManager->EquipUserBabyBoss,
                          [this](int32_t slot) { OnClickSlotBabyBoss(slot); });
}

void PrepareTeamUI::FillItem() {
  const PlayerData* profile = TeamProfile();
  if (profile == nullptr || !prepareItemUI) return;
  prepareItemUI->Init(profile->itemDataManager->EquipItems, [this](int32_t slot) { OnClickSlotItem(slot); });
}

void PrepareTeamUI::FillGemSkill() {
  const PlayerData* profile = TeamProfile();
  if (profile == nullptr || !prepareGemSkillUI) return;
  prepareGemSkillUI->Init(profile->gemDataManager->EquipUserSkill, [this](int32_t slot) { OnClickSlotGemSkill(slot); });
}

void PrepareTeamUI::RefreshStats() {
  const PlayerData* profile = TeamProfile();
  // Without computed stats the texts keep their last values.
  if (profile == nullptr || profile->tempData == nullptr) return;
  const PlayerTempData& stats = *profile->tempData;
  SetText(tmpPhysic, stats.PhysicAttack());
  SetText(tmpMagic, stats.MagicAttack());
  SetText(tmpHp, stats.HpMax());
  SetText(tmpMp, stats.MpMax());
  SetText(tmpRegenHp, stats.RegenHp());
  SetText(tmpRegenMp, stats.RegenMp());
}

void PrepareTeamUI::UnHighLightAll() {
  if (prepareBabyBossUI) prepareBabyBossUI->UnHighLightElements();
  if (prepareItemUI) prepareItemUI->UnHighLightElements();
  if (prepareGemSkillUI) prepareGemSkillUI->UnHighLightElements();
}

void PrepareTeamUI::OpenChooser() {
  if (manager == nullptr) return;
  // With the chooser already on top of the stack, it is opened again in place, so it refills for
  // the new slot without a second request to the registry. Touching slot 2 while it stands open
  // for slot 0 takes this path. A manager that is not a UIManager makes the cast null, and the
  // normal opening below is used.
  if (auto* registry = dynamic_cast<UIManager*>(manager);
      registry != nullptr && !registry->stackPopup.empty() && registry->stackPopup.back() == kChooser) {
    if (BasePopup* chooser = registry->Find(kChooser)) chooser->Open();
    return;
  }
  manager->OpenPopup(kChooser);
}

void PrepareTeamUI::OnClickSlotBabyBoss(int32_t slot) {
  // Both values must be set before OpenChooser, because the chooser's Fill reads the kind at once
  // and its lists read the slot when an entry is touched.
  DynamicValue::SlotSelected = slot;
  DynamicValue::TeamConfig = TeamType::BABY_BOSS;
  // The three lists highlight independently, so all are cleared to leave one marked slot on the
  // whole screen.
  UnHighLightAll();
  if (prepareBabyBossUI) prepareBabyBossUI->HighLightElement(slot);
  OpenChooser();
}

void PrepareTeamUI::OnClickSlotGemSkill(int32_t slot) {
  DynamicValue::SlotSelected = slot;
  DynamicValue::TeamConfig = TeamType::GEM_SKILL;
  UnHighLightAll();
  if (prepareGemSkillUI) prepareGemSkillUI->HighLightElement(slot);
  OpenChooser();
}

// Takes the same steps as the other two slot handlers, with the item kind, and also records the
// slot in SlotIndex.
void PrepareTeamUI::OnClickSlotItem(int32_t slot) {
  DynamicValue::SlotSelected = slot;
  DynamicValue::TeamConfig = TeamType::ITEM;
  UnHighLightAll();
  if (prepareItemUI) prepareItemUI->HighLightElement(slot);
  OpenChooser();
  DynamicValue::SlotIndex = slot;
}

void PrepareTeamUI::OnClickBattle() {
  // The loading screen is already on its way to the battle; a second touch would pay twice.
  if (screenLoadGame && screenLoadGame->activeSelf()) return;
  AdvanceTutorialIf(TutorialType::WELCOME);
  AdvanceTutorialIf(TutorialType::EQUIP_BB);
  if (PlayerData* profile = TeamProfile()) {
    const int32_t price = profile->setting().EnergyPlay;
    // Missing energy never blocks the battle; it only is not paid.
    if (profile->GetCurrency(Currency::ENERGY) >= price) profile->AddCurrency(Currency::ENERGY, -price);
  }
  DebugCustom::Log("Start Battle");
  // The active loading screen is also the mark that the check at the top reads to ignore further
  // touches.
  if (screenLoadGame) screenLoadGame->SetActive(true);
}

void PrepareTeamUI::Back() {
  if (manager != nullptr) manager->PopupBack();
}

void PrepareTeamUI::ActiveScreenLoading() {
  if (screenLoading) screenLoading->SetActive(true);
  if (bossPicture) bossPicture->ActiveAnimIdle();
}

// The chooser posts this after Back as well as after a choice, so the rebuild also runs when
// nothing has changed.
void PrepareTeamUI::OnApplyManagerTeam() { Init(); }

void PrepareTeamUI::OnChangeGemSkill() {
  FillGemSkill();
  // Comes after the refill, so it acts on the slots as they now stand. The change also ends the
  // choice for which a slot was marked.
  UnHighLightAll();
}

void PrepareTeamUI::OnChangeItem() {
  FillItem();
  UnHighLightAll();
}

// Only the stats are redone here. The companion slots are refilled by APPLY_MANAGER_TEAM, which
// the chooser posts after the companion has been selected.
void PrepareTeamUI::OnChangeTeamBabyBoss() {
  RefreshStats();
  UnHighLightAll();
}

// A level-up leaves the slots and the highlight alone, so a choice in progress keeps its marked
// slot.
void PrepareTeamUI::OnBabyBossLevelUp() { RefreshStats(); }

}  // namespace Vexlar
