#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/DataEnums.h"

namespace Engine {
class Random;
}

namespace Vexlar {

struct ItemData;
class ProfileWriter;

// One offer of the black market, stored as {"itemId", "itemCount", "isBought", "valueSale"}.
struct MarketItemData {
  std::string itemId;     // the booster's design id
  int32_t itemCount = 0;  // units in the offer
  bool isBought = false;
  int32_t valueSale = 0;  // discount in percent: 0, 20, 40, 60, or 100 for the free offer

  bool operator==(const MarketItemData&) const = default;
};

// What an offer costs: the booster's first unlock price times the units, less the discount (integer
// division). Cost 0 in GOLD for a booster without a price.
struct MarketOfferPrice {
  int32_t cost = 0;
  Currency currency = Currency::GOLD;
};
MarketOfferPrice PriceOfOffer(const ItemData& item, const MarketItemData& offer);
// "Free" for a cost below 1, else the number.
std::string PriceText(int32_t cost);
// The discount of a sale roll `r` in [1, 100): up to 40 none, to 65 20%, to 90 40%, else 60%.
int32_t SaleFromRoll(int32_t r);

// The six offers, rolled anew on the first shop opening of each day (the day is stored as
// "D/M/YYYY" under KEY_RESET_ITEM) and on a re-roll; the offers themselves under KEY_DATA_ITEM.
class BlackMarketItemsHandler {
 public:
  static constexpr std::string_view KEY_DATA_ITEM = "blackmarketitem";
  static constexpr std::string_view KEY_RESET_ITEM = "blackmarketresetitem";

  // Entry 1 comes from the defaults; entry 0 (free) and entries 2..5 from the others, which need at
  // least six boosters (fewer give fewer offers, logged).
  std::vector<const ItemData*> arrItemDefault;
  std::vector<const ItemData*> arrItemOther;
  int32_t marketItemCount = 6;
  int32_t maxStack = 4;
  std::vector<MarketItemData> Data;
  bool isLoadToday = false;

  // Once per handler: a new day (or no stored day) rolls and stores the market with today's date in
  // one commit; the same day loads the stored offers (rolling when there are none or they are
  // unreadable).
  void ValidData();
  // A new market, stored (the stored day is left alone).
  void ForceReset();
  // The new offers only, drawn from `random`.
  void Roll(Engine::Random& random);
  // Marks offer `index` bought; refused (false) for an index out of range, an empty or a bought
  // offer. Stores nothing: the caller commits Write() with what the purchase paid.
  bool Buy(int32_t index);
  void Write(ProfileWriter& writer) const;

  // The catalogue's market lists (missing records left out).
  void FillFromCatalogue();
};

}  // namespace Vexlar
