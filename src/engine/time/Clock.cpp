#include "engine/time/Clock.h"

#include <cmath>
#include <cstdio>
#include <iomanip>
#include <sstream>

namespace Engine {

Clock::TimePoint Clock::Now() const { return fixed_ ? *fixed_ : std::chrono::system_clock::now(); }

std::tm Clock::LocalNow() const { return ToLocal(Now()); }

void Clock::Advance(double seconds) {
  if (!fixed_) return;
  double micros = seconds * 1e6 + fraction_;
  double whole = std::floor(micros);
  fraction_ = micros - whole;
  // The clock holds a few centuries around 1970: a step past its end stops there instead of
  // overflowing.
  const double headroom = std::chrono::duration_cast<std::chrono::duration<double, std::micro>>(
                              TimePoint::max() - *fixed_).count();
  if (whole >= headroom) {
    *fixed_ = TimePoint::max();
    fraction_ = 0;
    return;
  }
  *fixed_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(
      std::chrono::microseconds(static_cast<long long>(whole)));
}

std::optional<Clock::TimePoint> Clock::ParseLocal(std::string_view text) {
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':')
    return std::nullopt;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18}) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  }
  auto num = [&](size_t at, size_t len) {
    int v = 0;
    for (size_t i = at; i < at + len; ++i) v = v * 10 + (text[i] - '0');
    return v;
  };
  std::tm tm{};
  tm.tm_year = num(0, 4) - 1900;
  tm.tm_mon = num(5, 2) - 1;
  tm.tm_mday = num(8, 2);
  tm.tm_hour = num(11, 2);
  tm.tm_min = num(14, 2);
  tm.tm_sec = num(17, 2);
  tm.tm_isdst = -1;
  std::tm check = tm;
  std::time_t t = std::mktime(&tm);
  if (t == static_cast<std::time_t>(-1)) return std::nullopt;
  // mktime normalises 2026-02-30 into March; a real date comes back unchanged.
  if (tm.tm_year != check.tm_year || tm.tm_mon != check.tm_mon || tm.tm_mday != check.tm_mday ||
      check.tm_hour > 23 || check.tm_min > 59 || check.tm_sec > 59)
    return std::nullopt;
  // The clock counts in nanoseconds, so it holds only a few centuries around 1970; a year outside
  // them (stored or typed) is no moment rather than an overflow.
  using Seconds = std::chrono::duration<std::time_t>;
  constexpr std::time_t kReach =
      std::chrono::duration_cast<Seconds>(TimePoint::duration::max()).count() - 1;
  if (t > kReach || t < -kReach) return std::nullopt;
  return std::chrono::system_clock::from_time_t(t);
}

std::optional<double> Clock::ParseOffset(std::string_view text) {
  if (text.size() < 2 || text[0] != '+') return std::nullopt;
  double unit = 1;
  std::string_view digits = text.substr(1);
  switch (digits.back()) {
    case 's': unit = 1; digits.remove_suffix(1); break;
    case 'm': unit = 60; digits.remove_suffix(1); break;
    case 'h': unit = 3600; digits.remove_suffix(1); break;
    case 'd': unit = 86400; digits.remove_suffix(1); break;
    default: break;
  }
  if (digits.empty() || digits.size() > 9) return std::nullopt;
  double value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  // A step is a test's or a bug report's "days later": a century is plenty, and keeps the clock
  // within what it can hold.
  constexpr double kLongestStep = 100.0 * 366 * 86400;
  if (value * unit > kLongestStep) return std::nullopt;
  return value * unit;
}

std::tm Clock::ToLocal(TimePoint t) {
  std::time_t tt = std::chrono::system_clock::to_time_t(t);
  std::tm tm{};
  localtime_r(&tt, &tm);
  return tm;
}

std::tm Clock::ToUtc(TimePoint t) {
  std::time_t tt = std::chrono::system_clock::to_time_t(t);
  std::tm tm{};
  gmtime_r(&tt, &tm);
  return tm;
}

std::string Clock::UtcStamp(TimePoint t) {
  std::tm tm = ToUtc(t);
  std::ostringstream out;
  out << std::put_time(&tm, "%Y%m%dT%H%M%SZ");
  return out.str();
}

}  // namespace Engine
