/*
 * Runs the collection screen, which shows one of three lists at a time: companions, skills of the
 * equipped gems, or boosters. Each Show method hides all panels, recolours the tab buttons and
 * then fills its own panel from the profile, so it serves both for switching tabs and for
 * redrawing the current one. Data events go through a table to the Refresh methods, which redraw
 * only if their tab is the one shown. The current tab is not stored but read back from which panel
 * is active.
 */
#include "lobby/collection/CollectionPopup.h"

#include <string>
#include <utility>

#include "core/EventDispatcher.h"
#include "data/DesignRecords.h"
#include "data/StaticData.h"
#include "data/profile/GemDataManager.h"
#include "data/profile/ItemDataManager.h"
#include "data/profile/PlayerData.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "lobby/team/TeamSupport.h"

namespace Vexlar {

namespace {

// Pairs an event with the method that answers it. Registration and removal walk the same table, so
// a new event needs just one more row.
struct TabEvent {
  EventID id;
  void (CollectionPopup::*refresh)();
};

// A change refreshes the tab that lists what changed. It never moves the player to another tab:
// a second after it starts the lobby may give and equip the tutorial's boosters by itself, which
// would otherwise pull a player who opened the companions over to the boosters.
constexpr TabEvent kTabEvents[] = {{EventID::UNLOCK_GEM_SKILL, &CollectionPopup::RefreshSkill},
                                   {EventID::CHANGE_GEM_SKILL, &CollectionPopup::RefreshSkill},
                                   {EventID::BABY_BOSS_LEVELUP, &CollectionPopup::RefreshBB},
                                   {EventID::UNLOCK_NEW_BABY_BOSS, &CollectionPopup::RefreshBB},
                                   {EventID::CHANGE_FRAG, &CollectionPopup::RefreshBB},
                                   {EventID::UNLOCK_ITEM, &CollectionPopup::RefreshItem},
                                   {EventID::CHANGE_ITEM, &CollectionPopup::RefreshItem}};

// The shown tab's button is gold; the others are grey.
void MarkTab(const Engine::Ref<Engine::Button>& tab, bool shown) {
  if (Engine::Button* button = tab.Get())
    if (auto* image = button->gameObject().GetComponent<Engine::Image>())
      image->sprite = std::string(shown ? Engine::Sprites::ButtonYellow : Engine::Sprites::ButtonGrey);
}

}  // namespace

void CollectionSkillPanel::Init(std::vector<std::shared_ptr<UserGemData>> entries, Action actionClick) {
  // The list arrives by value, so moving it leaves the caller's list untouched, while the gem
  // records themselves stay shared.
  data = std::move(entries);
  actionClickElement = std::move(actionClick);
  ShowPanel();
  // Walks the fixed elements and not the data, so a gem keeps the position of its slot even when
  // an earlier slot is empty. With 4 elements and the entries gem, null, gem, elements 0 and 2 are
  // shown while 1 and 3 are hidden. Entries beyond the last element are not displayed.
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
  for (const TabEvent& e : kTabEvents)
    EventDispatcher::Instance().RegisterListener(e.id, Listener::Bind(this, e.refresh));
}

void CollectionPopup::OnDisable() {
  // Keeps removal paired with registration, so a disable without an earlier enable does nothing.
  if (!listening_) return;
  listening_ = false;
  if (!EventDispatcher::Exists()) return;
  for (const TabEvent& e : kTabEvents)
    EventDispatcher::Instance().RemoveListener(e.id, Listener::Bind(this, e.refresh));
}

void CollectionPopup::Open() {
  BasePopup::Open();
  // Opening starts on the companions, whichever tab was shown last.
  ShowBB();
}

void CollectionPopup::OnClickTabBB() {
  // The tutorial step belongs to the tap alone. ShowBB also runs on opening and on refreshes,
  // which must not advance it.
  AdvanceTutorialIf(TutorialType::UNLOCK_BB);
  ShowBB();
}

void CollectionPopup::HideAll() {
  if (collectionBB) collectionBB->HidePanel();
  if (collectionSkill) collectionSkill->HidePanel();
  if (collectionItem) collectionItem->HidePanel();
}

CollectionPopup::Tab CollectionPopup::ShownTab() const {
  // Relies on HideAll having run before a panel is shown, since with two active panels the first
  // test would win. When neither the skill nor the booster panel is active, the answer is the
  // companions.
  if (collectionSkill && collectionSkill->gameObject().activeSelf()) return Tab::Skill;
  if (collectionItem && collectionItem->gameObject().activeSelf()) return Tab::Item;
  return Tab::BB;
}

void CollectionPopup::MarkShown(Tab tab) {
  MarkTab(btnBB, tab == Tab::BB);
  MarkTab(btnSkill, tab == Tab::Skill);
  MarkTab(btnItem, tab == Tab::Item);
}

void CollectionPopup::RefreshBB() {
  if (ShownTab() == Tab::BB) ShowBB();
}

void CollectionPopup::RefreshSkill() {
  if (ShownTab() == Tab::Skill) ShowSkill();
}

void CollectionPopup::RefreshItem() {
  if (ShownTab() == Tab::Item) ShowItem();
}

void CollectionPopup::ShowBB() {
  // Hiding and marking come before the profile test, so the tab still changes when there is no
  // profile to list from.
  HideAll();
  MarkShown(Tab::BB);
  const PlayerData* profile = TeamProfile();
  if (profile == nullptr || !collectionBB) return;
  // Passes the whole catalogue, so companions not yet owned are listed too.
  collectionBB->Init(profile->catalogue().babyBossData.Data, nullptr);
}

void CollectionPopup::ShowSkill() {
  HideAll();
  MarkShown(Tab::Skill);
  const PlayerData* profile = TeamProfile();
  if (profile == nullptr || !collectionSkill) return;
  // Lists only equipped gems; a null entry in this list becomes a hidden element in
  // CollectionSkillPanel::Init.
  collectionSkill->Init(profile->gemDataManager->EquipUserGem, nullptr);
}

void CollectionPopup::ShowItem() {
  HideAll();
  MarkShown(Tab::Item);
  const PlayerData* profile = TeamProfile();
  if (profile == nullptr || !collectionItem) return;
  collectionItem->Init(profile->itemDataManager->AcquireItems, nullptr);
}

}  // namespace Vexlar
