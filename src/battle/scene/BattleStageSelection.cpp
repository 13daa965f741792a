#include "battle/scene/BattleStageSelection.h"

#include "battle/data/StageData.h"
#include "services/DebugCustom.h"

namespace Vexlar {

namespace {

std::string& Selection() {
  static std::string id;
  return id;
}

}  // namespace

const StageData* FindBattleStage(std::string_view id) {
  const StageData& builtIn = DefaultStageData();
  return id == builtIn.id ? &builtIn : nullptr;
}

std::vector<std::string> KnownBattleStageIds() { return {DefaultStageData().id}; }

void SelectBattleStage(std::string id) { Selection() = std::move(id); }

const std::string& SelectedBattleStageId() { return Selection(); }

const StageData& SelectedBattleStage() {
  const std::string& id = Selection();
  if (id.empty()) return DefaultStageData();
  if (const StageData* stage = FindBattleStage(id)) return *stage;
  DebugCustom::LogWarning("Battle: no stage named {0}; playing the built-in stage", id);
  return DefaultStageData();
}

}  // namespace Vexlar
