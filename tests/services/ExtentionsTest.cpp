/*
 * Checks number shortening, cached dictionary keys and the comparison of optional strings, each
 * from a table of exact results. The numbers sit at the edges of units and of rounding, where
 * single-precision floats decide the last digit.
 */
#include "services/Extentions.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

namespace Vexlar {
namespace {

TEST(ExtentionsTest, ToShortStringK) {
  struct Case {
    int32_t num;
    const char* expected;
  };
  // Negative numbers are grouped, not shortened. The unit is chosen before rounding, so 999999
  // stays in K as 1000.00K. K and M drop the decimals when the hundredths, cut off and not
  // rounded, are zero: 1009 gives 1K though 1.009 would round to 1.01. B keeps them, as in 1.00B.
  const Case cases[] = {
      {0, "0"},
      {999, "999"},
      {-999, "-999"},
      {-1000, "-1,000"},
      {-1234567, "-1,234,567"},
      {INT_MIN, "-2,147,483,648"},
      {1000, "1K"},
      {1009, "1K"},
      {1010, "1.01K"},  // 1.00999999... as a float, rounded up
      {1500, "1.50K"},
      {1125, "1.13K"},  // an exact tie: away from zero (a tie-to-even printf gives 1.12)
      {1135, "1.13K"},  // 1.13499999... as a float: below the tie
      {2675, "2.67K"},  // 2.67499995... as a float
      {999999, "1000.00K"},
      {1000000, "1M"},
      {1009999, "1M"},
      {1010000, "1.01M"},
      {2500000, "2.50M"},
      {1125000, "1.13M"},
      {999999999, "1000.00M"},
      {1000000000, "1.00B"},
      {1125000000, "1.12B"},  // 1.12499988... as a float, though 1.125 in decimal
      {INT_MAX, "2.15B"},
  };
  for (const Case& c : cases) EXPECT_EQ(Extentions::ToShortStringK(c.num), c.expected) << c.num;
}

TEST(ExtentionsTest, ToDictionaryKeyIsCachedPerNumber) {
  struct Case {
    int32_t number;
    const char* expected;
  };
  const Case cases[] = {{0, "dictkey0"}, {1, "dictkey1"}, {42, "dictkey42"}, {-3, "dictkey-3"},
                        {INT_MAX, "dictkey2147483647"}};
  for (const Case& c : cases) {
    // Kept as a reference, since a copy would have its own address and fail the identity check.
    const std::string& key = Extentions::ToDictionaryKey(c.number);
    EXPECT_EQ(key, c.expected);
    EXPECT_EQ(&Extentions::ToDictionaryKey(c.number), &key) << "the same string object";
  }
}

TEST(ExtentionsTest, NotEquals) {
  struct Case {
    std::optional<std::string> value;
    std::optional<std::string> pair;
    bool expected;
  };
  // A missing value equals only another missing value, not the empty string.
  const Case cases[] = {
      {"a", "a", false},         {"a", "A", true},           {"", "", false},
      {std::nullopt, std::nullopt, false}, {std::nullopt, "", true}, {"abc", "abd", true},
  };
  for (const Case& c : cases) EXPECT_EQ(Extentions::NotEquals(c.value, c.pair), c.expected);
}

}  // namespace
}  // namespace Vexlar
