#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Vexlar {

class PlayerData;
class StaticData;
struct ItemData;

// The in-battle price of a booster: half its first unlock price in gold, truncated (0 without one).
int32_t BattlePriceOf(const ItemData& data);

// One offer of the purchase popup: the booster's picture and its price. An offer of a booster
// already in a slot cannot be bought and shows its price in `colorTextNotBuy`.
class PrefabBuyBooster : public Engine::Component {
 public:
  Engine::Ref<Engine::Image> imgBooster;
  Engine::Ref<Engine::Text> textPrice;
  const ItemData* itemData = nullptr;
  int32_t priceBooster = 0;
  bool canBuy = false;
  Engine::Color colorTextNotBuy{0.85f, 0.25f, 0.25f, 1};
  PlayerData* profile = nullptr;  // whose gold pays

  // Raised after a paid purchase; the booster bar assigns itself, cleared with it.
  static inline std::function<void(const ItemData&)> onPurchaseItem;

  void SetDataPrefabItem(const ItemData& data, bool canBuy);
  // The offer's button: pays in gold, or says the gold is short.
  void PurchaseItem();
};

// The booster shop of the battle: a hidden panel under the battle canvas. Shown, it offers every
// booster the player owns, the ones already in a slot greyed out; hidden, its offers are gone.
class PopupBuyBooster : public Engine::Component {
 public:
  Engine::Ref<Engine::GameObject> posBuyBooster;  // where offers are made
  std::vector<const ItemData*> listItem;          // boosters now in the slots
  PlayerData* profile = nullptr;
  const StaticData* catalogue = nullptr;
  // Reads the slots' boosters when the popup opens (set by the bar).
  std::function<std::vector<const ItemData*>()> slotBoosters;

  // Assigns the bar's open/close hooks to this popup.
  void Init();
  void ShowPopupBuyBooster();
  void ClosePopup();
  bool IsOpen() const;
  std::vector<Engine::Ref<PrefabBuyBooster>> Offers() const;

  // Builds the hidden popup "BuyBoosterPopup" under `canvas`.
  static PopupBuyBooster& Create(Engine::GameObject& canvas);

 private:
  PrefabBuyBooster& MakeOffer(const ItemData& data, bool canBuy, size_t index);
  void ClearOffers();
};

}  // namespace Vexlar
