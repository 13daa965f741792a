#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

// The three kinds of value the store keeps; a key holds exactly one kind at a time.
enum class StoreKind { String, Int, Float };

// The name of a kind as save files and messages write it.
constexpr std::string_view StoreKindName(StoreKind kind) {
  switch (kind) {
    case StoreKind::String: return "string";
    case StoreKind::Int: return "int";
    case StoreKind::Float: return "float";
  }
  return "unknown";
}

// One key and its value. Only the field that matches `kind` carries the value; the stores leave the other
// two at their defaults, so entries compare equal exactly when key, kind and value match. Every field has
// a default, so designated initializers may name only the ones they need.
struct StoreEntry {
  std::string key{};
  StoreKind kind = StoreKind::String;
  std::string stringValue{};
  int32_t intValue = 0;
  float floatValue = 0;

  friend bool operator==(const StoreEntry&, const StoreEntry&) = default;
};

}  // namespace Engine
