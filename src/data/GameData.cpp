/*
 * Holds the one loaded design catalogue with its settings, and builds the player's profile over
 * them. Load publishes the instance first, then points DynamicValue at its settings and at a
 * chapter lookup. The profile receives pointers into this object, so it must not outlive it.
 */
#include "data/GameData.h"

#include <utility>

#include "data/DynamicValue.h"
#include "data/profile/PlayerData.h"
#include "data/progress/CampaignDataManager.h"

namespace Vexlar {

namespace {

std::unique_ptr<GameData>& Loaded() {
  static std::unique_ptr<GameData> instance;
  return instance;
}

constexpr const char* kSettingsPath = "Data/Settings/GameSetting";

}  // namespace

GameData::GameData(const Engine::AssetSource& assets) {
  ContentLoader loader(assets);
  staticData_ = std::make_unique<StaticData>(loader);
  if (loader.LoadSettings(kSettingsPath, setting_))
    setting_.Resolve(*staticData_, loader, std::string(kSettingsPath) + ".json");
  // Taken last, so it includes what Resolve reported.
  problems_ = loader.problems();
}

GameData::~GameData() = default;

PlayerData& GameData::LoadProfile(ProfileServices services) {
  playerData_.reset();
  services.catalogue = staticData_.get();
  services.setting = &setting_;
  playerData_ = std::make_unique<PlayerData>(std::move(services));
  // Runs after the pointer is stored, so playerData() already returns this profile while
  // HandleData works.
  playerData_->HandleData();
  return *playerData_;
}

GameData* GameData::Instance() { return Loaded().get(); }

GameData& GameData::Load(const Engine::AssetSource& assets) {
  Loaded() = std::make_unique<GameData>(assets);
  DynamicValue::settings = &Loaded()->setting();
  // Looked up at each call, so the campaign screens never reach a profile that is gone.
  DynamicValue::currentChapterLevel = [] {
    GameData* data = Instance();
    if (data == nullptr || data->playerData() == nullptr) return DynamicValue::settings ? DynamicValue::settings->StartChapter : 1;
    return data->playerData()->campaignDataManager->CurChapterlevel();
  };
  return *Loaded();
}

void GameData::Unload() {
  // Clears the hooks before the settings they refer to are freed, and only if they belong to this
  // instance.
  if (Loaded() && DynamicValue::settings == &Loaded()->setting()) {
    DynamicValue::settings = nullptr;
    DynamicValue::currentChapterLevel = nullptr;
  }
  Loaded().reset();
}

}  // namespace Vexlar
