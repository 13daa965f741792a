#pragma once

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "data/profile/ProfileFixture.h"
#include "engine/store/MemoryStore.h"
#include "lobby/reddot/RedDotSystem.h"
#include "lobby/reddot/UserAlert.h"

namespace Vexlar::Testing {

// A save service that keeps the last tree it was handed, and counts the writes.
struct RecordingSave : ISave {
  std::optional<SaveJson> stored;
  int saves = 0;
  bool lastWriteImmediately = false;

  void SaveData(const SaveJson& data, bool writeImmediately) override {
    stored = data;
    ++saves;
    lastWriteImmediately = writeImmediately;
  }
  std::optional<SaveJson> LoadData() override { return stored; }
};

// The count a tree shows for `path`, the root's own for "Root" (which no path addresses).
inline int32_t CountAt(const RedDotSystem& tree, std::string_view path) {
  return path == "Root" ? tree.root().rdCount : tree.GetRedDotCount(path);
}

// Callbacks registered anywhere in the tree.
inline size_t CallbacksIn(const RedDotNode& node) {
  size_t count = node.CallbackCount();
  for (const auto& child : node.children()) count += CallbacksIn(*child);
  return count;
}

// The game's red dots over a memory store ("notification" lives there), dropped at the end.
struct AlertFixture {
  Engine::MemoryStore store;
  std::ostringstream notices;

  AlertFixture() = default;
  ~AlertFixture() { UserAlert::Shutdown(); }
  AlertFixture(const AlertFixture&) = delete;
  AlertFixture& operator=(const AlertFixture&) = delete;

  // A launch: the tree built from the shipped catalogue and the stored counts.
  RedDotSystem& Launch() {
    UserAlert::Initialize(ShippedGameData().staticData(),
                          std::make_shared<UserAlert::AlertSave>([this] { return &store; }, &notices));
    return *UserAlert::system();
  }
  int32_t Count(std::string_view path) const { return CountAt(*UserAlert::system(), path); }
};

}  // namespace Vexlar::Testing
