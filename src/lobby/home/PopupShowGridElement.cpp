/*
 * Builds the picker and fills one of its two grids each time it opens. Open hides both grids, then
 * FillBabyBoss or FillBG copies the catalogue list, has the grid make its cells and highlights the
 * stored choice. A cell's position is also its index in the copied list, which is how a press
 * finds its record again in OnChooseBabyBoss or OnChooseBG. Those post the record's id as an event
 * and go back; storing the choice is left to the event's listener.
 */
#include "lobby/home/PopupShowGridElement.h"

#include <string>
#include <string_view>

#include "combat/hud/HudWidgets.h"
#include "core/EventDispatcher.h"
#include "data/DesignRecords.h"
#include "data/DynamicValue.h"
#include "data/GameData.h"
#include "data/StaticData.h"
#include "data/profile/PlayerData.h"
#include "data/progress/CampaignDataManager.h"
#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "lobby/reddot/RedDotItem.h"
#include "lobby/reddot/UserAlert.h"
#include "lobby/ui/IManagerUI.h"
#include "lobby/widgets/LobbyUi.h"
#include "services/localization/LocalizationComponents.h"

namespace Vexlar {
namespace {

namespace S = Engine::Sprites;

const Engine::Color kHighLight{1, 0.8f, 0.2f, 1};
const Engine::Color kCellText{0.25f, 0.16f, 0.08f, 1};

// Null both without game data and without a loaded profile, so callers need one check only.
const PlayerData* Profile() {
  const GameData* data = GameData::Instance();
  return data != nullptr ? data->playerData() : nullptr;
}

// The chapter the player has reached: the stored chapter level, the first chapter before any.
int32_t ChapterLevel() {
  // Data without a profile or its campaign manager gives the configured StartChapter; without any
  // game data the answer is 1, which leaves just the first companion available.
  const GameData* data = GameData::Instance();
  const PlayerData* player = Profile();
  if (player != nullptr && player->campaignDataManager != nullptr)
    return player->campaignDataManager->CurChapterlevel();
  return data != nullptr ? data->setting().StartChapter : 1;
}

// Null entries are skipped but still counted, so the result stays a valid cell position. An id not
// in the list gives -1, which the callers pass on to HighLightElement.
template <typename T>
int32_t IndexOfId(const std::vector<const T*>& list, const std::string& id) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] != nullptr && list[i]->id == id) return static_cast<int32_t>(i);
  return -1;
}

// The pressable body of a grid cell, its highlight (under everything) and its icon.
template <typename E>
E& Cell(Engine::GameObject& parent) {
  Engine::GameObject& object = Hud::Box(parent, "Element", {0, 0}, {140, 140});
  // The chosen cell wears a gold rim around its frame; a soft glow under the frame did not show.
  Engine::GameObject& glow = Engine::GameObject::Create("HighLight", &object);
  // The negative margin pushes the rim 5 units out past each edge of the cell.
  glow.AddComponent<Engine::RectTransform>().Stretch(-5);
  auto& element = object.AddComponent<E>();
  element.imgHighLight = &Hud::AddImage(glow, S::PanelWhite, kHighLight);
  glow.SetActive(false);
  // The frame takes the raycasts, so the whole cell can be pressed and not just its picture.
  Hud::AddImage(object, S::PanelWhite).raycastTarget = true;
  element.btnClick = &object.AddComponent<Engine::Button>();
  return element;
}

BaseElementUI<const BabyBossData*>& BabyBossCell(Engine::GameObject& parent) {
  auto& element = Cell<ElementBBHome>(parent);
  Engine::GameObject& bg = Engine::GameObject::Create("Bg", &element.gameObject());
  bg.AddComponent<Engine::RectTransform>().Stretch(6);
  element.imageBg = &Hud::AddImage(bg, S::PanelDark);
  element.imgIcon = &LobbyUi::ElementIcon(element.gameObject(), 18);
  // The avatars look alike at this size: the name tells them apart.
  auto& iconRect = *element.imgIcon->gameObject().GetComponent<Engine::RectTransform>();
  // Negative sizes are taken off the 140 by 140 cell, leaving an icon of 100 by 84. Centred and
  // then moved up by 10 it spans 18 to 102 from the top, clear of the name that starts at 108.
  iconRect.sizeDelta = {-40, -56};
  iconRect.anchoredPosition = {0, -10};
  Engine::GameObject& name = Hud::Box(element.gameObject(), "Name", {6, 108}, {128, 26});
  element.tmpName = &Hud::BestFit(Hud::AddText(name, "", 17, kCellText), 12);
  // The dot gets its real node path in InitUI, once the cell knows its companion.
  element.redDotItem = &AddRedDot(element.gameObject(), "");
  return element;
}

// Background cells are taller than companion ones: the pictures are portrait, and a name gets two
// lines rather than shrinking to the smallest size on one.
constexpr Engine::Vec2 kBackgroundCell{140, 176};

