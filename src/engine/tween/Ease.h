#pragma once

#include <string_view>

namespace Engine {

// The easing curves a tween can follow. The numbering is fixed: screens and content store eases by
// number, so new kinds go at the end. OutBounce comes before InBounce on purpose.
enum class Ease {
  Linear = 0,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  OutBounce = 28,
  InBounce = 29,
  InOutBounce = 30,
};

inline constexpr int kEaseCount = 31;

// Progress along the curve at t in 0..1, in single precision so that every platform eases alike.
// t is clamped to 0..1, and every curve answers exactly 0 at 0 and exactly 1 at 1, so a tween that
// reaches its end lands on its end value. Back and elastic curves leave 0..1 in between.
float EvaluateEase(Ease ease, float t);

// The enum value's name ("OutBack"), for dumps and logs; "?" for a number outside the enum.
std::string_view EaseName(Ease ease);

}  // namespace Engine
