#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Engine {
class Component;
}

namespace Vexlar {

// Small shared helpers for text keys, number texts and delayed calls.
struct Extentions {
  // "dictkey" followed by `number` in decimal. The text made for a number is kept for the whole
  // process, so the same number always answers the same string object.
  static const std::string& ToDictionaryKey(int32_t number);

  // Runs `callback` once, `time` seconds of game time from now, as a delayed call owned by
  // `component`: it does not run if the component is destroyed first, and waits while the
  // component's object is inactive. An empty callback schedules nothing.
  static void StartDelayAction(Engine::Component& component, float time, std::function<void()> callback);

  // True when the two texts differ (byte-wise); two missing texts are equal.
  static bool NotEquals(const std::optional<std::string>& value, const std::optional<std::string>& pair);

  // The short form of an amount: below 1000 the number itself (with "," between groups of three,
  // which only negative amounts need); then thousands "K", millions "M" and billions "B". For K and
  // M, an amount within 9 (K) or 9999 (M) above a whole unit shows the whole number ("1K"), any
  // other shows two decimals ("1.50K"); B always shows two decimals. The quotient is taken in
  // single precision and rounded half away from zero on the exact value of that float.
  static std::string ToShortStringK(int32_t num);
};

}  // namespace Vexlar
