#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/store/StoreBatch.h"
#include "engine/store/StoreEntry.h"

namespace Engine {

// What a store holds, in memory: MemoryStore keeps its whole state in one, SqliteStore keeps one as its
// cache of the file. Private to the stores; the game sees them only through IKeyValueStore.
class StoreContents {
 public:
  // Reads with the store's rule: the wrong kind or a missing key gives the default.
  bool Has(std::string_view key) const;
  std::string GetString(std::string_view key, std::string_view defaultValue) const;
  int32_t GetInt(std::string_view key, int32_t defaultValue) const;
  float GetFloat(std::string_view key, float defaultValue) const;
  // Sorted by key in byte order (std::string compares bytes as unsigned, like SQLite's BINARY).
  std::vector<StoreEntry> Entries() const;

  // Applies one op of a batch.
  void Apply(const StoreBatch::Op& op);

 private:
  // Alternatives in StoreKind order, so index() is the kind.
  using Value = std::variant<std::string, int32_t, float>;
  std::map<std::string, Value, std::less<>> values;
};

}  // namespace Engine
