/*
 * Builds the lobby's shop screen and the chest-result popup entirely in code, as trees of boxes
 * with images, texts and buttons. Each section helper adds its widgets under the given root,
 * stores pointers to them in the fields of the component that drives them, and ties presses to
 * that component's methods; prices, counts and which state is visible are left to those
 * components. Siblings are drawn in creation order, so the order of the calls decides what covers
 * what and what takes a press. Both public builders return their popup as a BasePopup, the shop
 * still active and the result popup hidden.
 */
#include "lobby/shop/ShopScreens.h"

#include <string>
#include <string_view>

#include "combat/hud/HudWidgets.h"
#include "data/GameData.h"
#include "data/StaticData.h"
#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteNames.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "lobby/login/PopupGainReward.h"
#include "lobby/shop/ChestElement.h"
#include "lobby/shop/PopupShowListFragment.h"
#include "lobby/shop/ShopPopup.h"
#include "lobby/widgets/LobbyUi.h"
#include "services/localization/LocalizationComponents.h"
#include "services/tween/SkeletonAnimOT.h"

namespace Vexlar {

namespace {

using Engine::GameObject;
using Engine::Vec2;

const Engine::Color kTextGold{1, 0.85f, 0.3f, 1};
// Black at 55% opacity, so a veiled control stays visible but dimmed.
const Engine::Color kVeil{0, 0, 0, 0.55f};

// Positions are offsets from the parent's top-left corner with y growing downwards: a market
// card's title at y 2, 26 high, ends at 28, and the sale badge below it starts at y 30. The box is
// created without a background, so a label needing one gets it from its parent or a sibling.
Engine::Text& Label(GameObject& parent, std::string_view name, Vec2 position, Vec2 size, const std::string& text,
                    float fontSize, Engine::Color color = Engine::Color::White()) {
  return Hud::AddText(Hud::Box(parent, name, position, size), text, fontSize, color);
}

// A caption in the player's language, `text` where the table lacks the key.
Engine::Text& Caption(GameObject& parent, std::string_view name, Vec2 position, Vec2 size, const std::string& text,
                      const std::string& key, float fontSize, Engine::Color color = Engine::Color::White()) {
  Engine::Text& caption = Label(parent, name, position, size, text, fontSize, color);
  Localize(caption, key);
  return caption;
}

// A section title on a dark plate: the shop's background is light, and gold on it barely reads.
// The plate is a sibling drawn first (`name` + "Plate"), so the title keeps its own name; the
// caption is best fit to the plate for the longer language.
Engine::Text& TitlePlate(GameObject& parent, std::string_view name, Vec2 position, Vec2 size, const std::string& text,
                         const std::string& key, float fontSize) {
  Hud::AddImage(Hud::Box(parent, std::string(name) + "Plate", position, size), Engine::Sprites::PanelDark);
  // The caption is inset by 12 on the left and right and by 2 above and below: a 230 by 44 plate
  // leaves it 206 by 40. It may shrink to 60% of its size, so 28 goes down to 16.8 at the
  // smallest.
  Engine::Text& caption = Caption(parent, name, {position.x + 12, position.y + 2}, {size.x - 24, size.y - 4}, text,
                                  key, fontSize, kTextGold);
  return Hud::BestFit(caption, fontSize * 0.6f);
}

// A veil over a control: it takes the presses there and does nothing with them.
GameObject& Veil(GameObject& parent, std::string_view name, Vec2 position, Vec2 size, const std::string& caption,
                 const std::string& key = "") {
  GameObject& veil = Hud::Box(parent, name, position, size);
  // Being a raycast target is what makes the veil take the presses. It has to be created after the
  // control it covers, otherwise it lies beneath it and blocks nothing.
  Hud::AddImage(veil, Engine::Sprites::PanelWhite, kVeil).raycastTarget = true;
  // Without a caption there is no "Label" child; the market card's veil uses this and adds a text
  // of its own.
  if (caption.empty()) return veil;
  // Over two lines if need be: the captions here are short sentences.
  Engine::Text& label = Hud::AddText(Hud::Box(veil, "Label", {6, 4}, {size.x - 12, size.y - 8}), caption, 20);
  label.wrap = true;
  Localize(Hud::BestFit(label, 14), key);
  return veil;
}

// Ties a press to a method of `owner`. The action receives the owner as an argument, so the
// lambdas passed in capture nothing and cannot keep a stale reference to a local of the builder.
template <typename T, typename F>
void OnClick(Engine::Button& button, T& owner, F action) {
  // The handler keeps a Ref and looks the owner up at each press, so a press that finds it gone
  // does nothing.
  Engine::Ref<T> self(&owner);
  button.onClick.Add(owner, [self, action] {
    if (T* target = self.Get()) action(*target);
  });
}

void BuildFreeGold(GameObject& root, ShopPopup& shop) {
  GameObject& box = Hud::Box(root, "FreeGold", {10, 130}, {520, 130});
  Hud::AddImage(box, Engine::Sprites::Panel);
  Hud::AddImage(Hud::Box(box, "Icon", {20, 25}, {80, 80}), Engine::Sprites::IconGold);
  // Written once, from the value goldFree has at this moment; changing the field later does not
  // update this label.
  Label(box, "Amount", {110, 20}, {170, 44}, std::to_string(shop.goldFree), 32, kTextGold);
  Hud::BestFit(Caption(box, "Caption", {110, 66}, {170, 40}, "Free gold", "label_free_gold", 22), 16);

  // All four buttons share this rectangle, because the shop shows exactly one of them at a time.
  // Nothing is hidden here, so until the shop picks one they lie on top of each other with
  // "MaxTimes" uppermost.
  const Vec2 at{300, 35};
  const Vec2 size{200, 60};
  Engine::Button& claim = LobbyUi::AddButton(box, "Claim", at, size, Engine::Sprites::ButtonGreen, "Free", 26);
  // Smaller: the Vietnamese caption is wider than the button at the others' size.
  Engine::Button& watch = LobbyUi::AddButton(box, "WatchAds", at, size, Engine::Sprites::ButtonBlue, "Watch ad", 22);
  Engine::Button& block = LobbyUi::AddButton(box, "Block", at, size, Engine::Sprites::ButtonGrey, "", 26);
  // The button's own caption stays empty; the remaining time goes into this text, which is a child
  // of the button and so appears and disappears with it.
  shop.textCd = &Hud::AddText(Hud::Cover(block.gameObject(), "Countdown"), "", 26);
  Engine::Button& max = LobbyUi::AddButton(box, "MaxTimes", at, size, Engine::Sprites::ButtonGrey, "Tomorrow", 24);
  LobbyUi::LocalizeCaption(claim, "label_free");
  LobbyUi::LocalizeCaption(watch, "btn_watch_ad");
  LobbyUi::LocalizeCaption(max, "label_tomorrow");
  shop.btnFree = &claim;
  shop.btnWatchAds = &watch;
  shop.btnBlock = &block;
  shop.btnMaxTimes = &max;
  // Only the two claim buttons get a handler; the countdown and "Tomorrow" buttons stay inert.
  OnClick(claim, shop, [](ShopPopup& s) { s.OnGetGoldFree(); });
  OnClick(watch, shop, [](ShopPopup& s) { s.OnClickWatchAds(); });
}

// Builds one empty card of the market grid; its texts start blank and are filled from the offer's
// data. Its size must match the cellSize set in BuildMarket, or cards would overlap or leave gaps.
// No press is wired here: the two buttons are only handed to the item through btnClick and
// btnInfo.
MarketItem& BuildMarketItem(GameObject& parent) {
  GameObject& object = Hud::Box(parent, "Entry", {0, 0}, {160, 140});
  Hud::AddImage(object, Engine::Sprites::PanelLight);
  MarketItem& item = object.AddComponent<MarketItem>();
  // Best fit: some English names are wider than the card.
  item.tmpTitle = &Hud::BestFit(Label(object, "Title", {4, 2}, {152, 26}, "", 16, {0.36f, 0.2f, 0.08f, 1}), 11);
  item.imgIcon = &Hud::AddImage(Hud::Box(object, "Icon", {50, 28}, {60, 60}), Engine::Sprites::PanelDark);
  item.tmpNumber = &Label(object, "Count", {110, 64}, {46, 26}, "", 18, {0.36f, 0.2f, 0.08f, 1});

  Engine::Button& buy = LobbyUi::AddButton(object, "Buy", {10, 94}, {140, 40}, Engine::Sprites::ButtonGreen, "", 20);
  // The currency icon spans x 8 to 36 and the price 38 to 138 of a button 140 wide, which is why
  // the button has no caption of its own.
  item.imgCurrency = &Hud::AddImage(Hud::Box(buy.gameObject(), "Currency", {8, 6}, {28, 28}), Engine::Sprites::IconGold);
  item.tmpPrice = &Label(buy.gameObject(), "Price", {38, 0}, {100, 40}, "", 20);
  item.btnClick = &buy;

  // Under the title, which it would otherwise cover.
  GameObject& sale = Hud::Box(object, "Sale", {104, 30}, {56, 28});
  Hud::AddImage(sale, Engine::Sprites::BadgeRed);
  // Inside the badge's rim, shrinking for a three-digit discount.
  item.textSale = &Hud::BestFit(Hud::AddText(Hud::Box(sale, "Text", {10, 3}, {36, 22}), "", 16), 9);
  item.goSale = &sale;

  Engine::Button& info = LobbyUi::AddButton(object, "Info", {4, 30}, {30, 30}, Engine::Sprites::BadgeRound, "i", 18);
  item.btnInfo = &info;

  // Created last and as large as the card, so once shown it takes the presses meant for both "Buy"
  // and "Info". Anything added to the card after it would stay pressable on a bought offer.
  GameObject& bought = Veil(object, "Bought", {0, 0}, {160, 140}, "");
  item.textBought = &Label(bought, "Price", {0, 50}, {160, 40}, "", 22, kTextGold);
  bought.SetActive(false);
  item.goBought = &bought;
  return item;
}

void BuildMarket(GameObject& root, ShopPopup& shop) {
  TitlePlate(root, "MarketTitle", {12, 268}, {230, 44}, "Black market", "label_black_market", 28);
  Engine::Button& reroll = LobbyUi::AddButton(root, "Reroll", {395, 268}, {130, 44}, Engine::Sprites::ButtonYellow,
                                              "Re-roll", 22);
  LobbyUi::LocalizeCaption(reroll, "btn_reroll");
  OnClick(reroll, shop, [](ShopPopup& s) { s.OpenResetPopup(); });

  // Sized for exactly two rows of three cards: 3 * 160 + 2 * 15 = 510 wide and 2 * 140 + 15 = 295
  // high. A seventh offer would start a third row at 310, outside this box and over the chest
  // section.
  GameObject& market = Hud::Box(root, "Market", {15, 318}, {510, 295});
  ShowerMarketItem& shower = market.AddComponent<ShowerMarketItem>();
  shower.tfContainer = &market;
  // The written return type matters: left to deduction, the lambda would return a MarketItem by
  // value instead of a reference to the component on the card.
  shower.prefabSlot = [](GameObject& parent) -> BaseElementUI<MarketItemData>& { return BuildMarketItem(parent); };
  shower.cellSize = {160, 140};
  shower.spacing = {15, 15};
  shower.columns = 3;
  shop.showerMarketItem = &shower;
}

void BuildChests(GameObject& root, ShopPopup& shop) {
  GameObject& box = Hud::Box(root, "Chests", {10, 628}, {520, 228});
  Hud::AddImage(box, Engine::Sprites::Panel);
  ChestElement& chest = box.AddComponent<ChestElement>();
  // Without game data or a chest record, priceData keeps its default and the section is still
  // built.
  if (const GameData* data = GameData::Instance())
    if (const FragmentChestData* record = data->staticData().fragmentChestData.get()) chest.priceData = record->priceData;
  Caption(box, "Title", {10, 6}, {500, 36}, "Fragment chest", "label_fragment_chest", 26, kTextGold);
  Hud::AddImage(Hud::Box(box, "Icon", {220, 44}, {80, 70}), Engine::Sprites::IconChest);

  struct Choice {
    const char* name;
    float x;
    const char* caption;
    const char* key;
  };
  // Filled in the order of `choices`: 0 opens one, 1 opens ten, 2 is the free one. The colour test
  // in the loop and the handlers below rely on these indices, so reordering the table means
  // changing them too.
  Engine::Button* buttons[3] = {};
  const Choice choices[] = {
      {"One", 20, "Open 1", "btn_open_1"}, {"Ten", 185, "Open 10", "btn_open_10"}, {"Free", 350, "Free", "label_free"}};
  for (int i = 0; i < 3; ++i) {
    // Two rows per button: the caption from y 4 to 44, and below it the price or the advertisement
    // hint, added after the loop because it differs per button.
    GameObject& button = Hud::Box(box, choices[i].name, {choices[i].x, 122}, {150, 92});
    Hud::AddImage(button, i == 2 ? Engine::Sprites::ButtonBlue : Engine::Sprites::ButtonGreen).raycastTarget = true;
    Caption(button, "Label", {0, 4}, {150, 40}, choices[i].caption, choices[i].key, 24);
    buttons[i] = &button.AddComponent<Engine::Button>();
  }
  GameObject& one = buttons[0]->gameObject();
  GameObject& ten = buttons[1]->gameObject();
  Hud::AddImage(Hud::Box(one, "Currency", {20, 50}, {30, 30}), Engine::Sprites::IconGold);
  chest.tmpPrice1 = &Label(one, "Price", {52, 46}, {90, 38}, "", 22);
  Hud::AddImage(Hud::Box(ten, "Currency", {20, 50}, {30, 30}), Engine::Sprites::IconGold);
  chest.tmpPrice10 = &Label(ten, "Price", {52, 46}, {90, 38}, "", 22);
  Caption(buttons[2]->gameObject(), "Ad", {0, 46}, {150, 38}, "Watch a video", "label_watch_video", 18);
  chest.btnBuy1 = buttons[0];
  chest.btnBuy10 = buttons[1];
  OnClick(*buttons[0], chest, [](ChestElement& c) { c.OnClickBuy(1); });
  OnClick(*buttons[1], chest, [](ChestElement& c) { c.OnClickBuy(10); });
  OnClick(*buttons[2], chest, [](ChestElement& c) { c.OnClickFree(); });

  // Drawn over the buttons they veil.
  GameObject& blockOne = Veil(box, "OneBlock", {20, 122}, {150, 92}, "");
  // The veils repeat the buttons' rectangles by hand (x 20, 185 and 350, 150 by 92); moving a
  // button in `choices` requires moving its veil as well.
  GameObject& blockTen = Veil(box, "TenBlock", {185, 122}, {150, 92}, "");
  GameObject& done = Veil(box, "FreeDone", {350, 122}, {150, 92}, "Come back tomorrow", "label_come_back_tomorrow");
  blockOne.SetActive(false);
  blockTen.SetActive(false);
  done.SetActive(false);
  chest.btnBlockBox1 = &blockOne;
  chest.btnBlockBox10 = &blockTen;
  chest.objBtnFreeDone = &done;
  shop.chestElement = &chest;
}

void BuildResetPopup(GameObject& root, ShopPopup& shop) {
  GameObject& popup = Hud::Cover(root, "RerollPopup");
  LobbyUi::Backdrop(popup, "Backdrop");
  GameObject& panel = Hud::Box(popup, "Panel", {70, 320}, {400, 300});
  // The panel takes presses itself, so one that lands between its buttons does not fall through to
  // the backdrop.
  Hud::AddImage(panel, Engine::Sprites::Panel).raycastTarget = true;
  Caption(panel, "Title", {10, 10}, {380, 40}, "Re-roll the market", "label_reroll_market", 28, kTextGold);
  Hud::AddImage(Hud::Box(panel, "CostIcon", {120, 66}, {36, 36}), Engine::Sprites::IconGold);
  shop.textGoldNeedToReset = &Label(panel, "Cost", {160, 62}, {120, 44}, "", 28);
  shop.textTimesResetGold = &Label(panel, "Left", {10, 110}, {380, 36}, "", 22);
  Engine::Button& gold = LobbyUi::AddButton(panel, "Gold", {30, 160}, {160, 60}, Engine::Sprites::ButtonGreen, "Gold", 24);
  Engine::Button& ads = LobbyUi::AddButton(panel, "Ads", {210, 160}, {160, 60}, Engine::Sprites::ButtonBlue, "Video", 24);
  Engine::Button& close = LobbyUi::AddButton(panel, "Close", {120, 232}, {160, 52}, Engine::Sprites::ButtonRed, "Close", 22);
  LobbyUi::LocalizeCaption(gold, "currency_gold");
  LobbyUi::LocalizeCaption(ads, "btn_video");
  LobbyUi::LocalizeCaption(close, "btn_close");
  OnClick(gold, shop, [](ShopPopup& s) { s.ResetBoosterByGold(); });
  OnClick(ads, shop, [](ShopPopup& s) { s.ResetBoosterByAds(); });
  OnClick(close, shop, [](ShopPopup& s) { s.CloseResetPopup(); });
  // btnResetItem is the video button; the gold button is not stored anywhere and is reached only
  // through its handler.
  shop.btnResetItem = &ads;
  shop.popupResetBooster = &popup;
  popup.SetActive(false);
}

void BuildBuyBanner(GameObject& root, ShopPopup& shop) {
  // Set before the banner is created, since the banner starts at posStart. Both points share x
  // 170, so the path between them is vertical, 420 - 160 = 260 units upwards.
  shop.posStart = {170, 420};
  shop.posEnd = {170, 160};
  GameObject& banner = Hud::Box(root, "Bought", shop.posStart, {200, 120});
  Hud::AddImage(banner, Engine::Sprites::PanelDark);
  shop.canvasGrObj = &banner.AddComponent<Engine::CanvasGroup>();
  // The banner overlaps the market cards, so it must let presses through to them while it is
  // visible.
  shop.canvasGrObj->blocksRaycasts = false;
  shop.imgBooster = &Hud::AddImage(Hud::Box(banner, "Icon", {20, 20}, {80, 80}), Engine::Sprites::PanelDark);
  shop.textCount = &Label(banner, "Count", {100, 30}, {90, 60}, "", 32, kTextGold);
  banner.SetActive(false);
  shop.objBuy = &banner;
}

void BuildCheats(GameObject& root, ShopPopup& shop) {
  GameObject& cheats = Hud::Box(root, "Cheats", {10, 84}, {260, 40});
  Engine::Button& nextDay = LobbyUi::AddButton(cheats, "NextDay", {0, 0}, {125, 40}, Engine::Sprites::ButtonRed,
                                               "Next day", 18);
  Engine::Button& freeChest = LobbyUi::AddButton(cheats, "FreeChest", {135, 0}, {125, 40}, Engine::Sprites::ButtonRed,
                                                 "Free chest", 18);
  OnClick(nextDay, shop, [](ShopPopup& s) { s.CheatNextDayReset(); });
  // The chest is looked up when pressed, through the field BuildChests filled, and the press is
  // ignored if it no longer exists.
  OnClick(freeChest, shop, [](ShopPopup& s) {
    if (ChestElement* chest = s.chestElement.Get()) chest->CheatFreeChest();
  });
}

}  // namespace

BasePopup& BuildShopPopup(GameObject& parent) {
  // Lives until the function returns, so every component is added and every field filled inside
  // it.
  Engine::Runtime::ConstructionScope scope;
  GameObject& root = Hud::Cover(parent, "ShopPopup");
  Hud::AddImage(root, Engine::Sprites::PanelBackground).raycastTarget = true;
  ShopPopup& shop = root.AddComponent<ShopPopup>();
  shop.title = "shoppopup";
  TitlePlate(root, "Title", {300, 80}, {225, 46}, "Shop", "tab_shop", 32);

  // The first three sections lie one below the other (y 130 to 260, 268 to 613, 628 to 856). The
  // banner, the re-roll popup and the reward popup overlap them and therefore come later, the
  // reward popup last so that it covers everything else.
  BuildFreeGold(root, shop);
  BuildMarket(root, shop);
  BuildChests(root, shop);
  BuildBuyBanner(root, shop);
  BuildResetPopup(root, shop);
  if (ShopCheats::debugCheats) BuildCheats(root, shop);
  shop._popupGainRewardShop = &BuildPopupGainReward(root);
  return shop;
}

BasePopup& BuildPopupShowListFragment(GameObject& parent) {
  Engine::Runtime::ConstructionScope scope;
  GameObject& root = Hud::Cover(parent, "PopupShowListFragment");
  LobbyUi::Backdrop(root, "Backdrop", 0.8f);
  PopupShowListFragment& popup = root.AddComponent<PopupShowListFragment>();
  popup.title = "showergachapopup";
  // A window, so the results do not float over the shop's own cards.
  Hud::AddImage(Hud::Box(root, "Window", {20, 130}, {500, 720}), Engine::Sprites::Panel);

  GameObject& chest = Hud::Box(root, "Chest", {170, 150}, {200, 200});
  chest.AddComponent<Engine::SkeletonGraphic>(ChestSkeleton());
  popup.skeletonChest = &chest.AddComponent<SkeletonAnimOT>();

  // Five columns take 5 * 90 + 4 * 12 = 498 of the 500 units, and two rows 2 * 110 + 12 = 232 of
  // the 300, so ten results fit; a third row would need 354 and run into the gold line.
  GameObject& list = Hud::Box(root, "List", {20, 370}, {500, 300});
  popup.canvasGr = &list.AddComponent<Engine::CanvasGroup>();
  ShowerGachaResult& shower = list.AddComponent<ShowerGachaResult>();
  shower.tfContainer = &list;
  shower.cellSize = {90, 110};
  shower.spacing = {12, 12};
  shower.columns = 5;
  shower.prefabSlot = [](GameObject& parent) -> BaseElementUI<const BabyBossData*>& {
    GameObject& object = Hud::Box(parent, "Entry", {0, 0}, {90, 110});
    Hud::AddImage(object, Engine::Sprites::PanelLight);
    ElementGachaResult& element = object.AddComponent<ElementGachaResult>();
    element.imgIcon = &Hud::AddImage(Hud::Box(object, "Icon", {10, 6}, {70, 70}), Engine::Sprites::PanelDark);
    element.tmpNumber = &Hud::AddText(Hud::Box(object, "Count", {0, 78}, {90, 30}), "", 22, {0.36f, 0.2f, 0.08f, 1});
    // Last child of the entry, so the half-transparent glow tints the icon and count from above;
    // it stays off until an entry turns it on.
    GameObject& vfx = Hud::Box(object, "Glow", {0, 0}, {90, 110});
    Hud::AddImage(vfx, Engine::Sprites::FxGlow, {1, 0.9f, 0.4f, 0.5f});
    vfx.SetActive(false);
    element.vfxActive = &vfx;
    return element;
  };
  popup.shower = &shower;

  // Has its own CanvasGroup, separate from the list's, so the gold line and the results can be
  // faded independently.
  GameObject& gold = Hud::Box(root, "Gold", {170, 680}, {200, 50});
  popup.canvasGold = &gold.AddComponent<Engine::CanvasGroup>();
  Hud::AddImage(Hud::Box(gold, "Icon", {10, 5}, {40, 40}), Engine::Sprites::IconGold);
  popup.textGold = &Label(gold, "Text", {56, 0}, {140, 50}, "", 30, kTextGold);

  Engine::Button& ok = LobbyUi::AddButton(root, "OK", {190, 760}, {160, 60}, Engine::Sprites::ButtonGreen, "OK", 28);
  LobbyUi::LocalizeCaption(ok, "btn_ok");
  // No handler is attached here; the popup receives the button through this field.
  popup.btnOK = &ok;
  // Over everything, so nothing closes the popup before the chest has opened.
  GameObject& lock = Hud::Cover(root, "LockClose");
  // Fully transparent, yet still a raycast target, so it blocks presses without being seen. It is
  // left active, which means the popup starts out locked.
  Hud::AddImage(lock, Engine::Sprites::PanelWhite, {0, 0, 0, 0}).raycastTarget = true;
  popup.objLockClose = &lock;
  root.SetActive(false);
  return popup;
}

}  // namespace Vexlar
