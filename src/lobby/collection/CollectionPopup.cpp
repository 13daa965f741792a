#include "lobby/collection/CollectionPopup.h"

#include <utility>

#include "core/EventDispatcher.h"
#include "data/DesignRecords.h"
#include "data/StaticData.h"
#include "data/profile/GemDataManager.h"
#include "data/profile/ItemDataManager.h"
#include "data/profile/PlayerData.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "lobby/team/TeamSupport.h"

namespace Vexlar {

namespace {

struct TabEvent {
  EventID id;
  void (CollectionPopup::*show)();
};

constexpr TabEvent kTabEvents[] = {
    {EventID::UNLOCK_GEM_SKILL, &CollectionPopup::ShowSkill},   {EventID::CHANGE_GEM_SKILL, &CollectionPopup::ShowSkill},
    {EventID::BABY_BOSS_LEVELUP, &CollectionPopup::ShowBB},     {EventID::UNLOCK_NEW_BABY_BOSS, &CollectionPopup::ShowBB},
    {EventID::CHANGE_FRAG, &CollectionPopup::ShowBB},           {EventID::UNLOCK_ITEM, &CollectionPopup::ShowItem},
    {EventID::CHANGE_ITEM, &CollectionPopup::ShowItem}};

}  // namespace

void CollectionSkillPanel::Init(std::vector<std::shared_ptr<UserGemData>> entries, Action actionClick) {
  data = std::move(entries);
  actionClickElement = std::move(actionClick);
  ShowPanel();
  for (size_t i = 0; i < elements.size(); ++i) {
    Element* element = elements[i].Get();
    if (element == nullptr) continue;
    const bool filled = i < data.size() && data[i] != nullptr;
    element->gameObject().SetActive(filled);
    if (filled) element->Init(data[i], static_cast<int32_t>(i), nullptr);
  }
}

void CollectionPopup::Awake() {
  if (btnBB) btnBB->onClick.Add(*this, [this] { OnClickTabBB(); });
  if (btnSkill) btnSkill->onClick.Add(*this, [this] { ShowSkill(); });
  if (btnItem) btnItem->onClick.Add(*this, [this] { ShowItem(); });
}

void CollectionPopup::OnEnable() {
  listening_ = true;
  for (const TabEvent& e : kTabEvents) EventDispatcher::Instance().RegisterListener(e.id, Listener::Bind(this, e.show));
}

void CollectionPopup::OnDisable() {
  if (!listening_) return;
  listening_ = false;
  if (!EventDispatcher::Exists()) return;
  for (const TabEvent& e : kTabEvents) EventDispatcher::Instance().RemoveListener(e.id, Listener::Bind(this, e.show));
}

void CollectionPopup::Open() {
  BasePopup::Open();
  ShowBB();
}

void CollectionPopup::OnClickTabBB() {
  AdvanceTutorialIf(TutorialType::UNLOCK_BB);
  ShowBB();
}

void CollectionPopup::HideAll() {
  if (collectionBB) collectionBB->HidePanel();
  if (collectionSkill) collectionSkill->HidePanel();
  if (collectionItem) collectionItem->HidePanel();
}

void CollectionPopup::ShowBB() {
  HideAll();
  const PlayerData* profile = TeamProfile();
  if (profile == nullptr || !collectionBB) return;
  collectionBB->Init(profile->catalogue().babyBossData.Data, nullptr);
}

void CollectionPopup::ShowSkill() {
  HideAll();
  const PlayerData* profile = TeamProfile();
  if (profile == nullptr || !collectionSkill) return;
  collectionSkill->Init(profile->gemDataManager->EquipUserGem, nullptr);
}

void CollectionPopup::ShowItem() {
  HideAll();
  const PlayerData* profile = TeamProfile();
  if (profile == nullptr || !collectionItem) return;
  collectionItem->Init(profile->itemDataManager->AcquireItems, nullptr);
}

}  // namespace Vexlar
