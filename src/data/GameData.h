#pragma once

#include <memory>
#include <vector>

#include "data/ContentLoader.h"
#include "data/GameSetting.h"
#include "data/StaticData.h"
#include "data/profile/ProfileContext.h"

namespace Engine {
class AssetSource;
}

namespace Vexlar {

// The single entry point to the design data and the player's profile: the catalogue and the settings,
// built once, then the profile loaded over them.
class PlayerData;

class GameData {
 public:
  // The one loaded instance, or null before Load.
  static GameData* Instance();

  // Builds the catalogue from `assets`, then applies the settings overlay and resolves it.
  // Problems are kept in problems(); nothing throws for bad content.
  static GameData& Load(const Engine::AssetSource& assets);
  static void Unload();

  const StaticData& staticData() const { return *staticData_; }
  const GameSetting& setting() const { return setting_; }
  // The debug tools' switches (a boss with 1 hit point) change the running game's settings here.
  GameSetting& editableSetting() { return setting_; }
  const std::vector<ContentProblem>& problems() const { return problems_; }

  // Loads the profile from services.store over this catalogue (catalogue and settings are filled in)
  // and runs its HandleData. Replaces a profile loaded before.
  PlayerData& LoadProfile(ProfileServices services);
  // The loaded profile, or null.
  PlayerData* playerData() const { return playerData_.get(); }

  // Builds into a caller-owned object (tests and the checker).
  explicit GameData(const Engine::AssetSource& assets);
  ~GameData();

 private:
  std::unique_ptr<StaticData> staticData_;
  GameSetting setting_;
  std::vector<ContentProblem> problems_;
  std::unique_ptr<PlayerData> playerData_;
};

}  // namespace Vexlar
