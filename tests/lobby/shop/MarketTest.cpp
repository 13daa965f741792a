/*
 * Checks the shop's market on two levels. The first tests call the pricing functions and a bare
 * BlackMarketItemsHandler directly, with their own seeded generators. The later ones go through
 * the MarketShop fixture: Start fixes the day and opens the shop, taps drive the buttons, and the
 * results are read from the profile, the screen texts and the stored strings. A test that needs a
 * prepared market must store it, together with today's date, before Start. The stored market is
 * compared as raw text, so a re-roll counts as done when that text changes.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/DesignRecords.h"
#include "data/DynamicValue.h"
#include "data/GameData.h"
#include "data/profile/ProfileFixture.h"
#include "data/profile/ItemDataManager.h"
#include "engine/random/Random.h"
#include "lobby/shop/BlackMarket.h"
#include "lobby/shop/ShopLobby.h"
#include "lobby/shop/ShopPopup.h"
#include "lobby/ui/UIManager.h"
#include "services/DayClock.h"

namespace Vexlar::Testing {
namespace {

TEST(MarketRules, TheSaleRollGivesFourDiscountsAtItsBoundaries) {
  const struct {
    int roll;
    int sale;
  } cases[] = {{1, 0}, {40, 0}, {41, 20}, {65, 20}, {66, 40}, {90, 40}, {91, 60}, {99, 60}};
  // The rolls come in pairs on either side of each step: 40 is still full price and 41 gives 20,
  // 65 gives 20 and 66 gives 40, 90 gives 40 and 91 gives 60.
  for (const auto& c : cases) EXPECT_EQ(SaleFromRoll(c.roll), c.sale) << "roll " << c.roll;
}

TEST(MarketRules, AnOfferCostsItsUnitsLessTheDiscountRoundedDown) {
  const struct {
    int price;
    Currency currency;
    int count;
    int sale;
    int cost;
    const char* text;
  } cases[] = {
      {150, Currency::GOLD, 3, 40, 270, "270"},
      {300, Currency::GOLD, 1, 100, 0, "Free"},
      {300, Currency::DIAMOND, 2, 0, 600, "600"},
      {7, Currency::GOLD, 3, 20, 17, "17"},  // 21 less 420/100 = 4
  };
  for (const auto& c : cases) {
    ItemData item;
    item.unlockPriceData = {PriceData(c.price, c.currency)};
    // The discount is rounded down, not the final cost. Three units at 150 make 450, 40% of that
    // is 180, so 270 is left. In the last row 16.8 would be the exact cost, but the discount of
    // 4.2 becomes 4 and the player pays 17.
    const MarketOfferPrice price = PriceOfOffer(item, {"x", c.count, false, c.sale});
    EXPECT_EQ(price.cost, c.cost) << c.price << " x" << c.count << " -" << c.sale << "%";
    EXPECT_EQ(price.currency, c.currency);
    EXPECT_EQ(PriceText(price.cost), c.text);
  }
}

TEST(MarketRules, ARollHasAFreeFirstOfferAndOnlyTheFourDiscountsElsewhere) {
  const MarketListData& lists = *ShippedGameData().staticData().marketData;
  BlackMarketItemsHandler handler;
  handler.arrItemDefault = lists.arrItemDefault;
  handler.arrItemOther = lists.arrItemOther;
  Engine::Random random(11);
  for (int round = 0; round < 300; ++round) {
    // Read before Roll, because the check below is about the list as it stood when the roll began.
    const std::string firstOther = handler.arrItemOther.front()->id;
    handler.Roll(random);
    ASSERT_EQ(handler.Data.size(), 6u);
    const MarketItemData& free = handler.Data[0];
    EXPECT_EQ(free.itemCount, 1);
    EXPECT_EQ(free.valueSale, 100);
    EXPECT_NE(free.itemId, firstOther) << "the free offer never draws the first of the others";
    const bool fromDefaults = std::any_of(lists.arrItemDefault.begin(), lists.arrItemDefault.end(),
                                          [&](const ItemData* d) { return d->id == handler.Data[1].itemId; });
    EXPECT_TRUE(fromDefaults) << handler.Data[1].itemId;
    std::set<std::string> others;
    // Entry 1 has to come from the default list and entries 2 to 5 from the others. The set drops
    // duplicates, so it reaches four only if those entries all differ. Entry 1 is left out of it.
    for (size_t i = 1; i < 6; ++i) {
      const MarketItemData& offer = handler.Data[i];
      EXPECT_TRUE(offer.valueSale == 0 || offer.valueSale == 20 || offer.valueSale == 40 || offer.valueSale == 60)
          << offer.valueSale;
      EXPECT_GE(offer.itemCount, 1);
      // maxStack is an exclusive limit: the largest stack on offer is maxStack - 1.
      EXPECT_LT(offer.itemCount, handler.maxStack);
      EXPECT_FALSE(offer.isBought);
      if (i >= 2) others.insert(offer.itemId);
    }
    EXPECT_EQ(others.size(), 4u) << "entries 2..5 are four different boosters";
  }
}

TEST(MarketRules, TooFewBoostersGiveFewerOffersAndNoCrash) {
  const MarketListData& lists = *ShippedGameData().staticData().marketData;
  BlackMarketItemsHandler handler;
  handler.arrItemOther = {lists.arrItemOther[0], lists.arrItemOther[1], lists.arrItemOther[2]};
  Engine::Random random(3);
  handler.Roll(random);
  // The free offer and one of entries 2..5; no default booster at all.
  EXPECT_EQ(handler.Data.size(), 2u);
  // Index 5 would be valid in a full market of six but lies past the two offers made here, so Buy
  // has to refuse it.
  EXPECT_FALSE(handler.Buy(5));
}

// --- In the shop -----------------------------------------------------------------------------------

class MarketShop : public ShopLobby {
 protected:
  static std::string Entry(int i) { return kShop + "Market/Entry" + std::to_string(i); }
  const MarketItemData& Offer(int i) const { return shop->blackMarketItemsHandler.Data[static_cast<size_t>(i)]; }
  // Prices the offer with the same function the rules tests check, so the shop tests hold for
  // whatever booster, count and discount the roll produced.
  int Cost(int i) const {
    return PriceOfOffer(*GameData::Instance()->staticData().itemData.GetData(Offer(i).itemId), Offer(i)).cost;
  }
  // Gives -1 for a booster the player has never unlocked, which keeps it apart from an unlocked
  // one with 0 units.
  int Owned(const std::string& itemId) const {
    ItemDataManager::ItemPtr item;
    return profile->itemDataManager->IsUnlock(itemId, item) ? item->quantity : -1;
  }
};

TEST_F(MarketShop, TheFreeOfferShowsFreeAndBuyingItPaysNothingAndReportsTheFreeBooster) {
  Start(LocalTime(2026, 12, 18));
  std::vector<std::string> free, paid;
  // Both callbacks are static and capture locals of this test by reference. The fixture's
  // destructor clears them, so they do not carry over into the next test.
  ShopPopup::OnBoosterBuyFree = [&](const std::string& title) { free.push_back(title); };
  ShopPopup::OnBoosterBuy = [&](const std::string& title, const std::string& cost, const std::string& count) {
    paid.push_back(title + " " + cost + " " + count);
  };
  EXPECT_EQ(TextAt(Entry(0) + "/Buy/Price"), "Free");
  EXPECT_FALSE(Shown(Entry(0) + "/Bought"));
  const std::string id = Offer(0).itemId;
  const int before = Owned(id);
  const int gold = Gold();

  Tap(Entry(0) + "/Buy");
  EXPECT_EQ(Gold(), gold);
  EXPECT_EQ(Owned(id), before + 1);
  EXPECT_TRUE(Offer(0).isBought);
  EXPECT_TRUE(Shown(Entry(0) + "/Bought"));
  const ItemData* record = GameData::Instance()->staticData().itemData.GetData(id);
  // Exactly one free report with the record's title. The paid callback stays silent, so a free
  // offer is not also counted as a purchase.
  EXPECT_EQ(free, std::vector<std::string>{record->title});
  EXPECT_TRUE(paid.empty());
  // The purchase banner shows the booster, then goes away by itself.
  EXPECT_TRUE(Shown(kShop + "Bought"));
  EXPECT_EQ(TextAt(kShop + "Bought/Count"), "x1");
  // 1.6 seconds are 96 frames of 1/60 second, by which time the banner must have closed without a
  // touch.
  Seconds(1.6f);
  EXPECT_FALSE(Shown(kShop + "Bought"));

  // The mark is stored: the next lobby load the same day shows it bought.
  Relaunch();
  EXPECT_TRUE(Offer(0).isBought);
  EXPECT_TRUE(Shown(Entry(0) + "/Bought"));
}

TEST_F(MarketShop, APaidOfferChargesItsPriceOnceAndRefusesTheSecondBuy) {
  Start(LocalTime(2026, 12, 18));
  std::vector<std::string> paid;
  ShopPopup::OnBoosterBuy = [&](const std::string& title, const std::string& cost, const std::string& count) {
    paid.push_back(title + "|" + cost + "|" + count);
  };
  // Enough gold for many purchases, so the refusal further down cannot come from a lack of it.
  SetGold(100000);
  const int cost = Cost(1);
  const std::string id = Offer(1).itemId;
  const int before = Owned(id);
  Tap(Entry(1) + "/Buy");
  EXPECT_EQ(Gold(), 100000 - cost);
  EXPECT_EQ(Owned(id), before + Offer(1).itemCount);
  const ItemData* record = GameData::Instance()->staticData().itemData.GetData(id);
  EXPECT_EQ(paid, std::vector<std::string>{record->title + "|" + std::to_string(cost) + "|" +
                                           std::to_string(Offer(1).itemCount)});

  // Calls the shop directly instead of tapping, so the refusal is tested in the purchase itself
  // and does not depend on the state of the button.
  shop->BuyItem(1);
  EXPECT_EQ(Gold(), 100000 - cost);
  EXPECT_EQ(Owned(id), before + Offer(1).itemCount);
  EXPECT_TRUE(log.Contains("Buy Error"));
  EXPECT_EQ(paid.size(), 1u);
}

TEST_F(MarketShop, AShortPlayerSeesTheAlertEvenForABoughtOfferAndPaysNothing) {
  Start(LocalTime(2026, 12, 18));
  const int cost = Cost(2);
  // An offer that cost nothing could not leave the player short, and the balance set next would be
  // negative.
  ASSERT_GT(cost, 0);
  SetGold(cost - 1);
  Tap(Entry(2) + "/Buy");
  // The space at the end belongs to the expected text.
  EXPECT_EQ(AlertText(), "Not enough resource ");
  EXPECT_EQ(Gold(), cost - 1);
  EXPECT_FALSE(Offer(2).isBought);
  CloseAlert();
}

TEST_F(MarketShop, AnOfferOfABoosterNeverOwnedUnlocksItBeforeAddingTheUnits) {
  // The clock has to be fixed before DayClock::Today() is stored. The stored day then matches the
  // one Start uses, and the prepared market is kept instead of being replaced by a new roll.
  runtime.clock().Fix(LocalTime(2026, 12, 18));
  auto& owned = profile->itemDataManager->AcquireItems;
  owned.erase(std::remove_if(owned.begin(), owned.end(), [](const auto& item) { return item->itemId == "item_prism"; }),
              owned.end());
  ASSERT_EQ(Owned("item_prism"), -1);
  StoreString("blackmarketresetitem", DayClock::Today());
  StoreString("blackmarketitem",
              R"([{"itemId":"item_hammer","itemCount":1,"isBought":false,"valueSale":100},)"
              R"({"itemId":"item_prism","itemCount":2,"isBought":false,"valueSale":0}])");
  Start(LocalTime(2026, 12, 18));
  ASSERT_EQ(Offer(1).itemId, "item_prism");
  SetGold(100000);
  const int cost = Cost(1);
  Tap(Entry(1) + "/Buy");
  EXPECT_EQ(Gold(), 100000 - cost);
  // Unlocking grants the starting units first and the two bought units come on top, so neither
  // amount may swallow the other.
  EXPECT_EQ(Owned("item_prism"), profile->setting().startItemNumb + 2) << "the units were paid for and arrived";
}

TEST_F(MarketShop, TheInformationButtonHandsTheBoosterToItsPopup) {
  Start(LocalTime(2026, 12, 18));
  Tap(Entry(3) + "/Info");
  EXPECT_EQ(previewOpens, 1);
  EXPECT_EQ(DynamicValue::ItemId, Offer(3).itemId);
  // -1 stands for no team slot, as the popup is opened from the shop and not for a slot.
  EXPECT_EQ(DynamicValue::SlotIndex, -1);
}

TEST_F(MarketShop, AGoldRerollChargesWhenItCanRerollsAnywayAndStopsAfterThree) {
  Start(LocalTime(2026, 12, 18));
  // Enough for one re-roll at 1000, which leaves 500. The next two cannot be paid, yet they still
  // roll, use up a try and leave the 500 untouched.
  SetGold(1500);
  const std::string rolledOn = *Stored("blackmarketresetitem");
  Tap(kShop + "Reroll");
  ASSERT_TRUE(Shown(kShop + "RerollPopup"));
  EXPECT_EQ(TextAt(kShop + "RerollPopup/Panel/Cost"), "1000");
  EXPECT_EQ(TextAt(kShop + "RerollPopup/Panel/Left"), "3/3");

  const struct {
    int goldAfter;
    const char* left;
  } steps[] = {{500, "2/3"}, {500, "1/3"}, {500, "0/3"}};  // the second and third are short of gold
  for (const auto& step : steps) {
    const std::string before = *Stored("blackmarketitem");
    Tap(kShop + "Reroll");
    Tap(kShop + "RerollPopup/Panel/Gold");
    EXPECT_EQ(Gold(), step.goldAfter);
    EXPECT_EQ(TextAt(kShop + "RerollPopup/Panel/Left"), step.left);
    EXPECT_NE(*Stored("blackmarketitem"), before) << "a new market is stored";
    EXPECT_FALSE(Shown(kShop + "RerollPopup"));
    EXPECT_EQ(AlertText(), "") << "the gold re-roll never alerts";
  }
  const std::string last = *Stored("blackmarketitem");
  // With 0/3 left the same two taps must not change the stored market.
  Tap(kShop + "Reroll");
  Tap(kShop + "RerollPopup/Panel/Gold");
  EXPECT_EQ(*Stored("blackmarketitem"), last);
  EXPECT_EQ(*Stored("blackmarketresetitem"), rolledOn) << "re-rolls leave the day alone";
}

TEST_F(MarketShop, AnAdvertisementRerollNeedsAWatchedVideo) {
  Start(LocalTime(2026, 12, 18));
  const int gold = Gold();
  std::string before = *Stored("blackmarketitem");
  ads->loaded = false;
  Tap(kShop + "Reroll");
  Tap(kShop + "RerollPopup/Panel/Ads");
  EXPECT_EQ(AlertText(), "There are no videos available at the moment.\n Please try again later.");
  EXPECT_EQ(*Stored("blackmarketitem"), before);
  EXPECT_EQ(ads->shown, 0);
  CloseAlert();

  ads->loaded = true;
  // Tapped without opening the re-roll popup again: the failed attempt must have left it open.
  // ShopAds reports the video as watched inside the call, so the new market is stored when Tap
  // returns.
  Tap(kShop + "RerollPopup/Panel/Ads");
  EXPECT_EQ(ads->shown, 1);
  EXPECT_NE(*Stored("blackmarketitem"), before);
  EXPECT_EQ(Gold(), gold);
  EXPECT_FALSE(Shown(kShop + "RerollPopup"));
}

TEST_F(MarketShop, AnUnreadableStoredMarketIsKeptAsideAndANewOneRolled) {
  runtime.clock().Fix(LocalTime(2026, 12, 18));
  StoreString("blackmarketresetitem", DayClock::Today());
  // Valid JSON, but itemCount is text where a number is needed. The stored day is today, so the
  // new roll is due to the unreadable entry and not to a change of day.
  StoreString("blackmarketitem", R"([{"itemId":"item_hammer","itemCount":"three"}])");
  Start(LocalTime(2026, 12, 18));
  EXPECT_EQ(shop->blackMarketItemsHandler.Data.size(), 6u);
  // The rejected text is kept unchanged under its own key, while the usual key is free for the new
  // market.
  EXPECT_EQ(*Stored("blackmarketitem.corrupt"), R"([{"itemId":"item_hammer","itemCount":"three"}])");
}

}  // namespace
}  // namespace Vexlar::Testing
