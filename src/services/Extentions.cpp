#include "services/Extentions.h"

#include <cmath>
#include <map>

#include "services/InvokeHelper.h"
#include "data/StaticValue.h"

namespace Vexlar {

namespace {

std::string Grouped(int64_t value) {
  bool negative = value < 0;
  std::string digits = std::to_string(negative ? -value : value);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return negative ? "-" + out : out;
}

// `value` with two decimals, rounded half away from zero on the float's exact value. The product
// by 100 is exact in double (24 significant bits times a 7-bit number fits in 53), and so are the
// floor and the fraction, so the tie test sees the true value.
std::string TwoDecimals(float value) {
  double scaled = std::fabs(static_cast<double>(value) * 100.0);
  double whole = std::floor(scaled);
  auto cents = static_cast<uint64_t>(whole) + (scaled - whole >= 0.5 ? 1 : 0);
  std::string fraction = std::to_string(cents % 100);
  if (fraction.size() < 2) fraction.insert(0, 1, '0');
  std::string sign = value < 0 && cents != 0 ? "-" : "";
  return sign + std::to_string(cents / 100) + "." + fraction;
}

}  // namespace

const std::string& Extentions::ToDictionaryKey(int32_t number) {
  static std::map<int32_t, std::string> cachedDictionaryKeys;
  auto it = cachedDictionaryKeys.find(number);
  if (it == cachedDictionaryKeys.end()) {
    it = cachedDictionaryKeys.emplace(number, StaticValue::PREFIX_DICTIONARY_KEY + std::to_string(number)).first;
  }
  return it->second;
}

void Extentions::StartDelayAction(Engine::Component& component, float time, std::function<void()> callback) {
  if (!callback) return;
  InvokeHelper::InvokeExtension(component, "", std::move(callback), time);
}

bool Extentions::NotEquals(const std::optional<std::string>& value, const std::optional<std::string>& pair) {
  return value != pair;
}

std::string Extentions::ToShortStringK(int32_t num) {
  if (num < 1000) return Grouped(num);
  if (num < 1000000) {
    if (num % 1000 < 10) return std::to_string(num / 1000) + "K";
    return TwoDecimals(static_cast<float>(num) / 1000.0f) + "K";
  }
  if (num < 1000000000) {
    if (num % 1000000 < 10000) return std::to_string(num / 1000000) + "M";
    return TwoDecimals(static_cast<float>(num) / 1000000.0f) + "M";
  }
  return TwoDecimals(static_cast<float>(num) / 1000000000.0f) + "B";
}

}  // namespace Vexlar
