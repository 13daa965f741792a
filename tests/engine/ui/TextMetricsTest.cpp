#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/TextMetrics.h"

namespace {

using Lines = std::vector<std::string>;

// Every character (code point) is 10 pixels wide, lines are 20 apart: easy widths to reason about.
class FixedMetrics : public Engine::TextMetrics {
 public:
  float LineWidth(std::string_view line, float, bool) const override {
    float w = 0;
    for (char c : line) w += (static_cast<unsigned char>(c) & 0xC0) == 0x80 ? 0 : 10;
    return w;
  }
  float LineHeight(float, bool) const override { return 20; }
};

struct BreakCase {
  const char* text;
  float maxWidth;
  Lines expected;
};

TEST(TextMetrics, BreaksBetweenWordsAtNewlinesAndInsideWordsTooLongForALine) {
  FixedMetrics metrics;
  const BreakCase cases[] = {
      {"one two three", 70, {"one two", "three"}},
      {"one two three", 0, {"one two three"}},           // no width: only newlines break
      {"one\n\ntwo", 0, {"one", "", "two"}},             // an empty line stays
      {"one   two", 40, {"one", "two"}},                 // the spaces at a break go
      {"abcdefghij", 40, {"abcd", "efgh", "ij"}},        // one word wider than the line
      {"ab abcdefgh", 40, {"ab", "abcd", "efgh"}},
      {"Tiếng Việt", 40, {"Tiến", "g", "Việt"}},          // cut between characters, never inside one
      {"", 100, {""}},
  };
  for (const BreakCase& c : cases) {
    EXPECT_EQ(metrics.BreakLines(c.text, 20, false, c.maxWidth), c.expected) << '"' << c.text << "\" at " << c.maxWidth;
  }
}

TEST(TextMetrics, MeasureIsTheWidestLineByTheLineCount) {
  FixedMetrics metrics;
  Engine::Vec2 size = metrics.Measure("one two three", 20, false, 70);
  EXPECT_EQ(size, Engine::Vec2(70, 40));
}

TEST(TextMetrics, TheInstalledMetricsMeasureUntilUninstalled) {
  FixedMetrics metrics;
  Engine::TextMetrics::Install(&metrics);
  EXPECT_EQ(Engine::TextMetrics::Current().LineWidth("abc", 99, false), 30);
  Engine::TextMetrics::Install(nullptr);
  EXPECT_NE(Engine::TextMetrics::Current().LineWidth("abc", 99, false), 30) << "back to the estimate";
  EXPECT_GT(Engine::TextMetrics::Current().LineWidth("abc", 99, false), 0);
}

}  // namespace
