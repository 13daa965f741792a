/*
 * Runs the booster shop that opens during a battle. Create builds the popup hidden, and Init hangs
 * its open and close on the static hooks of BoosterInGame. Each opening rebuilds the offers from
 * the profile's owned items, looked up in the catalogue, with those already in a slot shown but
 * not for sale. A press on a buyable offer takes the gold and passes the booster to
 * onPurchaseItem. The profile and catalogue must be set before an opening, or it offers nothing.
 */
#include "combat/boosters/PopupBuyBooster.h"

#include <algorithm>
#include <string>

#include "combat/boosters/BoosterInGame.h"
#include "data/DesignRecords.h"
#include "data/StaticData.h"
#include "data/profile/ItemDataManager.h"
#include "data/profile/PlayerData.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "services/DebugCustom.h"
#include "services/localization/LocalizationComponents.h"

namespace Vexlar {

namespace {

constexpr Engine::Vec2 kOfferSize{120, 130};
constexpr int kOffersPerRow = 3;
const Engine::Color kPriceColour{1, 0.9f, 0.45f, 1};

std::string IconOrFallback(const std::string& icon) {
  return Engine::FindSprite(icon) != nullptr ? icon : std::string(PrefabBoosterUse::kIconFallback);
}

}  // namespace

// Half of the first unlock price; further entries are ignored. A price of 75 gives 37, and both a
// price of 1 and an empty list give 0.
int32_t BattlePriceOf(const ItemData& data) {
  if (data.unlockPriceData.empty()) return 0;
  return data.unlockPriceData.front().price / 2;  // integer division truncates, as the shop does
}

// --- PrefabBuyBooster ---------------------------------------------------------------------------

void PrefabBuyBooster::SetDataPrefabItem(const ItemData& data, bool buyable) {
  itemData = &data;
  canBuy = buyable;
  priceBooster = BattlePriceOf(data);
  if (Engine::Image* image = imgBooster.Get()) image->sprite = IconOrFallback(data.Icon);
  if (Engine::Text* text = textPrice.Get()) {
    text->text = std::to_string(priceBooster);
    text->color = canBuy ? kPriceColour : colorTextNotBuy;
  }
}

void PrefabBuyBooster::PurchaseItem() {
  if (itemData == nullptr || profile == nullptr) return;
  // Having exactly the price is enough: with 40 gold a price of 40 goes through and 41 is refused.
  // canBuy is not looked at here, since MakeOffer gives a button only to buyable offers.
  if (profile->GetCurrency(Currency::GOLD) < priceBooster) {
    BoosterInGame::ShowAlert("Not enough resource ");
    return;
  }
  profile->AddCurrency(Currency::GOLD, -priceBooster);
  BoosterInGame::ShowToast("success");
  // Called last, so the receiver sees the gold already paid.
  if (onPurchaseItem) onPurchaseItem(*itemData);
}

// --- PopupBuyBooster ----------------------------------------------------------------------------

void PopupBuyBooster::Init() {
  // The hooks are static and may outlast the popup; through the Ref, a call after its end finds
  // null and does nothing. A later Init on another popup replaces both hooks.
  Engine::Ref<PopupBuyBooster> self(this);
  BoosterInGame::openPopupBuyBooster = [self] {
    if (PopupBuyBooster* popup = self.Get()) popup->ShowPopupBuyBooster();
  };
  BoosterInGame::closePopupBuyBooster = [self] {
    if (PopupBuyBooster* popup = self.Get()) popup->ClosePopup();
  };
}

bool PopupBuyBooster::IsOpen() const { return gameObject().activeSelf(); }

void PopupBuyBooster::ShowPopupBuyBooster() {
  ClearOffers();
  gameObject().SetActive(true);
  // Asked again at each opening, as a purchase can change the slots. With slotBoosters unset the
  // list is empty and every offer is buyable.
  listItem = slotBoosters ? slotBoosters() : std::vector<const ItemData*>{};
  if (profile == nullptr || catalogue == nullptr || profile->itemDataManager == nullptr) {
    DebugCustom::LogWarning("PopupBuyBooster: no profile; nothing is offered");
    return;
  }
  size_t index = 0;
  for (const ItemDataManager::ItemPtr& owned : profile->itemDataManager->AcquireItems) {
    if (!owned) continue;
    const ItemData* data = catalogue->itemData.GetData(owned->itemId);
    if (data == nullptr) continue;
    // Compares addresses, not ids, so slotBoosters has to return records of this same catalogue; a
    // copy would be offered as buyable.
    const bool inSlot = std::find(listItem.begin(), listItem.end(), data) != listItem.end();
    MakeOffer(*data, !inSlot, index++);
  }
}

void PopupBuyBooster::ClosePopup() {
  ClearOffers();
  gameObject().SetActive(false);
}

// Read from the tree, not from a stored list. Offers retired by ClearOffers can still be children
// until the frame ends, and the activeSelf test leaves them out.
std::vector<Engine::Ref<PrefabBuyBooster>> PopupBuyBooster::Offers() const {
  std::vector<Engine::Ref<PrefabBuyBooster>> offers;
  if (Engine::GameObject* parent = posBuyBooster.Get()) {
    for (const auto& child : parent->children()) {
      if (auto* offer = child->GetComponent<PrefabBuyBooster>(); offer != nullptr && child->activeSelf())
        offers.emplace_back(offer);
    }
  }
  return offers;
}

void PopupBuyBooster::ClearOffers() {
  Engine::GameObject* parent = posBuyBooster.Get();
  if (parent == nullptr) return;
  for (const auto& child : parent->children()) {
    // Gone from the tree's point of view at once; freed at the end of the frame.
    child->SetActive(false);
    // ShowPopupBuyBooster makes new offers named from Offer0 in the same frame, so the old ones
    // give up their names to keep a search by name from finding them.
    child->SetName("RemovedOffer");
    Engine::GameObject::Destroy(child.get());
  }
}

PrefabBuyBooster& PopupBuyBooster::MakeOffer(const ItemData& data, bool canBuy, size_t index) {
  using Engine::GameObject;
  GameObject& object = GameObject::Create("Offer" + std::to_string(index), posBuyBooster.Get());
  // The grid fills row by row: index 4 gives column 1 and row 1, so x is 70 + 140 = 210 and y is
  // 75 + 145 = 220. A step of 140 for a width of 120 leaves 20 between neighbours.
  const float column = static_cast<float>(index % kOffersPerRow);
  const float row = static_cast<float>(index / kOffersPerRow);
  object.AddComponent<Engine::RectTransform>().At({0, 0}, {70 + column * 140, 75 + row * 145}, kOfferSize);
  auto& back = object.AddComponent<Engine::Image>();
  back.sprite = std::string(canBuy ? Engine::Sprites::PanelLight : Engine::Sprites::PanelDark);
  auto& offer = object.AddComponent<PrefabBuyBooster>();
  offer.profile = profile;

  GameObject& icon = GameObject::Create("Icon", &object);
  icon.AddComponent<Engine::RectTransform>().At({0.5f, 0}, {0, 45}, {64, 64});
  auto& image = icon.AddComponent<Engine::Image>();
  image.raycastTarget = false;
  image.preserveAspect = true;
  offer.imgBooster = &image;

  GameObject& price = GameObject::Create("Price", &object);
  price.AddComponent<Engine::RectTransform>().At({0.5f, 1}, {0, -22}, {110, 30});
  auto& text = price.AddComponent<Engine::Text>();
  text.fontSize = 22;
  offer.textPrice = &text;

  // Must follow the two assignments above: it fills in the picture and the price through
  // imgBooster and textPrice, and skips whichever is unset.
  offer.SetDataPrefabItem(data, canBuy);
  if (canBuy) {
    // Only the buyable template has a button; a booster already in a slot is shown, not sold.
    auto& button = object.AddComponent<Engine::Button>();
    Engine::Ref<PrefabBuyBooster> self(&offer);
    button.onClick.Add(offer, [self] {
      if (PrefabBuyBooster* o = self.Get()) o->PurchaseItem();
    });
  } else {
    back.color = {0.7f, 0.7f, 0.7f, 1};
  }
  return offer;
}

// Sets neither the profile nor the catalogue and installs no hooks; the caller does that and calls
// Init before the popup can open through BoosterInGame.
PopupBuyBooster& PopupBuyBooster::Create(Engine::GameObject& canvas) {
  using Engine::GameObject;
  GameObject& root = GameObject::Create("BuyBoosterPopup", &canvas);
  root.AddComponent<Engine::RectTransform>().Stretch();
  // The dim takes every press, so the board and the bar wait while the shop is open.
  root.AddComponent<Engine::Image>().color = {0, 0, 0, 0.6f};
  auto& popup = root.AddComponent<PopupBuyBooster>();

  GameObject& panel = GameObject::Create("Panel", &root);
  panel.AddComponent<Engine::RectTransform>().At({0.5f, 0.5f}, {0, 0}, {460, 460});
  panel.AddComponent<Engine::Image>().sprite = std::string(Engine::Sprites::Panel);

  GameObject& title = GameObject::Create("Title", &panel);
  title.AddComponent<Engine::RectTransform>().At({0.5f, 0}, {0, 30}, {360, 40});
  auto& heading = title.AddComponent<Engine::Text>("Boosters");
  heading.fontSize = 30;
  Localize(heading, "label_boosters");

  GameObject& close = GameObject::Create("Close", &panel);
  close.AddComponent<Engine::RectTransform>().At({1, 0}, {-30, 30}, {44, 44});
  close.AddComponent<Engine::Image>().sprite = std::string(Engine::Sprites::IconClose);
  Engine::Ref<PopupBuyBooster> self(&popup);
  close.AddComponent<Engine::Button>().onClick.Add(popup, [self] {
    if (PopupBuyBooster* p = self.Get()) p->ClosePopup();
  });

  GameObject& offers = GameObject::Create("Offers", &panel);
  offers.AddComponent<Engine::RectTransform>().At({0.5f, 0}, {0, 250}, {420, 380});
  popup.posBuyBooster = &offers;

  root.SetActive(false);
  return popup;
}

}  // namespace Vexlar
