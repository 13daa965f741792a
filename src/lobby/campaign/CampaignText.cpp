#include "lobby/campaign/CampaignText.h"

#include <exception>
#include <filesystem>
#include <optional>

#include "data/GameData.h"
#include "data/profile/PlayerData.h"
#include "data/progress/CampaignDataManager.h"
#include "engine/Runtime.h"
#include "engine/assets/AssetSource.h"

namespace Vexlar {

const StaticData* CampaignCatalogue() {
  const GameData* data = GameData::Instance();
  return data != nullptr ? &data->staticData() : nullptr;
}

const GameSetting* CampaignSetting() {
  const GameData* data = GameData::Instance();
  return data != nullptr ? &data->setting() : nullptr;
}

const CampaignDataManager* CampaignProgress() {
  const GameData* data = GameData::Instance();
  const PlayerData* player = data != nullptr ? data->playerData() : nullptr;
  return player != nullptr ? player->campaignDataManager.get() : nullptr;
}

const LanguageTable* CampaignLanguage() {
  static const LanguageTable none;
  static std::optional<LanguageTable> table;
  static std::filesystem::path readFrom;
  // Read from the running game's content, again whenever the game reads another content folder.
  if (!Engine::Runtime::HasCurrent()) return &none;
  Engine::AssetSource& assets = Engine::Runtime::Current().assets();
  if (!table || readFrom != assets.root()) {
    readFrom = assets.root();
    try {
      table = assets.Exists("Data/language.csv") ? ParseLanguageCsv(assets.ReadText("Data/language.csv"))
                                                  : LanguageTable{};
    } catch (const std::exception&) {
      table = LanguageTable{};
    }
  }
  return &*table;
}

std::string CampaignText(const std::string& key) {
  const LanguageTable* table = CampaignLanguage();
  auto row = table->find(key);
  if (row == table->end()) return key;
  auto text = row->second.find("en");
  return text == row->second.end() || text->second.empty() ? key : text->second;
}

}  // namespace Vexlar
