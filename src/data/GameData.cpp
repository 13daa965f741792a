#include "data/GameData.h"

#include "data/DynamicValue.h"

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
  problems_ = loader.problems();
}

GameData* GameData::Instance() { return Loaded().get(); }

GameData& GameData::Load(const Engine::AssetSource& assets) {
  Loaded() = std::make_unique<GameData>(assets);
  DynamicValue::settings = &Loaded()->setting();
  return *Loaded();
}

void GameData::Unload() {
  if (Loaded() && DynamicValue::settings == &Loaded()->setting()) DynamicValue::settings = nullptr;
  Loaded().reset();
}

}  // namespace Vexlar
