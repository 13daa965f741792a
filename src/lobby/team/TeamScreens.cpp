/*
 * Builds the object trees of the team preparation popup and of its chooser, and stores the widgets
 * in the popup components' fields for their code to use. Slots and entries are not created here:
 * each panel receives a `prefabSlot` function that makes one element under a given parent, and the
 * panel's own code fills it. Children are drawn in the order they are created, so the order of the
 * calls decides what covers what. Positions are fixed numbers inside a 500 by 770 panel, so
 * resizing one block means moving its neighbours.
 */
#include "lobby/team/TeamScreens.h"

#include <string>

#include "combat/hud/HudWidgets.h"
#include "combat/presentation/SkeletonBossCanvas.h"
#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "lobby/loading/FakeLoadingGamePlay.h"
#include "lobby/team/ManagerTeamUI.h"
#include "lobby/team/PrepareTeamUI.h"
#include "lobby/team/StoreElements.h"
#include "lobby/widgets/LobbyUi.h"
#include "services/localization/LocalizationComponents.h"

namespace Vexlar {

namespace {

namespace S = Engine::Sprites;

const Engine::Color kHighLight{1, 0.9f, 0.3f, 0.8f};
const Engine::Color kVeil{0, 0, 0, 0.55f};
const Engine::Color kInk{0.25f, 0.16f, 0.08f, 1};  // text on the light panels

// A glowing border, drawn under the slot's picture (make it the element's first child).
Engine::Image& HighLightFrame(Engine::GameObject& element) {
  Engine::GameObject& object = Engine::GameObject::Create("HighLight", &element);
  // The negative margin lets the glow reach 4 units beyond the element on each side, where the
  // slot's picture does not hide it.
  object.AddComponent<Engine::RectTransform>().Stretch(-4);
  Engine::Image& image = Hud::AddImage(object, S::FxGlow, kHighLight);
  object.SetActive(false);
  return image;
}

// A hidden full-element object with a caption (the "equipped" mark, the "not enough" veil) in the
// player's language.
Engine::GameObject& Mark(Engine::GameObject& element, std::string_view name, const std::string& caption,
                         Engine::Color color, const std::string& key = "") {
  Engine::GameObject& object = Engine::GameObject::Create(std::string(name), &element);
  object.AddComponent<Engine::RectTransform>().Stretch();
  Hud::AddImage(object, S::PanelWhite, color);
  // With an empty caption no label is made and `key` goes unused, which suits small elements where
  // the tint alone is the mark.
  if (!caption.empty()) Localize(Hud::AddText(Hud::Cover(object, "Label"), caption, 18), key);
  // Starts hidden because the entry's InitUI decides, from the player's data, whether the mark
  // shows.
  object.SetActive(false);
  return object;
}

Engine::GameObject& EquippedMark(Engine::GameObject& element) {
  return Mark(element, "Equipped", "Equipped", {0.3f, 0.9f, 0.4f, 0.35f}, "label_equipped");
}

// The small information button at an element's top right corner.
Engine::Button& InfoButton(Engine::GameObject& element) {
  Engine::GameObject& object = Engine::GameObject::Create("Info", &element);
  object.AddComponent<Engine::RectTransform>().At({1, 0}, {-18, 18}, {34, 34});
  // The image has to take presses itself for the button to react. Without this flag a touch would
  // go through to the element underneath and count as choosing it.
  Hud::AddImage(object, S::ButtonBlue).raycastTarget = true;
  Hud::AddText(Hud::Cover(object, "Label"), "i", 20);
  return object.AddComponent<Engine::Button>();
}

// Makes an empty text in a 140 by 26 box. The entry's InitUI writes the content, so the caption
// stays blank until the entry has data.
Engine::Text& Caption(Engine::GameObject& element, std::string_view name, Engine::Vec2 anchor, Engine::Vec2 position,
                      float fontSize, Engine::Color color = Engine::Color::White()) {
  Engine::GameObject& object = Engine::GameObject::Create(std::string(name), &element);
  object.AddComponent<Engine::RectTransform>().At(anchor, position, {140, 26});
  return Hud::AddText(object, "", fontSize, color);
}

// A titled row of slots: the panel component on a box of the popup, its title ("Title", the goTitle,
// the text of `titleKey`) and the container its slots are laid out in ("Slots").
template <typename P>
P& SlotPanel(Engine::GameObject& parent, std::string_view name, const std::string& title, const std::string& titleKey,
             Engine::Vec2 position, Engine::Vec2 size, Engine::Vec2 cell, float spacing) {
  // Sets everything the panel needs to lay out its slots except `prefabSlot`, which the caller
  // must add because it depends on the element type.
  Engine::GameObject& object = Hud::Box(parent, name, position, size);
  Hud::AddImage(object, S::PanelLight);
  auto& panel = object.AddComponent<P>();
  Engine::Text& caption = LobbyUi::AddLabel(object, "Title", {0, 4}, {size.x, 32}, title, 24);
  caption.color = kInk;
  Localize(caption, titleKey);
  panel.goTitle = &caption.gameObject();
  // The slots start at 44, below the title that ends at 36, with 20 units free on both sides. The
  // box is one cell high, so a panel needs at least 44 plus the cell's height: 74 gives 118 inside
  // a panel of 130.
  panel.tfContainer = &Hud::Box(object, "Slots", {20, 44}, {size.x - 40, cell.y});
  panel.elementName = "Slot";
  panel.cellSize = cell;
  panel.spacing = {spacing, spacing};
  return panel;
}

// --- Preparation slots ---------------------------------------------------------------------------

BaseElementUI<std::shared_ptr<UserBabyBoss>>& BabyBossSlot(Engine::GameObject& parent) {
  // The parts are stacked from back to front: glow, background, avatar, information button. The
  // background is inset by 4 and the avatar by 10, so a rim of each lower layer stays visible.
  auto& element = LobbyUi::ElementBody<BabyBossElementSlot>(parent, S::PanelWhite);
  element.imgHighLight = &HighLightFrame(element.gameObject());
  Engine::GameObject& bg = Engine::GameObject::Create("Bg", &element.gameObject());
  bg.AddComponent<Engine::RectTransform>().Stretch(4);
  element.imgBg = &Hud::AddImage(bg, S::PanelDark);
  element.imgIcon = &LobbyUi::ElementIcon(element.gameObject(), 10);
  element.btnInfor = &InfoButton(element.gameObject());
  return element;
}

// A skill slot shows an icon and the highlight only. It has no information button, as
// SkillElementSlot is not built on the base class that offers one.
BaseElementUI<std::shared_ptr<UserSkillData>>& GemSkillSlot(Engine::GameObject& parent) {
  auto& element = LobbyUi::ElementBody<SkillElementSlot>(parent, S::PanelWhite);
  element.imgHighLight = &HighLightFrame(element.gameObject());
  element.imgIcon = &LobbyUi::ElementIcon(element.gameObject(), 8);
  return element;
}

BaseElementUI<std::shared_ptr<UserItemData>>& ItemSlot(Engine::GameObject& parent) {
  auto& element = LobbyUi::ElementBody<ItemElementSlot>(parent, S::PanelWhite);
  element.imgHighLight = &HighLightFrame(element.gameObject());
  element.imgIcon = &LobbyUi::ElementIcon(element.gameObject(), 8);
  Engine::GameObject& add = Engine::GameObject::Create("Add", &element.gameObject());
  // A margin of 24 on each side leaves a sign of 32 by 32 in the 80 by 80 cell that the booster
  // panel uses.
  add.AddComponent<Engine::RectTransform>().Stretch(24);
  Hud::AddImage(add, S::IconPlus);
  element.imgAddItem = &add;
  return element;
}

// --- Chooser entries -----------------------------------------------------------------------------

StoreGemSkillElement& GemSkillEntry(Engine::GameObject& parent) {
  // The entry is incomplete when returned: `uGemId` is still empty, and StoreGemElement::InitUI
  // sets it and then calls Init.
  auto& element = LobbyUi::ElementBody<StoreGemSkillElement>(parent, S::PanelWhite);
  element.imgIcon = &LobbyUi::ElementIcon(element.gameObject(), 8);
  element.goEquipped = &Mark(element.gameObject(), "Equipped", "", {0.3f, 0.9f, 0.4f, 0.35f});
  element.btnInfor = &InfoButton(element.gameObject());
  return element;
}

// Makes the companion and booster entries, which both need to know the chooser in order to close
// it after a take-off. The panels' lambdas hold a copy of this struct, so it may go out of scope
// when the builder returns.
struct ChooserPrefabs {
  Engine::Ref<Engine::GameObject> chooser;

