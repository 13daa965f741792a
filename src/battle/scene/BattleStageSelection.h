#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Vexlar {

struct StageData;

// The stage the next battle plays, chosen before the battle scene loads (`--stage`, later the stage
// panel) and kept in DynamicValue::SelectedStageId. With a catalogue loaded (GameData::Instance())
// the stages are the campaign's; without one (unit tests) the only stage is the built-in one.

// The stage with that id, or null; logs nothing.
const StageData* FindBattleStage(std::string_view id);
// The first stage of the campaign (its lowest chapter's first stage), else the built-in one.
const StageData& FirstBattleStage();
// Every stage id in play order (chapter by chapter).
std::vector<std::string> KnownBattleStageIds();

// "" selects the first stage. The battle scene reads the selection when it is built.
void SelectBattleStage(std::string id);
const std::string& SelectedBattleStageId();
// The selected stage; the first one (with a diagnostic) when the selection names no stage.
const StageData& SelectedBattleStage();

}  // namespace Vexlar
