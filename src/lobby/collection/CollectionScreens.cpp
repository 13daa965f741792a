/*
 * Builds the lobby's collection popups entirely in code: objects, pictures, texts and buttons.
 * Each builder adds its popup component to a covering root, creates the children, stores their
 * addresses in the component's fields and switches the root off before returning it. Small helpers
 * give the shared shapes, and one template lays out both previews. Companion, booster, skill and
 * passive-row entries are not made here up front; the panels receive functions that make one when
 * called, while the gem rows are created at once. References must be in place before a component
 * wakes, since the preview components hook up only what is already assigned.
 */
#include "lobby/collection/CollectionScreens.h"

#include <string>
#include <string_view>

#include "combat/hud/HudWidgets.h"
#include "data/GameData.h"
#include "data/GameSetting.h"
#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "lobby/collection/BabyBossInfoPopup.h"
#include "lobby/collection/CollectionElements.h"
#include "lobby/collection/CollectionPopup.h"
#include "lobby/collection/PreviewPanels.h"
#include "lobby/reddot/RedDotItem.h"
#include "lobby/widgets/LobbyUi.h"
#include "services/localization/LocalizationComponents.h"

namespace Vexlar {

namespace {

namespace S = Engine::Sprites;

// The alpha leaves the covered picture readable: the veil hides a little over half of it, the
// equipped tint about a third.
const Engine::Color kVeil{0, 0, 0, 0.55f};
const Engine::Color kInk{0.25f, 0.16f, 0.08f, 1};
const Engine::Color kEquipped{0.3f, 0.9f, 0.4f, 0.35f};

// A full-size child image (the element's picture or background); it lets presses through.
Engine::Image& Layer(Engine::GameObject& parent, std::string_view name, float inset, std::string_view sprite,
                     Engine::Color color = Engine::Color::White()) {
  // The object takes the given name under the parent; the inset is the margin kept on the sides,
  // so 24 leaves a picture well inside its cell and 4 a background that nearly fills it.
  Engine::GameObject& object = Engine::GameObject::Create(std::string(name), &parent);
  object.AddComponent<Engine::RectTransform>().Stretch(inset);
  Engine::Image& image = Hud::AddImage(object, sprite, color);
  image.preserveAspect = true;
  return image;
}

// A hidden full-element mark (lock, equipped); presses go through it to the element.
Engine::GameObject& Mark(Engine::GameObject& parent, std::string_view name, std::string_view sprite, Engine::Color color) {
  Engine::GameObject& object = Engine::GameObject::Create(std::string(name), &parent);
  object.AddComponent<Engine::RectTransform>().Stretch();
  Hud::AddImage(object, S::PanelWhite, color);
  // The icon is a child of the mark, so it appears and disappears together with it. Without a
  // sprite the mark is a plain tinted sheet, to which the caller may add its own children.
  if (!sprite.empty()) Layer(object, "Icon", 30, sprite);
  object.SetActive(false);
  return object;
}

// The dark veil over a button that the player cannot afford yet; the button under it still takes
// the press, so it can say what is missing.
Engine::GameObject& Veil(Engine::Button& button) {
  // The veil is a child of the button, so it follows the button's place and size, and hiding the
  // button hides it too. It starts switched off; the popup or panel that keeps the returned object
  // decides when to show it.
  Engine::GameObject& veil = Engine::GameObject::Create("Block", &button.gameObject());
  veil.AddComponent<Engine::RectTransform>().Stretch();
  Hud::AddImage(veil, S::PanelWhite, kVeil);
  veil.SetActive(false);
  return veil;
}

// Puts the text straight on its box, so position and size are those of the text itself. The
// returned reference is what callers store in the component's field.
Engine::Text& Caption(Engine::GameObject& parent, std::string_view name, Engine::Vec2 position, Engine::Vec2 size,
                      float fontSize, Engine::Color color = Engine::Color::White()) {
  return Hud::BestFit(Hud::AddText(Hud::Box(parent, name, position, size), "", fontSize, color));
}

Engine::Image& Picture(Engine::GameObject& parent, std::string_view name, Engine::Vec2 position, Engine::Vec2 size,
                       std::string_view sprite = S::IconStar) {
  Engine::Image& image = Hud::AddImage(Hud::Box(parent, name, position, size), sprite);
  image.preserveAspect = true;
  return image;
}

// Makes one tab's list: a scrolling container plus the cell size, spacing and column count the
// panel lays its elements out with. The lists share one rectangle under the tabs, so at most one
// should be active, and each starts hidden. Cells must fit the width of 500: three columns of 153
// with two gaps of 10 take 479.
template <typename P>
P& ListPanel(Engine::GameObject& parent, std::string_view name, Engine::Vec2 cell, int32_t columns) {
  Engine::GameObject& object = Hud::Box(parent, name, {20, 180}, {500, 670});
  auto& panel = object.AddComponent<P>();
  // The container is the object the list returns, not the panel's own object; elements have to be
  // parented to it to scroll.
  panel.tfContainer = &LobbyUi::ScrollingList(object, {0, 0}, {500, 670});
  panel.cellSize = cell;
  panel.spacing = {10, 10};
  panel.columns = columns;
  object.SetActive(false);
  return panel;
}

// --- Collection entries --------------------------------------------------------------------------

BaseElementUI<const BabyBossData*>& BabyBossEntry(Engine::GameObject& parent) {
  // The entry is returned as its base type, which is what the panel's prefabSlot deals in; the
  // concrete fields can be filled only here.
  auto& element = LobbyUi::ElementBody<CollectionBBElement>(parent, S::PanelWhite);
  Engine::GameObject& object = element.gameObject();
  element.imgBgBoss = &Layer(object, "Bg", 4, S::PanelDark);
  // Layer keeps the sprite's proportions, but a background has to fill the whole cell, so that is
  // turned off again.
  element.imgBgBoss->preserveAspect = false;
  element.imgIcon = &Layer(object, "Icon", 24, S::IconStar);
  Engine::GameObject& level = Engine::GameObject::Create("Level", &object);
  level.AddComponent<Engine::RectTransform>().At({0.5f, 0}, {0, 16}, {140, 26});
  element.tmpLevel = &Hud::AddText(level, "", 20, kInk);
  Engine::GameObject& frag = Engine::GameObject::Create("Frag", &object);
  frag.AddComponent<Engine::RectTransform>().At({0, 1}, {20, -18}, {28, 28});
  element.imgFrag = &Hud::AddImage(frag, S::IconStar);
  Engine::GameObject& piece = Engine::GameObject::Create("Piece", &object);
  piece.AddComponent<Engine::RectTransform>().At({0.5f, 1}, {10, -18}, {110, 26});
  element.tmpPiece = &Hud::AddText(piece, "", 20, kInk);
  // The marks are created after the picture and texts because they are meant to lie over them.
  element.goLock = &Mark(object, "Lock", S::IconLock, kVeil);
  element.goEquipped = &Mark(object, "Equipped", "", kEquipped);
  // The label hangs under the equipped mark, so switching goEquipped is enough to show or hide
  // both.
  Localize(Hud::BestFit(Hud::AddText(Hud::Cover(*element.goEquipped, "Label"), "Equipped", 18)), "label_equipped");
  element.redDotItem = &AddRedDot(object, "");
  return element;
}

// Makes one skill cell of a gem row. It returns the concrete type, unlike the other entries,
// because the gem element's prefabGemSkill is declared with it here.
CollectionSkillElement& SkillEntry(Engine::GameObject& parent) {
  auto& element = LobbyUi::ElementBody<CollectionSkillElement>(parent, S::PanelWhite);
  Engine::GameObject& object = element.gameObject();
  element.imgIcon = &Layer(object, "Icon", 8, S::IconStar);
  element.goLock = &Mark(object, "Lock", "", kVeil);
  // The skill's faded picture and the padlock both live inside the lock mark, so goLock alone
  // switches the locked look. The locked picture is a separate image from imgIcon and needs its
  // own sprite set.
  element.imageLocked = &Layer(*element.goLock, "Icon", 8, S::IconStar, {1, 1, 1, 0.4f});
  Layer(*element.goLock, "Padlock", 26, S::IconLock);
  element.goEquipped = &Mark(object, "Equipped", "", kEquipped);
  return element;
}

// A gem row is a wide box and not a square cell: the gem's picture on the left, its skills in a
// strip on the right. The size of 500 by 110 matches the cell size given to the gem panel below.
BaseElementUI<std::shared_ptr<UserGemData>>& GemEntry(Engine::GameObject& parent) {
  Engine::GameObject& object = Hud::Box(parent, "Element", {0, 0}, {500, 110});
  Hud::AddImage(object, S::PanelWhite);
  auto& element = object.AddComponent<CollectionGemElement>();
  element.imgIcon = &Picture(object, "Icon", {10, 10}, {90, 90});
  element.tfParent = &Hud::Box(object, "Skills", {114, 15}, {380, 80});
  element.prefabGemSkill = [](Engine::GameObject& skillParent) -> CollectionSkillElement& { return SkillEntry(skillParent); };
  // Four cells fit the strip of 380: 4 * 80 + 3 * 10 = 350. A fifth would need 440 and run past
  // its end.
  element.skillCell = {80, 80};
  element.skillSpacing = 10;
  return element;
}

BaseElementUI<std::shared_ptr<UserItemData>>& ItemEntry(Engine::GameObject& parent) {
  auto& element = LobbyUi::ElementBody<CollectionItemElement>(parent, S::PanelWhite);
  Engine::GameObject& object = element.gameObject();
  element.imgIcon = &Layer(object, "Icon", 20, S::IconStar);
  Engine::GameObject& quantity = Engine::GameObject::Create("Quantity", &object);
  quantity.AddComponent<Engine::RectTransform>().At({0.5f, 1}, {0, -16}, {140, 26});
  element.textNumb = &Hud::AddText(quantity, "", 20, kInk);
  element.goLock = &Mark(object, "Lock", S::IconLock, kVeil);
  element.goEquipped = &Mark(object, "Equipped", "", kEquipped);
  return element;
}

// The number of gem rows to create. With no GameData instance it falls back to the value a
// default-constructed GameSetting carries, so the screen can be built before or without the data.
int32_t GemSlots() {
  const GameData* data = GameData::Instance();
  return data != nullptr ? data->setting().GemMaxSlot : GameSetting().GemMaxSlot;
}

// --- Companion screen parts ----------------------------------------------------------------------

BabyBossPassiveElementUI& PassiveRow(Engine::GameObject& parent) {
  Engine::GameObject& object = Hud::Box(parent, "Passive", {0, 0}, {440, 40});
  auto& row = object.AddComponent<BabyBossPassiveElementUI>();
  // These two fields hold sprite names, not images: the row keeps both so that it can swap the
  // background. It starts on the dark one, the locked look.
  row.imgUnlock = std::string(S::PanelLight);
  row.imgLocked = std::string(S::PanelDark);
  row.imgBg = &Hud::AddImage(object, S::PanelDark);
  row.tmpLevel = &Caption(object, "Level", {6, 0}, {80, 40}, 18);
  row.tmpDes = &Caption(object, "Des", {90, 0}, {346, 40}, 16);
  row.tmpDes->wrap = true;
  return row;
}

// The popup frame the previews share: a dim backdrop and the "Window".
Engine::GameObject& PreviewWindow(Engine::GameObject& root) {
  LobbyUi::Backdrop(root, "Backdrop");
  Engine::GameObject& window = Hud::Box(root, "Window", {40, 220}, {460, 520});
  // The window takes presses itself, so a tap between its buttons does not land on the backdrop
  // behind it.
  Hud::AddImage(window, S::Panel).raycastTarget = true;
  return window;
}

// Fills the fields that BasePreviewUnitBasic declares, so it serves any unit type T. Fields that
// only one of the panels has are left for its own builder.
template <typename T>
void BuildPreviewPanel(Engine::GameObject& window, BasePreviewUnitBasic<T>& panel) {
  panel.imgIcon = &Picture(window, "Icon", {180, 20}, {100, 100});
  panel.tmpTitle = &LobbyUi::AddLabel(window, "Title", {20, 126}, {420, 40}, "", 28);
  panel.tmpGemType = &LobbyUi::AddLabel(window, "GemType", {20, 166}, {420, 28}, "", 18);
  panel.tmpDes = &LobbyUi::AddLabel(window, "Des", {20, 200}, {420, 150}, "", 20);
  // BuildPreviewSkillPopup finds this box by the name "Price"; renaming it here alone would leave
  // that panel without its price object.
  Engine::GameObject& price = Hud::Box(window, "Price", {80, 360}, {300, 50});
  panel.currency1 = &Picture(price, "Currency1", {0, 3}, {44, 44}, S::IconGold);
  panel.tmpValue1 = &Caption(price, "Value1", {48, 0}, {100, 50}, 24);
  panel.currency2 = &Picture(price, "Currency2", {150, 3}, {44, 44}, S::IconDiamond);
  panel.tmpValue2 = &Caption(price, "Value2", {198, 0}, {100, 50}, 24);
  // Buy, Equip and Unequip occupy the same rectangle. That works because InitBasicInfo shows
  // exactly one of them: Buy when not owned, Equip when owned but not equipped, Unequip when both.
  panel.btnBuy = &LobbyUi::AddButton(window, "Buy", {40, 430}, {180, 64}, S::ButtonGreen, "Buy");
  LobbyUi::LocalizeCaption(*panel.btnBuy, "btn_buy");
  panel.btnEquip = &LobbyUi::AddButton(window, "Equip", {40, 430}, {180, 64}, S::ButtonBlue, "Equip");
  LobbyUi::LocalizeCaption(*panel.btnEquip, "btn_equip");
  panel.btnEquip->gameObject().SetActive(false);
  panel.btnUnequip = &LobbyUi::AddButton(window, "Unequip", {40, 430}, {180, 64}, S::ButtonGrey, "Unequip");
  LobbyUi::LocalizeCaption(*panel.btnUnequip, "btn_unequip");
  panel.btnUnequip->gameObject().SetActive(false);
  panel.btnClose = &LobbyUi::AddButton(window, "Close", {240, 430}, {180, 64}, S::ButtonGrey, "Close");
  LobbyUi::LocalizeCaption(*panel.btnClose, "btn_close");
}

}  // namespace

// Assembles the tab buttons and the three lists, and hands each to the popup. No list is active
// when it returns; which tab opens is decided by CollectionPopup.
BasePopup& BuildCollectionPopup(Engine::GameObject& parent) {
  // The scope lasts until the function returns, so it still holds when the root is switched off at
  // the end.
  Engine::Runtime::ConstructionScope scope;
  Engine::GameObject& root = Hud::Cover(parent, "CollectionPopup");
  auto& popup = root.AddComponent<CollectionPopup>();
  popup.title = "collection";

  // Three buttons of 160 with gaps of 10 fill the width of 500 exactly; a fourth tab would need
  // narrower buttons.
  Engine::GameObject& tabs = Hud::Box(root, "Tabs", {20, 124}, {500, 52});
  popup.btnBB = &LobbyUi::AddButton(tabs, "Companions", {0, 0}, {160, 52}, S::ButtonYellow, "Companions", 22);
  LobbyUi::LocalizeCaption(*popup.btnBB, "label_companions");
  popup.btnSkill = &LobbyUi::AddButton(tabs, "Gems", {170, 0}, {160, 52}, S::ButtonYellow, "Gem skills", 22);
  LobbyUi::LocalizeCaption(*popup.btnSkill, "label_gem_skills");
  popup.btnItem = &LobbyUi::AddButton(tabs, "Boosters", {340, 0}, {160, 52}, S::ButtonYellow, "Boosters", 22);
  LobbyUi::LocalizeCaption(*popup.btnItem, "label_boosters");

  auto& babies = ListPanel<CollectionBabyBossPanel>(root, "BabyBossPanel", {153, 190}, 3);
  // The explicit reference return type matters: a lambda without it would try to return the
  // element by value. It captures nothing, so the panel can call it long after this builder has
  // returned.
  babies.prefabSlot = [](Engine::GameObject& entryParent) -> auto& { return BabyBossEntry(entryParent); };
  popup.collectionBB = &babies;

  // The gem list's elements exist from the start, one per gem slot.
  auto& gems = ListPanel<CollectionSkillPanel>(root, "GemPanel", {500, 110}, 1);
  gems.prefabSlot = [](Engine::GameObject& entryParent) -> auto& { return GemEntry(entryParent); };
  // Rows are added in slot order because the index in elements is the gem slot it shows. The panel
  // creates none later, so slots beyond this count would have no row.
  for (int32_t i = 0; i < GemSlots(); ++i) {
    auto& element = gems.prefabSlot(*gems.tfContainer);
    element.gameObject().SetName(gems.elementName + std::to_string(i));
    if (auto* rect = element.gameObject().GetComponent<Engine::RectTransform>()) {
      // With both anchors and the pivot on one point, anchoredPosition is a plain offset and
      // sizeDelta the real size.
      rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
      // Each row starts one cell and one gap after the previous one: row 2 lies at 2 * (110 + 10)
      // = 240.
      rect->anchoredPosition = {0, static_cast<float>(i) * (gems.cellSize.y + gems.spacing.y)};
      rect->sizeDelta = gems.cellSize;
    }
    // A row stays hidden until its slot holds a gem.
    element.gameObject().SetActive(false);
    gems.elements.emplace_back(&element);
  }
  popup.collectionSkill = &gems;

  auto& items = ListPanel<CollectionItemPanel>(root, "ItemPanel", {153, 170}, 3);
  items.prefabSlot = [](Engine::GameObject& entryParent) -> auto& { return ItemEntry(entryParent); };
  popup.collectionItem = &items;

  root.SetActive(false);
  return popup;
}

// Lays out the companion screen: picture, level and stat, then the ability or passive panel, the
// upgrade costs and the action buttons. Parts that depend on the companion's state start hidden.
BasePopup& BuildBabyBossInfoPopup(Engine::GameObject& parent) {
  Engine::Runtime::ConstructionScope scope;
  Engine::GameObject& root = Hud::Cover(parent, "BabyBossInfoPopup");
  auto& popup = root.AddComponent<BabyBossInfoPopup>();
  popup.title = "babybossinfo";
  LobbyUi::Backdrop(root, "Backdrop");

  Engine::GameObject& window = Hud::Box(root, "Window", {20, 90}, {500, 770});
  Hud::AddImage(window, S::Panel).raycastTarget = true;
  popup.tmpTitle = &LobbyUi::AddLabel(window, "Title", {0, 10}, {500, 40}, "", 30);

  Engine::GameObject& picture = Hud::Box(window, "Picture", {150, 56}, {200, 200});
  // The canvas group sits on the same object that will hold the companion, so changing its alpha
  // affects everything placed inside.
  popup.canvasGrObj = &picture.AddComponent<Engine::CanvasGroup>();
  popup.posContainBaby = &picture;

  popup.tmpUserBBLevel = &Caption(window, "Level", {20, 262}, {220, 30}, 22);
  popup.tmpStat = &Caption(window, "Stat", {260, 262}, {220, 30}, 22);

  popup.btnAbility = &LobbyUi::AddButton(window, "Ability", {40, 300}, {200, 44}, S::ButtonBlue, "Ability", 22);
  LobbyUi::LocalizeCaption(*popup.btnAbility, "label_ability");
  popup.btnPassive = &LobbyUi::AddButton(window, "Passive", {260, 300}, {200, 44}, S::ButtonBlue, "Passives", 22);
  LobbyUi::LocalizeCaption(*popup.btnPassive, "label_passive");

  Engine::GameObject& ability = Hud::Box(window, "AbilityPanel", {20, 352}, {460, 220});
  Hud::AddImage(ability, S::PanelDark, {1, 1, 1, 0.6f});
  popup.imgIconAbility = &Picture(ability, "Icon", {10, 10}, {64, 64});
  popup.tmpAbilityTitle = &Caption(ability, "AbilityTitle", {84, 10}, {366, 30}, 22);
  popup.tmpAbilityType = &Caption(ability, "AbilityType", {84, 44}, {200, 26}, 16);
  popup.tmpManaCost = &Caption(ability, "ManaCost", {290, 44}, {160, 26}, 16);
  popup.tmpDes = &LobbyUi::AddLabel(ability, "Des", {10, 84}, {440, 130}, "", 18);
  popup.goAbilityPanel = &ability;

  // Shares its rectangle with the ability panel, so only one may be shown. The ability panel is
  // left active and this one hidden, which makes the ability the initial view.
  Engine::GameObject& passive = Hud::Box(window, "PassivePanel", {20, 352}, {460, 220});
  Hud::AddImage(passive, S::PanelDark, {1, 1, 1, 0.6f});
  popup.tfBbPassiveContainer = &Hud::Box(passive, "Rows", {10, 0}, {440, 220});
  popup.prefabBbPassiveElement = [](Engine::GameObject& rowParent) -> BabyBossPassiveElementUI& { return PassiveRow(rowParent); };
  // Five rows fit the height of 220: 5 * 40 + 4 * 4 = 216. A sixth would need 260.
  popup.passiveRowSize = {440, 40};
  popup.passiveSpacing = 4;
  passive.SetActive(false);
  popup.goPassivePanel = &passive;

  Engine::GameObject& upgrade = Hud::Box(window, "UpgradeContainer", {20, 580}, {460, 60});
  popup.imgFrag = &Picture(upgrade, "FragIcon", {10, 8}, {44, 44});
  popup.tmpUserFragmentCount = &Caption(upgrade, "FragCount", {60, 8}, {110, 44}, 22);
  popup.tmpFragNumber = &Caption(upgrade, "FragNumber", {170, 8}, {70, 44}, 18);
  Engine::GameObject& price = Hud::Box(upgrade, "Price", {260, 8}, {190, 44});
  popup.imgCurrency = &Picture(price, "CurrencyIcon", {0, 0}, {44, 44}, S::IconGold);
  popup.tmpCurrencyValue = &Caption(price, "Value", {50, 0}, {140, 44}, 24);
  popup.goCurrencyPrice = &price;
  upgrade.SetActive(false);
  popup.goUpgradeContainer = &upgrade;

  popup.btnBack = &LobbyUi::AddButton(window, "Back", {20, 680}, {140, 64}, S::ButtonGrey, "Back");
  LobbyUi::LocalizeCaption(*popup.btnBack, "btn_back");
  // Unlock and Upgrade lie in the same place and both start hidden; the popup must show no more
  // than one at a time.
  popup.btnUnlock = &LobbyUi::AddButton(window, "Unlock", {180, 680}, {300, 64}, S::ButtonGreen, "Unlock");
  LobbyUi::LocalizeCaption(*popup.btnUnlock, "btn_unlock");
  // The veil and the red dot are children of the button, so they vanish with it and need no
  // separate hiding.
  popup.btnBlockUnlock = &Veil(*popup.btnUnlock);
  popup.notifyUnlockBoss = &AddRedDot(popup.btnUnlock->gameObject(), "");
  popup.btnUnlock->gameObject().SetActive(false);
  popup.btnUpgrade = &LobbyUi::AddButton(window, "Upgrade", {180, 680}, {300, 64}, S::ButtonGreen, "Upgrade");
  LobbyUi::LocalizeCaption(*popup.btnUpgrade, "btn_upgrade");
  popup.imgFragUpdate = &Picture(popup.btnUpgrade->gameObject(), "FragIcon", {8, 14}, {36, 36});
  popup.btnBlockUpgrade = &Veil(*popup.btnUpgrade);
  popup.notifyUpgradeBoss = &AddRedDot(popup.btnUpgrade->gameObject(), "");
  popup.btnUpgrade->gameObject().SetActive(false);

  root.SetActive(false);
  return popup;
}

namespace {

// A preview popup: its object named `name`, registered as `title`, and its panel in the shared
// window. Built hidden, so the caller may still set the panel's own fields before it wakes.
template <typename Popup, typename Panel>
Popup& PreviewPopup(Engine::GameObject& parent, std::string_view name, const char* title) {
  // The popup's panel reference has to be set before the popup wakes: its Awake gives the panel
  // the close function only if the panel is already there.
  Engine::GameObject& root = Hud::Cover(parent, name);
  auto& popup = root.AddComponent<Popup>();
  popup.title = title;
  Engine::GameObject& window = PreviewWindow(root);
  auto& panel = window.AddComponent<Panel>();
  BuildPreviewPanel(window, panel);
  popup.panel = &panel;
  root.SetActive(false);
  return popup;
}

}  // namespace

BasePopup& BuildPreviewItemPopup(Engine::GameObject& parent) {
  Engine::Runtime::ConstructionScope scope;
  return PreviewPopup<PreviewItemPopup, PreviewItemPanel>(parent, "PreviewItemPopup", "previewitem");
}

// Adds to the shared preview what the skill panel alone uses: the price box it hides for an owned
// skill and the veil over Buy.
BasePopup& BuildPreviewSkillPopup(Engine::GameObject& parent) {
  Engine::Runtime::ConstructionScope scope;
  auto& popup = PreviewPopup<PreviewSkillPopup, PreviewSkillPanel>(parent, "PreviewSkillPopup", "previewskill");
  // PreviewPopup has just assigned the panel, so the reference is set here.
  PreviewSkillPanel& panel = *popup.panel.Get();
  Engine::GameObject& window = panel.gameObject();
  panel.priceUnlock = window.FindChild("Price");
  panel.btnBlockUnlock = &Veil(*panel.btnBuy);
  return popup;
}

}  // namespace Vexlar
