#pragma once

#include <string>

#include "data/DesignText.h"

namespace Vexlar {

class CampaignDataManager;
class StaticData;
struct GameSetting;

// What the campaign screens read: the loaded catalogue, its settings and the player's campaign
// progress. Each is null while it is not loaded, and every screen then shows nothing for it.
const StaticData* CampaignCatalogue();
const GameSetting* CampaignSetting();
const CampaignDataManager* CampaignProgress();


}  // namespace Vexlar
