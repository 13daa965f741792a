#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/GameData.h"
#include "engine/random/Random.h"
#include "lobby/shop/BlackMarket.h"
#include "lobby/shop/ChestElement.h"
#include "lobby/shop/ShopLobby.h"
#include "lobby/shop/ShopPopup.h"
#include "lobby/ui/UIManager.h"
#include "services/DayClock.h"

namespace Vexlar::Testing {
namespace {

class DayChange : public ShopLobby {
 protected:
  inline static const std::string kFreeDone = kShop + "Chests/FreeDone";

  // A day of the shop used: the free gold claimed, the free chest taken.
  void UseTheShop() {
    Tap(kShop + "FreeGold/Claim");
    CloseGainPopup();
    shop->chestElement->OnBuyChestFree();
    registry->PopupBack();
    Frames(1);
  }
};

TEST_F(DayChange, ANewDayResetsTheFreeGoldRollsTheMarketOnceAndBringsBackTheFreeChest) {
  const struct {
    const char* name;
    DayClock::TimePoint used;
    DayClock::TimePoint next;
    bool newDay;
  } cases[] = {
      // The cases share one save, so their days only move on: a clock moved back is no new day.
      {"month end", LocalTime(2026, 1, 31, 20), LocalTime(2026, 2, 1, 8), true},
      // The same day of the month in the next month: only the full date tells them apart.
      {"a month later", LocalTime(2026, 11, 18, 10), LocalTime(2026, 12, 18, 10), true},
      {"next day", LocalTime(2026, 12, 18, 23, 59), LocalTime(2026, 12, 19, 0, 1), true},
      {"same day", LocalTime(2026, 12, 19, 0, 5), LocalTime(2026, 12, 19, 23, 55), false},
      {"year end", LocalTime(2026, 12, 31, 22), LocalTime(2027, 1, 1, 6), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (shop == nullptr) Start(c.used);
    else {
      runtime.clock().Fix(c.used);
      Relaunch();
    }
    UseTheShop();
    ASSERT_EQ(FreeGoldButtons(), std::vector<std::string>{"WatchAds"});
    ASSERT_TRUE(Shown(kFreeDone));
    const std::string market = *Stored("blackmarketitem");

    runtime.clock().Fix(c.next);
    Relaunch();
    const std::string today = DayClock::Today();
    if (c.newDay) {
      EXPECT_EQ(FreeGoldButtons(), std::vector<std::string>{"Claim"});
      EXPECT_EQ(StoredInt("player_times_get_free"), 0);
      EXPECT_EQ(*Stored("player_free_gold_day"), today);
      EXPECT_NE(*Stored("blackmarketitem"), market);
      EXPECT_EQ(*Stored("blackmarketresetitem"), today);
      EXPECT_FALSE(Shown(kFreeDone));
      EXPECT_EQ(Stored("freeBoxFrag").value_or(""), "");
      EXPECT_EQ(*Stored("resetBoxFrag"), today);
    } else {
      EXPECT_EQ(FreeGoldButtons(), std::vector<std::string>{"WatchAds"});
      EXPECT_EQ(*Stored("blackmarketitem"), market);
      EXPECT_TRUE(Shown(kFreeDone));
    }
    // Once rolled, the same lobby load never rolls again.
    const std::string rolled = *Stored("blackmarketitem");
    registry->OpenScreen("home");
    OpenShop();
    EXPECT_EQ(*Stored("blackmarketitem"), rolled);
  }
}

TEST_F(DayChange, AMissingMarketDayRollsExactlyOnceAndStoresToday) {
  // What one roll from this seed gives, from the catalogue's order.
  BlackMarketItemsHandler expected;
  {
    runtime.clock().Fix(LocalTime(2026, 12, 18));
    Engine::Random random(99);
    expected.FillFromCatalogue();
    expected.Roll(random);
  }
  runtime.random().Seed(99);
  Start(LocalTime(2026, 12, 18));
  EXPECT_EQ(shop->blackMarketItemsHandler.Data, expected.Data) << "one roll, not two";
  EXPECT_EQ(*Stored("blackmarketresetitem"), "18/12/2026");
}

TEST_F(DayChange, AMissingFreeChestDayBringsTheChestBack) {
  StoreString("freeBoxFrag", "Done");
  Start(LocalTime(2026, 12, 18));
  EXPECT_FALSE(Shown(kFreeDone));
  EXPECT_EQ(Stored("freeBoxFrag").value_or(""), "");
  EXPECT_EQ(*Stored("resetBoxFrag"), "18/12/2026");
}

TEST_F(DayChange, AnOldDayOfTheMonthValueCountsAsANewDayOnce) {
  StoreString("blackmarketresetitem", "18");
  StoreString("blackmarketitem", R"([{"itemId":"item_hammer","itemCount":1,"isBought":true,"valueSale":100}])");
  StoreString("resetBoxFrag", "18");
  StoreString("freeBoxFrag", "Done");
  Start(LocalTime(2026, 12, 18));
  EXPECT_EQ(shop->blackMarketItemsHandler.Data.size(), 6u);
  EXPECT_FALSE(shop->blackMarketItemsHandler.Data[0].isBought);
  EXPECT_EQ(*Stored("blackmarketresetitem"), "18/12/2026");
  EXPECT_FALSE(Shown(kFreeDone));
  EXPECT_EQ(*Stored("resetBoxFrag"), "18/12/2026");

  const std::string market = *Stored("blackmarketitem");
  Relaunch();
  EXPECT_EQ(*Stored("blackmarketitem"), market);
}

TEST_F(DayChange, TheFreeGoldKeepsItsOwnDaySoTheQuestsDayCannotHideIt) {
  // The daily quests ran first today and stored their day; the shop's claims are from yesterday.
  runtime.clock().Fix(LocalTime(2026, 12, 18));
  StoreString("check_today", "18/12/2026");
  StoreString("player_free_gold_day", "17/12/2026");
  StoreInt("player_times_get_free", 4);
  Start(LocalTime(2026, 12, 18));
  EXPECT_EQ(FreeGoldButtons(), std::vector<std::string>{"Claim"});
  EXPECT_EQ(StoredInt("player_times_get_free"), 0);
  EXPECT_EQ(*Stored("check_today"), "18/12/2026");

  // And the other way round: a shop that reset today leaves the quests' day alone.
  StoreString("check_today", "17/12/2026");
  Relaunch();
  EXPECT_EQ(*Stored("check_today"), "17/12/2026");
}

}  // namespace
}  // namespace Vexlar::Testing
