/*
 * Checks the seven-day login rewards, first through the popup and then through the claim logic
 * alone. A stored record holds the current week, the days claimed, the date of the last claim and
 * the weeks drawn lately. Each start reads that record with the current date, its check decides
 * whether a claim is open and draws a new week when the old one is finished, and a claim pays and
 * stores the record. The order matters: the date is taken once at the start, so a test sets the
 * clock first and then builds a new popup or DailyLogin.
 */
#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/profile/PrefsKey.h"
#include "engine/ui/Graphic.h"
#include "lobby/login/DailyReward.h"
#include "lobby/login/LoginFixture.h"
#include "lobby/login/LoginScreens.h"
#include "lobby/login/Popup2DailyRewards.h"
#include "lobby/login/PopupGainReward.h"
#include "lobby/widgets/AlertPopupUI.h"
#include "services/DayClock.h"

namespace Vexlar::Testing {
namespace {

using Engine::GameObject;

const char* const kPopup = "LobbyCanvas/Popup2DailyRewards";

// The shipped weeks over the fixture's profile, working for the fixture clock's day.
struct Login : LoginFixture {
  using LoginFixture::LoginFixture;

  std::vector<const DataDaily*> Weeks() const { return catalogue().dailyRewardData.Data; }
  // Each call stands for a new lobby start: it reads the stored record again and takes the date
  // the clock shows at that moment.
  DailyLogin Daily() { return DailyLogin(Services(), Weeks(), DayClock::Today()); }
  void StoreRecord(const AllDataPrefReward& record) {
    profile.store.SetString(std::string(PrefsKey::DAILY_REWARD), DailyRewardToJson(record).dump());
  }
  AllDataPrefReward StoredRecord() const { return DailyRewardFromJson(SaveJson::parse(Stored(PrefsKey::DAILY_REWARD))); }

