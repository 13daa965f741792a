#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Vexlar {

struct StageData;

// The stage the next battle plays, chosen before the battle scene loads (`--stage`, later the stage
// panel). Until the campaign's records exist the only stage known is the built-in one.

// The stage with that id, or null.
const StageData* FindBattleStage(std::string_view id);
std::vector<std::string> KnownBattleStageIds();

// "" selects the built-in stage. The battle scene reads the selection when it is built.
void SelectBattleStage(std::string id);
const std::string& SelectedBattleStageId();
// The selected stage; the built-in one (with a diagnostic) when the selection names no stage.
const StageData& SelectedBattleStage();

}  // namespace Vexlar
