/*
 * Asks GameData afresh on every call and hands a missing object on as null, keeping no copy
 * between calls.
 */
#include "lobby/campaign/CampaignText.h"


#include "data/GameData.h"
#include "data/profile/PlayerData.h"
#include "data/progress/CampaignDataManager.h"

namespace Vexlar {

const StaticData* CampaignCatalogue() {
  const GameData* data = GameData::Instance();
  return data != nullptr ? &data->staticData() : nullptr;
}

const GameSetting* CampaignSetting() {
  const GameData* data = GameData::Instance();
  return data != nullptr ? &data->setting() : nullptr;
}

// Null without game data, without a player, or when the player holds no manager; the player keeps
// ownership.
const CampaignDataManager* CampaignProgress() {
  const GameData* data = GameData::Instance();
  const PlayerData* player = data != nullptr ? data->playerData() : nullptr;
  return player != nullptr ? player->campaignDataManager.get() : nullptr;
}

}  // namespace Vexlar
