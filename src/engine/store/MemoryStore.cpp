/*
 * Answers reads from `contents` and runs a batch on a copy that replaces it only once every op has
 * succeeded, with a hook that makes one Apply throw.
 */
#include "engine/store/MemoryStore.h"

#include <utility>

namespace Engine {

namespace {

[[noreturn]] void ThrowInjectedFailure(std::size_t opCount) {
  throw StoreError("Memory store: save failed on purpose after " + std::to_string(opCount) + " op(s) (test hook)");
}

}  // namespace

bool MemoryStore::HasKey(std::string_view key) const {
  return contents.Has(key);
}

std::string MemoryStore::GetString(std::string_view key, std::string_view defaultValue) const {
  return contents.GetString(key, defaultValue);
}

int32_t MemoryStore::GetInt(std::string_view key, int32_t defaultValue) const {
  return contents.GetInt(key, defaultValue);
}

float MemoryStore::GetFloat(std::string_view key, float defaultValue) const {
  return contents.GetFloat(key, defaultValue);
}

std::vector<StoreEntry> MemoryStore::Entries() const {
  return contents.Entries();
}

void MemoryStore::Apply(const StoreBatch& batch) {
  // Taken and cleared before anything can throw, so a retry after the injected failure goes
  // through.
  const std::optional<std::size_t> failAfter = std::exchange(failAfterOps, std::nullopt);
  StoreContents next = contents;
  std::size_t done = 0;
  for (const StoreBatch::Op& op : batch.Ops()) {
    // With a count of 2 and three ops, two run on the copy and the third never starts.
    if (failAfter && done == *failAfter) {
      ThrowInjectedFailure(done);
    }
    next.Apply(op);
    ++done;
  }
  // Reached when the batch has no more ops than the count, such as two ops and a count of 2.
  if (failAfter) {
    ThrowInjectedFailure(done);
  }
  contents = std::move(next);
}

void MemoryStore::FailNextApplyAfter(std::size_t opCount) {
  failAfterOps = opCount;
}

}  // namespace Engine
