/*
 * Turns stored keys into typed values at load and gathers typed values into one batch at save. On
 * the way in, ProfileReader finds the entry, checks its kind, parses the text and hands it to a
 * caller's parser, which uses the SaveShape helpers and throws ShapeError on a mismatch. Any of
 * these failures ends in Quarantine, which copies the entry to a side key, and the caller gets
 * nullopt. On the way out, ProfileWriter only fills its batch; nothing reaches the store until
 * that batch is applied.
 */
#include "data/profile/StoredValues.h"

#include <cmath>
#include <iostream>
#include <limits>

#include "data/profile/PrefsKey.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreError.h"
#include "services/DebugCustom.h"

namespace Vexlar {

namespace SaveShape {

namespace {
// Being noreturn lets ToInt end with a call to this and no return value.
[[noreturn]] void Wrong(std::string_view what, std::string_view expected, const SaveJson& value) {
  throw ShapeError(std::string(what) + ": expected " + std::string(expected) + ", found " + value.type_name());
}
}  // namespace

const SaveJson& RequireArray(const SaveJson& value, std::string_view what) {
  if (!value.is_array()) Wrong(what, "an array", value);
  return value;
}

const SaveJson& RequireObject(const SaveJson& value, std::string_view what) {
  if (!value.is_object()) Wrong(what, "an object", value);
  return value;
}

// Accepts a float that holds a whole number, so 3.0 gives 3, while 2.5 and 3000000000 throw. A
// double holds every int32_t exactly, so the comparisons with both bounds are exact.
int32_t ToInt(const SaveJson& value, std::string_view what) {
  constexpr double lo = std::numeric_limits<int32_t>::min();
  constexpr double hi = std::numeric_limits<int32_t>::max();
  if (value.is_number_integer() || value.is_number_unsigned() || value.is_number_float()) {
    double number = value.get<double>();
    if (value.is_number_integer()) number = static_cast<double>(value.get<int64_t>());
    // The range test must come before the cast, because casting an out-of-range double to int32_t
    // is undefined.
    if (std::isfinite(number) && std::floor(number) == number && number >= lo && number <= hi)
      return static_cast<int32_t>(number);
    throw ShapeError(std::string(what) + ": " + value.dump() + " is not a whole number in range");
  }
  Wrong(what, "a number", value);
}

std::string ToString(const SaveJson& value, std::string_view what) {
  if (!value.is_string()) Wrong(what, "a string", value);
  return value.get<std::string>();
}

// A null member counts as missing and gives the fallback, but a member of another type still
// throws. On a value that is not an object, find() reports nothing found, so callers check with
// RequireObject first or every member would quietly read as its default.
int32_t IntMember(const SaveJson& object, std::string_view name, int32_t fallback) {
  auto it = object.find(name);
  if (it == object.end() || it->is_null()) return fallback;
  return ToInt(*it, name);
}

std::string StringMember(const SaveJson& object, std::string_view name) {
  auto it = object.find(name);
  if (it == object.end() || it->is_null()) return {};
  return ToString(*it, name);
}

}  // namespace SaveShape

ProfileReader::ProfileReader(Engine::IKeyValueStore& store, std::ostream* notices) : store_(store), notices_(notices) {}

namespace {

// Returns the whole entry, kind included, so callers can tell a missing key from one that holds
// the wrong kind.
std::optional<Engine::StoreEntry> FindEntry(const Engine::IKeyValueStore& store, std::string_view key) {
  for (Engine::StoreEntry& entry : store.Entries())
    if (entry.key == key) return std::move(entry);
  return std::nullopt;
}

}  // namespace

std::optional<SaveJson> ProfileReader::ParseJson(std::string_view key) {
  std::optional<Engine::StoreEntry> entry = FindEntry(store_, key);
  if (!entry) return std::nullopt;
  if (entry->kind != Engine::StoreKind::String) {
    Quarantine(key, "holds a number where JSON text belongs");
    return std::nullopt;
  }
  // Empty text means no value was saved, so it is not quarantined.
  if (entry->stringValue.empty()) return std::nullopt;
  // With exceptions off, bad text comes back as a discarded value, which the next check turns into
  // a quarantine.
  SaveJson parsed = SaveJson::parse(entry->stringValue, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) {
    Quarantine(key, "is not JSON");
    return std::nullopt;
  }
  return parsed;
}

// The kind must match exactly: a key stored as a float is quarantined even if it holds 3.0, unlike
// a JSON member read through ToInt.
std::optional<int32_t> ProfileReader::Int(std::string_view key) {
  std::optional<Engine::StoreEntry> entry = FindEntry(store_, key);
  if (!entry) return std::nullopt;
  if (entry->kind != Engine::StoreKind::Int) {
    Quarantine(key, "is not a whole number");
    return std::nullopt;
  }
  return entry->intValue;
}

std::optional<std::string> ProfileReader::String(std::string_view key) {
  std::optional<Engine::StoreEntry> entry = FindEntry(store_, key);
  if (!entry) return std::nullopt;
  if (entry->kind != Engine::StoreKind::String) {
    Quarantine(key, "holds a number where text belongs");
    return std::nullopt;
  }
  if (entry->stringValue.empty()) return std::nullopt;
  return entry->stringValue;
}

// Writes a copy and leaves the original key as it is until a later save overwrites it. The key is
// listed before the copy is tried, so quarantined() names it even when the store refuses the
// write.
void ProfileReader::Quarantine(std::string_view key, std::string_view reason) {
  std::ostream& out = notices_ != nullptr ? *notices_ : std::cerr;
  std::optional<Engine::StoreEntry> entry = FindEntry(store_, key);
  if (!entry) return;
  quarantined_.emplace_back(key);

  // The first side name that is free or already holds this very value.
  std::string sideKey;
  // If "playeritemacquire.corrupt" already holds a different value and
  // "playeritemacquire.corrupt2" is free, the loop stops at n = 2. Loading the same unreadable
  // value again before a save finds its earlier copy and reuses that name, so copies do not pile
  // up.
  for (int n = 1;; ++n) {
    sideKey = std::string(key) + std::string(ProfileKey::CorruptSuffix) + (n == 1 ? "" : std::to_string(n));
    std::optional<Engine::StoreEntry> existing = FindEntry(store_, sideKey);
    if (!existing) break;
    // The side key is put into the copy so that the comparison depends on the stored value and not
    // on the differing key names.
    Engine::StoreEntry same = *entry;
    same.key = sideKey;
    if (*existing == same) break;
  }
  Engine::StoreBatch batch;
  switch (entry->kind) {
    case Engine::StoreKind::String: batch.SetString(sideKey, entry->stringValue); break;
    case Engine::StoreKind::Int: batch.SetInt(sideKey, entry->intValue); break;
    case Engine::StoreKind::Float: batch.SetFloat(sideKey, entry->floatValue); break;
  }
  // A failed copy is reported but not rethrown, so loading goes on with the default.
  try {
    store_.Apply(batch);
    out << "vexlar: the saved '" << key << "' " << reason << "; it is kept as '" << sideKey
        << "' and the game starts it afresh\n";
  } catch (const Engine::StoreError& e) {
    out << "vexlar: the saved '" << key << "' " << reason << " and could not be copied aside (" << e.what()
        << "); the game starts it afresh\n";
  }
  DebugCustom::LogError("profile: '{0}' {1}; kept as '{2}'", key, reason, sideKey);
}

void ProfileWriter::Json(std::string key, const SaveJson& value) { batch_.SetString(std::move(key), value.dump()); }

void ProfileWriter::Int(std::string key, int32_t value) { batch_.SetInt(std::move(key), value); }

void ProfileWriter::String(std::string key, std::string value) { batch_.SetString(std::move(key), std::move(value)); }

}  // namespace Vexlar
