/*
 * Builds a small chooser of three popups under one root object and links them through static
 * callbacks instead of direct pointers. PopupEvent::Start runs each popup's Init, which installs
 * the callback that shows it, while the popup's own Start joins the shared turn-off signal.
 * Showing modes or chapters clears the list and fills it with one clickable row per dictionary
 * entry. A click travels out through another static callback, and that is how a chosen chapter
 * reaches PopupLevel. Dictionaries and chapter records are kept by address, so they must outlive
 * the popups and rows that show them.
 */
#include "lobby/campaign/OlderChooser.h"

#include <string>

#include "combat/hud/HudWidgets.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "services/DebugCustom.h"
#include "services/localization/LocalizationComponents.h"

namespace Vexlar {

namespace {

using Engine::GameObject;

// Distance from one row's top to the next. Row makes its box 10 shorter, so row 2 spans 190 to 270
// and row 3 starts at 280.
constexpr float kRowHeight = 90;

std::string ModeName(ModeGame mode) { return mode == ModeGame::Boss ? "Boss" : "Normal"; }
const char* ModeKey(ModeGame mode) { return mode == ModeGame::Boss ? "label_mode_boss" : "label_mode_normal"; }

GameObject& Row(GameObject& container, const std::string& name, size_t i) {
  GameObject& row = Hud::Box(container, name, {20, 10 + kRowHeight * static_cast<float>(i)}, {440, kRowHeight - 10});
  Hud::AddImage(row, Engine::Sprites::PanelLight).raycastTarget = true;
  return row;
}

GameObject& ChooserPopup(GameObject& root, const char* name, const char* title, const char* titleKey) {
  GameObject& popup = Hud::Cover(root, name);
  Hud::AddImage(popup, Engine::Sprites::PanelBackground).raycastTarget = true;
  Localize(Hud::AddText(Hud::Box(popup, "Title", {20, 90}, {500, 50}), title, 34), titleKey);
  popup.SetActive(false);
  return popup;
}

}  // namespace

// These callbacks are static and outlast any single chooser. After a reset a mode click is only
// logged, and a chapter click does nothing until PopupLevel::Init runs again.
void ChooserHooks::Reset() {
  showPopupModeGame = nullptr;
  showPopupChapter = nullptr;
  turnOffPopupMap.Clear();
  PrefabModePlay::onChooseMode = nullptr;
  PrefabChapter::onChooseChapter = nullptr;
}

// --- PopupRegisterEvent / PopupEvent -------------------------------------------------------------

void PopupRegisterEvent::TurnOffPopup() {
  ClearRows();
  gameObject().SetActive(false);
}

std::vector<GameObject*> PopupRegisterEvent::Rows() const {
  std::vector<GameObject*> rows;
  // Destroyed rows stay among the children for a while, so queued ones are left out; a list that
  // was just cleared therefore reports no rows. An unset container gives an empty result.
  if (GameObject* list = container.Get())
    for (const auto& child : list->children())
      if (!child->IsDestroyQueued()) rows.push_back(child.get());
  return rows;
}

void PopupRegisterEvent::ClearRows() {
  // Rows returns its own vector, so the loop does not walk the child list while rows are being
  // destroyed. Switching a row off hides it at once, before the queued destruction happens.
  for (GameObject* row : Rows()) {
    row->SetActive(false);
    GameObject::Destroy(row);
  }
}

void PopupRegisterEvent::InstallTurnOff() {
  Engine::Ref<PopupRegisterEvent> self(this);
  // The listener holds a Ref and checks it on each call instead of trusting a raw pointer to the
  // popup.
  ChooserHooks::turnOffPopupMap.Add(*this, [self] {
    if (PopupRegisterEvent* popup = self.Get()) popup->TurnOffPopup();
  });
}

void PopupEvent::Start() {
  for (const auto& ref : popups)
    if (PopupRegisterEvent* popup = ref.Get()) popup->Init();
}

void PopupEvent::TurnOffAll() {
  for (const auto& ref : popups)
    if (PopupRegisterEvent* popup = ref.Get()) popup->TurnOffPopup();
}

// --- Elements --------------------------------------------------------------------------------------

void PrefabModePlay::Init(ModeGame value) {
  mode = value;
  if (Engine::Text* text = textMode.Get()) LocalizeFormat(*text, ModeKey(value), ModeName(value));
}

void PrefabModePlay::OnClick() {
  // One handler is shared by all mode rows, because the callback is static.
  if (onChooseMode) onChooseMode(mode);
  else DebugCustom::Log("chooser: mode {0} chosen; nothing plays it until the game manager is built", ModeName(mode));
}

void PrefabChapter::Init(int32_t level, const DataChap& chapter) {
  chapterLevel = level;
  // Only the address is kept, so the dictionary entry must stay in place while the row can be
  // clicked.
  chapterData = &chapter;
  if (Engine::Image* image = imgChapter.Get()) image->sprite = chapter.iconBgChapter;
  if (Engine::Text* text = textChapter.Get()) text->text = "Chapter " + std::to_string(level);
}

void PrefabChapter::OnClick() {
  // A row that was never given its chapter has null data and reports nothing.
  if (chapterData != nullptr && onChooseChapter) onChooseChapter(chapterLevel, *chapterData);
}

void PrefabLevel::Init(int32_t number, int32_t stars) {
  if (Engine::Text* text = textLevel.Get()) text->text = "Level " + std::to_string(number);
  if (Engine::Text* text = textStars.Get()) text->text = std::to_string(stars) + "/3 stars";
}

// --- Popups -----------------------------------------------------------------------------------------

void PopupModeGame::Init() {
  Engine::Ref<PopupModeGame> self(this);
  // Assignment replaces any earlier callback, so with two choosers only the one initialised last
  // answers.
  ChooserHooks::showPopupModeGame = [self](const ModeGameDictionary& modes) {
    if (PopupModeGame* popup = self.Get()) popup->ShowPopupModeGame(modes);
  };
}

void PopupModeGame::ShowPopupModeGame(const ModeGameDictionary& modes) {
  // A later call with another dictionary still lists the first one.
  if (data == nullptr) data = &modes;
  gameObject().SetActive(true);
  // Without this, showing the popup again would lay a second set of rows over the first.
  ClearRows();
  GameObject* list = container.Get();
  if (list == nullptr) return;
  size_t i = 0;
  for (const auto& [mode, record] : data->map()) {
    GameObject& row = Row(*list, "Mode" + std::to_string(i), i);
    PrefabModePlay& element = row.AddComponent<PrefabModePlay>();
    // The text must be set before Init, which writes the caption and skips an unset Ref.
    element.textMode = &Hud::AddText(Hud::Cover(row, "Text"), "", 30);
    element.Init(mode);
    Engine::Ref<PrefabModePlay> ref(&element);
    row.AddComponent<Engine::Button>().onClick.Add(element, [ref] {
      if (PrefabModePlay* e = ref.Get()) e->OnClick();
    });
    ++i;
  }
}

void PopupChapter::Init() {
  Engine::Ref<PopupChapter> self(this);
  ChooserHooks::showPopupChapter = [self](const MapDataDictionary& chapters) {
    if (PopupChapter* popup = self.Get()) popup->ShowPopupChapter(chapters);
  };
}

void PopupChapter::ShowPopupChapter(const MapDataDictionary& chapters) {
  if (data == nullptr) data = &chapters;
  gameObject().SetActive(true);
  ClearRows();
  GameObject* list = container.Get();
  if (list == nullptr) return;
  size_t i = 0;
  for (const auto& [level, chapter] : data->map()) {
    // The name comes from the chapter's key but the place from the running index: key 5 as second
    // entry becomes "Chapter5" at height 100.
    GameObject& row = Row(*list, "Chapter" + std::to_string(level), i);
    PrefabChapter& element = row.AddComponent<PrefabChapter>();
    element.imgChapter = &Hud::AddImage(Hud::Box(row, "Picture", {10, 5}, {120, 70}), Engine::Sprites::Panel);
    element.textChapter = &Hud::BestFit(Hud::AddText(Hud::Box(row, "Text", {140, 0}, {290, 80}), "", 30));
    element.Init(level, chapter);
    Engine::Ref<PrefabChapter> ref(&element);
    row.AddComponent<Engine::Button>().onClick.Add(element, [ref] {
      if (PrefabChapter* e = ref.Get()) e->OnClick();
    });
    ++i;
  }
}

void PopupLevel::Init() {
  Engine::Ref<PopupLevel> self(this);
  // This hooks into the chapter rows themselves, not into ChooserHooks, so a row's click arrives
  // here without the row knowing the popup.
  PrefabChapter::onChooseChapter = [self](int32_t level, const DataChap& chapter) {
    if (PopupLevel* popup = self.Get()) popup->ShowPopupLevel(level, chapter);
  };
}

void PopupLevel::ShowPopupLevel(int32_t chapterLevel, const DataChap&) {
  // The stage list of this chooser was never written; the campaign screen lists stages instead.
  DebugCustom::Log("chooser: chapter {0} chosen; this chooser lists no stages", chapterLevel);
}

PopupEvent& BuildOlderChooser(GameObject& parent) {
  GameObject& root = Hud::Cover(parent, "PopupEvent");
  PopupEvent& event = root.AddComponent<PopupEvent>();
  auto add = [&](PopupRegisterEvent& popup) {
    // The show methods build no rows while the container is unset, so each popup gets its list box
    // here, before it is registered.
    popup.container = &Hud::Box(popup.gameObject(), "List", {30, 150}, {480, 700});
    event.popups.emplace_back(&popup);
  };
  // The order of these calls is the order in which PopupEvent later initialises the popups and
  // turns them off.
  add(ChooserPopup(root, "PopupModeGame", "Modes", "label_modes").AddComponent<PopupModeGame>());
  add(ChooserPopup(root, "PopupChapter", "Chapters", "label_chapters").AddComponent<PopupChapter>());
  add(ChooserPopup(root, "PopupLevel", "Levels", "label_levels").AddComponent<PopupLevel>());
  return event;
}

}  // namespace Vexlar
