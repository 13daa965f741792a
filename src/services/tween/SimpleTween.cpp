#include "services/tween/SimpleTween.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Vexlar {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElastic = 2 * kPi / 3;
constexpr float kElasticInOut = 2 * kPi / 4.5f;

float Pow(float x, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= x;
  return r;
}

float InPow(float x, int n) { return Pow(x, n); }
float OutPow(float x, int n) { return 1 - Pow(1 - x, n); }
float InOutPow(float x, int n) {
  // Pow(2, n - 1) * x^n below the half: the same curve as (2x)^n / 2.
  return x < 0.5f ? Pow(2, n - 1) * Pow(x, n) : 1 - Pow(-2 * x + 2, n) / 2;
}

float OutBounce(float x) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (x < 1 / d) return n * x * x;
  if (x < 2 / d) {
    x -= 1.5f / d;
    return n * x * x + 0.75f;
  }
  if (x < 2.5f / d) {
    x -= 2.25f / d;
    return n * x * x + 0.9375f;
  }
  x -= 2.625f / d;
  return n * x * x + 0.984375f;
}

float Linear(float x) { return x; }
float InSine(float x) { return 1 - std::cos(x * kPi / 2); }
float OutSine(float x) { return std::sin(x * kPi / 2); }
float InOutSine(float x) { return -(std::cos(kPi * x) - 1) / 2; }
float InQuad(float x) { return InPow(x, 2); }
float OutQuad(float x) { return OutPow(x, 2); }
float InOutQuad(float x) { return InOutPow(x, 2); }
float InCubic(float x) { return InPow(x, 3); }
float OutCubic(float x) { return OutPow(x, 3); }
float InOutCubic(float x) { return InOutPow(x, 3); }
float InQuart(float x) { return InPow(x, 4); }
float OutQuart(float x) { return OutPow(x, 4); }
float InOutQuart(float x) { return InOutPow(x, 4); }
float InQuint(float x) { return InPow(x, 5); }
float OutQuint(float x) { return OutPow(x, 5); }
float InOutQuint(float x) { return InOutPow(x, 5); }
float InExpo(float x) { return x <= 0 ? 0 : std::exp2(10 * x - 10); }
float OutExpo(float x) { return x >= 1 ? 1 : 1 - std::exp2(-10 * x); }
float InOutExpo(float x) {
  if (x <= 0) return 0;
  if (x >= 1) return 1;
  return x < 0.5f ? std::exp2(20 * x - 10) / 2 : (2 - std::exp2(-20 * x + 10)) / 2;
}
float InCirc(float x) { return 1 - std::sqrt(1 - x * x); }
float OutCirc(float x) { return std::sqrt(1 - (x - 1) * (x - 1)); }
float InOutCirc(float x) {
  return x < 0.5f ? (1 - std::sqrt(1 - 4 * x * x)) / 2 : (std::sqrt(1 - Pow(-2 * x + 2, 2)) + 1) / 2;
}
float InBack(float x) { return (kBack + 1) * x * x * x - kBack * x * x; }
float OutBack(float x) { return 1 + (kBack + 1) * Pow(x - 1, 3) + kBack * Pow(x - 1, 2); }
float InOutBack(float x) {
  constexpr float c = kBackInOut;
  return x < 0.5f ? (Pow(2 * x, 2) * ((c + 1) * 2 * x - c)) / 2
                  : (Pow(2 * x - 2, 2) * ((c + 1) * (2 * x - 2) + c) + 2) / 2;
}
float InElastic(float x) {
  if (x <= 0) return 0;
  if (x >= 1) return 1;
  return -std::exp2(10 * x - 10) * std::sin((10 * x - 10.75f) * kElastic);
}
float OutElastic(float x) {
  if (x <= 0) return 0;
  if (x >= 1) return 1;
  return std::exp2(-10 * x) * std::sin((10 * x - 0.75f) * kElastic) + 1;
}
float InOutElastic(float x) {
  if (x <= 0) return 0;
  if (x >= 1) return 1;
  const float s = std::sin((20 * x - 11.125f) * kElasticInOut);
  return x < 0.5f ? -(std::exp2(20 * x - 10) * s) / 2 : (std::exp2(-20 * x + 10) * s) / 2 + 1;
}
float InBounce(float x) { return 1 - OutBounce(1 - x); }
float InOutBounce(float x) { return x < 0.5f ? (1 - OutBounce(1 - 2 * x)) / 2 : (1 + OutBounce(2 * x - 1)) / 2; }

}  // namespace

