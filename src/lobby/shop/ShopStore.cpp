/*
 * Gives the shop its reads of single stored values and its way to save a batch of changes. Reads
 * go straight to the current runtime's store and come back empty when no runtime is current.
 * Commit prefers the player's profile and applies the batch to the store itself only without one.
 */
#include <cstdint>

#include "data/GameData.h"
#include "data/profile/PlayerData.h"
#include "data/profile/StoredValues.h"
#include "engine/Runtime.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreError.h"
#include "lobby/shop/ShopKeys.h"
#include "services/DebugCustom.h"

namespace Vexlar::ShopStore {

PlayerData* Profile() {
  GameData* data = GameData::Instance();
  return data != nullptr ? data->playerData() : nullptr;
}

std::optional<std::string> String(std::string_view key) {
  if (!Engine::Runtime::HasCurrent()) return std::nullopt;
  ProfileReader reader(Engine::Runtime::Current().store(), nullptr);
  return reader.String(key);
}

std::optional<int32_t> Int(std::string_view key) {
  if (!Engine::Runtime::HasCurrent()) return std::nullopt;
  ProfileReader reader(Engine::Runtime::Current().store(), nullptr);
  return reader.Int(key);
}

bool Commit(const ProfileWriter& writer) {
  // With a profile, the result of SaveTogether is final: a false is not followed by a direct
  // write.
  if (PlayerData* profile = Profile()) return profile->SaveTogether(writer);
  if (!Engine::Runtime::HasCurrent()) {
    DebugCustom::LogError("shop: no store to write to; the change is kept only until the game quits");
    return false;
  }
  try {
    Engine::Runtime::Current().store().Apply(writer.batch());
  } catch (const Engine::StoreError& e) {
    DebugCustom::LogError("shop: the change could not be stored: {0}", e.what());
    return false;
  }
  return true;
}

}  // namespace Vexlar::ShopStore
