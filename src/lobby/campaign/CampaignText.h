#pragma once

#include <string>

#include "data/ContentCheck.h"

namespace Vexlar {

class CampaignDataManager;
class StaticData;
struct GameSetting;

// What the campaign screens read: the loaded catalogue, its settings and the player's campaign
// progress. Each is null while it is not loaded, and every screen then shows nothing for it.
const StaticData* CampaignCatalogue();
const GameSetting* CampaignSetting();
const CampaignDataManager* CampaignProgress();

// The language table of the design texts (empty when the content has none), read once.
const LanguageTable* CampaignLanguage();
// The English text of a design text key, or the key itself when the table has no text for it:
// the game's localization does not exist yet, and a key still tells the player something.
std::string CampaignText(const std::string& key);

}  // namespace Vexlar
