#pragma once

#include <functional>
#include <map>

#include "engine/tween/Ease.h"

namespace Vexlar {

// The game's easing curves, numbered as the screens store them: the engine's curves under their
// numbers (OutBounce before InBounce on purpose; the numbers are fixed).
using EaseType = Engine::Ease;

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