BaseElementUI<const BackgroundData*>& BackgroundCell(Engine::GameObject& parent) {
  auto& element = Cell<ElementBGHome>(parent);
  element.imgIcon = &LobbyUi::ElementIcon(element.gameObject(), 10);
  // The picture keeps clear of the title strip along the bottom, so the name stays readable.
  auto& iconRect = *element.imgIcon->gameObject().GetComponent<Engine::RectTransform>();
  // In the 140 by 176 cell this leaves a picture of 120 by 120. Moved up by 20 it spans 8 to 128
  // from the top, and the title strip starts at 130.
  iconRect.sizeDelta = {-20, -56};
  iconRect.anchoredPosition = {0, -20};
  // The strip runs from 130 to 172, so it ends 4 units above the cell's bottom edge.
  Engine::GameObject& title = Hud::Box(element.gameObject(), "Title", {6, kBackgroundCell.y - 46}, {128, 42});
  Engine::Text& text = Hud::AddText(title, "", 17, kCellText);
  text.wrap = true;
  element.tmpTitle = &Hud::BestFit(text, 13);
  return element;
}

// A grid: the panel on a box of the picker, its title and a masked viewport scrolling "Content".
template <typename P>
P& Grid(Engine::GameObject& parent, std::string_view name, const std::string& titleKey) {
  Engine::GameObject& object = Hud::Box(parent, name, {20, 80}, {460, 540});
  auto& panel = object.AddComponent<P>();
  Engine::Text& title = LobbyUi::AddLabel(object, "Title", {0, 0}, {460, 36}, "", 26);
  Localize(title, titleKey);
  panel.goTitle = &title.gameObject();
  Engine::GameObject& viewport = Hud::Box(object, "Viewport", {0, 44}, {460, 496});
  viewport.AddComponent<Engine::RectMask>();
  // The viewport takes raycasts itself, so touches in the gaps between cells land on it too.
  Hud::AddImage(viewport, S::PanelDark, {1, 1, 1, 0.35f}).raycastTarget = true;
  // The width is exactly one row: three cells of 140 and two gaps of 15 make 450, with 5 units
  // left on either side of the 460 viewport. A change to columns, cellSize or spacing has to keep
  // this sum.
  Engine::GameObject& content = Hud::Box(viewport, "Content", {5, 5}, {450, 486});
  viewport.AddComponent<Engine::ScrollRect>().content = content.GetComponent<Engine::RectTransform>();
  panel.tfContainer = &content;
  panel.cellSize = {140, 140};
  panel.spacing = {15, 15};
  panel.columns = 3;
  object.SetActive(false);
  return panel;
}

}  // namespace

// Fills the cell from its record after the base class has done its part; a cell without a record
// keeps what it was built with.
void ElementBBHome::InitUI() {
  BaseElementUI::InitUI();
  if (data == nullptr) return;
  if (imgIcon) imgIcon->sprite = data->sprAvatar;
  if (tmpName) Localize(*tmpName, data->title);
  if (!imageBg) return;
  imageBg->sprite = data->sprBgBoss;
  // The path is made from the companion's own name, so each cell follows its own alert, the one
  // OnChooseBabyBoss sets to 0.
  if (redDotItem) redDotItem->UpdateNodePath(UserAlert::GetUnlocKBabyLobby(EnumName(data->babyName)));
}

void ElementBGHome::InitUI() {
  BaseElementUI::InitUI();
  if (data == nullptr) return;
  if (imgIcon) imgIcon->sprite = data->icon;
  if (tmpTitle) Localize(*tmpTitle, data->title);
}

void PopupShowGridElement::Awake() {
  // The manager is looked up when the button is pressed, not here, so it may be set after Awake.
  if (btnBack) btnBack->onClick.Add(*this, [this] {
      if (manager != nullptr) manager->PopupBack();
    });
}

// The caller has to set DynamicValue::GridElementType before opening, as it is read only here.
// Both grids are hidden first, so the one from the last visit does not stay beside the new one.
void PopupShowGridElement::Open() {
  BasePopup::Open();
  HideGrids();
  switch (DynamicValue::GridElementType) {
    case GridElementType::BABYBOSS:
      FillBabyBoss();
      break;
    case GridElementType::BACKGROUND:
      FillBG();
      break;
  }
}

void PopupShowGridElement::HideGrids() {
  // Either grid may be absent, and its address is taken only after that check.
  for (Engine::GameObject* grid : {gridElementBabyBoss ? &gridElementBabyBoss->gameObject() : nullptr,
                                   gridElementBG ? &gridElementBG->gameObject() : nullptr}) {
    if (grid != nullptr) grid->SetActive(false);
  }
  if (gridElementBabyBoss) gridElementBabyBoss->HidePanel();
  if (gridElementBG) gridElementBG->HidePanel();
}

void PopupShowGridElement::ShowGrid(Engine::GameObject& grid) { grid.SetActive(true); }