  // The popup as the lobby builds it, checked as the home screen does when it is created.
  Popup2DailyRewards& HomeScreenCreated() {
    auto& popup = static_cast<Popup2DailyRewards&>(BuildPopup2DailyRewards(*canvas));
    // The services and the catalogue are handed over before CheckDaily, which may open the popup
    // and fill it with rewards straight away.
    popup.services = [this] { return Services(); };
    popup.popupGainReward->catalogue = &catalogue();
    popup.CheckDaily();
    Frames(1);
    return popup;
  }
};

// Builds the record expected after `days` claims in a row, with the first flags set and no old
// weeks listed. The date is written without leading zeros, as in 1/7/2026, and `days` must not
// exceed the seven days of a week.
AllDataPrefReward Claimed(int days, const std::string& lastDay, int32_t week = 0) {
  AllDataPrefReward record;
  record.weekReward = week;
  for (int i = 0; i < days; ++i) record.arrCheckReceive[static_cast<size_t>(i)] = true;
  record.lastDayReceive = lastDay;
  return record;
}

// --- The popup -----------------------------------------------------------------------------------------

TEST(DailyLoginPopup, AFirstStartOffersWeekZeroDayOneAndAfterTheClaimTheSameDayShowsItClaimed) {
  Login game;
  const int32_t gold = game.Gold();
  Popup2DailyRewards& popup = game.HomeScreenCreated();
  ASSERT_TRUE(game.Active(kPopup)) << "a new day opens the popup";
  EXPECT_FALSE(game.Active(std::string(kPopup) + "/Window/ClaimCover"));
  // This is the day of the month, 15 June, and not the day of the reward week, which is still 1.
  EXPECT_EQ(popup.currentDay, 15);
  EXPECT_EQ(popup.dataRewards, game.Weeks().front());
  for (int day = 1; day <= 7; ++day)
    EXPECT_FALSE(game.Active(std::string(kPopup) + "/Window/Day" + std::to_string(day) + "/Claimed")) << day;
  EXPECT_EQ(popup.arrNormalDaily[6]->posShowData->childCount(), 2u) << "day 7 gives fragments and gold";

  game.Tap(std::string(kPopup) + "/Window/Claim");
  EXPECT_EQ(game.Gold(), gold + 1000);
  EXPECT_TRUE(game.Active(std::string(kPopup) + "/Window/Day1/Claimed"));
  EXPECT_TRUE(game.Active(std::string(kPopup) + "/Window/ClaimCover"));
  EXPECT_TRUE(game.Active(std::string(kPopup) + "/Window/DoubleCover"));
  EXPECT_TRUE(game.Active(std::string(kPopup) + "/PopupGainReward")) << "what the claim gave is shown";
  EXPECT_EQ(game.StoredRecord(), Claimed(1, "15/6/2026"));

  // The next lobby start on the same day: covered, day 1 marked, and no popup of its own.
  GameObject::Destroy(&popup.gameObject());
  game.Frames(1);
  Popup2DailyRewards& again = game.HomeScreenCreated();
  EXPECT_FALSE(again.IsOpen());
  again.Open();
  game.Frames(1);
  EXPECT_TRUE(game.Active(std::string(kPopup) + "/Window/ClaimCover"));
  EXPECT_TRUE(game.Active(std::string(kPopup) + "/Window/Day1/Claimed"));
  EXPECT_FALSE(game.Active(std::string(kPopup) + "/Window/Day2/Claimed"));
}

// The day the Claim button takes is lit, whichever it is; once taken, no day is lit until tomorrow.
TEST(DailyLoginPopup, OnlyTheDayTheClaimTakesIsLitAndNoneOnceItIsTaken) {
  for (int claimed : {0, 3, 6}) {
    Login game;
    // The last claim lies one day before the fixture's date, so today is open in each case and the
    // lit day is 1, 4 or 7.
    game.StoreRecord(Claimed(claimed, "14/6/2026"));
    game.HomeScreenCreated();
    auto lit = [&game](int day) {
      return game.Active(std::string(kPopup) + "/Window/Day" + std::to_string(day) + "/Today");
    };
    for (int day = 1; day <= 7; ++day) EXPECT_EQ(lit(day), day == claimed + 1) << claimed << " claimed, day " << day;

    game.Tap(std::string(kPopup) + "/Window/Claim");
    for (int day = 1; day <= 7; ++day) EXPECT_FALSE(lit(day)) << claimed << " claimed, day " << day << " after the claim";
  }
}

// The covers are only a look: the claim itself is refused once today is claimed.
TEST(DailyLoginPopup, ASecondClaimOnTheSameDayIsRefusedEvenWithoutTheCovers) {
  Login game;
  Popup2DailyRewards& popup = game.HomeScreenCreated();
  popup.ClaimNormal();
  const int32_t gold = game.Gold();
  // With the covers gone and the claims called directly, only the check inside the claim is left
  // to refuse them.
  for (const auto& cover : popup.arrObjClaimedActive) cover->SetActive(false);
  popup.ClaimNormal();
  popup.ClaimX2();
  EXPECT_EQ(game.Gold(), gold);
  EXPECT_EQ(game.ads->shown, 0) << "no advertisement is offered for a day already claimed";
  EXPECT_EQ(game.StoredRecord(), Claimed(1, "15/6/2026"));
}

TEST(DailyLoginPopup, DoublingPaysTwiceEveryBoosterFragmentAndGoldOfTheDayOnlyAfterTheAdvertisement) {
  // Day 7 of the first week: 10 fragments of bb_valkyrie and 3000 gold.
  Login game;
  game.StoreRecord(Claimed(6, "14/6/2026"));
  const int32_t gold = game.Gold();
  const int32_t frags = game.Frags("bb_valkyrie");
  Popup2DailyRewards& popup = game.HomeScreenCreated();

  // The double claim has to fail in two ways before it may pay: first no advertisement is loaded,
  // which raises the alert, then one is shown but not watched to the end.
  game.ads->loaded = false;
  game.Tap(std::string(kPopup) + "/Window/Double");
  ASSERT_NE(AlertPopupUI::Instance(), nullptr);
  EXPECT_TRUE(AlertPopupUI::Instance()->IsShown());
  EXPECT_EQ(AlertPopupUI::Instance()->tmpDes->text, LoginUi::kNoVideo);
  game.ads->loaded = true;
  game.ads->watches = false;
  popup.ClaimX2();
  EXPECT_EQ(game.Gold(), gold);
  EXPECT_EQ(game.StoredRecord(), Claimed(6, "14/6/2026")) << "nothing is claimed until it is watched";

  game.ads->watches = true;
  popup.ClaimX2();
  // Twice 3000 gold is 6000, and twice 10 fragments is 20 below.
  EXPECT_EQ(game.Gold(), gold + 6000);
  EXPECT_EQ(game.Frags("bb_valkyrie"), frags + 20);
  // The finished week stays in the record with all seven days claimed; the next week is drawn only
  // by a check on a later day.
  EXPECT_EQ(game.StoredRecord(), Claimed(7, "15/6/2026"));
  popup.ClaimX2();
  EXPECT_EQ(game.Gold(), gold + 6000) << "refused the second time";
}

TEST(DailyLoginPopup, BoostersOfADayArePaidTimesTheMultiple) {
  // Day 6 of the first week: one war drum and one mana potion.
  for (int32_t multiple : {1, 2}) {
    SCOPED_TRACE(multiple);
    Login game;
    // Five days claimed up to yesterday make day 6 the one both kinds of claim take.
    game.StoreRecord(Claimed(5, "14/6/2026"));
    const int32_t drums = game.Boosters("item_war_drum");
    const int32_t potions = game.Boosters("item_mana_potion");
    Popup2DailyRewards& popup = game.HomeScreenCreated();
    if (multiple == 1) popup.ClaimNormal();
    else popup.ClaimX2();
    EXPECT_EQ(game.Boosters("item_war_drum"), drums + multiple);
    EXPECT_EQ(game.Boosters("item_mana_potion"), potions + multiple);
  }
}

// Today is read once, day, month and year together, when the home screen is created: a claim after
// midnight in the same lobby still counts for the day the lobby started, and the next start sees the
// new day.
TEST(DailyLoginPopup, TheDayIsFixedWhenTheHomeScreenIsCreated) {
  Login game("2026-06-30T23:59:30");
  Popup2DailyRewards& popup = game.HomeScreenCreated();
  EXPECT_EQ(popup.today, "30/6/2026");
  game.SetTime("2026-07-01T00:00:30");
  // The clock already shows 1 July, but the popup keeps the date it read at its creation, so the
  // claim is stored for 30 June.
  popup.ClaimNormal();
  EXPECT_EQ(game.StoredRecord().lastDayReceive, "30/6/2026");
  popup.ClaimNormal();
  EXPECT_EQ(game.StoredRecord().ClaimedCount(), 1) << "still the same day for this lobby";


  GameObject::Destroy(&popup.gameObject());
  game.Frames(1);
  Popup2DailyRewards& next = game.HomeScreenCreated();
  EXPECT_EQ(next.today, "1/7/2026");
  EXPECT_EQ(next.currentDay, 1);
  EXPECT_TRUE(next.IsOpen());
  // Only half a minute of July has passed, yet this counts as a new day and takes day 2 of the
  // same week.
  next.ClaimNormal();
  EXPECT_EQ(game.StoredRecord(), Claimed(2, "1/7/2026"));
}


// --- The cycle -----------------------------------------------------------------------------------------

// One claim per calendar day: the next claim opens at the first check after the local date
// changed, across a day, a month and a year end.
TEST(DailyLoginCycle, ClaimsOncePerCalendarDay) {
  struct Case {
    const char* first;
    const char* later;
    bool claimable;
    const char* dayStored;
  };
  // Only the date counts, not the hours between: almost sixteen hours within one day stay closed,
  // while 62 seconds across midnight open the next claim. In the last case 9/3/2026 is the tail of
  // 19/3/2026, so the two must be compared as whole dates.
  const Case cases[] = {
      {"2026-06-15T08:00:00", "2026-06-15T23:59:59", false, "15/6/2026"},
      {"2026-06-15T23:59:00", "2026-06-16T00:00:01", true, "16/6/2026"},
      {"2026-01-31T22:00:00", "2026-02-01T07:00:00", true, "1/2/2026"},
      {"2026-12-31T23:30:00", "2027-01-01T00:30:00", true, "1/1/2027"},
      {"2026-03-09T12:00:00", "2026-03-19T12:00:00", true, "19/3/2026"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first + std::string(" then ") + c.later);
    Login game(c.first);
    ASSERT_EQ(game.Daily().Claim(1), LoginClaim::Claimed);
    game.SetTime(c.later);
    DailyLogin daily = game.Daily();
    EXPECT_EQ(daily.Check(), c.claimable) << "whether the popup opens";
    EXPECT_EQ(daily.Claim(1), c.claimable ? LoginClaim::Claimed : LoginClaim::AlreadyClaimedToday);
    // A refused claim leaves both the date and the count of the first claim as they were.
    EXPECT_EQ(game.StoredRecord().lastDayReceive, c.claimable ? c.dayStored : "15/6/2026");
    EXPECT_EQ(game.StoredRecord().ClaimedCount(), c.claimable ? 2 : 1);
  }
}

TEST(DailyLoginCycle, MissedDaysLoseNothingTheNextClaimIsTheNextUnclaimedDay) {
  Login game("2026-06-15T10:00:00");
  ASSERT_EQ(game.Daily().Claim(1), LoginClaim::Claimed);
  game.SetTime("2026-06-25T10:00:00");
  const int32_t potions = game.Boosters("item_hp_potion");
  DailyLogin daily = game.Daily();
  daily.Check();
  ASSERT_NE(daily.TodayRewards(), nullptr);
  // Comparing addresses shows that the rewards offered are the catalogue's own day 2, although ten
  // days have passed since day 1.
  EXPECT_EQ(daily.TodayRewards(), &game.Weeks().front()->dictDailyReward.Find(2)->arrDataReceive);
  EXPECT_EQ(daily.Claim(1), LoginClaim::Claimed);
  EXPECT_EQ(game.Boosters("item_hp_potion"), potions + 2);
}

// Claims seven days in a row from `dayOfMonth` (counted from 1 January, 28 days a month), then
// checks the eighth day, which stays the next week's first; answers the week drawn.
int32_t PlayAWeek(Login& game, int& dayOfMonth) {
  for (int i = 0; i < 8; ++i, ++dayOfMonth) {
    char when[32];
    // Day 0 becomes 1 January and day 28 becomes 1 February; with 28 days a month each date
    // exists, February's included, and later days have later dates.
    std::snprintf(when, sizeof when, "2026-%02d-%02dT10:00:00", 1 + dayOfMonth / 28, 1 + dayOfMonth % 28);
    game.SetTime(when);
    DailyLogin daily = game.Daily();
    daily.Check();
    // Returning here skips the loop's increment, so the eighth day is not used up: the next call
    // starts on it, checks it again and claims it as day 1 of the week just drawn.
    if (i == 7) return daily.record().weekReward;
    EXPECT_EQ(daily.Claim(1), LoginClaim::Claimed) << when;
  }
  return -1;
}

TEST(DailyLoginCycle, AfterTheSeventhDayANewWeekIsDrawnNeverOneOfTheLastTwo) {
  Login game;
  int day = 0;
  std::vector<int32_t> drawn;
  std::set<int32_t> seen;
  for (int week = 0; week < 12; ++week) {
    const int32_t w = PlayAWeek(game, day);  // the eighth day starts the next week
    const AllDataPrefReward record = game.StoredRecord();
    EXPECT_EQ(record.ClaimedCount(), 0) << "the new week starts unclaimed";
    ASSERT_GE(w, 1) << "the first week is never drawn again";
    ASSERT_LT(w, static_cast<int32_t>(game.Weeks().size()));
    // Compares the new week with up to two earlier draws; in the first round `drawn` is still
    // empty and nothing is compared.
    for (size_t back = 1; back <= 2 && back <= drawn.size(); ++back) EXPECT_NE(w, drawn[drawn.size() - back]);
    drawn.push_back(w);
    seen.insert(w);
    // The stored list includes the week just drawn, so it holds one entry after the first draw and
    // two from then on. Week 0 was not drawn and does not appear in it.
    std::vector<int32_t> lastTwo(drawn.end() - std::min<size_t>(2, drawn.size()), drawn.end());
    EXPECT_EQ(record.listOldWeekReceive, lastTwo);
  }
  // Without week 0 and the last two draws just one of the three is left from the third draw on, so
  // after 2 and 1 comes 3, then 2 again.
  EXPECT_EQ(seen, (std::set<int32_t>{1, 2, 3})) << "with four weeks, the three later ones take turns";
}

TEST(DailyLoginCycle, WithTwoWeeksTheSecondIsPlayedAfterTheFirstAndThenAgain) {
  Login game;
  const std::vector<const DataDaily*> all = game.Weeks();
  const std::vector<const DataDaily*> two(all.begin(), all.begin() + 2);
  game.StoreRecord(Claimed(7, "14/6/2026"));
  for (const char* when : {"2026-06-15T10:00:00", "2026-06-16T10:00:00"}) {
    game.SetTime(when);
    DailyLogin daily(game.Services(), two, DayClock::Today());
    EXPECT_TRUE(daily.Check());
    // The first week is not drawn again, so week 1 is the only choice on both days, even on the
    // second, when it has just been played.
    EXPECT_EQ(daily.record().weekReward, 1);
    EXPECT_EQ(daily.TodayRewards(), &two[1]->dictDailyReward.Find(1)->arrDataReceive);
    // Stores week 1 as finished today, so that the next date in the loop has to draw once more.
    game.StoreRecord(Claimed(7, DayClock::Today(), 1));
  }
}

TEST(DailyLoginCycle, AnUnusableStoredRecordStartsAfreshAndAnUnreadableOneIsKeptAside) {
  struct Case {
    const char* stored;
    bool quarantined;
  };
  // An empty text or null simply means no record. The other three hold something that cannot be
  // used, namely too few day flags, a week that is text, and no JSON at all, so their text is kept
  // under the .corrupt key.
  const Case cases[] = {
      {"", false},
      {"null", false},
      {"{\"weekReward\":0,\"arrCheckReceive\":[true,false],\"lastDayReceive\":\"\",\"listOldWeekReceive\":[]}", true},
      {"{\"weekReward\":\"two\"}", true},
      {"not json", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Login game;
    game.profile.store.SetString(std::string(PrefsKey::DAILY_REWARD), c.stored);
    DailyLogin daily = game.Daily();
    EXPECT_EQ(daily.record(), AllDataPrefReward{});
    EXPECT_EQ(game.StoredRecord(), AllDataPrefReward{}) << "the new record is stored at once";
    EXPECT_EQ(game.profile.store.HasKey(std::string(PrefsKey::DAILY_REWARD) + ".corrupt"), c.quarantined);
    // A fresh record has no last claim date, so the first day can be claimed at once.
    EXPECT_EQ(daily.Claim(1), LoginClaim::Claimed);
  }
}

TEST(DailyLoginCycle, ARewardWhoseRecordIsMissingIsSkippedAndTheRestPaid) {
  Login game;
  DataDaily week;
  DataDailyReward day;
  PriceData lost(3, Currency::ITEM);
  lost.itemId = "item_that_is_gone";
  PriceData lostFrag(3, Currency::FRAG);
  lostFrag.bbFragId = "bb_that_is_gone";
  day.arrDataReceive = {lost, lostFrag, PriceData(250, Currency::GOLD)};
  // Days are keyed from 1, and this week has only that one. `week` is passed on by address, so it
  // has to outlive both DailyLogin objects below.
  week.dictDailyReward.map()[1] = day;
  const int32_t gold = game.Gold();
  DailyLogin daily(game.Services(), {&week}, DayClock::Today());
  daily.Check();
  EXPECT_EQ(daily.Claim(2), LoginClaim::Claimed);
  // Only the gold reaches the profile: 250 times the multiple of 2 gives 500. The two unknown ids
  // neither stop the payment nor keep the day from counting as claimed.
  EXPECT_EQ(game.Gold(), gold + 500);
  game.SetTime("2026-06-16T10:00:00");
  DailyLogin next(game.Services(), {&week}, DayClock::Today());
  next.Check();
  // Day 1 was recorded as claimed, so the next date looks for day 2, finds no entry and reports
  // that instead of claiming.
  EXPECT_EQ(next.Claim(1), LoginClaim::NoRewardToday) << "the week has no day 2";
}

}  // namespace
}  // namespace Vexlar::Testing
