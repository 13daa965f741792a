#pragma once

#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace Vexlar {

// The wall clock as the daily features read it (free gold, the market, chests, quests, login), with
// the two stored forms they share. Days and times are local; the forms are the same in every locale.
struct DayClock {
  using TimePoint = std::chrono::system_clock::time_point;

  // The running game's clock (scripts and tests move it), else the system clock.
  static TimePoint Now();
  // "D/M/YYYY", no leading zeros: one calendar day.
  static std::string DayText(const std::tm& local);
  static std::string DayText(TimePoint t);
  static std::string Today() { return DayText(Now()); }
  // Whether `today` (a DayText) starts a new day after the stored `last` one: true when `last` is empty
  // or unreadable, or `today` comes later. A clock moved back to a day already had, or before it, is
  // no new day, so nothing daily can be taken twice on one day by moving the clock back and forth.
  static bool IsNewDay(std::string_view last, std::string_view today);
  // "YYYY-MM-DDTHH:MM:SS" local time, and back; nullopt for anything else (a missing or damaged value
  // then reads as "nothing pending").
  static std::string DateTimeText(TimePoint t);
  static std::optional<TimePoint> ParseDateTime(std::string_view text);
  // Seconds from `from` to `to`, never negative (a clock moved back waits no longer than the cooldown).
  static double SecondsBetween(TimePoint from, TimePoint to);
};

}  // namespace Vexlar
