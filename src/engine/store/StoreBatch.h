#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/store/StoreEntry.h"

namespace Engine {

// A set of writes that a store applies all together or not at all, in the order they were added.
class StoreBatch {
 public:
  // One write. For Set, `entry` is the key with its new value; DeleteKey reads only `entry.key`;
  // DeleteAll reads neither.
  struct Op {
    enum class Type { Set, DeleteKey, DeleteAll };
    Type type = Type::Set;
    StoreEntry entry;
  };

  // Queue writes. A Set replaces the key's value whatever kind it held. SetFloat throws StoreError for
  // NaN, which a save file cannot hold.
  void SetString(std::string key, std::string value);
  void SetInt(std::string key, int32_t value);
  void SetFloat(std::string key, float value);
  void DeleteKey(std::string key);
  // Clears the whole store, including what the ops queued before it wrote; ops queued after it still apply.
  void DeleteAll();

  // The queued ops, oldest first.
  bool Empty() const;
  std::size_t Size() const;
  const std::vector<Op>& Ops() const;

 private:
  std::vector<Op> ops;
};

}  // namespace Engine
