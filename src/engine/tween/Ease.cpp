/*
 * Turns a tween's progress into an eased value. EvaluateEase settles the ends itself and passes
 * only progress strictly between 0 and 1 to Evaluate, which picks the closed form; the power and
 * bounce families share small helpers. EaseName reads a table indexed by the enum's value.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>

namespace Engine {

namespace {

constexpr float kPi = 3.14159265358979f;
// Sets how far the back curves overshoot: InBack dips to about -0.1 near x = 0.42.
constexpr float kBack = 1.70158f;
constexpr float kBackIn = kBack + 1;         // 2.70158
constexpr float kBackInOut = kBack * 1.525f;
// One sine period spans 3 units of 10 * x, so the wave repeats every 0.3 of progress.
constexpr float kElastic = 2 * kPi / 3;
constexpr float kElasticInOut = 2 * kPi / 4.5f;
constexpr float kBounce = 7.5625f;
constexpr float kBounceSpan = 2.75f;

float Power(float x, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= x;
  return r;
}

float InPower(float x, int n) { return Power(x, n); }
float OutPower(float x, int n) { return 1 - Power(1 - x, n); }
float InOutPower(float x, int n) {
  // Both halves are the In curve scaled into half the time, the second one mirrored.
  return x < 0.5f ? Power(2.0f, n - 1) * Power(x, n) : 1 - Power(-2 * x + 2, n) / 2;
}

// Four parabolas that touch 1 where they join. As 7.5625 is 2.75 squared, the first reaches 1 at x
// = 1 / 2.75; the second, centred on 1.5 / 2.75, adds 0.25 to its floor of 0.75 at either edge.
// Changing one constant alone would make the curve jump.
float OutBounce(float x) {
  if (x < 1 / kBounceSpan) return kBounce * x * x;
  if (x < 2 / kBounceSpan) {
    x -= 1.5f / kBounceSpan;
    return kBounce * x * x + 0.75f;
  }
  if (x < 2.5f / kBounceSpan) {
    x -= 2.25f / kBounceSpan;
    return kBounce * x * x + 0.9375f;
  }
  x -= 2.625f / kBounceSpan;
  return kBounce * x * x + 0.984375f;
}

float Evaluate(Ease ease, float x) {
  switch (ease) {
    case Ease::Linear: return x;
    case Ease::InSine: return 1 - std::cos(x * kPi / 2);
    case Ease::OutSine: return std::sin(x * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * x) - 1) / 2;
    case Ease::InQuad: return InPower(x, 2);
    case Ease::OutQuad: return OutPower(x, 2);
    case Ease::InOutQuad: return InOutPower(x, 2);
    case Ease::InCubic: return InPower(x, 3);
    case Ease::OutCubic: return OutPower(x, 3);
    case Ease::InOutCubic: return InOutPower(x, 3);
    case Ease::InQuart: return InPower(x, 4);
    case Ease::OutQuart: return OutPower(x, 4);
    case Ease::InOutQuart: return InOutPower(x, 4);
    case Ease::InQuint: return InPower(x, 5);
    case Ease::OutQuint: return OutPower(x, 5);
    case Ease::InOutQuint: return InOutPower(x, 5);
    case Ease::InExpo: return std::exp2(10 * x - 10);
    case Ease::OutExpo: return 1 - std::exp2(-10 * x);
    case Ease::InOutExpo:
      return x < 0.5f ? std::exp2(20 * x - 10) / 2 : (2 - std::exp2(-20 * x + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - x * x);
    case Ease::OutCirc: return std::sqrt(1 - (x - 1) * (x - 1));
    case Ease::InOutCirc:
      return x < 0.5f ? (1 - std::sqrt(1 - 4 * x * x)) / 2
                      : (std::sqrt(1 - (-2 * x + 2) * (-2 * x + 2)) + 1) / 2;
    case Ease::InBack: return kBackIn * x * x * x - kBack * x * x;
    case Ease::OutBack: {
      float y = x - 1;
      return 1 + kBackIn * y * y * y + kBack * y * y;
    }
    case Ease::InOutBack: {
      if (x < 0.5f) {
        float y = 2 * x;
        return y * y * ((kBackInOut + 1) * y - kBackInOut) / 2;
      }
      float y = 2 * x - 2;
      return (y * y * ((kBackInOut + 1) * y + kBackInOut) + 2) / 2;
    }
    // At x = 1 the phase is -0.75 * kElastic, a quarter turn back, so the sine is -1 and the curve
    // lands on 1.
    case Ease::InElastic: return -std::exp2(10 * x - 10) * std::sin((10 * x - 10.75f) * kElastic);
    case Ease::OutElastic: return std::exp2(-10 * x) * std::sin((10 * x - 0.75f) * kElastic) + 1;
    case Ease::InOutElastic:
      return x < 0.5f ? -(std::exp2(20 * x - 10) * std::sin((20 * x - 11.125f) * kElasticInOut)) / 2
                      : std::exp2(-20 * x + 10) * std::sin((20 * x - 11.125f) * kElasticInOut) / 2 + 1;
    case Ease::OutBounce: return OutBounce(x);
    case Ease::InBounce: return 1 - OutBounce(1 - x);
    // Each half runs a whole bounce at double speed and half height: x = 0.25 gives (1 -
    // OutBounce(0.5)) / 2 = (1 - 0.765625) / 2, about 0.117.
    case Ease::InOutBounce: return x < 0.5f ? (1 - OutBounce(1 - 2 * x)) / 2 : (1 + OutBounce(2 * x - 1)) / 2;
  }
  // A value that matches no case moves linearly.
  return x;
}

// Must follow the enum's order. A name too few still compiles and leaves an empty one at the end.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",    "InSine",     "OutSine",      "InOutSine", "InQuad",     "OutQuad",      "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",   "OutQuart",   "InOutQuart",   "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",       "OutExpo",   "InOutExpo",  "InCirc",       "OutCirc",
    "InOutCirc", "InBack",     "OutBack",      "InOutBack", "InElastic",  "OutElastic",   "InOutElastic",
    "OutBounce", "InBounce",   "InOutBounce",
};

}  // namespace

// NaN fails t > 0 and so gives 0. Between the ends the back and elastic curves can leave the range
// 0 to 1, so callers must not rely on it.
float EvaluateEase(Ease ease, float t) {
  // The closed forms only come near 0 and 1 at the ends (expo, elastic), so the ends are pinned.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  return Evaluate(ease, t);
}

std::string_view EaseName(Ease ease) {
  auto index = static_cast<int>(ease);
  return index >= 0 && index < kEaseCount ? kNames[static_cast<size_t>(index)] : "?";
}

}  // namespace Engine
