#include "services/tween/SimpleTween.h"

#include <algorithm>
#include <utility>

#include "engine/tween/Ease.h"

namespace Vexlar {

namespace {

// The game's curves are the engine's, numbered alike; each gets a plain function for the table.
template <int N>
float Curve(float x) {
  return Engine::EvaluateEase(static_cast<Engine::Ease>(N), x);
}

template <int... N>
std::map<EaseType, EaseFunction> MakeTable(std::integer_sequence<int, N...>) {
  return {{static_cast<EaseType>(N), &Curve<N>}...};
}

float Linear(float x) { return x; }

}  // namespace

const std::map<EaseType, EaseFunction>& SimpleTween::tweenMap() {
  // Built on first use rather than as a namespace-scope global, so a static tweener made in
  // another file during start-up never meets an empty table.
  static const std::map<EaseType, EaseFunction> map = MakeTable(std::make_integer_sequence<int, Engine::kEaseCount>());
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
