/*
 * Builds, prices, stores and reloads the daily set of discounted booster offers. FillFromCatalogue
 * has to run before ValidData, since Roll draws from the two lists it fills; ValidData then either
 * rolls for a new day or reads the stored offers back through FromJson. Roll and Buy change only
 * Data in memory, and Write puts Data into a ProfileWriter, so the caller decides what else goes
 * into the same commit. The position of an offer matters, as entry 0 is the free one.
 */
#include "lobby/shop/BlackMarket.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "data/DesignRecords.h"
#include "data/GameData.h"
#include "data/StaticData.h"
#include "data/profile/StoredValues.h"
#include "engine/Runtime.h"
#include "engine/random/Random.h"
#include "engine/store/KeyValueStore.h"
#include "lobby/shop/ShopKeys.h"
#include "services/DayClock.h"
#include "services/DebugCustom.h"

namespace Vexlar {

namespace {

// Offers are written in the order of Data, because buying refers to them by position and the first
// one is the free offer.
SaveJson ToJson(const std::vector<MarketItemData>& offers) {
  SaveJson array = SaveJson::array();
  for (const MarketItemData& offer : offers) {
    SaveJson entry = SaveJson::object();
    entry["itemId"] = offer.itemId;
    entry["itemCount"] = offer.itemCount;
    entry["isBought"] = offer.isBought;
    entry["valueSale"] = offer.valueSale;
    array.push_back(std::move(entry));
  }
  return array;
}

std::vector<MarketItemData> FromJson(const SaveJson& json) {
  std::vector<MarketItemData> offers;
  for (const SaveJson& entry : SaveShape::RequireArray(json, BlackMarketItemsHandler::KEY_DATA_ITEM)) {
    SaveShape::RequireObject(entry, "market offer");
    MarketItemData offer;
    offer.itemId = SaveShape::StringMember(entry, "itemId");
    offer.itemCount = SaveShape::IntMember(entry, "itemCount");
    // The bought mark may be missing, and the offer then counts as not bought; a value of another
    // type throws instead of being guessed at.
    if (auto it = entry.find("isBought"); it != entry.end()) {
      if (!it->is_boolean()) throw ShapeError("market offer: isBought is not true or false");
      offer.isBought = it->get<bool>();
    }
    offer.valueSale = SaveShape::IntMember(entry, "valueSale");
    offers.push_back(std::move(offer));
  }
  return offers;
}

Engine::Random* SharedRandom() {
  return Engine::Runtime::HasCurrent() ? &Engine::Runtime::Current().random() : nullptr;
}

}  // namespace

MarketOfferPrice PriceOfOffer(const ItemData& item, const MarketItemData& offer) {
  MarketOfferPrice price;
  if (item.unlockPriceData.empty()) return price;
  const PriceData& first = item.unlockPriceData.front();
  // Widened to 64 bits so that price times units times percent cannot overflow on the way. With a
  // price of 33, 3 units and a 20% sale, base is 99, the discount 1980 / 100 = 19, and the cost
  // 80: the division drops the fraction of the discount, not of the cost.
  const int64_t base = static_cast<int64_t>(first.price) * offer.itemCount;
  price.cost = static_cast<int32_t>(base - (base * offer.valueSale) / 100);
  price.currency = first.currency;
  return price;
}

std::string PriceText(int32_t cost) { return cost < 1 ? "Free" : std::to_string(cost); }

// Roll passes values from 1 to 99, so the four bands hold 40, 25, 25 and 9 of them.
int32_t SaleFromRoll(int32_t r) {
  if (r <= 40) return 0;
  if (r <= 65) return 20;
  if (r <= 90) return 40;
  return 60;
}

void BlackMarketItemsHandler::FillFromCatalogue() {
  const GameData* data = GameData::Instance();
  const MarketListData* lists = data != nullptr ? data->staticData().marketData.get() : nullptr;
  if (lists == nullptr) {
    DebugCustom::LogError("shop: the catalogue has no black market lists; the market stays empty");
    return;
  }
  auto present = [](const std::vector<const ItemData*>& records) {
    std::vector<const ItemData*> out;
    for (const ItemData* record : records)
      if (record != nullptr) out.push_back(record);
    return out;
  };
  arrItemDefault = present(lists->arrItemDefault);
  arrItemOther = present(lists->arrItemOther);
}

void BlackMarketItemsHandler::ValidData() {
  // The flag is set before any work, so later calls on this handler keep Data as it is, with
  // purchases and re-rolls included.
  if (isLoadToday) return;
  isLoadToday = true;
  const std::string today = DayClock::Today();
  const std::optional<std::string> rolledOn = ShopStore::String(KEY_RESET_ITEM);
  if (DayClock::IsNewDay(rolledOn.value_or(""), today)) {
    // A new day, or none stored yet: one roll, stored with the day in one commit.
    if (Engine::Random* random = SharedRandom()) Roll(*random);
    ProfileWriter writer;
    writer.String(std::string(KEY_RESET_ITEM), today);
    Write(writer);
    ShopStore::Commit(writer);
    return;
  }
  std::optional<std::vector<MarketItemData>> stored;
  if (Engine::Runtime::HasCurrent()) {
    ProfileReader reader(Engine::Runtime::Current().store(), nullptr);
    stored = reader.Json<std::vector<MarketItemData>>(KEY_DATA_ITEM, FromJson);
  }
  if (stored && !stored->empty()) {
    Data = std::move(*stored);
    return;
  }
  // Reached on the same day with nothing usable stored; the day's key already holds today, so only
  // the offers are written.
  ForceReset();
}

void BlackMarketItemsHandler::ForceReset() {
  if (Engine::Random* random = SharedRandom()) Roll(*random);
  ProfileWriter writer;
  Write(writer);
  ShopStore::Commit(writer);
}

void BlackMarketItemsHandler::Roll(Engine::Random& random) {
  Data.clear();
  const int32_t others = static_cast<int32_t>(arrItemOther.size());
  if (others < marketItemCount || arrItemDefault.empty())
    DebugCustom::LogError("shop: the black market needs {0} other boosters and one default, has {1} and {2}",
                          marketItemCount, others, arrItemDefault.size());
  // The free offer never draws the first of the others.
  if (others >= 2) Data.push_back({arrItemOther[static_cast<size_t>(random.Range(1, others))]->id, 1, false, 100});
  if (!arrItemDefault.empty()) {
    const auto pick = static_cast<size_t>(random.Range(0, static_cast<int32_t>(arrItemDefault.size())));
    // The upper bound is exclusive: with maxStack at 4 an offer holds 1 to 3 units.
    const int32_t count = random.Range(1, maxStack);
    Data.push_back({arrItemDefault[pick]->id, count, false, SaleFromRoll(random.Range(1, 100))});
  }
  // Fisher-Yates over the shared generator, so a seeded game rolls the same market.
  for (int32_t i = others - 1; i > 0; --i)
    std::swap(arrItemOther[static_cast<size_t>(i)], arrItemOther[static_cast<size_t>(random.Range(0, i + 1))]);
  // Starts at 2 because the free and the default offer fill the first two places. Taking
  // successive places of the shuffled list means no place is used twice among these offers, though
  // the free offer, drawn before the shuffle, may name the same booster.
  for (int32_t i = 2; i < marketItemCount && i < others; ++i) {
    const int32_t count = random.Range(1, maxStack);
    Data.push_back({arrItemOther[static_cast<size_t>(i)]->id, count, false, SaleFromRoll(random.Range(1, 100))});
  }
}

bool BlackMarketItemsHandler::Buy(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= Data.size()) return false;
  MarketItemData& offer = Data[static_cast<size_t>(index)];
  if (offer.itemId.empty() || offer.isBought) return false;
  offer.isBought = true;
  return true;
}

void BlackMarketItemsHandler::Write(ProfileWriter& writer) const {
  writer.Json(std::string(KEY_DATA_ITEM), ToJson(Data));
}

}  // namespace Vexlar