void PopupShowGridElement::FillBabyBoss() {
  GridElementBabyBoss* grid = gridElementBabyBoss.Get();
  const GameData* data = GameData::Instance();
  if (grid == nullptr || data == nullptr) return;
  // The list is copied together with the cells built from it, because OnChooseBabyBoss later uses
  // the cell's index on this copy. The records themselves still belong to the static data.
  listBBData = data->staticData().babyBossData.Data;
  ShowGrid(grid->gameObject());
  // Init has to come before the loop below, which asks the grid for the cells by index.
  grid->Init(listBBData, [this](int32_t index) { OnChooseBabyBoss(index); });
  const int32_t level = ChapterLevel();
  for (size_t i = 0; i < listBBData.size(); ++i) {
    auto* element = grid->ElementAt(static_cast<int32_t>(i));
    if (element == nullptr) continue;
    // Availability goes by place in the catalogue, counted from 1: at chapter level 3 the indices
    // 0, 1 and 2 are open and index 3 is not. Reordering the catalogue therefore changes which
    // companions are locked.
    const bool available = static_cast<int32_t>(i) + 1 <= level;
    if (Engine::Image* icon = element->GetImageIcon()) icon->color = available ? normalMaterial : grayMaterial;
    // Both cases are set on every fill, so a chapter gained since the last visit opens its
    // companion without further work.
    if (available) {
      element->ListenBtnClick();
    } else {
      element->RemoveBtnClick();
    }
  }
  if (const PlayerData* player = Profile()) grid->HighLightElement(IndexOfId(listBBData, player->IdHomeCharacter()));
}

// Works as FillBabyBoss does but without the chapter test: no background is greyed or has its
// press removed.
void PopupShowGridElement::FillBG() {
  GridElementBG* grid = gridElementBG.Get();
  const GameData* data = GameData::Instance();
  if (grid == nullptr || data == nullptr) return;
  listBGData = data->staticData().backgroundStaticData.Data;
  ShowGrid(grid->gameObject());
  grid->Init(listBGData, [this](int32_t index) { OnChooseBG(index); });
  if (const PlayerData* player = Profile()) grid->HighLightElement(IndexOfId(listBGData, player->IdHomeBG()));
}

void PopupShowGridElement::OnChooseBabyBoss(int32_t index) {
  // Rejects an index outside the list as well as a null record, before anything is posted or
  // closed.
  if (index < 0 || static_cast<size_t>(index) >= listBBData.size() || listBBData[static_cast<size_t>(index)] == nullptr)
    return;
  const BabyBossData& record = *listBBData[static_cast<size_t>(index)];
  EventDispatcherExtension::PostEvent(*this, EventID::SELECT_CHAR_HOME, record.id);
  // Only the chosen companion's alert is cleared; others newly available keep theirs until they
  // are chosen.
  UserAlert::SetNotifyUnlockBabyLobby(EnumName(record.babyName), 0);
  if (manager != nullptr) manager->PopupBack();
}

void PopupShowGridElement::OnChooseBG(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= listBGData.size() || listBGData[static_cast<size_t>(index)] == nullptr)
    return;
  // The id goes out before the picker closes, and a background has no alert to clear.
  EventDispatcherExtension::PostEvent(*this, EventID::SELECT_BG_HOME, listBGData[static_cast<size_t>(index)]->id);
  if (manager != nullptr) manager->PopupBack();
}

PopupShowGridElement& BuildPopupShowGridElement(Engine::GameObject& parent) {
  Engine::Runtime::ConstructionScope scope;
  Engine::GameObject& root = Hud::Cover(parent, "PopupShowGridElement");
  auto& popup = root.AddComponent<PopupShowGridElement>();
  popup.title = "themegridelement";
  LobbyUi::Backdrop(root, "Backdrop");

  // Heights inside the 720 panel: the grids take 80 to 620 and the Back button 640 to 700, so a
  // taller grid would run into the button.
  Engine::GameObject& panel = Hud::Box(root, "Panel", {20, 130}, {500, 720});
  Hud::AddImage(panel, S::Panel).raycastTarget = true;
  popup.gridElementBabyBoss = &Grid<GridElementBabyBoss>(panel, "GridBabyBoss", "label_companions");
  // The cell builders must be in place before the first Open, when the grid's Init needs cells.
  popup.gridElementBabyBoss->prefabSlot = BabyBossCell;
  popup.gridElementBG = &Grid<GridElementBG>(panel, "GridBG", "label_background");
  popup.gridElementBG->prefabSlot = BackgroundCell;
  // Replaces the square size set by Grid; the width stays 140, so three columns still fill the
  // content.
  popup.gridElementBG->cellSize = kBackgroundCell;
  Engine::Button& back = LobbyUi::AddButton(panel, "Back", {160, 640}, {180, 60}, S::ButtonBlue, "Back");
  LobbyUi::LocalizeCaption(back, "btn_back");
  popup.btnBack = &back;
  root.SetActive(false);
  return popup;
}

}  // namespace Vexlar
