/*
 * Turns clock times into the stored day and date-time texts and compares them. Now is the source
 * of the current time; stored days go through DayNumber, which makes them day counts, so order
 * follows the calendar and not the text.
 */
#include "services/DayClock.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "engine/Runtime.h"
#include "engine/time/Clock.h"

namespace Vexlar {

DayClock::TimePoint DayClock::Now() {
  if (Engine::Runtime::HasCurrent()) return Engine::Runtime::Current().clock().Now();
  return std::chrono::system_clock::now();
}

std::string DayClock::DayText(const std::tm& local) {
  // std::tm counts months from 0 and years from 1900: mday 5, mon 0, year 124 gives "5/1/2024".
  return std::to_string(local.tm_mday) + "/" + std::to_string(local.tm_mon + 1) + "/" +
         std::to_string(local.tm_year + 1900);
}

std::string DayClock::DayText(TimePoint t) { return DayText(Engine::Clock::ToLocal(t)); }

namespace {

// "D/M/YYYY" as a count of days; nullopt for anything else.
std::optional<int64_t> DayNumber(std::string_view text) {
  int values[3] = {0, 0, 0};
  int part = 0;
  bool digit = false;
  for (char c : text) {
    // A slash counts only after a digit, and only twice, so "1//2024" and "/1/2024" are refused.
    if (c == '/' && digit && part < 2) {
      ++part;
      digit = false;
    } else if (c >= '0' && c <= '9' && values[part] < 100000) {
      values[part] = values[part] * 10 + (c - '0');
      digit = true;
    } else {
      return std::nullopt;
    }
  }
  if (part != 2 || !digit) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year{values[2]}, std::chrono::month{static_cast<unsigned>(values[1])},
                                         std::chrono::day{static_cast<unsigned>(values[0])}};
  // Refuses dates not in the calendar, such as "31/2/2024".
  if (!date.ok()) return std::nullopt;
  return std::chrono::sys_days{date}.time_since_epoch().count();
}

}  // namespace

bool DayClock::IsNewDay(std::string_view last, std::string_view today) {
  const std::optional<int64_t> lastDay = DayNumber(last);
  const std::optional<int64_t> thisDay = DayNumber(today);
  // An unreadable `last` is settled first; with only `today` unreadable, the texts are compared as
  // they are.
  if (!lastDay) return true;
  if (!thisDay) return last != today;
  // From "31/1/2024" to "1/2/2024" the count rises by one, though the text sorts lower.
  return *thisDay > *lastDay;
}

std::string DayClock::DateTimeText(TimePoint t) {
  const std::tm local = Engine::Clock::ToLocal(t);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

std::optional<DayClock::TimePoint> DayClock::ParseDateTime(std::string_view text) {
  return Engine::Clock::ParseLocal(text);
}

double DayClock::SecondsBetween(TimePoint from, TimePoint to) {
  return std::max(0.0, std::chrono::duration<double>(to - from).count());
}

}  // namespace Vexlar
