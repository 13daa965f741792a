/*
 * Builds the daily login popup and the advertisement chests' panel in code, as trees of game
 * objects whose roots start hidden. Small helpers make the repeated pieces; each builder then adds
 * the popup component, points its fields at the children it has to change later, and wires the
 * buttons to its methods. The day cells are made at once, while the chests are left to two builder
 * functions handed to the panel. Covers and inner popups are created after what they must lie
 * over, so the order of creation matters.
 */
#include "lobby/login/LoginScreens.h"

#include <string>

#include "combat/hud/HudWidgets.h"
#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteNames.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "lobby/login/ChestAdsUI.h"
#include "lobby/login/Popup2DailyRewards.h"
#include "lobby/login/PopupGainReward.h"
#include "lobby/ui/IManagerUI.h"
#include "lobby/widgets/LobbyUi.h"
#include "services/localization/LocalizationComponents.h"
#include "services/tween/SkeletonAnimOT.h"

namespace Vexlar {

namespace {

using Engine::GameObject;

// Cells are placed 120 apart, so the width of 110 leaves a gap of 10 between neighbours.
constexpr Engine::Vec2 kCellSize{110, 170};
// Dark ink for texts on the light panels; white would vanish on them.
const Engine::Color kInk{0.36f, 0.2f, 0.08f, 1};

// An open popup with a manager is closed by going back through that manager; one that has no
// manager, or is not open, is closed directly.
void CloseFrom(BasePopup& popup) {
  if (popup.manager != nullptr && popup.IsOpen()) popup.manager->PopupBack();
  else popup.Close();
}

// A grey cover over a button: it takes the presses while it is shown.
GameObject& ButtonCover(GameObject& parent, std::string_view name, Engine::Vec2 position, Engine::Vec2 size,
                        const std::string& caption, const std::string& key) {
  GameObject& cover = Hud::Box(parent, name, position, size);
  // Being a raycast target is what makes the cover take presses; without it they would reach the
  // button below.
  Hud::AddImage(cover, Engine::Sprites::ButtonGrey).raycastTarget = true;
  Localize(Hud::AddText(Hud::Cover(cover, "Label"), caption, 24), key);
  return cover;
}

// A button whose caption is `key` in the player's language.
Engine::Button& LocalizedButton(GameObject& parent, std::string_view name, Engine::Vec2 position, Engine::Vec2 size,
                       std::string_view sprite, const std::string& caption, const std::string& key) {
  Engine::Button& button = LobbyUi::AddButton(parent, name, position, size, sprite, caption);
  LobbyUi::LocalizeCaption(button, key);
  return button;
}

// Makes one cell and hands its changeable parts to the component: the day text, the box for the
// reward icons and two overlays. Both overlays start switched off, so a new cell shows neither
// state.
PrefDailyRewardNormal& DayCell(GameObject& parent, int day, Engine::Vec2 position) {
  GameObject& cell = Hud::Box(parent, "Day" + std::to_string(day), position, kCellSize);
  Hud::AddImage(cell, Engine::Sprites::PanelLight).raycastTarget = false;
  auto& normal = cell.AddComponent<PrefDailyRewardNormal>();
  // The day to claim glows, so the player sees which gift the Claim button takes.
  GameObject& today = Hud::Cover(cell, "Today");
  Hud::AddImage(today, "panel_white", {1, 0.85f, 0.3f, 0.45f}).raycastTarget = false;
  today.SetActive(false);
  normal.objToday = &today;
  normal.textDayReward = &LobbyUi::AddLabel(cell, "DayText", {0, 4}, {kCellSize.x, 26}, "", 20);
  normal.textDayReward->color = kInk;
  LocalizeFormat(*normal.textDayReward, "fmt_day", "Day {0}", {std::to_string(day)});
  normal.posShowData = &Hud::Box(cell, "Rewards", {6, 40}, {100, 70});
  // Made after the text and the reward box, so its half-transparent black darkens them as well as
  // the tile.
  GameObject& claimed = Hud::Cover(cell, "Claimed");
  Hud::AddImage(claimed, "panel_white", {0, 0, 0, 0.55f}).raycastTarget = false;
  Localize(Hud::AddText(Hud::Box(claimed, "Mark", {0, 120}, {kCellSize.x, 40}), "Claimed", 20), "label_claimed");
  claimed.SetActive(false);
  normal.objClaimed = &claimed;
  return normal;
}

// A chest's picture, playing the chest animation in the chest's skin.
SkeletonAnimOT& ChestPicture(GameObject& parent, Engine::Vec2 position, Engine::Vec2 size, const std::string& skin) {
  GameObject& picture = Hud::Box(parent, "Picture", position, size);
  auto& graphic = picture.AddComponent<Engine::SkeletonGraphic>(ChestAdsSkeleton());
  // A skin name the skeleton does not have is skipped, leaving the chest in the skin it started
  // with.
  if (graphic.HasSkin(skin)) graphic.SetSkin(skin);
  return picture.AddComponent<SkeletonAnimOT>();
}

// The chest's name in the player's language: the table names a chest "<id>_title"; without such a
// text it is named after its picture.
void ChestName(Engine::Text& text, const DataChestAds& chest) {
  // A chest with id "c1" and animation name "Gold" looks up "c1_title" and falls back to "Gold
  // Chest"; with an empty animation name the fallback is "c1 Chest".
  LocalizeFormat(text, chest.id + "_title", (chest.nameChestAnim.empty() ? chest.id : chest.nameChestAnim) + " Chest");
}

// The open button with its countdown cover, wired to `open`.
template <typename Chest>
void OpenControls(GameObject& parent, Chest& chest, Engine::Vec2 position, Engine::Vec2 size) {
  LocalizedButton(parent, "Open", position, size, Engine::Sprites::ButtonGreen, "Open", "btn_open")
      .onClick.Add(chest, [&chest] { chest.WatchAds(); });
  // Same position and size as the button and made after it, so while shown it hides the button
  // completely and takes its presses.
  GameObject& block = Hud::Box(parent, "Block", position, size);
  Hud::AddImage(block, Engine::Sprites::ButtonGrey).raycastTarget = true;
  chest.textTimeCd = &Hud::AddText(Hud::Cover(block, "Time"), "", 24);
  chest.btnBlock = &block;
}

// The panel's chest builder. Rows are 170 high and 180 apart, so slot 2 starts at 360 and ends at
// 530, still inside the 560 high container that BuildPopupChestAds makes.
ChestAdsBase& PanelChest(GameObject& parent, const DataChestAds& data, size_t slot) {
  Engine::Runtime::ConstructionScope scope;
  GameObject& row = Hud::Box(parent, "Chest" + std::to_string(slot), {0, static_cast<float>(slot) * 180}, {480, 170});
  Hud::AddImage(row, Engine::Sprites::PanelLight).raycastTarget = false;
  auto& chest = row.AddComponent<PrefChestAds>();
  chest.skeletonChest = &ChestPicture(row, {10, 10}, {150, 150}, data.nameChestAnim);
  Engine::Text& name = LobbyUi::AddLabel(row, "Name", {170, 12}, {300, 40}, "", 26);
  name.color = kInk;
  ChestName(name, data);
  OpenControls(row, chest, {170, 90}, {150, 60});
  LocalizedButton(row, "Detail", {335, 90}, {130, 60}, Engine::Sprites::ButtonBlue, "Info", "btn_info")
      .onClick.Add(chest, [&chest] { chest.ShowDetailChest(); });
  return chest;
}

// The detail's chest builder. The slot is unused because the detail shows a single chest under the
// fixed name "Chest"; the parameter stays so that the function fits ChestBuilder.
ChestAdsBase& DetailChest(GameObject& parent, const DataChestAds& data, size_t /*slot*/) {
  Engine::Runtime::ConstructionScope scope;
  GameObject& box = Hud::Box(parent, "Chest", {0, 0}, {420, 280});
  auto& chest = box.AddComponent<PrefDetailChestAds>();
  ChestName(LobbyUi::AddLabel(box, "Name", {20, 10}, {380, 40}, "", 28), data);
  chest.skeletonChest = &ChestPicture(box, {20, 60}, {140, 140}, data.nameChestAnim);
  // With 3 fragments, 2 boosters and gold from 100 to 200, the last line reads "100-200 gold"
  // below the two counts.
  LocalizeFormat(LobbyUi::AddLabel(box, "Contents", {170, 60}, {230, 140}, "", 20), "fmt_chest_contents",
                 "{0} companion fragments\n{1} boosters\n{2}-{3} gold",
                 {std::to_string(data.sizeFrag), std::to_string(data.sizeItem), std::to_string(data.minGold),
                  std::to_string(data.maxGold)});
  // Centred in the 420 wide box: (420 - 150) / 2 = 135.
  OpenControls(box, chest, {135, 210}, {150, 60});
  return chest;
}

// Builds the opening popup on its own backdrop and leaves it hidden. The rewards box stays empty
// here; its icons depend on the chest that is opened.
PopupRewardChestAds& RewardChestPopup(GameObject& parent) {
  GameObject& root = LobbyUi::Backdrop(parent, "RewardChest", 0.8f);
  auto& popup = root.AddComponent<PopupRewardChestAds>();
  // A window of its own, so the chest list underneath does not show through the rewards.
  Hud::AddImage(Hud::Box(root, "Window", {40, 170}, {460, 520}), Engine::Sprites::Panel).raycastTarget = false;
  GameObject& picture = Hud::Box(root, "Chest", {170, 200}, {200, 200});
  picture.AddComponent<Engine::SkeletonGraphic>(ChestAdsOpenedSkeleton());
  popup.skeletonChest = &picture.AddComponent<SkeletonAnimOT>();
  popup.posContain = &Hud::Box(root, "Rewards", {60, 450}, {420, 110});
  LocalizedButton(root, "Close", {185, 600}, {170, 60}, Engine::Sprites::ButtonGreen, "OK", "btn_ok")
      .onClick.Add(popup, [&popup] { popup.ClosePopup(); });
  // Over everything, so the rewards have their moment before a press can close them.
  GameObject& lock = Hud::Cover(root, "LockClose");
  // Fully transparent but still a raycast target, so the player sees the OK button while presses
  // on it are held back.
  Hud::AddImage(lock, "panel_white", {0, 0, 0, 0}).raycastTarget = true;
  popup.objLockClose = &lock;
  root.SetActive(false);
  return popup;
}

}  // namespace

// Builds the window first, then the day cells, the two buttons, their covers and last the gain
// popup, so each later part lies over the earlier ones.
BasePopup& BuildPopup2DailyRewards(GameObject& parent) {
  Engine::Runtime::ConstructionScope scope;
  GameObject& root = Hud::Cover(parent, "Popup2DailyRewards");
  LobbyUi::Backdrop(root, "Backdrop");
  auto& popup = root.AddComponent<Popup2DailyRewards>();
  popup.title = "dailyrewards";

  GameObject& window = Hud::Box(root, "Window", {20, 150}, {500, 620});
  Hud::AddImage(window, Engine::Sprites::Panel).raycastTarget = true;
  Localize(LobbyUi::AddLabel(window, "Title", {60, 14}, {380, 50}, "Daily login", 36), "label_daily_reward");
  LobbyUi::AddButton(window, "Close", {440, 10}, {50, 50}, Engine::Sprites::IconClose, "").onClick.Add(popup, [&popup] {
    CloseFrom(popup);
  });
  for (int day = 1; day <= 7; ++day) {
    const bool firstRow = day <= 4;
    // Days 1 to 4 start at 10, 130, 250 and 370. Days 5 to 7 start at 70, 190 and 310, half a step
    // further in, which centres the three under the four.
    const float x = firstRow ? 10 + static_cast<float>(day - 1) * 120 : 70 + static_cast<float>(day - 5) * 120;
    // Added in day order, so day n is at index n - 1.
    popup.arrNormalDaily.emplace_back(&DayCell(window, day, {x, firstRow ? 80.0f : 265.0f}));
  }
  LocalizedButton(window, "Claim", {40, 480}, {200, 80}, Engine::Sprites::ButtonGreen, "Claim", "btn_claim")
      .onClick.Add(popup, [&popup] { popup.ClaimNormal(); });
  LocalizedButton(window, "Double", {260, 480}, {200, 80}, Engine::Sprites::ButtonYellow, "Claim x2", "btn_claim_x2")
      .onClick.Add(popup, [&popup] { popup.ClaimX2(); });
  // The covers repeat the positions and size of "Claim" and "Double"; moving a button means moving
  // its cover too.
  for (const auto& [name, x] : {std::pair{"ClaimCover", 40.0f}, std::pair{"DoubleCover", 260.0f}})
    popup.arrObjClaimedActive.emplace_back(&ButtonCover(window, name, {x, 480}, {200, 80}, "Claimed", "label_claimed"));
  popup.popupGainReward = &BuildPopupGainReward(root);
  root.SetActive(false);
  return popup;
}

BasePopup& BuildPopupChestAds(GameObject& parent) {
  Engine::Runtime::ConstructionScope scope;
  GameObject& root = Hud::Cover(parent, "PopupChestAds");
  LobbyUi::Backdrop(root, "Backdrop");
  auto& popup = root.AddComponent<PopupChestAds>();
  popup.title = "chestads";
  // Only the functions are handed over. The chests themselves depend on the designed list and the
  // stored times, so the panel makes them when it is shown.
  popup.prefChest = PanelChest;
  popup.prefDetail = DetailChest;

  GameObject& window = Hud::Box(root, "Window", {20, 140}, {500, 680});
  Hud::AddImage(window, Engine::Sprites::Panel).raycastTarget = true;
  Localize(LobbyUi::AddLabel(window, "Title", {60, 14}, {380, 50}, "Ad chests", 36), "label_ad_chests");
  LobbyUi::AddButton(window, "Close", {440, 10}, {50, 50}, Engine::Sprites::IconClose, "").onClick.Add(popup, [&popup] {
    CloseFrom(popup);
  });
  // A child of the root, not of the window, so its position is in root coordinates: 30, 220 is 10,
  // 80 inside the window at 20, 140.
  popup.posContainChest = &Hud::Box(root, "Chests", {30, 220}, {480, 560});

  GameObject& detail = LobbyUi::Backdrop(root, "Detail");
  GameObject& detailWindow = Hud::Box(detail, "Window", {60, 300}, {420, 370});
  Hud::AddImage(detailWindow, Engine::Sprites::Panel).raycastTarget = true;
  popup.posDetailChest = &Hud::Box(detailWindow, "Content", {0, 0}, {420, 290});
  // Hides only the detail; the panel and its chests stay open underneath.
  LocalizedButton(detailWindow, "Back", {135, 296}, {150, 56}, Engine::Sprites::ButtonRed, "Back", "btn_back")
      .onClick.Add(popup, [&detail] { detail.SetActive(false); });
  detail.SetActive(false);
  popup.popupDetailChest = &detail;

  // Made last so that it lies over the detail as well, since a chest can also be opened from
  // there.
  popup.popupRewardChestAds = &RewardChestPopup(root);
  root.SetActive(false);
  return popup;
}

}  // namespace Vexlar
