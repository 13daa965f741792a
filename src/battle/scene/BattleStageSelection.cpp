/*
 * Resolves the chosen stage id to stage data, from the loaded campaign or the built-in stage. The
 * selection is kept as a plain id and looked up on each request, so it may be set before a
 * catalogue is loaded.
 */
#include "battle/scene/BattleStageSelection.h"

#include "battle/data/StageData.h"
#include "data/DynamicValue.h"
#include "data/GameData.h"
#include "services/DebugCustom.h"

namespace Vexlar {

namespace {

// The campaign of the loaded catalogue, or null.
const CampaignStaticData* Campaign() {
  const GameData* data = GameData::Instance();
  return data != nullptr ? &data->staticData().campaignData : nullptr;
}

}  // namespace

// With a campaign loaded the built-in stage is not consulted, even if its id is asked for.
const StageData* FindBattleStage(std::string_view id) {
  if (const CampaignStaticData* campaign = Campaign()) {
    const auto& stages = campaign->GetDictStage();
    auto it = stages.find(id);
    return it == stages.end() ? nullptr : it->second;
  }
  const StageData& builtIn = DefaultStageData();
  return id == builtIn.id ? &builtIn : nullptr;
}

const StageData& FirstBattleStage() {
  if (const CampaignStaticData* campaign = Campaign(); campaign != nullptr && campaign->normalData) {
    for (const auto& [level, chapter] : campaign->normalData->dictMode.map()) {
      // Chapters without stages are skipped; if none has a stage, the built-in one is returned, so
      // callers get a valid reference.
      if (!chapter.arrStage.empty()) return chapter.arrStage.front();
    }
  }
  return DefaultStageData();
}

std::vector<std::string> KnownBattleStageIds() {
  const CampaignStaticData* campaign = Campaign();
  if (campaign == nullptr || !campaign->normalData) return {DefaultStageData().id};
  std::vector<std::string> ids;
  for (const auto& [level, chapter] : campaign->normalData->dictMode.map())
    for (const StageData& stage : chapter.arrStage) ids.push_back(stage.id);
  // Can be empty when the campaign's chapters hold no stages, although FirstBattleStage still
  // returns the built-in one then.
  return ids;
}

void SelectBattleStage(std::string id) { DynamicValue::SelectedStageId = std::move(id); }

const std::string& SelectedBattleStageId() { return DynamicValue::SelectedStageId; }

const StageData& SelectedBattleStage() {
  const std::string& id = DynamicValue::SelectedStageId;
  // An empty selection is a normal choice, so it takes the first stage without the warning below.
  if (id.empty()) return FirstBattleStage();
  if (const CampaignStaticData* campaign = Campaign()) {
    if (const StageData* stage = campaign->GetStageData(id)) return *stage;
  } else if (const StageData* stage = FindBattleStage(id)) {
    return *stage;
  }
  DebugCustom::LogWarning("Battle: no stage named {0}; playing the first stage", id);
  return FirstBattleStage();
}

}  // namespace Vexlar
