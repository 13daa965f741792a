// The eases the presentation names by number, with the constants its animations were tuned with.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/tween/Ease.h"

namespace Engine {
namespace {

struct EaseCase {
  Ease ease;
  int number;
  std::string_view name;
  float atHalf;
};

// Values at 0.5 worked out by hand from the closed forms, so a wrong constant or a swapped
// formula shows up here rather than in a screen that feels off.
const std::vector<EaseCase> kEases = {
    {Ease::Linear, 0, "Linear", 0.5f},
    {Ease::InSine, 1, "InSine", 0.29289322f},  // 1 - cos(pi/4)
    {Ease::OutSine, 2, "OutSine", 0.70710678f},
    {Ease::InOutSine, 3, "InOutSine", 0.5f},
    {Ease::InQuad, 4, "InQuad", 0.25f},
    {Ease::OutQuad, 5, "OutQuad", 0.75f},
    {Ease::InOutQuad, 6, "InOutQuad", 0.5f},
    {Ease::InCubic, 7, "InCubic", 0.125f},
    {Ease::OutCubic, 8, "OutCubic", 0.875f},
    {Ease::InOutCubic, 9, "InOutCubic", 0.5f},
    {Ease::InQuart, 10, "InQuart", 0.0625f},
    {Ease::OutQuart, 11, "OutQuart", 0.9375f},
    {Ease::InOutQuart, 12, "InOutQuart", 0.5f},
    {Ease::InQuint, 13, "InQuint", 0.03125f},
    {Ease::OutQuint, 14, "OutQuint", 0.96875f},
    {Ease::InOutQuint, 15, "InOutQuint", 0.5f},
    {Ease::InExpo, 16, "InExpo", 0.03125f},  // 2^-5
    {Ease::OutExpo, 17, "OutExpo", 0.96875f},
    {Ease::InOutExpo, 18, "InOutExpo", 0.5f},
    {Ease::InCirc, 19, "InCirc", 0.13397460f},  // 1 - sqrt(3)/2
    {Ease::OutCirc, 20, "OutCirc", 0.86602540f},
    {Ease::InOutCirc, 21, "InOutCirc", 0.5f},
    {Ease::InBack, 22, "InBack", -0.0876975f},  // 2.70158/8 - 1.70158/4
    {Ease::OutBack, 23, "OutBack", 1.0876975f},
    {Ease::InOutBack, 24, "InOutBack", 0.5f},
    {Ease::InElastic, 25, "InElastic", -0.015625f},  // -2^-5 sin(-5.75 * 2pi/3) = -2^-5 * 1/2
    {Ease::OutElastic, 26, "OutElastic", 1.015625f},
    {Ease::InOutElastic, 27, "InOutElastic", 0.5f},
    {Ease::OutBounce, 28, "OutBounce", 0.765625f},  // 7.5625 (0.5 - 1.5/2.75)^2 + 0.75
    {Ease::InBounce, 29, "InBounce", 0.234375f},
    {Ease::InOutBounce, 30, "InOutBounce", 0.5f},
};

TEST(EaseTest, EveryKindHasItsNumberNameAndEnds) {
  ASSERT_EQ(kEases.size(), static_cast<size_t>(kEaseCount));
  for (const EaseCase& c : kEases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(static_cast<int>(c.ease), c.number);
    EXPECT_EQ(EaseName(c.ease), c.name);
    // Exact, not near: a tween's end value is lerp(from, to, f(1)).
    EXPECT_EQ(EvaluateEase(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(EvaluateEase(c.ease, 1.0f), 1.0f);
    EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.atHalf, 2e-6f);
  }
  EXPECT_EQ(EaseName(static_cast<Ease>(kEaseCount)), "?");
}

TEST(EaseTest, OutsideZeroToOneIsClamped) {
  for (const EaseCase& c : kEases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EvaluateEase(c.ease, -0.5f), 0.0f);
    EXPECT_EQ(EvaluateEase(c.ease, 1.5f), 1.0f);
  }
}

// Each Out curve is its In curve turned around, and each InOut is symmetric about the middle; this
// catches a mistyped branch at points the table does not visit.
TEST(EaseTest, InOutAndOutCurvesMirrorTheInCurve) {
  const std::vector<std::pair<Ease, Ease>> inAndOut = {
      {Ease::InSine, Ease::OutSine},   {Ease::InQuad, Ease::OutQuad},       {Ease::InCubic, Ease::OutCubic},
      {Ease::InQuart, Ease::OutQuart}, {Ease::InQuint, Ease::OutQuint},     {Ease::InExpo, Ease::OutExpo},
      {Ease::InCirc, Ease::OutCirc},   {Ease::InBack, Ease::OutBack},       {Ease::InElastic, Ease::OutElastic},
      {Ease::InBounce, Ease::OutBounce},
  };
  const std::vector<Ease> inOut = {Ease::InOutSine,  Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart,
                                   Ease::InOutQuint, Ease::InOutExpo, Ease::InOutCirc,  Ease::InOutBack,
                                   Ease::InOutElastic, Ease::InOutBounce};
  for (float x : {0.1f, 0.25f, 0.3f, 0.45f, 0.7f, 0.9f}) {
    for (auto [in, out] : inAndOut) {
      SCOPED_TRACE(std::string(EaseName(in)) + " at " + std::to_string(x));
      EXPECT_NEAR(EvaluateEase(out, x), 1 - EvaluateEase(in, 1 - x), 2e-6f);
    }
    for (Ease e : inOut) {
      SCOPED_TRACE(std::string(EaseName(e)) + " at " + std::to_string(x));
      EXPECT_NEAR(EvaluateEase(e, x) + EvaluateEase(e, 1 - x), 1.0f, 2e-6f);
    }
  }
}

TEST(EaseTest, OutBackOvershootsByTenPercent) {
  // The press animation of buttons relies on this: 1 to 1.1 peaks near 1.11.
  float peak = 0;
  float peakAt = 0;
  for (int i = 0; i <= 1000; ++i) {
    float x = static_cast<float>(i) / 1000;
    float y = EvaluateEase(Ease::OutBack, x);
    if (y > peak) {
      peak = y;
      peakAt = x;
    }
  }
  EXPECT_NEAR(peak, 1.1f, 1e-3f);
  EXPECT_NEAR(peakAt, 0.58f, 0.01f);
  EXPECT_LT(EvaluateEase(Ease::InBack, 0.42f), -0.099f);
}

TEST(EaseTest, OutBounceTouchesOneAtEachPieceBoundaryAndDipsBetween) {
  // Boundaries of the four parabolas, where each bounce lands, and the tops of the rebounds.
  for (float landing : {1 / 2.75f, 2 / 2.75f, 2.5f / 2.75f}) {
    SCOPED_TRACE(landing);
    EXPECT_NEAR(EvaluateEase(Ease::OutBounce, landing), 1.0f, 1e-5f);
    EXPECT_NEAR(EvaluateEase(Ease::OutBounce, std::nextafter(landing, 0.0f)), 1.0f, 1e-5f);
  }
  EXPECT_NEAR(EvaluateEase(Ease::OutBounce, 1.5f / 2.75f), 0.75f, 1e-6f);
  EXPECT_NEAR(EvaluateEase(Ease::OutBounce, 2.25f / 2.75f), 0.9375f, 1e-6f);
  EXPECT_NEAR(EvaluateEase(Ease::OutBounce, 2.625f / 2.75f), 0.984375f, 1e-6f);
  EXPECT_NEAR(EvaluateEase(Ease::OutBounce, 0.2f), 7.5625f * 0.04f, 1e-6f);
}

TEST(EaseTest, ElasticSettlesWithItsPeriod) {
  // With the period 2pi/3, OutElastic crosses 1 every 0.15 from x = 0.075 and stands at
  // 1 + 2^-1 sin(pi/6) = 1.25 at x = 0.1.
  EXPECT_NEAR(EvaluateEase(Ease::OutElastic, 0.1f), 1.25f, 1e-5f);
  EXPECT_NEAR(EvaluateEase(Ease::OutElastic, 0.075f), 1.0f, 1e-6f);
  EXPECT_NEAR(EvaluateEase(Ease::OutElastic, 0.225f), 1.0f, 1e-6f);
  // Just inside the ends the curve is within a hair of them, so pinning the ends is no jump.
  EXPECT_NEAR(EvaluateEase(Ease::OutElastic, 0.999f), 1.0f, 1e-3f);
  EXPECT_NEAR(EvaluateEase(Ease::InElastic, 0.001f), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace Engine
