/*
 * Follows the shop's free gold through a day: one claim for nothing, then claims paid with videos
 * and spaced by a cooldown, up to a cap of six. The state under test lives in three stored values,
 * the day, the number of claims and the moment of the last paid claim, and the shop reads them
 * when it opens. Tests therefore either write those values before starting or reopening the shop,
 * or tap their way there and read them back. FreeGoldButtons tells which of Claim, WatchAds, Block
 * and MaxTimes is on show.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lobby/login/PopupGainReward.h"
#include "lobby/shop/ShopLobby.h"
#include "lobby/shop/ShopPopup.h"
#include "lobby/ui/UIManager.h"
#include "lobby/shop/ShopScreens.h"
#include "engine/object/GameObject.h"
#include "services/DayClock.h"

namespace Vexlar::Testing {
namespace {

using Buttons = std::vector<std::string>;

class FreeGold : public ShopLobby {
 protected:
  // Leaves the shop and comes back to it, `seconds` of wall clock later.
  void ReopenAfter(double seconds) {
    // Going home first makes the shop open afresh, so it works out the cooldown from the stored
    // moment instead of running on.
    registry->OpenScreen("home");
    runtime.clock().Advance(seconds);
    OpenShop();
  }
  std::string Countdown() { return TextAt(kShop + "FreeGold/Block/Countdown"); }
};

TEST_F(FreeGold, TheFirstClaimIsFreeThenVideosPayUntilTheSixthShowsTheCap) {
  Start(LocalTime(2026, 12, 18, 9));
  EXPECT_EQ(FreeGoldButtons(), Buttons{"Claim"});
  const int gold = Gold();

  Tap(kShop + "FreeGold/Claim");
  EXPECT_EQ(Gold(), gold + 2000);
  EXPECT_EQ(FreeGoldButtons(), Buttons{"WatchAds"}) << "the free claim starts no cooldown";
  EXPECT_EQ(ads->shown, 0);
  EXPECT_TRUE(shop->_popupGainRewardShop->IsOpen());
  EXPECT_EQ(StoredInt("player_times_get_free"), 1);
  // No moment is stored for the free claim, which is why a video can be watched straight after it.
  EXPECT_EQ(Stored("player_get_free_gold").value_or(""), "");
  CloseGainPopup();

  for (int claim = 2; claim <= 6; ++claim) {
    Tap(kShop + "FreeGold/WatchAds");
    // The first claim used no video, so the count of videos stays one behind the count of claims.
    EXPECT_EQ(ads->shown, claim - 1);
    EXPECT_EQ(Gold(), gold + 2000 * claim);
    EXPECT_EQ(StoredInt("player_times_get_free"), claim);
    CloseGainPopup();
    // The sixth claim is left out: it leads to the cap, not to another cooldown.
    if (claim < 6) {
      EXPECT_EQ(FreeGoldButtons(), Buttons{"Block"}) << "claim " << claim;
      const auto moment = DayClock::ParseDateTime(Stored("player_get_free_gold").value_or(""));
      ASSERT_TRUE(moment.has_value()) << "the claim's moment is stored in the fixed form";
      EXPECT_LT(DayClock::SecondsBetween(*moment, runtime.clock().Now()), 2);
      // One second more than the cooldown of 100.
      Seconds(101);
      EXPECT_EQ(FreeGoldButtons(), Buttons{"WatchAds"}) << "claim " << claim;
      EXPECT_EQ(Stored("player_get_free_gold").value_or(""), "") << "the finished cooldown is cleared";
    }
  }
  EXPECT_EQ(FreeGoldButtons(), Buttons{"MaxTimes"});
  // Called directly, as no button offers a claim any more. The gold stays at six claims of 2000,
  // which is 12000.
  shop->OnGetGoldFree();
  EXPECT_EQ(Gold(), gold + 12000);
  ReopenAfter(3600);
  EXPECT_EQ(FreeGoldButtons(), Buttons{"MaxTimes"}) << "the cap holds for the rest of the day";
}

TEST_F(FreeGold, TheCountdownRunsDownFromTheStoredMomentAcrossReopenings) {
  Start(LocalTime(2026, 12, 18, 9));
  Tap(kShop + "FreeGold/Claim");
  CloseGainPopup();
  Tap(kShop + "FreeGold/WatchAds");
  CloseGainPopup();
  EXPECT_EQ(FreeGoldButtons(), Buttons{"Block"});
  // A moment of the 100 seconds has already passed and the part second is dropped, so 99 and a bit
  // reads 01:39.
  EXPECT_EQ(Countdown(), "01:39");

  ReopenAfter(30);
  EXPECT_EQ(FreeGoldButtons(), Buttons{"Block"});
  // 100 less the 30 spent away leaves 70; the tolerance covers the frames run meanwhile.
  EXPECT_NEAR(shop->timeCooldown, 70, 0.2);
  EXPECT_EQ(Countdown(), "01:09");
  Seconds(60);
  EXPECT_EQ(Countdown(), "00:09");

  ReopenAfter(120);
  EXPECT_EQ(FreeGoldButtons(), Buttons{"WatchAds"}) << "two minutes later a claim is ready at once";
}

TEST_F(FreeGold, AStoredMomentInTheFutureOrUnreadableWaitsNoLongerThanOneCooldown) {
  const struct {
    const char* name;
    std::string stored;
    Buttons shown;
    // The value expected in timeCooldown, where -1 means that no cooldown is running.
    float cooldown;
  } cases[] = {
      // The clock was moved back an hour after the claim.
      {"future", DayClock::DateTimeText(LocalTime(2026, 12, 18, 10)), {"Block"}, 100},
      {"unreadable", "18/12/2026 10:00:00 AM", {"WatchAds"}, -1},
      {"not a date", "2026-02-30T10:00:00", {"WatchAds"}, -1},
  };
  // The first case starts the shop and the later ones reopen it with no time added, so each stored
  // moment is read by a fresh opening at nine o'clock.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    runtime.clock().Fix(LocalTime(2026, 12, 18, 9));
    StoreString("player_free_gold_day", "18/12/2026");
    StoreInt("player_times_get_free", 2);
    StoreString("player_get_free_gold", c.stored);
    if (shop == nullptr) Start(LocalTime(2026, 12, 18, 9));
    else ReopenAfter(0);
    // A moment an hour ahead would give a wait of 3700 seconds if simply added up; it is held to
    // 100. The other two, a wrong form and a 30th of February, give no moment at all, so a video
    // is offered at once.
    EXPECT_EQ(FreeGoldButtons(), c.shown);
    EXPECT_NEAR(shop->timeCooldown, c.cooldown, 0.05);
  }
}

TEST_F(FreeGold, AnAdvertisementClaimWithNoVideoGrantsNothingAndAlerts) {
  // The stored day is the day the clock shows, so the single claim is kept and the shop offers a
  // video, not the free claim.
  StoreString("player_free_gold_day", "18/12/2026");
  StoreInt("player_times_get_free", 1);
  Start(LocalTime(2026, 12, 18, 9));
  ads->loaded = false;
  const int gold = Gold();
  Tap(kShop + "FreeGold/WatchAds");
  EXPECT_EQ(AlertText(), "There are no videos available at the moment.\n Please try again later.");
  EXPECT_EQ(Gold(), gold);
  EXPECT_EQ(StoredInt("player_times_get_free"), 1);
  EXPECT_EQ(FreeGoldButtons(), Buttons{"WatchAds"});
  EXPECT_FALSE(shop->_popupGainRewardShop->IsOpen());
}

TEST_F(FreeGold, TheNextDayCheatMakesTheStoredDayAnotherDay) {
  ShopCheats::debugCheats = true;
  Start(LocalTime(2026, 12, 18, 9));
  ASSERT_TRUE(Shown(kShop + "Cheats/NextDay"));
  Tap(kShop + "FreeGold/Claim");
  CloseGainPopup();
  Tap(kShop + "Cheats/NextDay");
  // The cheat puts a 1 after the day, turning 18 into 181. No real date reads like that, so the
  // next opening sees a new day.
  EXPECT_EQ(*Stored("player_free_gold_day"), "181/12/2026");
  ReopenAfter(0);
  EXPECT_EQ(FreeGoldButtons(), Buttons{"Claim"}) << "the claims were reset";
  EXPECT_EQ(*Stored("player_free_gold_day"), "18/12/2026");
}

TEST_F(FreeGold, WithoutTheDebugSwitchNoCheatIsBuilt) {
  Start(LocalTime(2026, 12, 18, 9));
  // The whole group is absent, not just hidden.
  EXPECT_EQ(Engine::GameObject::Find(kShop + "Cheats"), nullptr);
}

}  // namespace
}  // namespace Vexlar::Testing