const std::map<EaseType, EaseFunction>& SimpleTween::tweenMap() {
  // Built on first use rather than as a namespace-scope global, so a static tweener made in
  // another file during start-up never meets an empty table.
  static const std::map<EaseType, EaseFunction> map = {
      {EaseType::Linear, Linear},         {EaseType::InSine, InSine},           {EaseType::OutSine, OutSine},
      {EaseType::InOutSine, InOutSine},   {EaseType::InQuad, InQuad},           {EaseType::OutQuad, OutQuad},
      {EaseType::InOutQuad, InOutQuad},   {EaseType::InCubic, InCubic},         {EaseType::OutCubic, OutCubic},
      {EaseType::InOutCubic, InOutCubic}, {EaseType::InQuart, InQuart},         {EaseType::OutQuart, OutQuart},
      {EaseType::InOutQuart, InOutQuart}, {EaseType::InQuint, InQuint},         {EaseType::OutQuint, OutQuint},
      {EaseType::InOutQuint, InOutQuint}, {EaseType::InExpo, InExpo},           {EaseType::OutExpo, OutExpo},
      {EaseType::InOutExpo, InOutExpo},   {EaseType::InCirc, InCirc},           {EaseType::OutCirc, OutCirc},
      {EaseType::InOutCirc, InOutCirc},   {EaseType::InBack, InBack},           {EaseType::OutBack, OutBack},
      {EaseType::InOutBack, InOutBack},   {EaseType::InElastic, InElastic},     {EaseType::OutElastic, OutElastic},
      {EaseType::InOutElastic, InOutElastic}, {EaseType::OutBounce, OutBounce}, {EaseType::InBounce, InBounce},
      {EaseType::InOutBounce, InOutBounce},
  };
  return map;
}

float SimpleTween::Evaluate(EaseType type, float x) {
  const auto& map = tweenMap();
  auto it = map.find(type);
  EaseFunction f = it == map.end() ? Linear : it->second;
  return f(std::clamp(x, 0.0f, 1.0f));
}

SimpleTweener SimpleTween::Create(float start, float finish, float duration, std::function<void(float)> onUpdate,
                                  EaseType easeType, std::function<void()> onStart, std::function<void()> onFinish) {
  const auto& map = tweenMap();
  auto it = map.find(easeType);
  return SimpleTweener(start, finish, duration, std::move(onUpdate), it == map.end() ? Linear : it->second,
                       std::move(onStart), std::move(onFinish));
}

SimpleTweener::SimpleTweener(float start, float finish, float duration, std::function<void(float)> onUpdate,
                             EaseFunction ease, std::function<void()> onStart, std::function<void()> onFinish)
    : start_(start),
      finish_(finish),
      change_(finish - start),
      duration_(duration),
      value_(start),
      ease_(ease),
      onUpdate_(std::move(onUpdate)),
      onStart_(std::move(onStart)),
      onFinish_(std::move(onFinish)) {}

void SimpleTweener::Update(float dt) {
  if (elapsed_ == 0 && onStart_) onStart_();
  elapsed_ += dt;
  if (duration_ <= 0 || elapsed_ >= duration_) {
    // start + 1 x change may miss the finish by a rounding step; land on it exactly.
    value_ = finish_;
  } else {
    value_ = start_ + ease_(std::clamp(elapsed_ / duration_, 0.0f, 1.0f)) * change_;
  }
  if (IsFinished() && onFinish_) onFinish_();
  if (onUpdate_) onUpdate_(value_);
}

}  // namespace Vexlar
