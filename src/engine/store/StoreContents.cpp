/*
 * Keeps the entries in a map sorted by key and answers typed reads from it. The three getters
 * share one lookup that treats a missing key and a value of another kind alike, and Apply changes
 * the map one op at a time, so the caller must pass a batch's ops in order.
 */
#include "engine/store/StoreContents.h"

namespace Engine {

namespace {

template <class T, class Map>
const T* FindAs(const Map& values, std::string_view key) {
  // The map's std::less<> lets find take the string_view without building a std::string.
  auto found = values.find(key);
  return found == values.end() ? nullptr : std::get_if<T>(&found->second);
}

}  // namespace

bool StoreContents::Has(std::string_view key) const {
  return values.find(key) != values.end();
}

std::string StoreContents::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto* value = FindAs<std::string>(values, key);
  return value ? *value : std::string(defaultValue);
}

int32_t StoreContents::GetInt(std::string_view key, int32_t defaultValue) const {
  const auto* value = FindAs<int32_t>(values, key);
  return value ? *value : defaultValue;
}

float StoreContents::GetFloat(std::string_view key, float defaultValue) const {
  const auto* value = FindAs<float>(values, key);
  return value ? *value : defaultValue;
}

std::vector<StoreEntry> StoreContents::Entries() const {
  std::vector<StoreEntry> entries;
  entries.reserve(values.size());
  for (const auto& [key, value] : values) {
    StoreEntry& entry = entries.emplace_back();
    entry.key = key;
    // String is 0, Int 1 and Float 2 in both the enum and the variant; reordering only one of them
    // would mislabel entries.
    entry.kind = static_cast<StoreKind>(value.index());
    if (const auto* text = std::get_if<std::string>(&value)) {
      entry.stringValue = *text;
    } else if (const auto* number = std::get_if<int32_t>(&value)) {
      entry.intValue = *number;
    } else {
      entry.floatValue = std::get<float>(value);
    }
  }
  return entries;
}

void StoreContents::Apply(const StoreBatch::Op& op) {
  switch (op.type) {
    case StoreBatch::Op::Type::Set: {
      const StoreEntry& entry = op.entry;
      Value value;
      switch (entry.kind) {
        case StoreKind::String: value = entry.stringValue; break;
        case StoreKind::Int: value = entry.intValue; break;
        case StoreKind::Float: value = entry.floatValue; break;
      }
      // Replaces the whole variant, so a key that held an int and is now set to a string gives
      // GetInt's default from here on.
      values.insert_or_assign(entry.key, std::move(value));
      break;
    }
    case StoreBatch::Op::Type::DeleteKey: {
      // Deleting a missing key does nothing.
      auto found = values.find(op.entry.key);
      if (found != values.end()) {
        values.erase(found);
      }
      break;
    }
    case StoreBatch::Op::Type::DeleteAll:
      values.clear();
      break;
  }
}

}  // namespace Engine
