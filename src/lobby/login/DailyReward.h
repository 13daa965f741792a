#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/DesignRecords.h"
#include "data/profile/StoredValues.h"
#include "lobby/login/LoginWidgets.h"
#include "services/DayClock.h"

namespace Vexlar {

// The stored login progress ("daily_reward"): the current designed week, which of its seven days
// are claimed, the day ("D/M/YYYY") of the last claim and the last weeks drawn, oldest first.
struct AllDataPrefReward {
  static constexpr size_t kDays = 7;
  static constexpr size_t kOldWeeksKept = 2;

  int32_t weekReward = 0;
  std::array<bool, kDays> arrCheckReceive{};
  std::string lastDayReceive;
  std::vector<int32_t> listOldWeekReceive;

  int32_t ClaimedCount() const;
  bool operator==(const AllDataPrefReward&) const = default;
};

SaveJson DailyRewardToJson(const AllDataPrefReward& record);
// ShapeError for anything but the stored form (seven days exactly).
AllDataPrefReward DailyRewardFromJson(const SaveJson& json);

// Why a login claim was refused, or that it went through.
enum class LoginClaim { Claimed, AlreadyClaimedToday, NoRewardToday, NoProfile, NotSaved };

// The seven-day login cycle over the designed weeks: made, it reads the stored progress (a missing,
// empty, "null" or unreadable one starts a new record, stored at once); every change is stored whole.
// `today` is the day it works for, fixed by its owner (the home screen's start), never read here.
class DailyLogin {
 public:
  DailyLogin(LoginServices services, std::vector<const DataDaily*> weeks, std::string today);

  // The daily check: on a new day (today comes after the last claim) a finished week is replaced by
  // a newly drawn one. True when today is a new day, so the popup should show.
  bool Check();
  // Claims the first unclaimed day of the week, paying its rewards `multiple` times; refused when
  // today was claimed already or the week has no entry for it.
  LoginClaim Claim(int32_t multiple);

  // The week played now (null when there are no designed weeks), and today's rewards (null when
  // the week has no entry for the next day).
  const DataDaily* CurrentWeek() const;
  const std::vector<PriceData>* TodayRewards() const;
  // A clock moved back to the claimed day or before it finds the gift taken too.
  bool ClaimedToday() const { return !DayClock::IsNewDay(record_.lastDayReceive, today_); }

  const AllDataPrefReward& record() const { return record_; }
  const std::string& today() const { return today_; }

 private:
  // Draws the next week: never one of the last two drawn while there are more than two weeks.
  int32_t DrawWeek();
  bool Store() const;

  LoginServices services_;
  std::vector<const DataDaily*> weeks_;
  std::string today_;
  AllDataPrefReward record_;
};

}  // namespace Vexlar
