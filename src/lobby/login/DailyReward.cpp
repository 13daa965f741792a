/*
 * Keeps the seven-day login cycle as one JSON record, turns it to and from its stored form, and
 * decides which day can be claimed. The constructor loads the record or starts a new one. Check
 * has to come before Claim on a new day, because it is the step that swaps a finished week for a
 * fresh one. Claim pays the next open day into the profile, then commits the record through Store,
 * which writes the whole record rather than single fields.
 */
#include "lobby/login/DailyReward.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "data/profile/PlayerData.h"
#include "data/profile/PrefsKey.h"
#include "engine/random/Random.h"
#include "engine/store/KeyValueStore.h"
#include "services/DebugCustom.h"

namespace Vexlar {

namespace {

// Bounds the redraws in DrawWeek, so the loop ends even when every week it can draw is among the
// remembered ones; the last draw then stands.
constexpr int kMaxDraws = 1000;

// The stored record, or nullopt when there is none to use: missing, "", the text "null", or
// unreadable (then kept aside by the reader with a notice).
std::optional<AllDataPrefReward> ReadRecord(const LoginServices& services) {
  if (services.store == nullptr) return std::nullopt;
  ProfileReader reader(*services.store, services.notices);
  // Two layers of optional: the outer one is empty when the reader has nothing usable, the inner
  // one when the text is a valid JSON null. Parsing null to an empty inner value keeps it from
  // counting as unreadable.
  std::optional<std::optional<AllDataPrefReward>> read = reader.Json<std::optional<AllDataPrefReward>>(
      PrefsKey::DAILY_REWARD, [](const SaveJson& json) -> std::optional<AllDataPrefReward> {
        if (json.is_null()) return std::nullopt;
        return DailyRewardFromJson(json);
      });
  if (!read) return std::nullopt;
  return *read;
}

// Days count from 1. A finished week asks for day 8, and a day without an entry gives null rather
// than an empty list.
const std::vector<PriceData>* TodayRewardsOf(const DataDaily* week, int32_t day) {
  if (week == nullptr) return nullptr;
  const DataDailyReward* reward = week->dictDailyReward.Find(day);
  return reward != nullptr ? &reward->arrDataReceive : nullptr;
}

}  // namespace

int32_t AllDataPrefReward::ClaimedCount() const {
  return static_cast<int32_t>(std::count(arrCheckReceive.begin(), arrCheckReceive.end(), true));
}

SaveJson DailyRewardToJson(const AllDataPrefReward& record) {
  SaveJson json = SaveJson::object();
  json["weekReward"] = record.weekReward;
  json["arrCheckReceive"] = SaveJson::array();
  for (bool claimed : record.arrCheckReceive) json["arrCheckReceive"].push_back(claimed);
  json["lastDayReceive"] = record.lastDayReceive;
  json["listOldWeekReceive"] = SaveJson::array();
  for (int32_t week : record.listOldWeekReceive) json["listOldWeekReceive"].push_back(week);
  return json;
}

// Throws ShapeError on a wrong shape. The upper bound of weekReward cannot be checked here,
// because the number of designed weeks is known only to DailyLogin's constructor.
AllDataPrefReward DailyRewardFromJson(const SaveJson& json) {
  SaveShape::RequireObject(json, "daily reward");
  AllDataPrefReward record;
  record.weekReward = SaveShape::IntMember(json, "weekReward");
  if (record.weekReward < 0) throw ShapeError("weekReward: negative");
  if (auto days = json.find("arrCheckReceive"); days != json.end()) {
    SaveShape::RequireArray(*days, "arrCheckReceive");
    // Checked before the loop, which indexes all seven entries without looking at the size again.
    if (days->size() != AllDataPrefReward::kDays) throw ShapeError("arrCheckReceive: not seven days");
    for (size_t i = 0; i < AllDataPrefReward::kDays; ++i) {
      if (!(*days)[i].is_boolean()) throw ShapeError("arrCheckReceive: not a true or false");
      record.arrCheckReceive[i] = (*days)[i].get<bool>();
    }
  }
  record.lastDayReceive = SaveShape::StringMember(json, "lastDayReceive");
  // A missing or null list leaves the history empty, so the first draw excludes nothing.
  if (auto weeks = json.find("listOldWeekReceive"); weeks != json.end() && !weeks->is_null()) {
    SaveShape::RequireArray(*weeks, "listOldWeekReceive");
    for (const SaveJson& week : *weeks) record.listOldWeekReceive.push_back(SaveShape::ToInt(week, "listOldWeekReceive"));
  }
  return record;
}

DailyLogin::DailyLogin(LoginServices services, std::vector<const DataDaily*> weeks, std::string today)
    : services_(std::move(services)), weeks_(std::move(weeks)), today_(std::move(today)) {
  if (std::optional<AllDataPrefReward> stored = ReadRecord(services_)) {
    record_ = std::move(*stored);
  } else {
    record_ = AllDataPrefReward{};
    Store();
  }
  if (record_.weekReward >= static_cast<int32_t>(weeks_.size()) && !weeks_.empty()) {
    // The designed weeks shrank since this was stored: keep the days, play the first week.
    DebugCustom::LogWarning("login: stored week {0} is not designed any more; week 0 is played", record_.weekReward);
    record_.weekReward = 0;
  }
}

// The last flag stands for the whole week, since Claim sets the flags from the front. The new
// week, the history and the cleared flags are stored together, so a restart cannot find a new week
// with old claims.
bool DailyLogin::Check() {
  if (ClaimedToday()) return false;
  if (record_.arrCheckReceive.back()) {
    const int32_t week = DrawWeek();
    record_.weekReward = week;
    record_.listOldWeekReceive.push_back(week);
    // Drops the oldest week: with 1 and 3 remembered, drawing 2 gives 1, 3, 2 and then 3, 2.
    if (record_.listOldWeekReceive.size() > AllDataPrefReward::kOldWeeksKept)
      record_.listOldWeekReceive.erase(record_.listOldWeekReceive.begin());
    record_.arrCheckReceive.fill(false);
    Store();
  }
  return true;
}

int32_t DailyLogin::DrawWeek() {
  const int32_t count = static_cast<int32_t>(weeks_.size());
  // The first week is the newcomers' week; later ones are drawn among the others.
  if (count <= 1) return 0;
  if (count <= 2) return 1;
  Engine::Random& random = services_.Rng();
  const auto& old = record_.listOldWeekReceive;
  int32_t week = random.Range(1, count);
  for (int draws = 1; draws < kMaxDraws && std::find(old.begin(), old.end(), week) != old.end(); ++draws)
    week = random.Range(1, count);
  return week;
}

// The cast needs weekReward not to be negative, which DailyRewardFromJson enforces.
const DataDaily* DailyLogin::CurrentWeek() const {
  if (weeks_.empty()) return nullptr;
  const size_t index = static_cast<size_t>(record_.weekReward);
  return index < weeks_.size() ? weeks_[index] : weeks_.front();
}

// With two days claimed this looks up day 3, whose flag is at index 2.
const std::vector<PriceData>* DailyLogin::TodayRewards() const {
  return TodayRewardsOf(CurrentWeek(), record_.ClaimedCount() + 1);
}

// All refusals come before the first change, so a refused claim leaves both the record and the
// profile as they were.
LoginClaim DailyLogin::Claim(int32_t multiple) {
  if (ClaimedToday()) return LoginClaim::AlreadyClaimedToday;
  const std::vector<PriceData>* rewards = TodayRewards();
  auto next = std::find(record_.arrCheckReceive.begin(), record_.arrCheckReceive.end(), false);
  if (rewards == nullptr || next == record_.arrCheckReceive.end()) return LoginClaim::NoRewardToday;
  if (services_.profile == nullptr) {
    DebugCustom::LogWarning("login: no profile to pay into; the claim is refused");
    return LoginClaim::NoProfile;
  }
  // Unusable rewards are left out of the payment, but the day is still marked as claimed, even if
  // nothing remains to pay.
  std::vector<PriceData> paid;
  for (const PriceData& reward : *rewards)
    if (LoginUi::IsUsable(reward, services_.catalogue)) paid.push_back(reward);
  // Paid before Store, because Commit saves the profile together with the record; the gift and its
  // mark then travel in one write.
  services_.profile->GainArrReward(paid, multiple);
  *next = true;
  record_.lastDayReceive = today_;
  // Kept claimed in memory even when the commit fails, so this run cannot pay the day twice.
  return Store() ? LoginClaim::Claimed : LoginClaim::NotSaved;
}

bool DailyLogin::Store() const {
  ProfileWriter writer;
  writer.Json(std::string(PrefsKey::DAILY_REWARD), DailyRewardToJson(record_));
  return services_.Commit(writer);
}

}  // namespace Vexlar
