/*
 * Compares the game's easing curves with formulas worked out here in double precision. One table
 * pairs each curve with its formula and is shared by the tests, which sample it at the quarter
 * points and demand exact values at both ends. A last test pins the numbers of some enum values,
 * as those are what stored data refers to.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "services/tween/SimpleTween.h"

namespace {

using Vexlar::EaseType;

// Closed forms in double precision, written out independently of the game's table.
constexpr double kPi = 3.14159265358979323846;
// c1 and c3 shape the one-sided Back curves, and c2 is the stronger pull of InOutBack.
constexpr double c1 = 1.70158;
constexpr double c2 = c1 * 1.525;
constexpr double c3 = c1 + 1;
// One sine wave of the Elastic curves: 10x advances by 3 per wave, so a wave lasts 0.3 of the
// tween. c5 does the same for InOutElastic, where 20x advances by 4.5 and a wave lasts 0.225.
constexpr double c4 = 2 * kPi / 3;
constexpr double c5 = 2 * kPi / 4.5;

// Four parabolas joined end to end, meeting at x of about 0.364, 0.727 and 0.909. As n equals d
// squared, the first arc reaches exactly 1 at 1/d. For example, 0.75 falls in the third arc:
// 7.5625 * (0.75 - 0.81818)^2 + 0.9375 is about 0.97266.
double Bounce(double x) {
  const double n = 7.5625, d = 2.75;
  if (x < 1 / d) return n * x * x;
  if (x < 2 / d) return n * (x - 1.5 / d) * (x - 1.5 / d) + 0.75;
  if (x < 2.5 / d) return n * (x - 2.25 / d) * (x - 2.25 / d) + 0.9375;
  return n * (x - 2.625 / d) * (x - 2.625 / d) + 0.984375;
}

struct EaseCase {
  EaseType type;
  const char* name;
  std::function<double(double)> f;
};

// The table is built on the first call and then shared. A new curve needs a row here, or the size
// check in the first test fails.
const std::vector<EaseCase>& Cases() {
  using std::cos, std::pow, std::sin, std::sqrt;
  static const std::vector<EaseCase> cases = {
      {EaseType::Linear, "Linear", [](double x) { return x; }},
      {EaseType::InSine, "InSine", [](double x) { return 1 - cos(x * kPi / 2); }},
      {EaseType::OutSine, "OutSine", [](double x) { return sin(x * kPi / 2); }},
      {EaseType::InOutSine, "InOutSine", [](double x) { return -(cos(kPi * x) - 1) / 2; }},
      {EaseType::InQuad, "InQuad", [](double x) { return x * x; }},
      {EaseType::OutQuad, "OutQuad", [](double x) { return 1 - (1 - x) * (1 - x); }},
      {EaseType::InOutQuad, "InOutQuad", [](double x) { return x < 0.5 ? 2 * x * x : 1 - pow(-2 * x + 2, 2) / 2; }},
      {EaseType::InCubic, "InCubic", [](double x) { return pow(x, 3); }},
      {EaseType::OutCubic, "OutCubic", [](double x) { return 1 - pow(1 - x, 3); }},
      {EaseType::InOutCubic, "InOutCubic",
       [](double x) { return x < 0.5 ? 4 * pow(x, 3) : 1 - pow(-2 * x + 2, 3) / 2; }},
      {EaseType::InQuart, "InQuart", [](double x) { return pow(x, 4); }},
      {EaseType::OutQuart, "OutQuart", [](double x) { return 1 - pow(1 - x, 4); }},
      {EaseType::InOutQuart, "InOutQuart",
       [](double x) { return x < 0.5 ? 8 * pow(x, 4) : 1 - pow(-2 * x + 2, 4) / 2; }},
      {EaseType::InQuint, "InQuint", [](double x) { return pow(x, 5); }},
      {EaseType::OutQuint, "OutQuint", [](double x) { return 1 - pow(1 - x, 5); }},
      {EaseType::InOutQuint, "InOutQuint",
       [](double x) { return x < 0.5 ? 16 * pow(x, 5) : 1 - pow(-2 * x + 2, 5) / 2; }},
      {EaseType::InExpo, "InExpo", [](double x) { return x == 0 ? 0 : pow(2, 10 * x - 10); }},
      {EaseType::OutExpo, "OutExpo", [](double x) { return x == 1 ? 1 : 1 - pow(2, -10 * x); }},
      {EaseType::InOutExpo, "InOutExpo",
       [](double x) {
         // The powers do not reach the ends by themselves: at x = 0 the formula would give 2^-10 /
         // 2, about 0.0005, well outside the tolerance.
         if (x == 0 || x == 1) return x;
         return x < 0.5 ? pow(2, 20 * x - 10) / 2 : (2 - pow(2, -20 * x + 10)) / 2;
       }},
      {EaseType::InCirc, "InCirc", [](double x) { return 1 - sqrt(1 - x * x); }},
      {EaseType::OutCirc, "OutCirc", [](double x) { return sqrt(1 - (x - 1) * (x - 1)); }},
      {EaseType::InOutCirc, "InOutCirc",
       [](double x) {
         // Two quarter circles that meet at 0.5; at x = 0.25 the first gives (1 - sqrt(0.75)) / 2,
         // about 0.067.
         return x < 0.5 ? (1 - sqrt(1 - pow(2 * x, 2))) / 2 : (sqrt(1 - pow(-2 * x + 2, 2)) + 1) / 2;
       }},
      {EaseType::InBack, "InBack", [](double x) { return c3 * x * x * x - c1 * x * x; }},
      {EaseType::OutBack, "OutBack", [](double x) { return 1 + c3 * pow(x - 1, 3) + c1 * pow(x - 1, 2); }},
      {EaseType::InOutBack, "InOutBack",
       [](double x) {
         // Leaves the range 0 to 1 on purpose: at x = 0.25 it is about -0.0997, so clamping the
         // game's result would fail here.
         return x < 0.5 ? (pow(2 * x, 2) * ((c2 + 1) * 2 * x - c2)) / 2
                        : (pow(2 * x - 2, 2) * ((c2 + 1) * (x * 2 - 2) + c2) + 2) / 2;
       }},
      {EaseType::InElastic, "InElastic",
       [](double x) {
         // Without this, x = 0 would give about -0.0005 instead of 0.
         if (x == 0 || x == 1) return x;
         return -pow(2, 10 * x - 10) * sin((x * 10 - 10.75) * c4);
       }},
      {EaseType::OutElastic, "OutElastic",
       [](double x) {
         if (x == 0 || x == 1) return x;
         return pow(2, -10 * x) * sin((x * 10 - 0.75) * c4) + 1;
       }},
      {EaseType::InOutElastic, "InOutElastic",
       [](double x) {
         if (x == 0 || x == 1) return x;
         // The halves mirror each other: the first grows towards the middle, the second dies away
         // around 1.
         return x < 0.5 ? -(pow(2, 20 * x - 10) * sin((20 * x - 11.125) * c5)) / 2
                        : (pow(2, -20 * x + 10) * sin((20 * x - 11.125) * c5)) / 2 + 1;
       }},
      {EaseType::OutBounce, "OutBounce", Bounce},
      {EaseType::InBounce, "InBounce", [](double x) { return 1 - Bounce(1 - x); }},
      {EaseType::InOutBounce, "InOutBounce",
       [](double x) { return x < 0.5 ? (1 - Bounce(1 - 2 * x)) / 2 : (1 + Bounce(2 * x - 1)) / 2; }},
  };
  return cases;
}

TEST(SimpleTweenEase, EveryCurveMatchesItsClosedFormAtTheQuarterPoints) {
  // Stops a curve in the game's map from going untested for lack of a row.
  ASSERT_EQ(Cases().size(), Vexlar::SimpleTween::tweenMap().size());
  for (const auto& c : Cases()) {
    for (double x : {0.0, 0.25, 0.5, 0.75, 1.0}) {
      // The quarter points are exact in float, so the cast loses nothing and the tolerance covers
      // just the game's own float arithmetic.
      EXPECT_NEAR(Vexlar::SimpleTween::Evaluate(c.type, static_cast<float>(x)), c.f(x), 1e-5)
          << c.name << " at " << x;
    }
  }
}

TEST(SimpleTweenEase, EveryCurveStartsAtExactlyZeroAndEndsAtExactlyOne) {
  for (const auto& c : Cases()) {
    // Compared exactly, unlike above: a tween that ends a hair off its target would leave the
    // value there.
    EXPECT_EQ(Vexlar::SimpleTween::Evaluate(c.type, 0), 0.0f) << c.name;
    EXPECT_EQ(Vexlar::SimpleTween::Evaluate(c.type, 1), 1.0f) << c.name;
  }
}

// The numbering is stored by screens; a reordered enum would silently change their curves.
TEST(SimpleTweenEase, NumbersKeepTheirCurves) {
  EXPECT_EQ(static_cast<int>(EaseType::OutBack), 23);
  EXPECT_EQ(static_cast<int>(EaseType::OutBounce), 28);
  EXPECT_EQ(static_cast<int>(EaseType::InBounce), 29);
  // Goes from the bare number to the curve: 29 at 0.25 must give 1 - Bounce(0.75), about 0.0273.
  EXPECT_NEAR(Vexlar::SimpleTween::Evaluate(static_cast<EaseType>(29), 0.25f), 1 - Bounce(0.75), 1e-5);
}

}  // namespace
