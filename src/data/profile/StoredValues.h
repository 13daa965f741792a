#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/DataEnums.h"
#include "engine/store/StoreBatch.h"

namespace Engine {
class IKeyValueStore;
}

namespace Vexlar {

// Saved JSON keeps its members in the order they were written, as the save format requires.
using SaveJson = nlohmann::ordered_json;

// Thrown by a stored value's parser when the text is JSON of the wrong shape (a member of the wrong
// type, an unknown enum name). The reader turns it into a quarantined key; it never leaves loading.
class ShapeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Strict readers for parsers: each throws ShapeError naming `what` when the value has another type.
// A missing member reads as the default, as it always has.
namespace SaveShape {
const SaveJson& RequireArray(const SaveJson& value, std::string_view what);
const SaveJson& RequireObject(const SaveJson& value, std::string_view what);
int32_t ToInt(const SaveJson& value, std::string_view what);  // integers, or whole numbers in range
std::string ToString(const SaveJson& value, std::string_view what);
int32_t IntMember(const SaveJson& object, std::string_view name, int32_t fallback = 0);
std::string StringMember(const SaveJson& object, std::string_view name);
// The enum value of a member name; ShapeError for a name the enum does not have.
template <typename E>
E EnumKey(std::string_view name, std::string_view what) {
  if (std::optional<E> value = EnumFromName<E>(name)) return *value;
  throw ShapeError(std::string(what) + ": unknown name \"" + std::string(name) + "\"");
}
}  // namespace SaveShape

// Reads the profile's keys out of the store at load. Nothing it reads can stop the game: a value that
// cannot be read in its expected form is logged on the notice stream, copied under the key's name
// followed by ".corrupt" (so the next save, which writes the default, cannot lose it) and read as
// missing, so the caller falls back to the key's default.
class ProfileReader {
 public:
  // `notices` null means std::cerr.
  ProfileReader(Engine::IKeyValueStore& store, std::ostream* notices);

  // The key's JSON text handed to `parse`; nullopt when the key is missing or holds "" (no value),
  // and when it is quarantined (not JSON, not a string, or `parse` throws ShapeError).
  template <typename T>
  std::optional<T> Json(std::string_view key, const std::function<T(const SaveJson&)>& parse) {
    std::optional<SaveJson> json = ParseJson(key);
    if (!json) return std::nullopt;
    try {
      return parse(*json);
    } catch (const ShapeError& e) {
      Quarantine(key, e.what());
    } catch (const SaveJson::exception& e) {
      Quarantine(key, e.what());
    }
    return std::nullopt;
  }
  // An integer key; nullopt when missing, quarantined when it holds another kind.
  std::optional<int32_t> Int(std::string_view key);
  // A string key; nullopt when missing (or ""), quarantined when it holds another kind.
  std::optional<std::string> String(std::string_view key);

  // Moves the key's stored value aside under key + ".corrupt" (".corrupt2", ... when that name holds
  // something else already) and says so on the notice stream.
  void Quarantine(std::string_view key, std::string_view reason);

  // The keys quarantined so far, in order.
  const std::vector<std::string>& quarantined() const { return quarantined_; }
  Engine::IKeyValueStore& store() { return store_; }

 private:
  std::optional<SaveJson> ParseJson(std::string_view key);

  Engine::IKeyValueStore& store_;
  std::ostream* notices_;
  std::vector<std::string> quarantined_;
};

// Collects one save's writes into a single batch that the store commits all together.
class ProfileWriter {
 public:
  // Compact JSON text, members in the order they were added.
  void Json(std::string key, const SaveJson& value);
  void Int(std::string key, int32_t value);
  void String(std::string key, std::string value);

  const Engine::StoreBatch& batch() const { return batch_; }

 private:
  Engine::StoreBatch batch_;
};

}  // namespace Vexlar
