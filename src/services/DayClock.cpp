#include "services/DayClock.h"

#include <algorithm>
#include <cstdio>

#include "engine/Runtime.h"
#include "engine/time/Clock.h"

namespace Vexlar {

DayClock::TimePoint DayClock::Now() {
  if (Engine::Runtime::HasCurrent()) return Engine::Runtime::Current().clock().Now();
  return std::chrono::system_clock::now();
}

std::string DayClock::DayText(const std::tm& local) {
  return std::to_string(local.tm_mday) + "/" + std::to_string(local.tm_mon + 1) + "/" +
         std::to_string(local.tm_year + 1900);
}

std::string DayClock::DayText(TimePoint t) { return DayText(Engine::Clock::ToLocal(t)); }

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
