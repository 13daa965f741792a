#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreContents.h"

namespace Engine {

// A store that lives only in memory, for unit tests and tools. Apply works on a copy and swaps it in, so
// a failed batch leaves it exactly as it was, like the file-backed store.
class MemoryStore final : public IKeyValueStore {
 public:
  bool HasKey(std::string_view key) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const override;
  float GetFloat(std::string_view key, float defaultValue = 0) const override;
  std::vector<StoreEntry> Entries() const override;
  void Apply(const StoreBatch& batch) override;

  // Test hook: the next Apply, even of an empty batch, throws StoreError after running `opCount` of its
  // ops (at its end if it has fewer), so callers can check that they survive a failed save. Fires once.
  void FailNextApplyAfter(std::size_t opCount);

 private:
  StoreContents contents;
  std::optional<std::size_t> failAfterOps;
};

}  // namespace Engine
