/*
 * Checks text measuring, line breaking and best-fit sizing against widths that can be worked out
 * by hand. Two small metrics classes override just the width and height of a line, and the base
 * class's BreakLines, Measure and FitFontSize are tested on top of them. Tests call a metrics
 * object directly, or install it as the current one for code such as DisplayFontSize; those tests
 * install nullptr again before their local metrics object goes away.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextMetrics.h"

namespace {

using Lines = std::vector<std::string>;

// Every character (code point) is 10 pixels wide, lines are 20 apart: easy widths to reason about.
class FixedMetrics : public Engine::TextMetrics {
 public:
  float LineWidth(std::string_view line, float, bool) const override {
    float w = 0;
    // UTF-8 continuation bytes have 10 as their top two bits and add nothing, so a character
    // counts once, at its lead byte.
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
  // At 40 a line holds four characters: Tiếng is cut after Tiến, and g stays alone because g, a
  // space and Việt would be 60 wide.
  for (const BreakCase& c : cases) {
    EXPECT_EQ(metrics.BreakLines(c.text, 20, false, c.maxWidth), c.expected) << '"' << c.text << "\" at " << c.maxWidth;
  }
}

TEST(TextMetrics, MeasureIsTheWidestLineByTheLineCount) {
  FixedMetrics metrics;
  // "one two" is exactly 70 wide and stays whole; "three" makes a second line, so the height is 2
  // x 20.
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

// Every character is half the size wide and a line is the size tall, so the size that fits a box is
// easy to work out by hand.
class HalfSizeMetrics : public Engine::TextMetrics {
 public:
  float LineWidth(std::string_view line, float pixelSize, bool) const override {
    float n = 0;
    for (char c : line) n += (static_cast<unsigned char>(c) & 0xC0) == 0x80 ? 0 : 1;
    return n * pixelSize / 2;
  }
  float LineHeight(float pixelSize, bool) const override { return pixelSize; }
};

struct FitCase {
  const char* what;
  const char* text;
  float fontSize, minFontSize;
  bool wrap;
  Engine::Vec2 box;
  float expected;
};

TEST(TextMetrics, BestFitTakesTheLargestSizeThatFitsButNeverGoesBelowTheMinimum) {
  HalfSizeMetrics metrics;
  const FitCase cases[] = {
      {"fits as it is", "Home", 20, 10, false, {100, 30}, 20},
      {"a long label shrinks to fit the width", "Nhiệm vụ hằng ngày", 20, 8, false, {120, 30}, 13},
      {"the width may only just hold it", "abcdefghij", 20, 8, false, {60, 30}, 12},
      {"never below the minimum, even overflowing", "a very long caption indeed", 20, 14, false, {100, 30}, 14},
      {"a low box shrinks a single line too", "ab", 20, 8, false, {100, 15}, 15},
      {"wrapped lines shrink until they all fit the height", "one two three four", 20, 6, true, {80, 40}, 16},
      {"a wrapped word is never cut between characters", "abcdefghij", 20, 6, true, {50, 200}, 10},
      {"wrapping that fits keeps its size", "one two", 20, 6, true, {80, 40}, 20},
      {"an empty text keeps its size", "", 20, 10, false, {0, 0}, 20},
      {"a minimum above the size leaves the size", "abcdefghij", 20, 30, false, {10, 10}, 20},
  };
  // The long label has 18 characters, 9 times the size in width: 13 gives 117 within 120, 14 gives
  // 126. The four wrapped words need three lines at 17, 51 high, but at 16 "three four" is exactly
  // 80 wide, leaving two lines, 32 high. The wrapped ten-letter word would fit at 20 if cut in
  // two, yet shrinks to 10 to stay whole.
  for (const FitCase& c : cases) {
    EXPECT_EQ(metrics.FitFontSize(c.text, c.fontSize, c.minFontSize, false, c.wrap, c.box), c.expected) << c.what;
  }
}

TEST(TextMetrics, TheDisplayedSizeFollowsTheTextTheBoxAndTheScale) {
  HalfSizeMetrics metrics;
  Engine::TextMetrics::Install(&metrics);
  Engine::Text label("abcdefghij");
  label.fontSize = 20;
  label.wrap = false;
  EXPECT_EQ(Engine::DisplayFontSize(label, {60, 30}), 20) << "without best fit the size is kept";
  label.bestFit = true;
  label.minFontSize = 8;
  EXPECT_EQ(Engine::DisplayFontSize(label, {60, 30}), 12);
  // Ten characters take 5 times the size, so a width of 120 allows 24, above fontSize itself
  // because the scale raises that limit too.
  EXPECT_EQ(Engine::DisplayFontSize(label, {120, 60}, 2), 24) << "scaled twice as big, it shrinks to twice the size";
  label.text = "abcde";
  EXPECT_EQ(Engine::DisplayFontSize(label, {60, 30}), 20) << "a shorter text is chosen for anew";
  EXPECT_EQ(Engine::DisplayFontSize(label, {30, 30}), 12) << "and so is a narrower box";
  Engine::TextMetrics::Install(nullptr);
}

}  // namespace
