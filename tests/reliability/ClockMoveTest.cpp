// The wall clock moved back or forward under the daily features and the energy clock: no day can be
// had twice, and no wait is negative or longer than its own length.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "data/GameSetting.h"
#include "data/profile/EnergyManager.h"
#include "data/profile/ProfileFixture.h"
#include "data/profile/StoredValues.h"
#include "engine/store/MemoryStore.h"
#include "lobby/login/DailyReward.h"
#include "lobby/login/LoginFixture.h"
#include "services/DayClock.h"

namespace Vexlar {
namespace {

struct DayCase {
  const char* name;
  const char* last;
  const char* today;
  bool isNew;
};

class NewDay : public ::testing::TestWithParam<DayCase> {};

TEST_P(NewDay, OnlyALaterDayIsNew) {
  const DayCase& c = GetParam();
  EXPECT_EQ(DayClock::IsNewDay(c.last, c.today), c.isNew) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, NewDay,
    ::testing::Values(DayCase{"nothing stored yet", "", "15/6/2026", true},
                      DayCase{"the same day", "15/6/2026", "15/6/2026", false},
                      DayCase{"the next day", "15/6/2026", "16/6/2026", true},
                      DayCase{"across a year's end", "31/12/2026", "1/1/2027", true},
                      DayCase{"a later day of an earlier month", "30/5/2026", "1/6/2026", true},
                      // Read as text, "9/6" would sort after "10/6".
                      DayCase{"one more digit in the day", "9/6/2026", "10/6/2026", true},
                      DayCase{"a day back", "15/6/2026", "14/6/2026", false},
                      DayCase{"a year back", "15/6/2027", "15/6/2026", false},
                      DayCase{"a damaged stored day", "15-6-2026", "15/6/2026", true},
                      DayCase{"a date that does not exist", "31/2/2026", "1/3/2026", true},
                      DayCase{"the shop's never-today marker", "151/6/2026", "15/6/2026", true}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// The login gift claimed at each stop of a walk of the clock, as each launch's home screen would.
TEST(LoginGiftUnderClockMoves, NoCalendarDayPaysTwiceHoweverTheClockIsMoved) {
  Testing::LoginFixture game("2026-06-15T10:00:00");
  const std::vector<const DataDaily*> weeks = game.catalogue().dailyRewardData.Data;
  const struct {
    const char* at;
    LoginClaim expected;
  } walk[] = {
      {"2026-06-15T10:00:00", LoginClaim::Claimed},
      {"2026-06-15T09:00:00", LoginClaim::AlreadyClaimedToday},  // an hour back
      {"2026-06-14T10:00:00", LoginClaim::AlreadyClaimedToday},  // a day back: a day before the claim
      {"2026-06-15T10:05:00", LoginClaim::AlreadyClaimedToday},  // the claimed day again
      {"2027-06-15T10:00:00", LoginClaim::Claimed},              // a year on
      {"2026-06-16T10:00:00", LoginClaim::AlreadyClaimedToday},  // back from a year on
      {"2025-06-15T10:00:00", LoginClaim::AlreadyClaimedToday},  // a year back
  };
  int claimed = 0;
  for (const auto& stop : walk) {
    game.SetTime(stop.at);
    DailyLogin daily(game.Services(), weeks, DayClock::Today());
    daily.Check();
    EXPECT_EQ(daily.Claim(1), stop.expected) << stop.at;
    claimed += stop.expected == LoginClaim::Claimed ? 1 : 0;
    EXPECT_EQ(std::count(daily.record().arrCheckReceive.begin(), daily.record().arrCheckReceive.end(), true), claimed)
        << stop.at;
  }
}

// The energy clock over a memory store, with a wall clock the test moves.
struct EnergyClock {
  EnergyClock() {
    reader = std::make_unique<ProfileReader>(store, &notices);
    energy = std::make_unique<EnergyManager>(*reader, setting, [this] { return now; }, nullptr, nullptr);
  }
  int64_t Unit() const { return static_cast<int64_t>(setting.TimeMineOneEnergyUnit) * 60; }

  Engine::MemoryStore store;
  std::ostringstream notices;
  GameSetting setting = Testing::ShippedGameData().setting();
  std::chrono::system_clock::time_point now =
      std::chrono::sys_days{std::chrono::year{2026} / 6 / 15} + std::chrono::hours{12};
  std::unique_ptr<ProfileReader> reader;
  std::unique_ptr<EnergyManager> energy;
};

struct MoveCase {
  const char* name;
  std::chrono::seconds by;
};

class EnergyUnderClockMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(EnergyUnderClockMove, TheWaitStaysWithinOneUnitAndThePayWithinTheCap) {
  const MoveCase& c = GetParam();
  EnergyClock clock;
  ASSERT_GT(clock.Unit(), 0);
  const int32_t spent = clock.setting.MaxEnergy - 10;
  clock.energy->CheckStateMine(spent);
  ASSERT_TRUE(clock.energy->IsMineEnergy());

  // The lobby's tick pays what is due, then the header shows the wait.
  clock.now += c.by;
  const int32_t paid = clock.energy->CalculateMineStaminaAmount(spent);
  EXPECT_GE(paid, 0) << c.name;
  EXPECT_LE(spent + paid, clock.setting.MaxEnergy) << c.name;
  int64_t left = -1;
  if (clock.energy->GetRemainningTime(left)) {
    EXPECT_GE(left, 0) << c.name;
    EXPECT_LE(left, clock.Unit()) << c.name << ": a clock moved back must not stretch the wait";
  }
  if (c.by < std::chrono::seconds{0}) {
    EXPECT_TRUE(clock.energy->IsMineEnergy()) << c.name;
  }

  // And back again where it was: still no negative or stretched wait, no pay beyond the cap.
  clock.now -= c.by;
  const int32_t energy = spent + paid;
  const int32_t paidBack = clock.energy->CalculateMineStaminaAmount(energy);
  EXPECT_GE(paidBack, 0) << c.name;
  EXPECT_LE(energy + paidBack, clock.setting.MaxEnergy) << c.name;
  if (clock.energy->GetRemainningTime(left)) {
    EXPECT_GE(left, 0) << c.name << " and back";
    EXPECT_LE(left, clock.Unit()) << c.name << " and back";
  }
}

constexpr std::chrono::seconds kHour{3600};
constexpr std::chrono::seconds kDay{86400};
constexpr std::chrono::seconds kYear{365 * 86400};

INSTANTIATE_TEST_SUITE_P(Table, EnergyUnderClockMove,
                         ::testing::Values(MoveCase{"an hour back", -kHour}, MoveCase{"a day back", -kDay},
                                           MoveCase{"a year back", -kYear}, MoveCase{"a year on", kYear}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace Vexlar
