#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/KeyValueStore.h"

namespace Engine {

// How SqliteStore::Open names and reports a save it had to move aside.
struct SqliteStoreOptions {
  // The clock that stamps a moved-aside file's name (UTC); tests fix it.
  std::function<std::chrono::system_clock::time_point()> now = [] { return std::chrono::system_clock::now(); };
  // Where the one-line notice to the player goes; null means std::cerr.
  std::ostream* notices = nullptr;
};

struct SqliteStoreOpenResult;

// The store on disk: one SQLite file, prefs.sqlite, in the save folder. Reads come from an in-memory copy
// loaded at open; Apply writes one transaction and updates the copy only once that has committed, so the
// copy always matches the last commit. Keep one open store per folder, used from one thread: the copy does
// not see other writers.
class SqliteStore final : public IKeyValueStore {
 public:
  static constexpr std::string_view FileName = "prefs.sqlite";
  // The save format this build writes and the newest it can read (PRAGMA user_version).
  static constexpr int FormatVersion = 1;

  // Opens the save in `folder`, creating the folder (with its parents) and the file if missing, and
  // upgrading an older format. A file that is not a readable save of ours is moved aside, never changed
  // or deleted, with a notice to the player, and the store starts empty; the result says what happened.
  // Throws StoreError, leaving the file as it was, when the folder or file cannot be used, or when the
  // save was written by a newer build.
  static SqliteStoreOpenResult Open(const std::filesystem::path& folder, const SqliteStoreOptions& options = {});

  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  bool HasKey(std::string_view key) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const override;
  float GetFloat(std::string_view key, float defaultValue = 0) const override;
  std::vector<StoreEntry> Entries() const override;
  void Apply(const StoreBatch& batch) override;

  const std::filesystem::path& FilePath() const;

  // Test hook: after running `opCount` ops of the next Apply (at its end if it has fewer), the store
  // makes SQLite reject a write that breaks the table's CHECK, so the batch fails for real and goes
  // through the rollback path. Fires once.
  void FailNextApplyAfter(std::size_t opCount);

 private:
  struct Impl;
  explicit SqliteStore(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl;
};

// What Open did. `store` is always set; `movedAsidePath` is set when an unreadable save was moved aside,
// with `problem` saying why it could not be read, so the game can tell the player again later.
struct SqliteStoreOpenResult {
  std::unique_ptr<SqliteStore> store;
  std::optional<std::filesystem::path> movedAsidePath;
  std::string problem;
};

}  // namespace Engine
