#pragma once

#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// The wall clock and local date, behind one seam: the system clock in play, a clock fixed at a given
// start that advances with game time in tests and scripts (`--clock`, the `clock` command).
class Clock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  TimePoint Now() const;
  // Local calendar time of Now() in the process's time zone.
  std::tm LocalNow() const;

  bool IsFixed() const { return fixed_.has_value(); }
  void Fix(TimePoint start) { fixed_ = start; }
  void UseSystem() { fixed_.reset(); }
  // Moves a fixed clock on (game time, or a script's "clock +N"); the system clock ignores it.
  void Advance(double seconds);

  // "YYYY-MM-DDTHH:MM:SS" read as local time; nullopt when malformed, not a real date, or beyond what
  // the clock can hold (about 1678 to 2262).
  static std::optional<TimePoint> ParseLocal(std::string_view text);
  // "+N", "+Ns", "+Nm", "+Nh", "+Nd": seconds to advance; nullopt when malformed.
  static std::optional<double> ParseOffset(std::string_view text);
  static std::tm ToLocal(TimePoint t);
  static std::tm ToUtc(TimePoint t);
  // "YYYYMMDDTHHMMSSZ"
  static std::string UtcStamp(TimePoint t);

 private:
  std::optional<TimePoint> fixed_;
  double fraction_ = 0;  // sub-microsecond remainder of advances
};

}  // namespace Engine
