#pragma once

#include <any>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/EventID.h"
#include "data/GameData.h"
#include "data/profile/PlayerData.h"
#include "data/profile/ProfileContext.h"
#include "data/profile/StoredValues.h"
#include "engine/assets/AssetSource.h"
#include "engine/store/MemoryStore.h"

namespace Vexlar::Testing {

// The shipped catalogue, loaded once for the whole test binary.
inline const GameData& ShippedGameData() {
  static const GameData data(Engine::AssetSource(std::filesystem::path(VEXLAR_SOURCE_DIR) / "assets"));
  return data;
}

// What a manager of the profile needs, over a memory store: the shipped catalogue, a copy of its
// settings that a test may change before making the context, ids "u1", "u2", ... in order, the posted
// events and the notices (unreadable stored values).
struct ProfileFixture {
  Engine::MemoryStore store;
  GameSetting setting = ShippedGameData().setting();
  std::ostringstream notices;
  std::vector<std::pair<EventID, std::any>> events;
  int idCounter = 0;
  int upgradeBabyChecks = 0;  // calls of the profile's red-dot checks
  int unlockBabyChecks = 0;
  std::unique_ptr<ProfileReader> reader;
  std::unique_ptr<ProfileContext> context;

  const StaticData& catalogue() const { return ShippedGameData().staticData(); }

  // A context over the store as it is now; a second call replaces the first (a new launch).
  ProfileContext& MakeContext(bool isFirstPlay) {
    reader = std::make_unique<ProfileReader>(store, &notices);
    context = std::make_unique<ProfileContext>(ProfileContext{catalogue(), setting, *reader, isFirstPlay, {}, {}, {}, {}});
    context->newId = [this] { return "u" + std::to_string(++idCounter); };
    context->postEvent = [this](EventID id, const std::any& payload) { events.emplace_back(id, payload); };
    context->checkDataResourcesUpdateBaby = [this] { ++upgradeBabyChecks; };
    context->checkDataResourcesUnlockBaby = [this] { ++unlockBabyChecks; };
    return *context;
  }

  // The events posted so far, by id, in order.
  std::vector<EventID> EventIds() const {
    std::vector<EventID> ids;
    for (const auto& [id, payload] : events) ids.push_back(id);
    return ids;
  }
};

// A whole profile over a memory store and the shipped catalogue, with a copy of its settings that a
// test may change before Load(), ids "u1", "u2", ... and the notices it wrote.
struct MemoryProfile {
  Engine::MemoryStore store;
  GameSetting setting = ShippedGameData().setting();
  std::ostringstream notices;
  int ids = 0;
  std::unique_ptr<PlayerData> profile;

  // Loads the profile as a launch would (a first play over an empty store).
  PlayerData& LoadProfile() {
    ProfileServices services;
    services.store = &store;
    services.catalogue = &ShippedGameData().staticData();
    services.setting = &setting;
    services.newId = [this] { return "u" + std::to_string(++ids); };
    services.notices = &notices;
    profile = std::make_unique<PlayerData>(std::move(services));
    profile->HandleData();
    return *profile;
  }
};

}  // namespace Vexlar::Testing
