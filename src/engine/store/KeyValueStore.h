#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/StoreBatch.h"
#include "engine/store/StoreEntry.h"
#include "engine/store/StoreError.h"

namespace Engine {

// The engine's persistent store of small typed values: preferences and the saved profile. Reads never
// fail; every write goes through Apply, which commits all of a batch or none of it.
class IKeyValueStore {
 public:
  virtual ~IKeyValueStore() = default;

  // Reads. A getter asked for a kind the key does not hold, or for a missing key, returns the default.
  // Implementations repeat these defaults, so calls through the concrete type read the same.
  virtual bool HasKey(std::string_view key) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
  virtual int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const = 0;
  virtual float GetFloat(std::string_view key, float defaultValue = 0) const = 0;
  // Every entry, sorted by key in byte order.
  virtual std::vector<StoreEntry> Entries() const = 0;

  // Commits every op of the batch in one go, or none of them: on failure it throws StoreError and the
  // store, in memory and on disk, still holds what the previous commit left.
  virtual void Apply(const StoreBatch& batch) = 0;

  // Single writes, each committed at once as a one-op batch.
  void SetString(std::string key, std::string value);
  void SetInt(std::string key, int32_t value);
  void SetFloat(std::string key, float value);
  void DeleteKey(std::string key);
  void DeleteAll();
};

}  // namespace Engine
