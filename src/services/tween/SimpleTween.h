#pragma once

#include <functional>
#include <map>

namespace Vexlar {

// The game's own easing curves, numbered as the screens store them. OutBounce comes before
// InBounce on purpose: the numbers are fixed.
enum class EaseType {
  Linear = 0,
  InSine = 1,
  OutSine = 2,
  InOutSine = 3,
  InQuad = 4,
  OutQuad = 5,
  InOutQuad = 6,
  InCubic = 7,
  OutCubic = 8,
  InOutCubic = 9,
  InQuart = 10,
  OutQuart = 11,
  InOutQuart = 12,
  InQuint = 13,
  OutQuint = 14,
  InOutQuint = 15,
  InExpo = 16,
  OutExpo = 17,
  InOutExpo = 18,
  InCirc = 19,
  OutCirc = 20,
  InOutCirc = 21,
  InBack = 22,
  OutBack = 23,
  InOutBack = 24,
  InElastic = 25,
  OutElastic = 26,
  InOutElastic = 27,
  OutBounce = 28,
  InBounce = 29,
  InOutBounce = 30,
};

using EaseFunction = float (*)(float);

// One value eased from start to finish, advanced by its owner (it has no clock of its own). Each
// Update: onStart on the first one, then the value from the curve at elapsed / duration; once the
// elapsed time is strictly past the duration the value is the finish value and onFinish runs (on
// every update from then on). At exactly the duration the value is already the finish value, but
// onFinish waits for the next update. A duration of 0 or less counts as finished at once.
class SimpleTweener {
 public:
  SimpleTweener(float start, float finish, float duration, std::function<void(float)> onUpdate, EaseFunction ease,
                std::function<void()> onStart, std::function<void()> onFinish);

  void Update(float dt);

  float value() const { return value_; }
  float elapsed() const { return elapsed_; }
  float duration() const { return duration_; }
  bool IsFinished() const { return duration_ <= 0 || elapsed_ > duration_; }

 private:
  float start_;
  float finish_;
  float change_;
  float duration_;
  float elapsed_ = 0;
  float value_;
  EaseFunction ease_;
  std::function<void(float)> onUpdate_;
  std::function<void()> onStart_;
  std::function<void()> onFinish_;
};

// The easing table and the tweener factory.
class SimpleTween {
 public:
  // Every curve f on 0..1, single precision; f(0) = 0 and f(1) = 1 for every kind. Inputs outside
  // 0..1 are clamped.
  static const std::map<EaseType, EaseFunction>& tweenMap();
  static float Evaluate(EaseType type, float x);

  static SimpleTweener Create(float start, float finish, float duration, std::function<void(float)> onUpdate,
                              EaseType easeType = EaseType::Linear, std::function<void()> onStart = {},
                              std::function<void()> onFinish = {});
};

}  // namespace Vexlar
