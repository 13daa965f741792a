/*
 * Builds the talent popup's object tree in code and wires its parts into TalentPopup and
 * ItemTalentUpgrade. The popup gets a caption, a masked viewport with scrolling content, and a
 * factory for rows. No row is made here: TalentPopup::Open calls the factory with the content
 * object as parent. Row texts start empty because ItemTalentUpgrade::Refresh fills them.
 */
#include "lobby/talent/TalentScreens.h"

#include "combat/hud/HudWidgets.h"
#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "lobby/reddot/RedDotItem.h"
#include "lobby/talent/TalentPopup.h"
#include "lobby/widgets/LobbyUi.h"
#include "services/localization/LocalizationComponents.h"

namespace Vexlar {

namespace {

namespace S = Engine::Sprites;

constexpr float kRowWidth = 500;
// Both the height of a row's box and the popup's rowHeight, so a change here moves the rows apart
// to match.
constexpr float kRowHeight = 110;

ItemTalentUpgrade& TalentRow(Engine::GameObject& parent) {
  Engine::GameObject& object = Hud::Box(parent, "Talent", {0, 0}, {kRowWidth, kRowHeight});
  Hud::AddImage(object, S::PanelLight);
  auto& row = object.AddComponent<ItemTalentUpgrade>();
  Engine::Image& icon = Hud::AddImage(Hud::Box(object, "Icon", {10, 15}, {80, 80}), S::IconStar);
  icon.preserveAspect = true;
  row.iconTalent = &icon;
  const Engine::Color ink{0.25f, 0.16f, 0.08f, 1};
  row.tmpTalentTitle = &Hud::AddText(Hud::Box(object, "Title", {100, 8}, {220, 32}), "", 22, ink);
  row.tmpLevel = &Hud::AddText(Hud::Box(object, "Level", {100, 40}, {220, 28}), "", 18, ink);
  row.tmpTalentStat = &Hud::AddText(Hud::Box(object, "Stat", {100, 70}, {220, 32}), "", 18, ink);

  Engine::Button& levelup = LobbyUi::AddButton(object, "Levelup", {330, 22}, {160, 66}, S::ButtonGreen, "");
  row.btnLevelup = &levelup;
  // The gold icon is only the first one; Refresh replaces it with the icon of the price's
  // currency.
  Engine::Image& priceIcon = Hud::AddImage(Hud::Box(levelup.gameObject(), "PriceIcon", {10, 15}, {36, 36}), S::IconGold);
  priceIcon.preserveAspect = true;
  row.iconPrice = &priceIcon;
  row.tmpPrice = &Hud::AddText(Hud::Box(levelup.gameObject(), "Price", {50, 0}, {104, 66}), "", 24);
  // The veil shows the price too, so the player still reads it while short; the press goes through
  // to the button, which says what is missing.
  Engine::GameObject& block = Hud::Cover(levelup.gameObject(), "Block");
  Hud::AddImage(block, S::ButtonGrey);
  // Has the same box as the price on the button, so the amount stays in place, now in red, when
  // the veil covers it.
  row.textBlockPrice = &Hud::AddText(Hud::Box(block, "Price", {50, 0}, {104, 66}), "", 24, {1, 0.4f, 0.4f, 1});
  block.SetActive(false);
  row.btnBlockUpgrade = &block;
  // The path is empty until ItemTalentUpgrade::Init sets the one for its talent.
  row.redDotItem = &AddRedDot(levelup.gameObject(), "");

  Engine::GameObject& flash = Hud::Cover(object, "Particle");
  row.particleUpdate = &Hud::AddImage(flash, S::FxGlow, {1, 0.9f, 0.4f, 1});
  flash.SetActive(false);
  return row;
}

}  // namespace

BasePopup& BuildTalentPopup(Engine::GameObject& parent) {
  Engine::Runtime::ConstructionScope scope;
  Engine::GameObject& root = Hud::Cover(parent, "TalentPopup");
  auto& popup = root.AddComponent<TalentPopup>();
  popup.title = "talentpopup";
  Engine::Text& caption = LobbyUi::AddLabel(root, "Title", {20, 92}, {500, 50}, "Talents", 34);
  Localize(caption, "tab_talent");

  Engine::GameObject& viewport = Hud::Box(root, "Viewport", {20, 150}, {kRowWidth, 700});
  viewport.AddComponent<Engine::RectMask>();
  // Makes the backdrop a touch target too, also where no row covers it.
  Hud::AddImage(viewport, S::PanelDark, {1, 1, 1, 0.35f}).raycastTarget = true;
  // Starts as tall as the viewport; Open then sets the height from the number of talents. Eight
  // talents give 8 * 120 = 960, which is more than the 700 visible.
  Engine::GameObject& content = Hud::Box(viewport, "Content", {0, 0}, {kRowWidth, 700});
  viewport.AddComponent<Engine::ScrollRect>().content = content.GetComponent<Engine::RectTransform>();
  popup.tfParentTalent = &content;
  popup.prefabItemTalent = [](Engine::GameObject& rowParent) -> ItemTalentUpgrade& { return TalentRow(rowParent); };
  popup.rowHeight = kRowHeight;
  popup.rowSpacing = 10;
  root.SetActive(false);
  return popup;
}

}  // namespace Vexlar
