#include "combat/units/UnitMath.h"

#include <cmath>
#include <limits>

namespace Vexlar {

namespace {

constexpr int64_t kMin32 = std::numeric_limits<int32_t>::min();
constexpr int64_t kMax32 = std::numeric_limits<int32_t>::max();

int32_t Saturate(int64_t v) { return static_cast<int32_t>(v < kMin32 ? kMin32 : (v > kMax32 ? kMax32 : v)); }

// Converting a float outside the int32 range is undefined behaviour, so very large (or not-a-number)
// products saturate instead. 2^31 is exactly representable in single precision; anything at or above
// it is out of range.
int32_t FloatToInt32(float x) {
  if (std::isnan(x)) return 0;
  if (x >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (x < -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(x);
}

}  // namespace

// v * p is formed in 64 bits: boss hit points times a buff percentage passes 2^31 easily (a 30 million
// hit point boss at 100 %), and a wrapped product would flip the sign of the adjustment. The division
// truncates toward zero as C++ integer division does, and the sum saturates at the int32 range instead
// of wrapping, so for every value that fits the result is the plain 32-bit formula.
int32_t Adjust(int32_t v, int32_t p) {
  const int64_t change = static_cast<int64_t>(v) * p / 100;
  return Saturate(static_cast<int64_t>(v) + change);
}

int32_t Scaled(int32_t v, float s) { return FloatToInt32(std::floor(static_cast<float>(v) * s)); }

int32_t ScaledTrunc(int32_t v, float s) { return FloatToInt32(std::trunc(static_cast<float>(v) * s)); }

int32_t FractionOf(float f, int32_t v) { return FloatToInt32(std::trunc(f * static_cast<float>(v))); }

}  // namespace Vexlar
