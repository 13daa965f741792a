/*
 * Checks the numbered-placeholder formatter and the log and assert calls that use it. Results are
 * compared as exact text, and logged lines are read back from a LogCapture with their levels.
 * Arguments switch formatting on in Log calls: a lone text keeps its braces.
 */
#include "services/DebugCustom.h"

#include <gtest/gtest.h>

#include <string>

#include "core/EventID.h"
#include "engine/util/Log.h"

namespace Vexlar {
namespace {

TEST(DebugCustomTest, FormatsNumberedPlaceholders) {
  struct Case {
    std::string got;
    const char* expected;
  };
  // The number picks the argument, so with "a" and 2, {1} gives 2 and {0} gives "a", in whatever
  // order and as often as used. A number without an argument stays as written.
  const Case cases[] = {
      {DebugCustom::Format("PostEvent, event {0}, sender = null !!", EventID::CHANGE_ITEM),
       "PostEvent, event CHANGE_ITEM, sender = null !!"},
      {DebugCustom::Format("{1} before {0}, {0} again", "a", 2), "2 before a, a again"},
      {DebugCustom::Format("{{0}} is literal, {0} is not", 7), "{0} is literal, 7 is not"},
      {DebugCustom::Format("{2} has no argument, {x} is no placeholder, { alone", 1), "{2} has no argument, {x} is no placeholder, { alone"},
      {DebugCustom::Format("no placeholders"), "no placeholders"},
      {DebugCustom::Format("{0}", std::string("text")), "text"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(DebugCustomTest, LogsGoToTheEngineLogAtTheirLevel) {
  Engine::LogCapture capture;
  DebugCustom::Log("plain {0}");
  DebugCustom::LogWarning("warned {0}", 3);
  DebugCustom::LogError("failed");

  // Asserted, not just expected, because the checks below index the lines.
  ASSERT_EQ(capture.lines().size(), 3u);
  EXPECT_EQ(capture.lines()[0].level, Engine::LogLevel::Info);
  EXPECT_EQ(capture.lines()[0].text, "plain {0}") << "a single text is not formatted";
  EXPECT_EQ(capture.lines()[1].level, Engine::LogLevel::Warning);
  EXPECT_EQ(capture.lines()[1].text, "warned 3");
  EXPECT_EQ(capture.lines()[2].level, Engine::LogLevel::Error);
  EXPECT_EQ(capture.lines()[2].text, "failed");
}

TEST(DebugCustomTest, AssertThrowsTheFormattedTextOnlyWhenFalse) {
  EXPECT_NO_THROW(DebugCustom::Assert(true, "never"));
  EXPECT_NO_THROW(DebugCustom::Assert(true, "never {0}", 1));
  try {
    DebugCustom::Assert(false, "event {0}, value {1}", EventID::TICK_TIMER, 5);
    FAIL() << "no throw";
  } catch (const std::logic_error& error) {
    // Caught by its base class and then cast, which checks both that callers can catch a
    // logic_error and that the thrown type is AssertionFailed.
    EXPECT_NE(dynamic_cast<const AssertionFailed*>(&error), nullptr);
    EXPECT_STREQ(error.what(), "event TICK_TIMER, value 5");
  }
  EXPECT_THROW(DebugCustom::Assert(false, "plain {0}"), AssertionFailed);
}

}  // namespace
}  // namespace Vexlar
