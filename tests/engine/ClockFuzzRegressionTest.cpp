#include <gtest/gtest.h>

#include <string>

#include "engine/script/ScriptRunner.h"
#include "engine/time/Clock.h"

namespace Engine {
namespace {

// Well-formed moments far from 1970 overflowed the nanosecond clock when converted (undefined
// behaviour, caught by the sanitizer); they are refused like any other unreadable moment.
TEST(ClockParseLocal, YearsBeyondTheClocksReachAreRefused) {
  struct Case {
    const char* text;
    bool readable;
  };
  const Case cases[] = {
      {"1054-01-02T03:04:05", false}, {"0000-01-01T00:00:00", false}, {"4052-12-18T23:59:50", false},
      {"6736-02-29T23:59:59", false}, {"9999-12-31T23:59:59", false}, {"2026-03-04T10:00:00", true},
      {"1970-01-01T00:00:00", true},  {"2200-12-31T23:59:59", true},
  };
  for (const Case& c : cases) {
    const auto parsed = Clock::ParseLocal(c.text);
    EXPECT_EQ(parsed.has_value(), c.readable) << c.text;
    if (parsed) {
      EXPECT_EQ(Clock::ToLocal(*parsed).tm_year + 1900, std::stoi(std::string(c.text).substr(0, 4)));
    }
  }
}

// The script's "clock" line is checked when the script is read: a far year is a wrong line.
TEST(ClockParseLocal, AScriptClockBeyondReachIsAWrongLine) {
  std::string error;
  EXPECT_FALSE(ScriptRunner::Parse("wait 0.5\nclock 4052-12-18T23:59:50\n", error).has_value());
  EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << error;
}

// A step of the fixed clock as long as a script may ask stays a step; one beyond a century is a
// wrong line, and a step past the clock's end stops there rather than wrapping round to 1677.
TEST(ClockAdvance, HugeStepsAreRefusedOrStopAtTheEnd) {
  std::string error;
  EXPECT_TRUE(ScriptRunner::Parse("clock +36500d\n", error).has_value()) << error;
  EXPECT_FALSE(ScriptRunner::Parse("clock +999999999d\n", error).has_value());
  EXPECT_EQ(error.rfind("line 1: ", 0), 0u) << error;

  Clock clock;
  clock.Fix(*Clock::ParseLocal("2026-12-23T10:00:00"));
  const Clock::TimePoint before = clock.Now();
  clock.Advance(1e15);
  EXPECT_GT(clock.Now(), before);
  clock.Advance(1e15);
  EXPECT_EQ(clock.Now(), Clock::TimePoint::max());
}

}  // namespace
}  // namespace Engine