  BaseElementUI<std::shared_ptr<UserBabyBoss>>& BabyBoss(Engine::GameObject& parent) const {
    auto& element = LobbyUi::ElementBody<StoreBabyBossElement>(parent, S::PanelWhite);
    Engine::GameObject& bg = Engine::GameObject::Create("Bg", &element.gameObject());
    bg.AddComponent<Engine::RectTransform>().Stretch(4);
    element.imgBgBaby = &Hud::AddImage(bg, S::PanelDark);
    // The wide margin of 22 leaves room for the level at the top edge and the fragment count at
    // the bottom edge.
    element.imgIcon = &LobbyUi::ElementIcon(element.gameObject(), 22);
    element.tmpLevel = &Caption(element.gameObject(), "Level", {0.5f, 0}, {0, 16}, 20, kInk);
    element.tmpPiece = &Caption(element.gameObject(), "Piece", {0.5f, 1}, {0, -16}, 20, kInk);
    element.goEquipped = &EquippedMark(element.gameObject());
    element.btnInfor = &InfoButton(element.gameObject());
    // Without this reference a take-off would still tell the preparation to refill, but the
    // chooser would stay open.
    element.popupManager = chooser;
    return element;
  }

  BaseElementUI<std::shared_ptr<UserItemData>>& Item(Engine::GameObject& parent) const {
    auto& element = LobbyUi::ElementBody<StoreItemElement>(parent, S::PanelWhite);
    element.imgIcon = &LobbyUi::ElementIcon(element.gameObject(), 20);
    element.textQuantity = &Caption(element.gameObject(), "Quantity", {0.5f, 1}, {0, -16}, 20, kInk);
    // Created before the equipped mark so that it lies beneath it. StoreItemElement shows both on
    // an equipped booster, and in the other order the dark veil would dim the green mark and its
    // caption.
    element.goEnough = &Mark(element.gameObject(), "NotEnough", "", kVeil);
    element.goEquipped = &EquippedMark(element.gameObject());
    element.btnInfor = &InfoButton(element.gameObject());
    element.popupManager = chooser;
    return element;
  }
};

// A gem row: the gem on its tab at the left, its skills to the right, veiled unless it is the gem of
// the slot being chosen for.
BaseElementUI<std::shared_ptr<UserGemData>>& GemEntry(Engine::GameObject& parent) {
  Engine::GameObject& object = Hud::Box(parent, "Element", {0, 0}, {460, 110});
  Hud::AddImage(object, S::PanelWhite);
  auto& element = object.AddComponent<StoreGemElement>();
  Engine::Button& tab = LobbyUi::AddButton(object, "Tab", {6, 6}, {98, 98}, S::ButtonYellow, "");
  element.btnTab = &tab;
  element.imgIcon = &LobbyUi::ElementIcon(tab.gameObject(), 14);
  // The row is 460 wide: the tab ends at 104 and the skills run from 118 to 458.
  // StoreGemElement::SkillCell reads this width of 340 and shrinks the skills to fit it, so a
  // change here changes their size.
  element.containerSkill = &Hud::Box(object, "Skills", {118, 10}, {340, 90});
  element.prefabGemSkill = [](Engine::GameObject& skillParent) -> StoreGemSkillElement& {
    return GemSkillEntry(skillParent);
  };
  element.skillCell = {90, 90};
  // Created after the tab and the skills container so that it covers them both. The skills are
  // added later but inside that container, so they stay under the veil too.
  Engine::GameObject& veil = Engine::GameObject::Create("Unselected", &object);
  veil.AddComponent<Engine::RectTransform>().Stretch();
  // The veil lets presses through, so a veiled gem's tab and skills still answer.
  Hud::AddImage(veil, S::PanelWhite, {0, 0, 0, 0.35f});
  element.onSelectIndex = &veil;
  return element;
}

// Makes one of the chooser's stores: a title above a scrolling list. All the stores share the same
// box, so they start hidden and one has to be activated to be seen. The list starts at 40 and is
// 590 high, filling the 630 of the box. Three columns of 145 with gaps of 10 need 455 of the 460
// available.
template <typename P>
P& StoreList(Engine::GameObject& parent, std::string_view name, const std::string& title, const std::string& titleKey,
             Engine::Vec2 cell, int32_t columns) {
  Engine::GameObject& object = Hud::Box(parent, name, {20, 64}, {460, 630});
  auto& panel = object.AddComponent<P>();
  Engine::Text& caption = LobbyUi::AddLabel(object, "Title", {0, 0}, {460, 36}, title, 24);
  Localize(caption, titleKey);
  panel.goTitle = &caption.gameObject();
  panel.tfContainer = &LobbyUi::ScrollingList(object, {0, 40}, {460, 590});
  panel.cellSize = cell;
  panel.spacing = {10, 10};
  panel.columns = columns;
  object.SetActive(false);
  return panel;
}

}  // namespace

// Builds the preparation from top to bottom: title, stats, the slot panels, the buttons, then the
// full-screen layers. The slots do not exist yet when this returns, since the panels only hold the
// functions that make them.
BasePopup& BuildPrepareTeamUI(Engine::GameObject& parent) {
  Engine::Runtime::ConstructionScope scope;
  Engine::GameObject& root = Hud::Cover(parent, "PrepareTeamUI");
  // Darkens what lies behind the popup and also takes the presses there, so touches beside the
  // panel do not reach the screen below.
  Hud::AddImage(root, S::PanelWhite, {0, 0, 0, 0.6f}).raycastTarget = true;
  auto& popup = root.AddComponent<PrepareTeamUI>();
  popup.title = "prepareteam";

  Engine::GameObject& panel = Hud::Box(root, "Panel", {20, 90}, {500, 770});
  Hud::AddImage(panel, S::Panel).raycastTarget = true;
  Localize(LobbyUi::AddLabel(panel, "Title", {0, 10}, {500, 44}, "Team", 32), "label_team");
  popup.tmpChapTitle = &LobbyUi::AddLabel(panel, "ChapTitle", {0, 54}, {500, 26}, "", 20);
  popup.tmpStageTitle = &LobbyUi::AddLabel(panel, "StageTitle", {0, 80}, {500, 26}, "", 20);

  // The six stats in two rows of three: a caption over the value ("Stats/Physic/Value").
  Engine::GameObject& stats = Hud::Box(panel, "Stats", {20, 110}, {460, 110});
  // Each cell names the popup field that will hold its value text, as a pointer to member. One
  // loop can then build the cells and connect them, and a cell cannot be made without its field.
  struct StatCell {
    const char* name;
    const char* caption;
    const char* key;
    Engine::Ref<Engine::Text> PrepareTeamUI::*text;
  };
  const StatCell cells[] = {{"Physic", "Physical attack", "label_atk_physic", &PrepareTeamUI::tmpPhysic},
                            {"Magic", "Magic attack", "label_atk_magic", &PrepareTeamUI::tmpMagic},
                            {"Hp", "HP", "label_hp", &PrepareTeamUI::tmpHp},
                            {"Mp", "Mana", "label_mp", &PrepareTeamUI::tmpMp},
                            {"RegenHp", "HP regen", "label_regen_hp", &PrepareTeamUI::tmpRegenHp},
                            {"RegenMp", "Mana regen", "label_regen_mp", &PrepareTeamUI::tmpRegenMp}};
  for (size_t i = 0; i < std::size(cells); ++i) {
    // The remainder picks the column and the quotient the row: RegenHp has index 4, so 4 % 3 = 1
    // gives x = 155 and 4 / 3 = 1 gives y = 56. The second row ends at 108 in a box of 110, so a
    // seventh stat would start at 112, outside it.
    const auto x = static_cast<float>(i % 3) * 155;
    const auto y = static_cast<float>(i / 3) * 56;
    Engine::GameObject& cell = Hud::Box(stats, cells[i].name, {x, y}, {150, 52});
    Hud::AddImage(cell, S::PanelDark);
    Localize(LobbyUi::AddLabel(cell, "Label", {0, 2}, {150, 22}, cells[i].caption, 16), cells[i].key);
    popup.*(cells[i].text) = &LobbyUi::AddLabel(cell, "Value", {0, 24}, {150, 26}, "0", 22);
  }

  // The slot panels are stacked 10 units apart: 230 to 420, 430 to 560 and 570 to 700. The buttons
  // follow at 704 and end at 760, close to the panel's bottom at 770, so making a panel taller
  // means moving everything after it.
  auto& babies = SlotPanel<PrepareBabyBossUI>(panel, "BabyBossPanel", "Companions", "label_companions", {20, 230},
                                              {460, 190}, {130, 130}, 25);
  // The `auto&` return type is needed: plain deduction would drop the reference and try to return
  // a copy instead of the element that was just added to the parent.
  babies.prefabSlot = [](Engine::GameObject& slotParent) -> auto& { return BabyBossSlot(slotParent); };
  popup.prepareBabyBossUI = &babies;
  auto& skills = SlotPanel<PrepareGemSkillUI>(panel, "GemSkillPanel", "Gem skills", "label_gem_skills", {20, 430},
                                              {460, 130}, {74, 74}, 12);
  skills.prefabSlot = [](Engine::GameObject& slotParent) -> auto& { return GemSkillSlot(slotParent); };
  popup.prepareGemSkillUI = &skills;
  auto& items = SlotPanel<PrepareItemUI>(panel, "ItemPanel", "Boosters", "label_boosters", {20, 570}, {460, 130},
                                         {80, 80}, 20);
  items.prefabSlot = [](Engine::GameObject& slotParent) -> auto& { return ItemSlot(slotParent); };
  popup.prepareItemUI = &items;

  popup.btnBack = &LobbyUi::AddButton(panel, "Back", {40, 704}, {180, 56}, S::ButtonGrey, "Back");
  popup.btnBattle = &LobbyUi::AddButton(panel, "Battle", {280, 704}, {180, 56}, S::ButtonGreen, "Battle");
  LobbyUi::LocalizeCaption(*popup.btnBack, "btn_back");
  LobbyUi::LocalizeCaption(*popup.btnBattle, "btn_battle");

  // The boss picture of the preparation (shown by a control, never by the code) and the battle
  // loading screen, both over everything else.
  Engine::GameObject& loading = Hud::Cover(root, "ScreenLoading");
  popup.bossPicture = &CreateSkeletonBossCanvas(loading, BossSkill::Eri);
  loading.SetActive(false);
  popup.screenLoading = &loading;
  popup.screenLoadGame = &BuildBattleLoadingScreen(root);
  return popup;
}

// Builds the chooser with one store for each kind of slot, all in the same place. Only the lists
// are prepared here; the entries come from the `prefabSlot` functions when a store is filled.
BasePopup& BuildManagerTeamUI(Engine::GameObject& parent) {
  Engine::Runtime::ConstructionScope scope;
  Engine::GameObject& root = Hud::Cover(parent, "ManagerTeamUI");
  Hud::AddImage(root, S::PanelWhite, {0, 0, 0, 0.6f}).raycastTarget = true;
  auto& popup = root.AddComponent<ManagerTeamUI>();
  popup.title = "managerteam";

  Engine::GameObject& panel = Hud::Box(root, "Panel", {20, 90}, {500, 770});
  Hud::AddImage(panel, S::Panel).raycastTarget = true;
  Localize(LobbyUi::AddLabel(panel, "Title", {0, 10}, {500, 44}, "Choose", 32), "label_choose");

  // This has to be the root, not the panel: CloseChooserAfterTakeOff hides this object and looks
  // for the popup component on it, and ManagerTeamUI was added to the root.
  const ChooserPrefabs prefabs{&root};
  auto& babies = StoreList<ManagerBabyBossUI>(panel, "BabyBossStore", "Companions", "label_companions", {145, 180}, 3);
  babies.prefabSlot = [prefabs](Engine::GameObject& entryParent) -> auto& { return prefabs.BabyBoss(entryParent); };
  popup.babybossStore = &babies;
  // One column, because a gem entry is a full row as wide as the list, with the skills side by
  // side inside it.
  auto& gems = StoreList<ManagerGemUI>(panel, "GemStore", "Gem skills", "label_gem_skills", {460, 110}, 1);
  gems.gameObject().AddComponent<ManagerSkillGem>();
  // Gem rows need no reference to the chooser, so a plain function does. StoreGemElement has no
  // take-off of its own that would have to close it.
  gems.prefabSlot = [](Engine::GameObject& entryParent) -> auto& { return GemEntry(entryParent); };
  popup.gemSkillStore = &gems;
  auto& items = StoreList<ManagerItemUI>(panel, "ItemStore", "Boosters", "label_boosters", {145, 160}, 3);
  items.prefabSlot = [prefabs](Engine::GameObject& entryParent) -> auto& { return prefabs.Item(entryParent); };
  popup.itemStore = &items;

  // Takes the same place as the stores and starts hidden and empty, so making it active together
  // with a store would lay one over the other.
  Engine::GameObject& changeSkill = Hud::Box(panel, "ChangeSkill", {20, 64}, {460, 630});
  changeSkill.SetActive(false);
  popup.objChangeSkill = &changeSkill;

  // The only button of this popup, centred in the panel: (500 - 180) / 2 = 160.
  popup.btnBack = &LobbyUi::AddButton(panel, "Back", {160, 704}, {180, 56}, S::ButtonGrey, "Back");
  LobbyUi::LocalizeCaption(*popup.btnBack, "btn_back");
  return popup;
}

}  // namespace Vexlar
